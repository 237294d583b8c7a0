"""Stops a running Orvanne again and again at the steps of the heart in its window icon and,
each time it is stopped, asks the X server something over another connection: the display
must answer within a second every time. A program that held the server grabbed at that
moment would leave every other client of the display waiting until it runs again.

Usage: heart_stops.py bursts PID WINDOW TRACE-FD TICKS-PER-STEP STEPS STOPS-AFTER-TICK
       heart_stops.py writes PID WINDOW STEPS

bursts: the program runs with ORVANNE_TRACE_CLOCK and writes its standard error into a pipe
whose reading end is TRACE-FD: a line with the monotonic time of each clock tick, written
just before a tick that steps the heart sets the icon. The heart steps every TICKS-PER-STEP
ticks on the wall-clock second, and the icon changes seen on the window say which ticks those
are. Each step is met by a burst of SIGSTOPs that begins a little before the tick is due:
each stop lets the program run for a random fraction of a tenth of a millisecond after the
one before, so the burst cuts the work of the step into small pieces, at whatever moment of
it each stop falls. The burst ends STOPS-AFTER-TICK stops after the tick's line was seen.

writes: the program stops itself after each of its writes (strace injects a SIGSTOP at
every writev, the call that carries its requests to the X server), for STEPS heart steps.
What the server has been sent, and so whether it holds a grab for the program, changes only
with a write, so this meets every state in which a stop can leave the display.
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
GAP = 0.00005  # seconds: the longest the program runs between two stops of a burst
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

    def read(self):
        """Reads the lines that have arrived."""
        if not select.select([self.fd], [], [], 0)[0]:
            return
        chunk = os.read(self.fd, 65536)
        if not chunk:
            fail("the program closed its standard error")
        self._pending += chunk
        *lines, self._pending = self._pending.split(b"\n")
        self.seen += [int(m.group(1)) for m in map(TRACE_LINE.match, lines) if m]


class IconWatch:
    """A connection of its own that sees each change of the window's icon property."""

    def __init__(self, window_id):
        self._display = display.Display()
        window = self._display.create_resource_object("window", window_id)
        window.change_attributes(event_mask=X.PropertyChangeMask)
        self._icon = self._display.intern_atom("_NET_WM_ICON")
        self._display.sync()

    def changed(self):
        """Whether the icon changed, from the events that have arrived since the last call."""
        changed = False
        while self._display.pending_events():
            event = self._display.next_event()
            changed |= event.type == X.PropertyNotify and event.atom == self._icon
        return changed

    def wait_change(self):
        deadline = time.monotonic() + PATIENCE
        while not self.changed():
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


def stopped(pid):
    """Whether the process is stopped: by a signal (T), or by one while traced (t)."""
    with open(f"/proc/{pid}/stat", "rb") as stat:
        return stat.read().rsplit(b")", 1)[1].split()[0] in (b"T", b"t")


class Stopper:
    def __init__(self, pid):
        self.pid = pid
        self.asker = Asker()
        self.moments = []
        self.unanswered = []  # the indexes of the stops that left the question unanswered

    def stop_and_ask(self):
        """Stops the program, then asks as ask_and_go_on() does."""
        os.kill(self.pid, signal.SIGSTOP)
        deadline = time.monotonic() + PATIENCE
        while not stopped(self.pid):
            if time.monotonic() > deadline:
                fail("the program did not stop on SIGSTOP")
        self.ask_and_go_on()

    def ask_and_go_on(self):
        """Asks the display while the program is stopped, and lets the program go on."""
        self.moments.append(now_ms())
        if not self.asker.answers_within(ANSWER_WITHIN):
            self.unanswered.append(len(self.moments) - 1)
        os.kill(self.pid, signal.SIGCONT)
        self.asker.finish()

    def report(self):
        print(f"{len(self.unanswered)} stops left another client without an answer for over {ANSWER_WITHIN:.0f} s")
        if self.unanswered:
            fail("while the program was stopped, the display did not answer another client")


def run_for(seconds):
    """Lets time pass without sleeping: a sleep this short ends too late to cut the program's
    work into pieces of a few hundredths of a millisecond."""
    end = time.perf_counter() + seconds
    while time.perf_counter() < end:
        pass


def due(ticks, heart, step_ms):
    """When the tick of the next heart step is due: the ticks aim at the same moment of each
    wall-clock second and can only come late, so the earliest recent one shows that moment."""
    lateness = [(tick - heart + 500) % 1000 - 500 for tick in ticks.seen[-10:]]
    return heart + step_ms + min(lateness + [0])


def the_step_tick(ticks, expected):
    """The tick that stepped the heart, seen just now: the one nearest to when the step was due
    (a long stop can let the next tick's line come before the icon change is read), or the
    last one if the count was off by a tick."""
    nearest = min(ticks.seen[-5:], key=lambda tick: abs(tick - expected))
    return nearest if abs(nearest - expected) < 500 else ticks.seen[-1]


def bursts(pid, window_id, trace_fd, ticks_per_step, steps, stops_after_tick):
    step_ms = 1000 * ticks_per_step
    ticks = Ticks(trace_fd)
    icons = IconWatch(window_id)
    stopper = Stopper(pid)

    icons.wait_change()
    ticks.read()
    if not ticks.seen:
        fail("no clock tick was reported before the icon changed (is ORVANNE_TRACE_CLOCK set?)")
    heart = ticks.seen[-1]
    offsets = []
    at_steps = 0
    try:
        for burst in range(steps):
            expected = due(ticks, heart, step_ms)
            time.sleep(max(0.0, (expected - LEAD - now_ms()) / 1000.0))
            first = len(stopper.moments)
            after_tick = 0
            deadline = time.monotonic() + PATIENCE
            while after_tick < stops_after_tick:
                run_for(random.uniform(0.0, GAP))
                stopper.stop_and_ask()
                ticks.read()
                if ticks.seen[-1] > expected - 500:
                    after_tick += 1
                elif time.monotonic() > deadline:
                    fail(f"no clock tick for {PATIENCE:.0f} s")
            icons.wait_change()
            ticks.read()
            tick = the_step_tick(ticks, expected)
            at_steps += abs(tick - expected) < 500
            offsets += [moment - tick for moment in stopper.moments[first:]]
            for stop in stopper.unanswered:
                if stop >= first:
                    print(f"burst {burst + 1}: no answer while stopped {offsets[stop]:+.2f} ms after the tick")
            heart = tick
    finally:
        os.kill(pid, signal.SIGCONT)

    within = sum(0 <= offset <= 5 for offset in offsets)
    print(
        f"{len(offsets)} stops in {steps} bursts, {at_steps} of them at the tick that stepped the "
        f"heart; from {min(offsets):+.1f} to {max(offsets):+.1f} ms of that tick's clock text, "
        f"{within} of them within 5 ms after it"
    )
    if at_steps == 0 or within == 0:
        fail("no burst of stops met a heart step: the steps were not where they were expected")
    stopper.report()


def writes(pid, window_id, steps):
    icons = IconWatch(window_id)
    stopper = Stopper(pid)
    seen_steps = 0
    deadline = time.monotonic() + PATIENCE
    try:
        while seen_steps < steps:
            # strace also holds the program for a moment at each traced call; the stop after
            # a write lasts until it is ended here.
            if stopped(pid):
                time.sleep(0.001)
                if stopped(pid):
                    stopper.ask_and_go_on()
            else:
                time.sleep(0.0002)
            # Steps count once the stops have begun, that is once strace is in place.
            if icons.changed() and stopper.moments:
                seen_steps += 1
                deadline = time.monotonic() + PATIENCE
            if time.monotonic() > deadline:
                fail(f"no heart step for {PATIENCE:.0f} s")
    finally:
        os.kill(pid, signal.SIGCONT)
    print(f"{len(stopper.moments)} stops, one after each write of the program, over {steps} heart steps")
    if not stopper.moments:
        fail("the program never stopped after a write")
    stopper.report()


def main():
    mode, numbers = sys.argv[1], [int(a) for a in sys.argv[2:]]
    if mode == "bursts" and len(numbers) == 6:
        bursts(*numbers)
    elif mode == "writes" and len(numbers) == 3:
        writes(*numbers)
    else:
        fail("usage: see the top of heart_stops.py")


if __name__ == "__main__":
    main()
