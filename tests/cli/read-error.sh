#!/bin/sh
# belmora-cli on a history file whose reading fails with EIO (through the LD_PRELOAD shim): the
# message and exit status 1, never a crash. The same file read without the shim loads.
# usage: read-error.sh BELMORA-CLI READ-ERROR-SHIM SAMPLE-HISTORY
set -u
cli=$1
shim=$2
sample=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/OVL6DB.OVD"

status=0
LD_PRELOAD="$shim" BELMORA_READ_ERROR_FILES=OVL6DB.OVD \
    "$cli" --history "$work/OVL6DB.OVD" summary >"$work/out" 2>"$work/err" || status=$?
expected="belmora-cli: 履歴ファイル $work/OVL6DB.OVD を読み込めませんでした（読み取りエラー）。"
if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
    echo "with a read error: exit $status (expected 1)"
    echo "standard error:"; cat "$work/err"
    echo "standard output:"; cat "$work/out"
    exit 1
fi

status=0
LD_PRELOAD="$shim" "$cli" --history "$work/OVL6DB.OVD" summary >"$work/out" 2>"$work/err" || status=$?
if [ "$status" -ne 0 ] || ! grep -q '^draws: 300$' "$work/out"; then
    echo "without a read error: exit $status"; cat "$work/err"
    exit 1
fi
echo "read error: message and exit 1; without it: loaded"
