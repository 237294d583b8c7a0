"""Stops a running Orvanne again and again around the steps of the heart in its window icon
and, each time it is stopped, asks the X server something over another connection: the
display must answer within a second every time. A program that held the server grabbed at
that moment would leave every other client of the display waiting until it runs again.

Usage: heart_stops.py PID WINDOW TRACE-FD TICKS-PER-STEP STEPS STOPS-AFTER-TICK

The program runs with ORVANNE_TRACE_CLOCK and writes its standard error into a pipe whose
reading end is TRACE-FD: a line with the monotonic time of each clock tick, written just
before a tick that steps the heart sets the icon. The heart steps every TICKS-PER-STEP ticks
on the wall-clock second, and the icon changes seen on the window say which ticks those are.
Each step is met by a burst of stops that begins a little before the tick is due: each stop
lets the program run for a random fraction of a millisecond after the one before, so the
burst walks through the work of the step in small pieces, at whatever moment in it each
stop falls. The burst ends STOPS-AFTER-TICK stops after the tick's line was seen.
"""

import os
import random
import re
import select
import signal
import sys
import time

from Xlib import X, display

ANSWER_WITHIN = 1.0  # seconds: what the display owes another client
PATIENCE = float(os.environ.get("ORVANNE_E2E_PATIENCE", "60"))
TRACE_LINE = re.compile(rb"^clock-trace (\d+) ")
GAP = 0.0004  # seconds: the longest the program runs between two stops of a burst
LEAD = 10.0  # ms: how long before the tick is due a burst begins


def fail(text):
    print(f"FAIL: {text}", file=sys.stderr)
    sys.exit(1)


def now_ms():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0


class Ticks:
    """The clock ticks as the program reports them, in monotonic milliseconds."""

    def __init__(self, fd):
        self.fd = fd
        self._pending = b""
        self.seen = []

    def read(self, timeout):
        """Reads the lines that have arrived, waiting up to timeout seconds for the first."""
        if not select.select([self.fd], [], [], timeout)[0]:
            return
        chunk = os.read(self.fd, 65536)
        if not chunk:
            fail("the program closed its standard error")
        self._pending += chunk
        *lines, self._pending = self._pending.split(b"\n")
        self.seen += [int(m.group(1)) for m in map(TRACE_LINE.match, lines) if m]

    def last(self):
        return self.seen[-1] if self.seen else None


class IconWatch:
    """A connection of its own that sees each change of the window's icon property."""

    def __init__(self, window_id):
        self._display = display.Display()
        window = self._display.create_resource_object("window", window_id)
        window.change_attributes(event_mask=X.PropertyChangeMask)
        self._icon = self._display.intern_atom("_NET_WM_ICON")
        self._display.sync()

    def wait_change(self, ticks):
        """Waits for the next icon change; the last tick seen before it is the one that made it."""
        deadline = time.monotonic() + PATIENCE
        while True:
            changed = False
            while self._display.pending_events():
                event = self._display.next_event()
                changed |= event.type == X.PropertyNotify and event.atom == self._icon
            # The tick's line was written before the icon: read what has come of them.
            ticks.read(0)
            if changed:
                return ticks.last()
            if time.monotonic() > deadline:
                fail(f"the heart in the window icon did not change for {PATIENCE:.0f} s")
            select.select([self._display.fileno()], [], [], 0.1)


class Asker:
    """Another client of the display, asking it one question at a time with a time limit.
    python3-xlib makes the connection (and its authorization); the questions then go over its
    socket by hand, so that a question the server leaves unanswered can be given up on."""

    GET_INPUT_FOCUS = bytes([43, 0, 1, 0])  # opcode, unused, length in 4-byte units

    def __init__(self):
        self._connection = display.Display()
        self._socket = self._connection.display.socket
        self._waiting = 0  # questions whose answers have not been read yet
        self._received = b""

    def answers_within(self, seconds):
        """Asks once; whether the answer came within the given seconds. A late answer is read
        with the next question or by finish()."""
        self._socket.sendall(self.GET_INPUT_FOCUS)
        self._waiting += 1
        return self._read_answers(time.monotonic() + seconds)

    def finish(self):
        """Waits for every question to be answered at all, as they must once the program runs."""
        if not self._read_answers(time.monotonic() + PATIENCE):
            fail(f"the X server did not answer another client for {PATIENCE:.0f} s")

    def _read_answers(self, deadline):
        while self._waiting:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._socket], [], [], left)[0]:
                return False
            chunk = self._socket.recv(4096)
            if not chunk:
                fail("the X server closed the connection")
            self._received += chunk
            # Replies, events and errors come in units of 32 bytes; this reply has no more.
            while len(self._received) >= 32:
                kind, self._received = self._received[0], self._received[32:]
                if kind == 0:
                    fail("the X server answered with an error")
                self._waiting -= kind == 1
        return True


def process_state(pid):
    with open(f"/proc/{pid}/stat", "rb") as stat:
        return stat.read().rsplit(b")", 1)[1].split()[0]


class Stopper:
    def __init__(self, pid):
        self.pid = pid
        self.asker = Asker()
        self.moments = []
        self.unanswered = 0

    def stop_and_ask(self):
        """Stops the program, asks the display while it is stopped, and lets it go on."""
        os.kill(self.pid, signal.SIGSTOP)
        deadline = time.monotonic() + PATIENCE
        while process_state(self.pid) != b"T":
            if time.monotonic() > deadline:
                fail("the program did not stop on SIGSTOP")
        self.moments.append(now_ms())
        if not self.asker.answers_within(ANSWER_WITHIN):
            self.unanswered += 1
        os.kill(self.pid, signal.SIGCONT)
        self.asker.finish()


def due(ticks, heart, step_ms):
    """When the tick of the next heart step is due: the ticks aim at the same moment of each
    wall-clock second and can only come late, so the earliest recent one shows that moment."""
    lateness = [(tick - heart + 500) % 1000 - 500 for tick in ticks.seen[-10:]]
    return heart + step_ms + min(lateness + [0])


def main():
    pid, window_id, trace_fd = (int(a) for a in sys.argv[1:4])
    ticks_per_step, steps, stops_after_tick = (int(a) for a in sys.argv[4:7])
    step_ms = 1000 * ticks_per_step
    ticks = Ticks(trace_fd)
    icons = IconWatch(window_id)
    stopper = Stopper(pid)

    heart = icons.wait_change(ticks)
    if heart is None:
        fail("no clock tick was reported before the icon changed (is ORVANNE_TRACE_CLOCK set?)")
    offsets = []
    at_steps = 0
    try:
        for _ in range(steps):
            expected = due(ticks, heart, step_ms)
            time.sleep(max(0.0, (expected - LEAD - now_ms()) / 1000.0))
            first = len(stopper.moments)
            after_tick = 0
            deadline = time.monotonic() + PATIENCE
            while after_tick < stops_after_tick:
                time.sleep(random.uniform(0.0, GAP))
                stopper.stop_and_ask()
                ticks.read(0)
                if ticks.last() > expected - 500:
                    after_tick += 1
                elif time.monotonic() > deadline:
                    fail(f"no clock tick for {PATIENCE:.0f} s")
            tick = icons.wait_change(ticks)
            # The icon changed at the tick the burst met, unless the count was off by a tick.
            at_steps += abs(tick - expected) < 500
            offsets += [moment - tick for moment in stopper.moments[first:]]
            heart = tick
    finally:
        os.kill(pid, signal.SIGCONT)

    within = sum(0 <= offset <= 5 for offset in offsets)
    print(
        f"{len(offsets)} stops in {steps} bursts, {at_steps} of them at the tick that stepped the "
        f"heart; from {min(offsets):+.1f} to {max(offsets):+.1f} ms of that tick's clock text, "
        f"{within} of them within 5 ms after it"
    )
    print(f"{stopper.unanswered} stops left another client without an answer for over {ANSWER_WITHIN:.0f} s")
    if at_steps == 0 or within == 0:
        fail("no burst of stops met a heart step: the steps were not where they were expected")
    if stopper.unanswered:
        fail("while the program was stopped, the display did not answer another client")


if __name__ == "__main__":
    main()
