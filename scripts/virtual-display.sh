# shellcheck shell=sh
# Sourced by the scripts that drive windows on a virtual X display (Xvfb).
# start_virtual_display FOLDER SIZE [PREFIX...]: starts Xvfb (through PREFIX, e.g. nice) with its
# files in FOLDER and sets $server to it for the caller's cleanup; exports the display and a plain
# UTF-8 X session with a private runtime folder. Returns 1, with Xvfb's log, if it did not start.
start_virtual_display() {
    display_folder=$1
    display_size=$2
    shift 2
    "$@" Xvfb -displayfd 3 -nolisten tcp -screen 0 "${display_size}x24" \
        3>"$display_folder/display" 2>"$display_folder/xvfb.log" &
    # shellcheck disable=SC2034 # read by the caller's cleanup
    server=$!
    for _ in $(seq 100); do [ -s "$display_folder/display" ] && break; sleep 0.1; done
    if ! [ -s "$display_folder/display" ]; then
        echo "Xvfb did not start"
        cat "$display_folder/xvfb.log"
        return 1
    fi
    DISPLAY=":$(cat "$display_folder/display")"
    export DISPLAY
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$display_folder/runtime"
    mkdir -m 700 "$display_folder/runtime"
}
