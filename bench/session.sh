# shellcheck shell=bash
# The X session the benchmarks measure in, sourced by run.sh, callgrind.sh and wakeups.sh.

# A fresh home for the programs in a new folder under /tmp, set as $work, with the folders
# given inside it; removed on exit, with the session, unless $keep is 1.
#   new_home NAME FOLDER...
new_home() {
  work=$(mktemp -d "/tmp/$1.XXXXXX")
  shift
  xvfb_pid="" wm_pid="" bus_pid=""
  trap end_session EXIT
  local folder
  for folder in config data cache runtime "$@"; do mkdir -p "$work/$folder"; done
  chmod 700 "$work/runtime"
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
  export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
  # There is no accessibility bus here: GTK and Qt would otherwise look for one at every start.
  export NO_AT_BRIDGE=1
  unset WAYLAND_DISPLAY SESSION_MANAGER
}

end_session() {
  for p in $wm_pid $bus_pid $xvfb_pid; do kill "$p" 2>/dev/null || true; done
  if [ "${keep:-0}" -eq 1 ]; then say "work directory kept: $work"; else rm -rf "$work"; fi
}

# Xvfb on a free display, openbox, and a session bus when there is one to start; sets
# DISPLAY. Logs go to the folder given.
#   start_session LOGS
start_session() {
  local logs=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$logs/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { say "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox --sm-disable >"$logs/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  if command -v dbus-daemon >/dev/null; then
    read -r bus_addr bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
    export DBUS_SESSION_BUS_ADDRESS=$bus_addr
  fi
}

# Waits up to a minute for the top-level window of pid to show; prints its id.
#   window_of PID
window_of() {
  local pid=$1 win
  for _ in $(seq 600); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && { echo "$win"; return 0; }
    sleep 0.1
  done
  return 1
}

# Starts Orvanne's countdown as a user would: the date field holds today and has the focus,
# Tab moves to the time field, the typed time replaces its text, and Enter presses Go. Keys
# go DELAY ms apart (slow under callgrind); waits up to 20 s for the running title.
#   type_target_and_go WINDOW DELAY
type_target_and_go() {
  local win=$1 delay=$2
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  sleep 1
  xdotool key --delay "$delay" Tab
  xdotool type --delay "$delay" "23:59"
  xdotool key Return
  for _ in $(seq 200); do
    xdotool getwindowname "$win" 2>/dev/null | grep -q 'min)' && return 0
    sleep 0.1
  done
  say "the title never showed a running countdown"
  return 1
}

# Builds Orvanne and the minimal Qt window it is measured beside.
build_orvanne_and_qtlabel() {
  cmake --preset default >/dev/null
  cmake --build --preset default -j 2 --target orvanne >&2
  cmake -S bench/peers -B build/bench-peers -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/bench-peers -j 2 --target qtlabel >&2
}
