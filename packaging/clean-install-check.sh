#!/usr/bin/env bash
# Does on a fresh Debian 12 what a new user does: builds the Debian package from this
# checkout with the README's commands, installs it with apt, starts Orvanne from its
# desktop entry, checks that its window appears, and removes the package again.
#
# The fresh system is a debootstrap root (about 200 MB from deb.debian.org, then Qt and
# the compiler on top), so this is not part of the test command. It needs root, and on
# this machine debootstrap, Xvfb, xdotool and xprop; the program draws on a private Xvfb
# display whose socket is lent to the root.
#
# Usage: sudo packaging/clean-install-check.sh [--deb FILE] [WORKDIR]
#   --deb FILE  install this package instead of building one inside the fresh root
#   WORKDIR     where the root is made (default /tmp/orvanne-clean); the root as
#               debootstrap left it is kept there as base.tar and reused by later runs.
set -euo pipefail

deb=
if [ "${1:-}" = --deb ]; then deb=$(realpath "$2"); shift 2; fi
work=${1:-/tmp/orvanne-clean}
src=$(cd "$(dirname "$0")/.." && pwd)
root=$work/root
mounts=(proc sys dev dev/pts tmp/.X11-unix)
xvfb_pid=

unmount_all() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    if mountpoint -q "$root/${mounts[i]}"; then umount -l "$root/${mounts[i]}"; fi
  done
}
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  unmount_all
}
trap cleanup EXIT

in_root() {
  chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"
}

# A root as debootstrap left it, made once and then unpacked from its tarball. The bind
# mounts come off first: a removal through one would reach the host's /dev or X sockets.
fresh_root() {
  local m
  unmount_all
  rm -rf --one-file-system "$root"
  if [ -f "$work/base.tar" ]; then
    mkdir -p "$root"
    tar -C "$root" -xf "$work/base.tar"
  else
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
    tar -C "$root" -cf "$work/base.tar" .
  fi
  printf 'deb http://deb.debian.org/debian %s main\n' bookworm bookworm-updates \
    >"$root/etc/apt/sources.list"
  echo 'deb http://deb.debian.org/debian-security bookworm-security main' \
    >>"$root/etc/apt/sources.list"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mkdir -p "$root/tmp/.X11-unix"
  for m in "${mounts[@]}"; do mount --bind "/$m" "$root/$m"; done
  in_root apt-get update -qq
}

# The root is removed and remade on each run: never one that this script did not make.
if [ -e "$root" ] && [ ! -f "$root/etc/debian_version" ]; then
  echo "$root exists and is no Debian root; choose another WORKDIR" >&2
  exit 2
fi
mkdir -p "$work"
fresh_root
if [ -z "$deb" ]; then
  echo "== building the package inside the fresh root"
  # The checkout as committed, without a build tree from this machine.
  git -C "$src" archive --format=tar --prefix=orvanne/ HEAD | tar -C "$root/root" -xf -
  in_root bash -c 'cd /root/orvanne && bash scripts/deps.sh build &&
    apt-get install -y -qq --no-install-recommends dpkg-dev file &&
    cmake --preset default && cmake --build --preset default -j2 &&
    cd build/default && cpack -G DEB'
  built=$(ls "$root"/root/orvanne/build/default/orvanne_*.deb)
  cp "$built" "$work/"
  deb=$work/$(basename "$built")
  # Install it into a root that has none of the build's packages.
  fresh_root
fi

echo "== apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get install -y -q "/tmp/$(basename "$deb")" | tail -n 3
in_root dpkg -s orvanne | grep -E '^(Status|Version):'

# gio launches a desktop entry the way a menu does; it is installed only now so that
# nothing it brings can stand in for a missing dependency of the package.
in_root apt-get install -y -qq --no-install-recommends libglib2.0-bin >/dev/null
# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.2
done
display=:$(head -n1 "$work/display")
echo "== gio launch /usr/share/applications/orvanne.desktop on $display"
mkdir -p "$root/tmp/runtime"
chmod 700 "$root/tmp/runtime"
in_root env DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime \
  gio launch /usr/share/applications/orvanne.desktop
status=0
window=
for _ in $(seq 50); do
  window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Orvanne' 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -n "$window" ]; then
  echo "window $window: '$(DISPLAY=$display xdotool getwindowname "$window")'"
  DISPLAY=$display xprop -id "$window" WM_CLASS _NET_WM_PID
  # Docks match a window to its menu entry by the class part of WM_CLASS.
  class=$(DISPLAY=$display xprop -id "$window" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
  wanted=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/orvanne.desktop")
  if [ "$class" != "$wanted" ]; then
    echo "FAIL: window class '$class', desktop entry's StartupWMClass '$wanted'" >&2
    status=1
  fi
  app_pid=$(DISPLAY=$display xdotool getwindowpid "$window")
  kill "$app_pid"
  while kill -0 "$app_pid" 2>/dev/null; do sleep 0.2; done
else
  echo "FAIL: no Orvanne window appeared" >&2
  status=1
fi

echo "== apt remove orvanne"
in_root apt-get remove -y -q orvanne | tail -n 1
if in_root dpkg -s orvanne 2>/dev/null | grep -q 'install ok installed'; then
  echo "FAIL: still installed" >&2
  status=1
fi
if [ -e "$root/usr/bin/orvanne" ]; then
  echo "FAIL: usr/bin/orvanne left behind" >&2
  status=1
fi
exit "$status"
