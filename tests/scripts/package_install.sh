#!/usr/bin/env bash
# The Debian package end to end: scripts/package builds it from this build folder, dpkg -x
# unpacks it into a scratch root, and the installed game runs headless from there for 60
# frames with a screenshot. It must find its packs from its own install location (no
# --packs, no LINKFALL_PACKS, another working folder, even after the whole tree is moved),
# keep its data in the per-user folder, and draw what the build-tree game draws.
source "$(dirname "$0")/lib/prelude.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)
unset LINKFALL_PACKS

deb=$("$src/scripts/package" "$BUILD" "$work/pkg" | tail -1) || fail "scripts/package failed"
[ -f "$deb" ] || fail "no package at '$deb'"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $BUILD/CMakeCache.txt"
[ "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version) $(dpkg-deb -f "$deb" Section)" = "linkfall $version games" ] \
  || fail "package fields: $(dpkg-deb -f "$deb" Package Version Section)"
# The libraries the game opens itself at run time (the shared-library scan cannot see
# them) and libpng, which it links.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libcurl4 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libpng16-16; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "the package does not depend on $p: $depends"
done
root="$work/root"
dpkg -x "$deb" "$root"

# The layout of a game under the games prefix.
for f in usr/games/linkfall usr/share/games/linkfall/packs/common.zip usr/share/games/linkfall/packs/configs.zip \
         usr/share/applications/linkfall.desktop usr/share/icons/hicolor/256x256/apps/linkfall.png \
         usr/share/metainfo/linkfall.metainfo.xml; do
  [ -f "$root/$f" ] || fail "the package lacks $f (it holds: $(cd "$root" && find . -type f | sort | tr '\n' ' '))"
done
folders=$(find "$root/usr/share/games/linkfall/packs" -mindepth 1 -type d)
[ -z "$folders" ] || fail "pack folders in the install would be mounted before the archives: $folders"
grep -qx 'Exec=linkfall' "$root/usr/share/applications/linkfall.desktop" || fail "desktop entry does not start linkfall"
grep -qx 'Icon=linkfall' "$root/usr/share/applications/linkfall.desktop" || fail "desktop entry names another icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/linkfall.desktop" || fail "desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  errors=$(appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/linkfall.metainfo.xml" 2>&1 | grep '^E:' || true)
  [ -z "$errors" ] || fail "AppStream metadata: $errors"
fi
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/linkfall.metainfo.xml" || fail "metadata names another version"
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }
[ "$(png_size "$root/usr/share/icons/hicolor/256x256/apps/linkfall.png")" = "256x256" ] || fail "the icon is not 256x256"

installed="$root/usr/games/linkfall"
[ "$("$installed" --version)" = "Linkfall $version" ] || fail "--version says '$("$installed" --version)', expected 'Linkfall $version'"

# Headless from the install, its data in the per-user folder of a scratch home.
home="$work/home"
mkdir -p "$home" "$work/elsewhere"
(cd "$work/elsewhere" && HOME="$home" XDG_DATA_HOME="$home/.local/share" \
  "$installed" --headless --seed 3 --frames 60 --screenshot "$work/installed.png") >"$work/run.log" 2>&1 \
  || fail "the installed game exited $? ($(tail -5 "$work/run.log"))"
[ "$(png_size "$work/installed.png")" = "540x960" ] || fail "screenshot is $(png_size "$work/installed.png")"
[ -f "$home/.local/share/Linkfall/linkfall/prefs.json" ] || fail "no preferences in the per-user folder: $(find "$home" -type f)"
written=$(find "$root" -newer "$deb" -type f)
[ -z "$written" ] || fail "the game wrote into its install: $written"
"$bin" --headless --seed 3 --frames 60 --data-dir "$work/built-data" --screenshot "$work/built.png" >/dev/null 2>&1 \
  || fail "the build-tree game exited $?"
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed game draws another picture than the build-tree game"

# The packs are found relative to the executable, wherever the tree lands.
mkdir -p "$work/moved"
mv "$root/usr" "$work/moved/opt"
HOME="$home" XDG_DATA_HOME="$home/.local/share" "$work/moved/opt/games/linkfall" --headless --frames 10 \
  --data-dir "$work/moved-data" >"$work/moved.log" 2>&1 || fail "a moved install exited $? ($(tail -5 "$work/moved.log"))"
echo "package install: ok"
