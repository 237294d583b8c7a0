# shellcheck shell=bash
# shellcheck disable=SC2034  # XS_WINDOW is read by the scripts that source this
# A private X session for driving the real program: a virtual X server on a free display, a
# small window manager, and the program started with a pinned clock in a temporary home.
# Sourced by the end-to-end scripts beside it and by scripts/screenshot.sh; every process it
# starts is ended on exit.

XS_WINDOW=
# How long a wait for something that takes well under a second on an idle machine may last
# before it counts as hung. Only a hang may turn a test red, never a slow, busy machine.
XS_PATIENCE=${ORVANNE_E2E_PATIENCE:-60}
XS_TMP=$(mktemp -d "${TMPDIR:-/tmp}/orvanne-x.XXXXXX")
XS_PIDS=()
XS_SILENT_SOCKETS=()
XS_PROGRAM_PID=
XS_WM_PID=
FAKETIME_LIB=${FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}

xs_cleanup() {
  local i
  for ((i = ${#XS_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${XS_PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#XS_PIDS[@]} - 1; i >= 0; i--)); do
    xs_wait_exit "${XS_PIDS[i]}" 5 || kill -9 "${XS_PIDS[i]}" 2>/dev/null || true
  done
  XS_PIDS=()
  rm -f "${XS_SILENT_SOCKETS[@]}"
  rm -rf "$XS_TMP"
}
trap xs_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

xs_fail() {
  echo "FAIL: $*" >&2
  if [ -s "$XS_TMP/program.log" ]; then
    echo "--- the program's output (last lines) ---" >&2
    tail -n 20 "$XS_TMP/program.log" >&2
  fi
  exit 1
}

xs_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || xs_fail "$tool is not installed (bash scripts/deps.sh test installs it)"
  done
  [ -r "$FAKETIME_LIB" ] || xs_fail "libfaketime is not installed at $FAKETIME_LIB (package faketime)"
}

# Sets XS_PYTHON to a Python 3 that can import python3-xlib: Debian's, also where another
# python3 comes first in PATH.
XS_PYTHON=
xs_need_xlib() {
  local candidate
  for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import Xlib.display' 2>/dev/null; then
      XS_PYTHON=$candidate
      return 0
    fi
  done
  xs_fail "python3-xlib is not installed (bash scripts/deps.sh test installs it)"
}

# True while the process runs. A child of this shell that ended stays a zombie until it is
# waited for, and kill -0 still sees that.
xs_alive() {
  kill -0 "$1" 2>/dev/null && [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]
}

# True once the process has ended, false if it is still running after the given seconds.
xs_wait_exit() {
  local pid=$1 deadline=$((SECONDS + $2))
  while xs_alive "$pid"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
  return 0
}

# xs_expect_settings FILE WHEN LINE...: fails unless the settings file holds each line whole
# (line endings of either kind); WHEN says after what, for the message.
xs_expect_settings() {
  local file=$1 when=$2 line
  shift 2
  [ -f "$file" ] || xs_fail "$when there is no settings file: the entries were lost"
  for line in "$@"; do
    grep -qxF -e "$line" <(tr -d '\r' <"$file") || {
      echo "--- $(basename "$file") ---" >&2; cat "$file" >&2
      xs_fail "$when the settings file lacks the line $line"
    }
  done
}

# Runs the calling script again in a mount namespace of its own (as root, or through a user
# namespace), so what it mounts never touches the machine's own mounts; skips (exit 77) where
# no namespace can be made. Call it before anything else: xs_private_mounts "$0" ARGS...
xs_private_mounts() {
  [ -z "${XS_PRIVATE_MOUNTS:-}" ] || return 0
  local how
  for how in "--mount" "--user --map-root-user --mount"; do
    # shellcheck disable=SC2086  # the options are meant to split
    if unshare $how true 2>/dev/null; then
      rm -rf "$XS_TMP"  # exec runs no exit trap
      # shellcheck disable=SC2086
      XS_PRIVATE_MOUNTS=1 exec unshare $how --propagation private bash "$@"
    fi
  done
  echo "SKIP: no mount namespace can be made here (neither as root nor as a user)"
  exit 77
}

# xs_close WINDOW PID: closes the window as its close button does and waits for the program
# to end; XS_STATUS is then its exit status.
xs_close() {
  XS_STATUS=0
  wmctrl -i -c "$1" || xs_fail "wmctrl could not ask the window to close"
  xs_wait_exit "$2" "$XS_PATIENCE" ||
    xs_fail "the program did not end within $XS_PATIENCE s of closing its window"
  wait "$2" || XS_STATUS=$?
  xs_forget "$2"
}

# Drops an ended, waited-for process from the ones to end on exit.
xs_forget() {
  local pid kept=()
  for pid in "${XS_PIDS[@]}"; do
    [ "$pid" = "$1" ] || kept+=("$pid")
  done
  XS_PIDS=("${kept[@]}")
}

# Polls a command until it succeeds; false after the given seconds.
xs_until() {
  local seconds=$1 deadline
  shift
  deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# Sets XS_SILENT to an X display (":N") whose socket takes every connection and never
# answers, as a hung X server or a stale tunnel does. It reads what it is sent, so a client
# waits for the reply, not to write.
xs_silent_display() {
  local number= candidate
  for candidate in $(shuf -i 100-999 -n 40); do
    [ ! -e "/tmp/.X$candidate-lock" ] && [ ! -e "/tmp/.X11-unix/X$candidate" ] &&
      ! grep -q "/tmp/.X11-unix/X$candidate\( \|\$\)" /proc/net/unix || continue
    number=$candidate
    break
  done
  [ -n "$number" ] || xs_fail "no free X display number"
  mkdir -p /tmp/.X11-unix
  python3 - "/tmp/.X11-unix/X$number" <<'PY' &
import os, selectors, socket, sys
path = sys.argv[1]
listener = socket.socket(socket.AF_UNIX)
listener.bind(path + ".new")
os.rename(path + ".new", path)
listener.listen(16)
watched = selectors.DefaultSelector()
watched.register(listener, selectors.EVENT_READ)
while True:
    for key, _ in watched.select():
        if key.fileobj is listener:
            watched.register(listener.accept()[0], selectors.EVENT_READ)
        elif not key.fileobj.recv(4096):
            watched.unregister(key.fileobj)
            key.fileobj.close()
PY
  XS_PIDS+=($!)
  XS_SILENT_SOCKETS+=("/tmp/.X11-unix/X$number")
  xs_until "$XS_PATIENCE" test -S "/tmp/.X11-unix/X$number" || xs_fail "the silent display did not start"
  XS_SILENT=":$number"
}
# Starts Xvfb on a display number it picks itself and openbox on it; exports DISPLAY.
xs_start_x() {
  local number=
  xs_need Xvfb xdpyinfo openbox wmctrl xev xdotool
  : >"$XS_TMP/display"
  # -noreset: an X server resets when its last client leaves, and a client connecting
  # during the reset (openbox, just after the readiness probe) is refused.
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$XS_TMP/display" \
    >"$XS_TMP/xvfb.log" 2>&1 &
  XS_PIDS+=($!)
  local deadline=$((SECONDS + XS_PATIENCE))
  while [ -z "$number" ]; do
    number=$(tr -dc 0-9 <"$XS_TMP/display" 2>/dev/null || true)
    [ -n "$number" ] && break
    kill -0 "${XS_PIDS[-1]}" 2>/dev/null || { cat "$XS_TMP/xvfb.log" >&2; xs_fail "Xvfb did not start"; }
    [ $SECONDS -lt $deadline ] || xs_fail "Xvfb gave no display number within $XS_PATIENCE s"
    sleep 0.1
  done
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY
  xs_until "$XS_PATIENCE" xdpyinfo || xs_fail "the X server on $DISPLAY does not answer"

  # openbox's own settings, with a title bar that leaves the narrow window's title room:
  # a smaller font and no maximize button (the window cannot be maximized anyway). A script
  # that looks at the title bar as openbox ships it sets XS_TITLE_LAYOUT=NLIMC first.
  mkdir -p "$XS_TMP/wm-config/openbox"
  if [ -r /etc/xdg/openbox/rc.xml ]; then
    sed -e "s|<titleLayout>.*</titleLayout>|<titleLayout>${XS_TITLE_LAYOUT:-NLIC}</titleLayout>|" \
        -e '/<font place="\(Active\|Inactive\)Window">/,/<\/font>/{s|<size>.*</size>|<size>7</size>|}' \
        /etc/xdg/openbox/rc.xml >"$XS_TMP/wm-config/openbox/rc.xml"
  fi

  # openbox announces itself before it has finished starting, and now and then one that is
  # given a window in that gap stops handling windows at all: they stay unmapped and never
  # show. So a throwaway window (xev's) is shown first, and an openbox that does not show
  # it is replaced.
  local attempt
  for attempt in 1 2 3 4 5; do
    XDG_CONFIG_HOME="$XS_TMP/wm-config" XDG_CACHE_HOME="$XS_TMP/wm-cache" \
      openbox --sm-disable >"$XS_TMP/openbox.log" 2>&1 &
    XS_WM_PID=$!
    XS_PIDS+=($!)
    xs_until "$XS_PATIENCE" wmctrl -m || { cat "$XS_TMP/openbox.log" >&2; xs_fail "openbox did not start on $DISPLAY"; }
    xs_wm_shows_a_window && return 0
    echo "openbox on $DISPLAY shows no window (attempt $attempt): starting it again" >&2
    kill "$XS_WM_PID" 2>/dev/null || true
    xs_wait_exit "$XS_WM_PID" 5 || kill -9 "$XS_WM_PID" 2>/dev/null || true
    wait "$XS_WM_PID" 2>/dev/null || true
    xs_forget "$XS_WM_PID"
  done
  cat "$XS_TMP/openbox.log" >&2
  xs_fail "openbox on $DISPLAY showed no window in $attempt starts"
}

xs_wm_shows_a_window() {
  local probe shown=
  xev -name orvanne-wm-probe -geometry 10x10 >/dev/null 2>&1 &
  probe=$!
  xs_until 15 xdotool search --onlyvisible --name '^orvanne-wm-probe$' && shown=1
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  # Gone from the screen before the program's window comes.
  xs_until 5 eval '! xdotool search --name "^orvanne-wm-probe\$"' || true
  [ -n "$shown" ]
}

# Starts the program with a clean environment: the given locale, a temporary config home
# and a clock that starts at the given moment and runs on from there. Settings given after
# the moment are added to the environment, over those made here. What it prints goes to
# XS_LOG, program.log in the temporary folder unless set.
#   xs_start_program PROGRAM LANG "YYYY-MM-DD hh:mm:ss" [VAR=value ...]
xs_start_program() {
  local program=$1 lang=$2 moment=$3
  shift 3
  mkdir -p "$XS_TMP/config" "$XS_TMP/runtime" && chmod 700 "$XS_TMP/runtime"
  local zone=()
  [ -z "${TZ+set}" ] || zone=(TZ="$TZ")
  env -i PATH="$PATH" HOME="$XS_TMP" DISPLAY="$DISPLAY" "${zone[@]}" \
    LANG="$lang" XDG_CONFIG_HOME="$XS_TMP/config" XDG_RUNTIME_DIR="$XS_TMP/runtime" \
    QT_QPA_PLATFORM=xcb \
    FAKETIME="@$moment" DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$FAKETIME_LIB" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$@" \
    "$program" >"${XS_LOG:-$XS_TMP/program.log}" 2>&1 &
  XS_PROGRAM_PID=$!
  XS_PIDS+=($!)
}

# Types the target into the window's two fields as a person does and presses Enter; waits
# until the title shows the countdown running.
#   xs_start_countdown DAY TIME
xs_start_countdown() {
  xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key Tab
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$2"
  xdotool key Return
  xs_until "$XS_PATIENCE" eval '[[ $(xdotool getwindowname "$XS_WINDOW") == "Orvanne   -->  ("* ]]' ||
    xs_fail "the countdown did not start: title \"$(xdotool getwindowname "$XS_WINDOW")\""
}

# Sets XS_WINDOW to the id of the program's visible top-level window titled "Orvanne…";
# waits for it. (Qt also maps a hidden leader window, hence --onlyvisible.)
xs_find_window() {
  local id='' deadline=$((SECONDS + XS_PATIENCE))
  while [ -z "$id" ]; do
    xs_alive "$XS_PROGRAM_PID" || xs_fail "the program ended before its window showed"
    id=$(xdotool search --onlyvisible --name '^Orvanne' 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    if [ $SECONDS -ge $deadline ]; then
      echo "--- the windows the window manager knows ---" >&2
      wmctrl -l >&2 || true
      xs_fail "no visible window named Orvanne within $XS_PATIENCE s"
    fi
    sleep 0.2
  done
  XS_WINDOW=$id
}
