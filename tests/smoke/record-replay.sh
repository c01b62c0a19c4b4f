#!/bin/sh
# Records real input to the demo and plays the recording back headless:
#   record-replay.sh DEMO_EXECUTABLE BUILD_DIR
# On an X server of its own (xvfb-run), xdotool moves the pointer, clicks,
# drags, types and presses keys in the demo while GUI_DEMO_RECORD writes the
# script; the script then runs against a fresh demo on the offscreen driver.
# Both runs end with a check that cannot hold, whose message shows the whole
# event log: the two logs must be equal. Exit 77 (skipped) without xvfb-run
# or xdotool (Debian packages xvfb, xdotool).
set -u
demo="$1"
build="$2"

if [ "${3:-}" != --inside ]; then
    for tool in xvfb-run xdotool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    timeout 120 xvfb-run -a -s "-screen 0 1920x1080x24" sh "$0" "$demo" "$build" --inside "$tmp"
    exit $?
fi
tmp="$4"

fail() { echo "$1"; for f in "$tmp"/recorded.demo "$tmp"/*.txt; do echo "--- $f ---"; cat "$f"; done; exit 1; }

# Waits until the recording holds the line: the demo handles its input a
# frame at a time and may lag behind xdotool.
await() {
    i=0
    until grep -qxF -- "$1" "$tmp/recorded.demo" 2>/dev/null; do
        i=$((i + 1))
        [ "$i" -le 600 ] || fail "the recording never got the line: $1"
        sleep 0.1
    done
}

# The event log out of the message of the failed last check.
eventLog() { sed -n '/"log" hat "/,/" statt "-"$/p' "$1" | sed 's/.*"log" hat "//; s/" statt "-"$//'; }

cd "$build" || exit 2
echo 'expect log "-"' >"$tmp/show-log.demo"
touch "$tmp/gate"
SDL_VIDEODRIVER=x11 GUI_DEMO_RECORD="$tmp/recorded.demo" GUI_DEMO_SCRIPT="$tmp/show-log.demo" \
    GUI_DEMO_START_GATE="$tmp/gate" GUI_DEMO_QUIT_AT_END=1 "$demo" >"$tmp/recording.txt" 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^GuiEngine$' | head -n 1)
[ -n "$win" ] || fail "the demo's window did not appear"
xdotool windowfocus --sync "$win"

# Window coordinates of the demo's main window.
xdotool mousemove --window "$win" 60 65 click 1          # Button 1
xdotool mousemove --window "$win" 18 171 click 1         # Checkbox 1
xdotool mousemove --window "$win" 59 389 mousedown 1     # the slider's thumb, dragged
xdotool mousemove --window "$win" 90 389
xdotool mousemove --window "$win" 120 389 mouseup 1
xdotool mousemove --window "$win" 203 11 click 1         # Dialoge
await "move_to dialogs"
xdotool mousemove --window "$win" 230 260 click 1        # Eingabe...
await "wait_window Eingabe 5"
# Keys go to the window with the keyboard focus: the dialog, once it has it.
i=0
while [ "$(xdotool getwindowfocus)" = "$win" ]; do
    i=$((i + 1))
    [ "$i" -le 100 ] || fail "the dialog never got the keyboard focus"
    sleep 0.1
done
xdotool key ctrl+a
xdotool type --delay 20 'Kreis Nr. 2 mit "Rand" und einem sehr langen Namen'
xdotool key Return
await "wait_window_closed Eingabe 5"
xdotool windowfocus --sync "$win"
xdotool mousemove --window "$win" 449 292 click 1        # the search field
xdotool type 'bee'
xdotool key BackSpace
xdotool mousemove --window "$win" 300 850                # nothing there
await "move 300 850"
rm -f "$tmp/gate"
wait "$pid"
# Status 1 is the failed check that shows the log; anything else (a
# sanitizer's report, a crash) is a fault.
status=$?
[ "$status" -eq 1 ] || fail "the recorded run ended with status $status"

cat "$tmp/show-log.demo" >>"$tmp/recorded.demo"
SDL_VIDEODRIVER=offscreen GUI_DEMO_SCRIPT="$tmp/recorded.demo" GUI_DEMO_QUIT_AT_END=1 \
    timeout 90 "$demo" >"$tmp/replay.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "the replay ended with status $status"

eventLog "$tmp/recording.txt" >"$tmp/recorded-log.txt"
eventLog "$tmp/replay.txt" >"$tmp/replayed-log.txt"
for line in "Button: button1" "checkbox1: an" "GuiInputDialog: Kreis Nr. 2 mit \"Rand\" und einem sehr langen Namen"; do
    grep -qxF -- "$line" "$tmp/recorded-log.txt" || fail "the recorded run's log lacks: $line"
done
grep -q '^slider = ' "$tmp/recorded-log.txt" || fail "the drag moved no slider"
for word in move_to move click mouse_down mouse_up type key window wait_window wait_window_closed; do
    grep -q "^$word " "$tmp/recorded.demo" || grep -qx "$word" "$tmp/recorded.demo" ||
        fail "the recording has no $word line"
done
cmp -s "$tmp/recorded-log.txt" "$tmp/replayed-log.txt" || fail "the replay's event log differs"
echo "recorded and replayed event logs are equal; the recording:"
cat "$tmp/recorded.demo"
