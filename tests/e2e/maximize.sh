#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The window cannot be maximized, under openbox's own title layout (NLIMC) too. openbox
# 3.6 still draws a maximize button there: it leaves out a button the window does not
# offer only when no offered button stands between it and the title, and the minimize
# button does. So a person can click it; this clicks it, double-clicks the title and asks
# for maximizing the way pagers and taskbars do, and checks the window stays as it was.
#
# Usage: maximize.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: maximize.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
XS_TITLE_LAYOUT=NLIMC
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xprop xwininfo xdpyinfo

step() { echo "--- $*"; }

net_state() { xprop -id "$XS_WINDOW" _NET_WM_STATE; }

# openbox handles its events in order: once a later request has shown its effect, any
# click or request made before it has been dealt with. The request is keeping the window
# above others, taken back at once.
wm_caught_up() {
  wmctrl -i -r "$XS_WINDOW" -b add,above || xs_fail "wmctrl could not reach the window"
  xs_until "$XS_PATIENCE" eval 'net_state | grep -q _NET_WM_STATE_ABOVE' ||
    xs_fail "openbox did not keep the window above within $XS_PATIENCE s"
  wmctrl -i -r "$XS_WINDOW" -b remove,above
  xs_until "$XS_PATIENCE" eval '! net_state | grep -q _NET_WM_STATE_ABOVE' ||
    xs_fail "openbox did not take back keeping the window above within $XS_PATIENCE s"
}

# Fails unless the window is still open, shown, 218x103 and not maximized in any way.
expect_unchanged() {
  local after=$1 geometry state
  xs_alive "$XS_PROGRAM_PID" || xs_fail "the program ended after $after"
  geometry=$(xdotool getwindowgeometry "$XS_WINDOW")
  grep -q "Geometry: 218x103" <<<"$geometry" || xs_fail "after $after the window is not 218x103: $geometry"
  state=$(net_state)
  ! grep -q "MAXIMIZED\|HIDDEN" <<<"$state" || xs_fail "after $after: $state"
}

# The centre of each shown square button of the window's title bar, left to right, as
# "x y" on the screen.
title_buttons() {
  local frame line id size
  frame=$(xwininfo -id "$XS_WINDOW" -tree | awk '/Parent window id/ {print $4}')
  xwininfo -id "$frame" -tree | while read -r line; do
    [[ $line =~ ^(0x[0-9a-f]+)\ .*\ ([0-9]+)x([0-9]+)[+-][0-9]+[+-][0-9]+\ +\+(-?[0-9]+)\+(-?[0-9]+)$ ]] || continue
    id=${BASH_REMATCH[1]} size=${BASH_REMATCH[2]}
    if [ "$size" = "${BASH_REMATCH[3]}" ] && [ "$size" -ge 8 ] && [ "$size" -le 32 ] &&
      xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
      echo "$((BASH_REMATCH[4] + size / 2)) $((BASH_REMATCH[5] + size / 2))"
    fi
  done | sort -n
}

xs_start_x
xs_start_program "$program" en_US.UTF-8 "2024-03-14 10:00:00"
xs_find_window
wm_caught_up
expect_unchanged "opening"

step "a click on the maximize button openbox draws"
mapfile -t buttons < <(title_buttons)
# Icon, minimize, maximize, close; an openbox that leaves maximize out shows three.
case ${#buttons[@]} in
  4)
    read -r x y <<<"${buttons[2]}"
    xdotool mousemove "$x" "$y" click 1
    wm_caught_up
    expect_unchanged "a click on the maximize button"
    ;;
  3) echo "openbox draws no maximize button: nothing to click" ;;
  *) xs_fail "the title bar shows ${#buttons[@]} buttons, not the icon, minimize, (maximize) and close: ${buttons[*]}" ;;
esac

step "a double click on the title"
# Between the icon and the buttons, level with them.
read -r icon_x y <<<"${buttons[0]}"
xdotool mousemove "$((icon_x + 50))" "$y" click --repeat 2 --delay 80 1
wm_caught_up
expect_unchanged "a double click on the title"

step "a request to maximize, as a taskbar sends it"
wmctrl -i -r "$XS_WINDOW" -b add,maximized_vert,maximized_horz
wm_caught_up
expect_unchanged "a request to maximize"

echo "PASS: the window stays 218x103 and unmaximized"
