#!/bin/sh
# Starts the real program on a virtual X display, asks its main window to close as a window
# manager would (it must keep running), then presses Ctrl+E (it must end; the ten seconds allowed
# only tell "never" from "slowly" on a busy machine).
# usage: close-and-quit.sh BELMORA SEND-CLOSE-REQUEST
set -eu
program=$1
closer=$2
skip=77

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit $skip; }

work=$(mktemp -d)
server=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display "$work" 1024x768 || exit 1

"$program" >"$work/program.log" 2>&1 &
pid=$!

# The splash holds for two seconds before the main window appears.
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^ベルモラ$' | head -n 1) || true
[ -n "$window" ] || { echo "the main window did not appear"; cat "$work/program.log"; exit 1; }

"$closer" "$window"
sleep 1
kill -0 "$pid" 2>/dev/null || { echo "the program ended on a close request"; exit 1; }
xdotool search --onlyvisible --name '^ベルモラ$' >/dev/null || { echo "the main window went away"; exit 1; }

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+e
for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        status=0
        wait "$pid" || status=$?
        pid=""
        [ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
        echo "closed: refused; Ctrl+E: ended"
        exit 0
    fi
    sleep 0.1
done
echo "Ctrl+E did not end the program within ten seconds"
cat "$work/program.log"
exit 1
