#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what a user would get from it:
# the control data apt reads, the exact file list, and, unpacked into a throw-away root,
# a desktop entry whose command and icon are really there and a binary that does not
# reach back into the build tree.
# With "hardened", also that the binary keeps the hardening of a release build.
# Usage: check-deb.sh CPACK CPackConfig.cmake VERSION APPSTREAM-ID [hardened|plain]
set -euo pipefail

cpack=$1 config=$2 version=$3 appid=$4 hardening=${5:-plain}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
}
shopt -s nullglob
debs=("$work"/out/orvanne_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one orvanne_*.deb, found ${#debs[@]}" >&2; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "orvanne_${version}_${arch}.deb" ] ||
  fail "package file is named $(basename "$deb"), not orvanne_${version}_${arch}.deb"

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orvanne ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# Under the synopsis, each line of the long text starts with exactly one blank; two would
# make apt show it verbatim, and none would end the field.
field Description | tail -n +2 | grep -v '^ [^ ]' >&2 && fail "badly indented Description lines"
depends=$(field Depends)
echo "Depends: $depends"
# Whole package names, so libqt6widgets6-dev or a substring would not pass.
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for pkg in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 qt6-qpa-plugins; do
  grep -qxF "$pkg" <<<"$names" || fail "Depends lacks $pkg"
done

# The file list: exactly these regular files, nothing from the build tree or the tests.
expected=(
  ./usr/bin/orvanne
  ./usr/share/applications/orvanne.desktop
  ./usr/share/doc/orvanne/changelog.gz
  ./usr/share/doc/orvanne/copyright
  ./usr/share/icons/hicolor/16x16/apps/orvanne.png
  ./usr/share/icons/hicolor/32x32/apps/orvanne.png
  ./usr/share/icons/hicolor/48x48/apps/orvanne.png
  ./usr/share/icons/hicolor/scalable/apps/orvanne.svg
  ./usr/share/man/man1/orvanne.1.gz
  "./usr/share/metainfo/$appid.metainfo.xml"
)
dpkg-deb -c "$deb" >"$work/contents"
actual=$(awk '$1 ~ /^-/ { print $6 }' "$work/contents" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  fail "file list differs from the expected one (< expected, > packaged):"
  diff <(echo "$wanted") <(echo "$actual") >&2 || true
fi
# Directories other users cannot read or that others may write break installs.
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print }' "$work/contents" | grep . >&2 &&
  fail "directories without mode 0755"
awk '$2 != "root/root" { print }' "$work/contents" | grep . >&2 && fail "files not owned by root"

# Unpacked into a throw-away root.
root=$work/root
dpkg -x "$deb" "$root"
desktop=$root/usr/share/applications/orvanne.desktop
if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || true
  [ -z "$out" ] || fail "installed desktop entry does not validate: $out"
  exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$root/usr/bin/$exec_cmd" ] || fail "Exec=$exec_cmd is not an executable in usr/bin"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  for size in 16 32 48; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    # Width and height sit big-endian at bytes 16 to 23 of every PNG.
    dims=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }') || true
    [ "$dims" = "${size}x${size}" ] || fail "icon $png is '$dims', not ${size}x${size}"
  done
  svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
  grep -q '<svg' "$svg" 2>/dev/null || fail "scalable icon $svg is not an SVG"
fi
bin=$root/usr/bin/orvanne
if [ -f "$bin" ]; then
  [ "$(head -c4 "$bin" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "usr/bin/orvanne is not an ELF file"
  readelf -d "$bin" | grep -E 'RPATH|RUNPATH' >&2 && fail "the installed binary carries a library search path"
  ldd "$bin" | grep 'not found' >&2 && fail "the installed binary misses libraries"
  if [ "$hardening" = hardened ]; then
    # What lintian's hardening-no-* tags look for: bound at start-up, a read-only GOT, a
    # position-independent program, glibc's checked functions and the stack protector.
    readelf -d "$bin" | grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || fail "binary not linked with -z now"
    readelf -lW "$bin" | grep -q GNU_RELRO || fail "binary not linked with -z relro"
    readelf -hW "$bin" | grep -q 'Type: *DYN' || fail "binary is not position-independent"
    symbols=$(readelf --dyn-syms -W "$bin")
    grep -qE ' __[a-z_]+_chk(@|$)' <<<"$symbols" || fail "binary calls none of glibc's checked functions (_FORTIFY_SOURCE)"
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "binary has no stack protector"
  fi
fi
metainfo=$root/usr/share/metainfo/$appid.metainfo.xml
if [ -f "$metainfo" ]; then
  newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2) || true
  [ "$newest" = "$version" ] || fail "newest release in the metainfo is '$newest', the package is $version"
  grep -q '<launchable type="desktop-id">orvanne.desktop</launchable>' "$metainfo" ||
    fail "metainfo does not launch orvanne.desktop"
fi

changelog=$root/usr/share/doc/orvanne/changelog.gz
if [ -f "$changelog" ]; then
  top=$(zcat "$changelog" | sed -n '1s/^orvanne (\([^)]*\)).*/\1/p')
  [ "$top" = "$version" ] || fail "newest changelog entry is '$top', the package is $version"
fi

# Across the tree: the metainfo's launchable names a desktop entry that is there.
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $out"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "orvanne package checks passed: $(basename "$deb")"
