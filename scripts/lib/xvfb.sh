# Sourced by the scripts that need a private virtual X server at 96 dpi.
# start_xvfb LOGFILE: starts one on a free display, waits until it is ready, exports
# DISPLAY and sets XVFB_PID (the caller stops it).
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$fifo" >"$1" 2>&1 &
    XVFB_PID=$!
    local display
    read -r -t 20 display <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$display"
}
