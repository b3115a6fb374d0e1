#!/bin/sh
# The real program on a virtual X display, from a program folder of its own:
# 1. with stored credentials and an opener that finds neither a browser nor a mail program (it
#    prints the address it was given on its standard error and ends with status 3, as xdg-open
#    does): the download corner and 御問合せ each show a message box, and nothing the program
#    prints holds the password;
# 2. with a named pipe in place of the history file: the main window appears all the same.
# usage: contact-and-special-files.sh BELMORA
set -eu
program=$1
skip=77
secret="Secret-e2e-Pass"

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

fail() {
    echo "$1"
    echo "--- the program's output:"; cat "$work/program.log"
    exit 1
}

# Starts the program copied into folder $1 and waits for its main window.
start() {
    "$1/belmora" >"$work/program.log" 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^ベルモラ$' | head -n 1) || true
    [ -n "$window" ] || fail "the main window did not appear"
}

stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

# Message boxes carry the program's title too: the number of its windows so titled.
windows() {
    xdotool search --onlyvisible --name '^ベルモラ$' 2>/dev/null | wc -l
}

wait_for_windows() {
    for _ in $(seq 50); do
        [ "$(windows)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Opens the menu bar's first menu with a click, moves to the Help menu, then presses the keys.
choose_from_help() {
    xdotool mousemove --window "$window" 15 10 click 1
    sleep 0.4
    xdotool key Right
    sleep 0.3
    # shellcheck disable=SC2068
    xdotool key $@
}

close_box() {
    box=$(xdotool search --onlyvisible --name '^ベルモラ$' | grep -v "^$window\$" | head -n 1)
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return
    wait_for_windows 1 || fail "the message box did not close"
}

mkdir "$work/bin" "$work/program"
cp "$program" "$work/program/belmora"
cp "$(dirname "$program")/OVL6DB.OVD" "$work/program/OVL6DB.OVD"
printf '[USER]\r\nIDNM=e2e-member\r\nPSWD=%s\r\n' "$secret" >"$work/program/orvroto6.ini"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opener.log"
echo "xdg-open: no method available for opening '\$1'" >&2
exit 3
SCRIPT
chmod +x "$work/bin/xdg-open"

PATH="$work/bin:$PATH" start "$work/program"

# Help > ダウンロード > 最新バージョン・分析データアップデート: the download corner, logged in.
choose_from_help Right Down Return
wait_for_windows 2 || fail "no message box when no browser could be started"
grep -qx "http://e2e-member:$secret@www.orvanel.example/dlcn/orv-dlcn.shtml" "$work/opener.log" ||
    fail "the opener was not given the logged-in address"
close_box

# Help > 御問合せ
choose_from_help Down Down Return
wait_for_windows 2 || fail "no error box when no mail program takes the mail"
grep -qx 'mailto:support@orvanel.example?subject=%E5%BE%A1%E5%95%8F%E5%90%88%E3%81%9B' "$work/opener.log" ||
    fail "the opener was not given the mail"
close_box
kill -0 "$pid" 2>/dev/null || fail "the program ended"
stop
if grep -q "$secret" "$work/program.log"; then
    fail "the password reached the program's output"
fi
echo "no browser: message box; no mail program: error box; no password in the output"

rm "$work/program/OVL6DB.OVD"
mkfifo "$work/program/OVL6DB.OVD"
start "$work/program"
# The history that cannot be opened is reported once the window is there.
wait_for_windows 2 || fail "no message about the history that cannot be opened"
stop
echo "a pipe as the history: the main window appeared"
