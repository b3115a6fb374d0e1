#!/bin/sh
# Makes the .deb and the portable .tar.gz from a release build folder and checks them: the .deb
# is unpacked into a scratch root with dpkg -x; its file list, its dependencies, the desktop
# entry and the AppStream metadata are checked; then the installed programs run from the
# scratch root with an empty home: belmora-cli must find the shipped history, and the logon
# window of belmora (driven on a virtual X display) must save the settings to the user's config
# folder, owner-only.
# usage: scripts/check-package.sh [BUILD-FOLDER]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
started=$(date +%s)
id=example.orvanel.belmora

work=$(mktemp -d "${TMPDIR:-/tmp}/belmora-package.XXXXXX")
server=""
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "package check FAILED: $*"
    exit 1
}

# --- the packages
rm -rf "$build/packages"
cpack --config "$build/CPackConfig.cmake" -B "$build/packages" -G DEB >"$work/cpack-deb.log" 2>&1 ||
    { cat "$work/cpack-deb.log"; fail "cpack DEB"; }
cpack --config "$build/CPackConfig.cmake" -B "$build/packages" -G TGZ >"$work/cpack-tgz.log" 2>&1 ||
    { cat "$work/cpack-tgz.log"; fail "cpack TGZ"; }
deb=$(ls "$build"/packages/belmora_*.deb)
tarball=$(ls "$build"/packages/belmora-*-portable-*.tar.gz)
version=$(dpkg-deb -f "$deb" Version)

# --- the .deb's files and dependencies
mkdir "$work/root"
dpkg -x "$deb" "$work/root"
root=$(cd "$work/root" && pwd -P)
(cd "$root" && find . -type f -o -type l | LC_ALL=C sort) >"$work/deb-files"
LC_ALL=C sort tests/package/deb-files.txt | diff -u - "$work/deb-files" || fail "the .deb's file list"

depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$work/depends"
for needed in libc6 libqt6core6 libqt6widgets6 libqt6printsupport6 libstdc++6 \
    qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic; do
    grep -qxF "$needed" "$work/depends" || fail "Depends lacks $needed: $depends"
done

tar tzf "$tarball" | sed -n 's|^[^/]*/||p' | grep -v '^$' | LC_ALL=C sort >"$work/portable-files"
LC_ALL=C sort tests/package/portable-files.txt | diff -u - "$work/portable-files" ||
    fail "the portable archive's file list"

# --- desktop entry and metadata, as installed
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry's icon"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata names no release $version"
zcat "$root/usr/share/man/man1/belmora-cli.1.gz" | grep -q '^\.SH FILES' || fail "the manual page"

# --- the installed programs, run from the scratch root by a user whose home holds nothing
home="$work/home"
mkdir "$home"
run() {
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" LANG=C.UTF-8 LC_ALL=C.UTF-8 "$@"
}

[ "$(run "$root/usr/bin/belmora" --version)" = "belmora $version" ] || fail "belmora --version"

run "$root/usr/bin/belmora-cli" paths >"$work/paths" || fail "belmora-cli paths"
for line in "portable: no" \
    "history: $root/usr/share/belmora/OVL6DB.OVD" \
    "history-found: yes" \
    "history-write: $home/.local/share/belmora/OVL6DB.OVD" \
    "settings: $home/.config/belmora/orvroto6.ini" \
    "settings-found: no"; do
    grep -qxF "$line" "$work/paths" || { cat "$work/paths"; fail "belmora-cli paths lacks: $line"; }
done
run "$root/usr/bin/belmora-cli" summary >"$work/summary" || fail "belmora-cli summary"
grep -q '^draws: [1-9]' "$work/summary" || fail "the shipped history was not read: $(cat "$work/summary")"

# The logon window: Help > Download > the first entry, by keyboard once the menu bar is open.
. ./scripts/virtual-display.sh
start_virtual_display "$work" 1024x768 || fail "Xvfb did not start"
run env QT_QPA_PLATFORM=xcb "$root/usr/bin/belmora" >"$work/belmora.log" 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^ベルモラ$' | head -n 1) || true
[ -n "$window" ] || { cat "$work/belmora.log"; fail "the main window did not appear"; }
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 12 10 click 1
sleep 0.5
xdotool key Right
sleep 0.3
xdotool key Right
sleep 0.3
xdotool key Return
logon=$(timeout 10 xdotool search --sync --onlyvisible --name '^ダウンロードコーナー用ログオン$' | head -n 1) ||
    true
[ -n "$logon" ] || fail "the logon window did not open"
xdotool windowfocus --sync "$logon"
xdotool type --delay 20 1234
xdotool key Tab
xdotool type --delay 20 secret
xdotool key Return
settings="$home/.config/belmora/orvroto6.ini"
for _ in $(seq 50); do [ -s "$settings" ] && break; sleep 0.1; done
[ -s "$settings" ] || { cat "$work/belmora.log"; fail "no settings file in $home/.config/belmora"; }
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+e
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program" 2>/dev/null; then
    fail "belmora did not end on Ctrl+E"
fi
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || { cat "$work/belmora.log"; fail "belmora ended with status $status"; }

[ "$(stat -c %a "$settings")" = 600 ] || fail "settings file mode $(stat -c %a "$settings")"
[ "$(stat -c %a "$home/.config/belmora")" = 700 ] || fail "config folder mode"
printf '[USER]\r\nIDNM=1234\r\nPSWD=secret\r\n' | cmp -s - "$settings" || fail "settings: $(cat -A "$settings")"
[ -z "$(find "$root" -name orvroto6.ini)" ] || fail "settings were written into the installed tree"

echo "package check passed in $(($(date +%s) - started)) s: $(basename "$deb") ($(wc -l <"$work/deb-files") files), $(basename "$tarball")"
