#!/bin/sh
# belmora --help and --version print and end before the application starts: no display is
# needed, so none is given. Any other option or argument is refused before a window opens.
# usage: command-line.sh BELMORA VERSION
set -eu
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

fail() {
    echo "$*"
    exit 1
}

headless() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"
}

for option in --version -v "-platform offscreen --version"; do
    # shellcheck disable=SC2086
    out=$(headless $option) || fail "$option: exit status $?"
    [ "$out" = "belmora $version" ] || fail "$option printed: $out"
done

for option in --help -h; do
    headless "$option" >"$work/help" || fail "$option: exit status $?"
    [ "$(head -n 1 "$work/help")" = "Usage: belmora [options]" ] || fail "$option: $(cat "$work/help")"
    grep -q 'ロト６' "$work/help" || fail "$option: no description"
    # Exactly the two options, nothing of Qt's.
    grep '^ *-' "$work/help" >"$work/options"
    printf '%s\n' '-h, --help' '-v, --version' >"$work/expected"
    sed 's/^ *//; s/  .*//' "$work/options" | diff "$work/expected" - || fail "$option: other options listed"
done

# Refused before any window: the offscreen platform would let a window open unseen.
for arguments in "--bogus" "stray" "--help-all"; do
    status=0
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen timeout 20 "$program" $arguments >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "$arguments: exit status $status, expected 2"
    grep -q "belmora: .*$(echo "$arguments" | sed 's/^-*//')" "$work/err" || fail "$arguments: $(cat "$work/err")"
    grep -q -- "--help" "$work/err" || fail "$arguments: no hint at --help"
done
echo "command line: ok"
