#!/usr/bin/env bash
# Runs window tests that need a real desktop session rather than Qt's offscreen platform.
#   desktop-session.sh atspi   TESTS   X (Xvfb + openbox) with an AT-SPI accessibility bus
#   desktop-session.sh wayland TESTS   a headless weston compositor
#   desktop-session.sh gtk3 TESTS      X with Qt's GTK platform theme and GTK's dark Adwaita,
#                                      as a GNOME desktop gives Qt programs its colours
# TESTS is the window test binary. Exits 77 (skipped) when the session's programs are not
# installed.
set -euo pipefail
kind=$1
tests=$2
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }

case "$kind" in
  atspi)
    for tool in Xvfb openbox dbus-run-session gdbus xdpyinfo wmctrl; do
      command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
    # The X session of the end-to-end tests; it ends what it starts when this script exits.
    # shellcheck source=tests/e2e/xsession.sh
    source "$here/../../e2e/xsession.sh"
    xs_start_x
    # Qt looks for the accessibility bus once, at start: start it first.
    # shellcheck disable=SC2016  # expanded by the inner shell
    dbus-run-session -- sh -c '
      gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null &&
      QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$0" --gtest_filter="*OverTheBridge*"
    ' "$tests"
    ;;
  wayland)
    command -v weston >/dev/null || skip "weston is not installed"
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
    [ -e "$plugins/platforms/libqwayland-generic.so" ] || skip "Qt's Wayland plugin (qt6-wayland) is not installed"
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/orvanne-wl.XXXXXX")
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wl-test \
      --idle-time=0 >"$runtime/weston.log" 2>&1 &
    weston_pid=$!
    trap 'kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; rm -rf "$runtime"' EXIT
    for _ in $(seq 50); do
      [ -S "$runtime/wl-test" ] && break
      kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log"; exit 1; }
      sleep 0.1
    done
    [ -S "$runtime/wl-test" ] || { cat "$runtime/weston.log"; exit 1; }
    XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wl-test QT_QPA_PLATFORM=wayland \
      "$tests" --gtest_filter='Wayland*'
    ;;
  gtk3)
    for tool in Xvfb openbox xdpyinfo wmctrl xev xdotool; do
      command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
    [ -e "$plugins/platformthemes/libqgtk3.so" ] || skip "qt6-gtk-platformtheme is not installed"
    # shellcheck source=tests/e2e/xsession.sh
    source "$here/../../e2e/xsession.sh"
    xs_start_x
    # The look tests, and first one that fails unless the desktop's dark palette arrived.
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ORVANNE_DARK_DESKTOP=1 \
      "$tests" --gtest_filter='*LookTest.*:-LookTest.TheWindowIconAndThePicturesAreBuiltIn'
    ;;
  *)
    echo "usage: $0 atspi|wayland|gtk3 TESTS" >&2
    exit 2
    ;;
esac
