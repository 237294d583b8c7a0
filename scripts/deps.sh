#!/usr/bin/env bash
# Installs, from Debian's packages, what building and testing Orvanne needs and this machine
# lacks. Usage: scripts/deps.sh build|test
set -euo pipefail

build=(cmake g++ make pkg-config libgtest-dev qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core tzdata)
test=(clang-format clang-tidy xvfb openbox xdotool wmctrl faketime x11-utils x11-xserver-utils clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file dbus libglib2.0-bin at-spi2-core weston qt6-wayland xwayland imagemagick python3 python3-xlib strace adwaita-qt6 qt6ct qt6-gtk-platformtheme locales-all libbenchmark-dev)

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}") ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
