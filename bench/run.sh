#!/usr/bin/env bash
# Measures Orvanne side by side with its peers under one virtual X server and prints one table:
# time from exec to the first visible window, memory, and the CPU time and wakeups of half a
# minute with a countdown running. See bench/README.md for what each column means.
#
#   bash bench/run.sh [--quick] [--rounds N] [--seconds S] [--starts N] [--keep] [--only KEYS]
#                     [--experiments] [--no-build] [--orvanne PATH]
#
#   --quick      one round (about four minutes)
#   --rounds N   rounds of the whole set of programs (default 3: the median of three is
#                a middle sample, where that of two is the mean that one busy moment sways)
#   --seconds S  length of each CPU and wakeup measurement (default 30)
#   --starts N   extra start-up samples per program and round (default 4)
#   --keep       keep the work directory (logs, raw samples) and say where it is
#   --only "K.." measure only these programs (keys: floor xclock qt qtedit orvanne ktimer clocks,
#                and with --experiments qtnoshm orvnoshm)
#   --experiments  also measure the minimal Qt window and Orvanne with QT_XCB_NO_MITSHM=1, which
#                paints without shared memory and so without a round trip to the X server
#                per repaint (Orvanne's window is then measured with the countdown running)
#   --no-build   measure what was built before (for trying the script itself)
#   --orvanne PATH  measure this Orvanne binary instead of build/default's (for a before and
#                after from one session: copy the binary before changing the tree)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

rounds=""
seconds=30
starts=4
keep=0
build=1
only=""
experiments=0
orvanne=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) rounds=1 ;;
    --rounds) rounds="$2"; shift ;;
    --seconds) seconds="$2"; shift ;;
    --starts) starts="$2"; shift ;;
    --keep) keep=1 ;;
    --only) only="$2"; shift ;;
    --experiments) experiments=1 ;;
    --no-build) build=0 ;;
    --orvanne) orvanne=$(realpath "$2"); shift ;;
    *) echo "usage: $0 [--quick] [--rounds N] [--seconds S] [--starts N] [--keep] [--only KEYS] [--experiments] [--no-build] [--orvanne PATH]" >&2; exit 2 ;;
  esac
  shift
done

say() { printf '%s\n' "$*" >&2; }

# --- What the benchmark needs, from Debian ---------------------------------------------------
if [ $build -eq 1 ]; then
  bash scripts/deps.sh build
  wanted=(libx11-dev libbenchmark-dev xvfb openbox xdotool x11-utils x11-apps dbus-daemon)
  missing=()
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    say "Installing: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi

  # --- Build Orvanne, its core benchmark, the peers and the measuring tools ----------------------
  jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
  have_core_bench=0
  if grep -q 'add_subdirectory(bench)' CMakeLists.txt; then
    cmake --preset default -DORVANNE_BENCH=ON >/dev/null
    have_core_bench=1
  else
    cmake --preset default >/dev/null
  fi
  targets=(orvanne)
  [ $have_core_bench -eq 1 ] && targets+=(orvanne_core_bench)
  cmake --build --preset default -j "$jobs" --target "${targets[@]}" >&2
  cmake -S bench/peers -B build/bench-peers -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/bench-peers -j "$jobs" >&2
fi
[ -n "$orvanne" ] || orvanne=$top/build/default/src/app/orvanne
tools=$top/build/bench-peers
have_core_bench=0
[ -x build/default/bench/orvanne_core_bench ] && have_core_bench=1

# --- One X server with a window manager, a session bus, and a clean home ------------------------
# shellcheck source=session.sh
source "$top/bench/session.sh"
new_home orvanne-bench logs
export GDK_BACKEND=x11

start_session "$work/logs"

# --- The programs ----------------------------------------------------------------------------
# Each program: a key, a label for the table, its command, a name for firstmap's fallback match,
# and an optional step that starts its countdown once its window shows.
keys=() ; declare -A label cmd match
add() {
  [ -z "$only" ] || [[ " $only " == *" $1 "* ]] || return 0
  keys+=("$1"); label[$1]=$2; match[$1]=$3; cmd[$1]=$4
}
add floor   "bare X11 window (floor)"                  barewindow "$tools/barewindow"
add xclock  "xclock -update 1"                         xclock     "xclock -update 1"
add qt      "minimal Qt 6 window, label, 1 s timer"    qtlabel    "$tools/qtlabel"
add qtedit  "the same with a focused line edit"        qtlabel    "$tools/qtlabel --line-edit"
if [ -x "$orvanne" ]; then
  add orvanne "Orvanne, countdown running" orvanne "$orvanne"
else
  say "no Orvanne binary at $orvanne: its rows are left out"
fi
if [ $experiments -eq 1 ]; then
  add qtnoshm "minimal Qt 6 window, QT_XCB_NO_MITSHM=1" qtlabel "env QT_XCB_NO_MITSHM=1 $tools/qtlabel"
  [ -x "$orvanne" ] && add orvnoshm "Orvanne, countdown running, QT_XCB_NO_MITSHM=1" orvanne \
    "env QT_XCB_NO_MITSHM=1 $orvanne"
fi
if command -v ktimer >/dev/null; then
  add ktimer "KTimer, a countdown running" ktimer "ktimer"
else
  say "KTimer is not installed: its row is left out (Debian package ktimer)"
fi
if command -v gnome-clocks >/dev/null; then
  # Its settings in a key file, so that no dconf service is needed and it opens on its timers.
  add clocks "GNOME Clocks, a timer running" gnome-clocks "env GSETTINGS_BACKEND=keyfile gnome-clocks"
else
  say "GNOME Clocks is not installed: its row is left out (Debian package gnome-clocks)"
fi
[ -n "$rounds" ] || rounds=3

# Before each start: the state the program reads. Orvanne and the peers start from nothing;
# KTimer reads its jobs, and a job saved as running starts counting at once.
prepare() {
  rm -rf "${XDG_CONFIG_HOME:?}"/* "${XDG_DATA_HOME:?}"/*
  case "$1" in
    ktimer)
      printf '[Jobs]\nNumber=1\n\n[Job0]\nDelay=86400\nCommand=\nLoop=false\nOneInstance=true\nState=2\n' \
        >"$XDG_CONFIG_HOME/ktimerrc" ;;
    clocks)
      mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
      printf "[org/gnome/clocks/state/window]\npanel-id='timer'\n" \
        >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" ;;
  esac
}

# After the window shows: start the countdown the way a user does. Prints "ok" or why not.
start_countdown() {
  local key=$1 win=$2 pid=$3
  case "$key" in
    orvanne|orvnoshm)
      # The date field holds today and has the focus; Tab moves to the time field and selects
      # its text, the typed time replaces it, and Enter presses Go.
      xdotool windowactivate --sync "$win" 2>/dev/null || true
      xdotool key --delay 30 Tab
      xdotool type --delay 30 "23:59"
      xdotool key Return
      for _ in $(seq 40); do
        xdotool getwindowname "$win" 2>/dev/null | grep -q 'min)' && { echo ok; return; }
        sleep 0.05
      done
      echo "the title never showed a running countdown" ;;
    clocks)
      # It keeps no running timer between runs: pick the one-hour preset and press play, at
      # their places in the window of its default size (870 x 690). A running timer redraws
      # ten times a second, so a quiet second after the clicks means they missed.
      local attempt before
      for attempt in 1 2 3; do
        sleep 1
        xdotool mousemove --window "$win" 559 294 click 1
        sleep 0.3
        xdotool mousemove --window "$win" 435 541 click 1
        before=$(sample "$pid" | cut -d' ' -f3)
        sleep 1
        (( $(sample "$pid" | cut -d' ' -f3) - before > 5 )) && { echo ok; return; }
      done
      echo "its timer did not start" ;;
    *) echo ok ;;
  esac
}

stop_countdown() {
  local win=$1
  # Go/STOP is the default button, and Enter presses it wherever the focus is.
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  xdotool key Return
  for _ in $(seq 40); do
    xdotool getwindowname "$win" 2>/dev/null | grep -q 'min)' || { echo ok; return; }
    sleep 0.05
  done
  echo "the title still shows a running countdown"
}

launch() {  # key -> "PID WINDOW MS CPU_MS"
  local key=$1 line
  prepare "$key"
  # shellcheck disable=SC2086 # the command is split into words on purpose
  read -r line < <("$tools/firstmap" -t 30 -n "${match[$key]}" -o "$work/logs/$key.log" -- ${cmd[$key]})
  echo "$line"
}

finish() {  # pid: ends the program and its process group, politely first
  local pid=$1
  [ "$pid" -gt 0 ] 2>/dev/null || return 0
  kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 60); do [ -d "/proc/$pid" ] || return 0; sleep 0.05; done
  kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
  for _ in $(seq 40); do [ -d "/proc/$pid" ] || return 0; sleep 0.05; done
}

sample() { "$tools/procsample" "$1"; }

# One measured run: the start, the countdown, a short settle, then the counters over S seconds.
# Appends "run KEY SECONDS FIRST LAST MAXPSS" (FIRST and LAST are procsample lines) to the raw
# file. PSS is read six times during the run and the largest kept: other processes that map the
# same libraries only ever lower it, so the largest is the nearest to the program alone.
raw=$work/raw.txt
: >"$raw"
counters() {  # pid seconds -> "FIRST LAST MAXPSS"
  local pid=$1 secs=$2 first last pss max=0 k
  first=$(sample "$pid")
  for k in 1 2 3 4 5 6; do
    sleep "$(awk -v s="$secs" 'BEGIN { printf "%.3f", s / 6 }')"
    last=$(sample "$pid")
    pss=$(cut -d' ' -f5 <<<"$last")
    (( pss > max )) && max=$pss
  done
  echo "$first $last $max"
}
short() { echo $(( seconds / 3 > 5 ? seconds / 3 : 5 )); }  # the idle rows' length
measure_run() {
  local key=$1 pid win ms cpums status
  read -r pid win ms cpums <<<"$(launch "$key")"
  if [ "$win" = 0 ]; then
    say "  $key: no window within 30 s (log: $work/logs/$key.log)"; finish "$pid"; return
  fi
  echo "start $key $ms $cpums" >>"$raw"
  if [ "$key" = orvanne ]; then
    # Before any start: the clock label runs and the date field has the focus, with its cursor.
    sleep 2
    echo "run orvanne-load $(short) $(counters "$pid" "$(short)")" >>"$raw"
  fi
  status=$(start_countdown "$key" "$win" "$pid")
  [ "$status" = ok ] || say "  $key: $status"
  sleep 2
  echo "run $key $seconds $(counters "$pid" "$seconds")" >>"$raw"
  if [ "$key" = orvanne ]; then
    # The same window idle after a stop: the countdown is off, the clock label still runs.
    status=$(stop_countdown "$win")
    [ "$status" = ok ] || say "  orvanne stop: $status"
    sleep 2
    echo "run orvanne-idle $(short) $(counters "$pid" "$(short)")" >>"$raw"
  fi
  finish "$pid"
}

measure_start() {
  local key=$1 pid win ms cpums
  read -r pid win ms cpums <<<"$(launch "$key")"
  [ "$win" != 0 ] && echo "start $key $ms $cpums" >>"$raw"
  finish "$pid"
}

label[orvanne-idle]="Orvanne, idle after a stop"
label[orvanne-load]="Orvanne, idle after start-up (focus in the date field)"

n=${#keys[@]}
say "Measuring ${keys[*]} on $DISPLAY: $rounds round(s), ${seconds} s each, $((starts + 1)) starts per program and round"
# A first, unmeasured start of each program fills the page cache and the font caches.
for key in "${keys[@]}"; do measure_start "$key"; done
: >"$raw"
for ((r = 0; r < rounds; r++)); do
  say "round $((r + 1)) of $rounds"
  # Start-ups first, taking turns, so that a busy moment of the machine hits all programs.
  for ((s = 0; s < starts; s++)); do
    for ((i = 0; i < n; i++)); do measure_start "${keys[$(((i + r + s) % n))]}"; done
  done
  for ((i = 0; i < n; i++)); do
    measure_run "${keys[$(((i + r) % n))]}"   # each round starts with another program
  done
done

# --- The table -------------------------------------------------------------------------------
rows=("${keys[@]}")
rows=("${rows[@]/orvanne/orvanne orvanne-idle orvanne-load}")
# shellcheck disable=SC2206
rows=(${rows[*]})
awk -v order="${rows[*]}" -v labels="$(for k in "${rows[@]}"; do printf '%s=%s\t' "$k" "${label[$k]}"; done)" \
    -v tck="$(getconf CLK_TCK)" -v rounds="$rounds" -v seconds="$seconds" '
function median(list,    a, n, i, j, t) {
  n = split(list, a, " ")
  if (n == 0) return ""
  for (i = 2; i <= n; i++) { t = a[i] + 0; for (j = i - 1; j >= 1 && a[j] + 0 > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function add(arr, k, v) { arr[k] = (k in arr) ? arr[k] " " v : v }
function least(list,    a, n, i, m) {
  n = split(list, a, " "); m = a[1] + 0
  for (i = 2; i <= n; i++) if (a[i] + 0 < m) m = a[i] + 0
  return m
}
$1 == "start" { add(startms, $2, $3); add(startcpu, $2, $4) }
$1 == "run" {
  k = $2; s = $3
  # $4..$10 the first sample: ticks ns switches rss pss anon threads; $11..$17 the last; $18
  # the largest PSS seen
  add(cpu, k, ($12 - $5) / 1e6 * 30 / s)
  add(tick, k, ($11 - $4) * 1000 / tck * 30 / s)
  add(wake, k, ($13 - $6) / s)
  add(rss, k, $14 / 1024); add(anon, k, $16 / 1024); add(thr, k, $17)
  # PSS: the largest of all rounds, for the reason given at counters() in the script
  if (!(k in pss) || $18 / 1024 > pss[k]) pss[k] = $18 / 1024
}
END {
  n = split(labels, lp, "\t")
  for (i = 1; i <= n; i++) if (lp[i] != "") { p = index(lp[i], "="); lab[substr(lp[i], 1, p - 1)] = substr(lp[i], p + 1) }
  m = split(order, keys, " ")
  printf "\n%d round(s); medians, but the fastest start and the largest PSS seen (see bench/README.md); CPU and wakeups over %d s with a countdown running, scaled to 30 s\n\n", rounds, seconds
  printf "| program | first window visible | fastest | CPU until then | RSS | PSS | anonymous | CPU per 30 s | CPU per 30 s (stat ticks) | wakeups per second (context switches) | threads |\n"
  printf "|---|---|---|---|---|---|---|---|---|---|---|\n"
  for (i = 1; i <= m; i++) {
    k = keys[i]
    st = (k in startms) ? sprintf("%.0f ms | %.0f ms | %.0f ms", median(startms[k]), least(startms[k]), median(startcpu[k])) : "- | - | -"
    if (!(k in cpu)) { printf "| %s | %s | - | - | - | - | - | - | - |\n", lab[k], st; continue }
    printf "| %s | %s | %.1f MiB | %.1f MiB | %.1f MiB | %.1f ms | %.0f ms | %.2f | %d |\n", lab[k], st,
      median(rss[k]), pss[k], median(anon[k]), median(cpu[k]), median(tick[k]), median(wake[k]), median(thr[k])
  }
  if (("orvanne" in cpu) && ("qt" in cpu)) {
    printf "\nOrvanne against the minimal Qt 6 window without a focused field (goal in brackets):\n\n"
    printf "| measure | Orvanne | minimal Qt | ratio | goal | met |\n|---|---|---|---|---|---|\n"
    split("first window (median)|first window (fastest)|CPU until the first window|PSS|RSS|anonymous memory|CPU running|wakeups running|CPU idle after stop|wakeups idle after stop", names, "|")
    o[1] = median(startms["orvanne"]); q[1] = median(startms["qt"]); g[1] = 1.0;  u[1] = "ms"
    # The goals are those of the first window (median), resident memory, and CPU and wakeups
    # while counting (and idle after a stop); the other rows are shown beside them for
    # reading, with no goal of their own. callgrind.sh judges start-up by instructions.
    o[2] = least(startms["orvanne"]);  q[2] = least(startms["qt"]);  g[2] = "";   u[2] = "ms"
    o[3] = median(startcpu["orvanne"]); q[3] = median(startcpu["qt"]); g[3] = ""; u[3] = "ms"
    o[4] = pss["orvanne"];             q[4] = pss["qt"];     g[4] = "";   u[4] = "MiB"
    o[5] = median(rss["orvanne"]);     q[5] = median(rss["qt"]);     g[5] = 1.10; u[5] = "MiB"
    o[6] = median(anon["orvanne"]);    q[6] = median(anon["qt"]);    g[6] = "";   u[6] = "MiB"
    o[7] = median(cpu["orvanne"]);     q[7] = median(cpu["qt"]);     g[7] = 0.6;  u[7] = "ms"
    o[8] = median(wake["orvanne"]);    q[8] = median(wake["qt"]);    g[8] = 0.6;  u[8] = "/s"
    o[9] = median(cpu["orvanne-idle"]);  q[9] = q[7]; g[9] = 1.0; u[9] = "ms"
    o[10] = median(wake["orvanne-idle"]); q[10] = q[8]; g[10] = 1.0; u[10] = "/s"
    for (i = 1; i <= 10; i++) {
      if (o[i] == "" || q[i] == "" || q[i] == 0) continue
      ratio = o[i] / q[i]
      if (g[i] == "") { printf "| %s | %.2f %s | %.2f %s | %.2f | - | - |\n", names[i], o[i], u[i], q[i], u[i], ratio; continue }
      printf "| %s | %.2f %s | %.2f %s | %.2f | <= %.2f | %s |\n", names[i], o[i], u[i], q[i], u[i], ratio, g[i], ratio <= g[i] ? "yes" : "NO"
    }
    if (("orvanne-load" in cpu) && ("qtedit" in cpu))
      printf "\nIdle after start-up, with the focus in the date field (no goal; for comparison the Qt window with a focused line edit): CPU %.1f ms against %.1f ms per 30 s, wakeups %.2f against %.2f per second\n", median(cpu["orvanne-load"]), median(cpu["qtedit"]), median(wake["orvanne-load"]), median(wake["qtedit"])
    if (("orvnoshm" in cpu) && ("qtnoshm" in cpu))
      printf "\nWith QT_XCB_NO_MITSHM=1 (no shared-memory painting): Orvanne CPU %.1f ms and %.2f wakeups/s, the minimal Qt window %.1f ms and %.2f wakeups/s; against the minimal Qt window as it is: CPU %.2fx, wakeups %.2fx\n", median(cpu["orvnoshm"]), median(wake["orvnoshm"]), median(cpu["qtnoshm"]), median(wake["qtnoshm"]), median(cpu["orvnoshm"]) / median(cpu["qt"]), median(wake["orvnoshm"]) / median(wake["qt"])
    ahead = ""
    split("xclock ktimer clocks", peers, " ")
    for (i = 1; i <= 3; i++) if (peers[i] in startms)
      ahead = ahead sprintf(" %s %s;", lab[peers[i]], median(startms["orvanne"]) < median(startms[peers[i]]) ? "yes" : "NO")
    if (ahead != "") printf "\nFirst window ahead of:%s\n", ahead
  }
}' "$raw"

if [ $have_core_bench -eq 1 ]; then
  printf '\nThe core alone (Google Benchmark): one tick, and the settings file by size\n\n'
  build/default/bench/orvanne_core_bench --benchmark_min_time=0.2 2>/dev/null
else
  say "The core benchmark is not built: run the script without --no-build once."
fi
