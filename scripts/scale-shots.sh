#!/usr/bin/env bash
# Screenshots of the running window at 100 %, 150 % and 200 % scaling (by QT_SCALE_FACTOR and
# by the screen's dots per inch), under a dark desktop theme and under the Fusion and the
# Windows style, to look at by eye: the layout must hold with no clipped caption, the hearts
# must stay crisp, the fields readable.
#
# Usage: scripts/scale-shots.sh [FOLDER] [PROGRAM]
#   FOLDER   defaults to /tmp/orvanne-shots
#   PROGRAM  defaults to build/default/src/app/orvanne
# SHOTS, if set, names the only shots to take (a shell pattern, e.g. SHOTS='style-*').
# Each shot runs the program in its own virtual X server with openbox, the clock pinned to
# 14 March 2024 10:00:00, a countdown started, and captures the window with its frame, plus
# the icon the window last sent to X (NAME-icon-SIZE.png, from _NET_WM_ICON). The shots
# named invalid-* show a date field left with an invalid entry, pointed at, with its tooltip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The clock ticks between two steps of the heart, as the program has it.
HEART_STEP=$(sed -n 's/.*kClockTicksPerHeartStep = \([0-9]*\);.*/\1/p' "$root/src/countdown/Countdown.h")
[ -n "$HEART_STEP" ] || { echo "no kClockTicksPerHeartStep in src/countdown/Countdown.h" >&2; exit 1; }
folder=${1:-/tmp/orvanne-shots}
program=${2:-$root/build/default/src/app/orvanne}
[ -x "$program" ] || { echo "no program at $program: build it first (cmake --build --preset default)" >&2; exit 1; }
mkdir -p "$folder"

# One shot: NAME, then the environment settings for the program (VAR=value ...).
shoot() {
  local name=$1 scene=start
  shift
  # shellcheck disable=SC2053
  [[ -z ${SHOTS:-} || $name == $SHOTS ]] || return 0
  case "$name" in invalid*) scene=invalid ;; esac
  # Each shot in a subshell: xsession.sh ends its X server and program on the subshell's exit.
  (
    # shellcheck source=tests/e2e/xsession.sh
    source "$root/tests/e2e/xsession.sh"
    xs_need Xvfb openbox xdotool import xprop
    xs_start_x
    xsetroot -solid '#3a6ea5' 2>/dev/null || true
    # Shots named dpi-N run on a screen that says it has N dots per inch, as a desktop set
    # to a larger scale does (Xft.dpi, which Qt reads on X11).
    case "$name" in
      dpi-*) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${name#dpi-}" ;;
    esac
    mkdir -p "$XS_TMP/config" "$XS_TMP/runtime" && chmod 700 "$XS_TMP/runtime"
    # Shots named qt6ct-SCHEME run with qt6ct's colour scheme SCHEME, as its users set it.
    case "$name" in
      qt6ct-*)
        mkdir -p "$XS_TMP/config/qt6ct"
        printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/%s.conf\ncustom_palette=true\nstyle=Fusion\n' \
          "${name#qt6ct-}" >"$XS_TMP/config/qt6ct/qt6ct.conf"
        ;;
    esac
    env -i PATH="$PATH" HOME="$XS_TMP" DISPLAY="$DISPLAY" LANG=en_US.UTF-8 \
      XDG_CONFIG_HOME="$XS_TMP/config" XDG_RUNTIME_DIR="$XS_TMP/runtime" \
      QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1 "$@" \
      FAKETIME="@2024-03-14 10:00:00" DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$FAKETIME_LIB" \
      "$program" >"$XS_TMP/program.log" 2>&1 &
    XS_PROGRAM_PID=$!
    XS_PIDS+=($!)
    xs_find_window
    xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
    xdotool key --clearmodifiers ctrl+a
    if [ "$scene" = invalid ]; then
      xdotool type --delay 30 3/32/2024
      xdotool key Tab
      # Point at the date field and wait for its tooltip; the tooltip is a window of its
      # own, so the screen around the program's window is captured.
      eval "$(xdotool getwindowgeometry --shell "$XS_WINDOW")"
      xdotool mousemove --window "$XS_WINDOW" "$((WIDTH / 4))" "$((HEIGHT / 8))"
      sleep 0.3
      xdotool mousemove --window "$XS_WINDOW" "$((WIDTH / 4 + 2))" "$((HEIGHT / 8 + 1))"
      sleep 3
      import -display "$DISPLAY" -window root \
        -crop "$((WIDTH * 2 + 80))x$((HEIGHT + 80))+$((X > 40 ? X - 40 : 0))+$((Y > 40 ? Y - 40 : 0))" \
        +repage "$folder/$name.png"
    else
      xdotool type --delay 30 3/15/2024
      xdotool key Tab ctrl+a
      xdotool type --delay 30 12:30
      xdotool key Return
      # Wait for the fourth picture of the heart, a step every few seconds.
      sleep $((4 * HEART_STEP - 2))
      import -display "$DISPLAY" -frame -window "$XS_WINDOW" "$folder/$name.png"
    fi
    save_icons "$name" "$XS_WINDOW"
    if grep -v -e '^QStandardPaths' "$XS_TMP/program.log" | grep -q .; then
      echo "--- $name: the program said ---"
      cat "$XS_TMP/program.log"
    fi
    echo "wrote $folder/$name.png ($(xdotool getwindowname "$XS_WINDOW"))"
  )
}

# Writes each size of the X icon of window WINDOW as NAME-icon-WxH.png, enlarged 4 times
# without smoothing so its pixels can be judged.
#   save_icons NAME WINDOW
save_icons() {
  xprop -id "$2" -notype 32c _NET_WM_ICON | python3 -c '
import sys
text = sys.stdin.read().split("=", 1)[1]
values = [int(v) for v in text.replace("\n", " ").split(",") if v.strip()]
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    pixels = values[i + 2:i + 2 + w * h]
    i += 2 + w * h
    with open(sys.argv[1] + "-icon-%dx%d.pam" % (w, h), "wb") as out:
        out.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
        out.write(bytes(c for p in pixels for c in ((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255)))
' "$folder/$1"
  local pam
  for pam in "$folder/$1"-icon-*.pam; do
    [ -e "$pam" ] || continue
    convert "$pam" -filter point -resize 400% "${pam%.pam}.png"
    rm -f "$pam"
  done
}

shoot scale-100 QT_SCALE_FACTOR=1
shoot scale-150 QT_SCALE_FACTOR=1.5
shoot scale-200 QT_SCALE_FACTOR=2
shoot dpi-144
shoot dpi-192
# A dark desktop: Qt takes its palette from GTK, and GTK from its dark Adwaita theme.
themes=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$themes/platformthemes/libqgtk3.so" ] ||
  echo "warning: qt6-gtk-platformtheme is not installed: the dark shots show the light theme" >&2
shoot dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
shoot dark-200 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QT_SCALE_FACTOR=2
shoot style-fusion QT_STYLE_OVERRIDE=Fusion
shoot style-windows QT_STYLE_OVERRIDE=Windows
# GNOME users set Adwaita, light or dark (adwaita-qt6), for their Qt programs.
shoot style-adwaita QT_STYLE_OVERRIDE=Adwaita
shoot style-adwaita-dark QT_STYLE_OVERRIDE=Adwaita-Dark
shoot style-adwaita-dark-150 QT_STYLE_OVERRIDE=Adwaita-Dark QT_SCALE_FACTOR=1.5
shoot style-adwaita-200 QT_STYLE_OVERRIDE=Adwaita QT_SCALE_FACTOR=2
shoot qt6ct-darker QT_QPA_PLATFORMTHEME=qt6ct
shoot qt6ct-dusk QT_QPA_PLATFORMTHEME=qt6ct
shoot invalid-100 QT_SCALE_FACTOR=1
shoot invalid-dark-150 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QT_SCALE_FACTOR=1.5
ls "$folder"
