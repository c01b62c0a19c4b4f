#!/bin/sh
# Builds the demo and writes the README's pictures into docs/: the main
# window, an open menu, a dialog and the to-do example. Runs headless; the
# script's pointer is moved out of the window before a whole window is taken.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build >/dev/null
mkdir -p docs
docs=$(pwd)/docs
script=$(mktemp)
trap 'rm -f "$script"' EXIT
cat > "$script" <<EOF_SCRIPT
# Let the animations run a moment, then take the pictures.
move -60 -60 0
wait 1
capture $docs/main-window.png
move_to dialogs 0.3
click
capture $docs/menu.png
key Escape
key F4
wait_window Caption 2
window Caption
capture $docs/dialog.png
key Return
wait_window_closed Caption 2
EOF_SCRIPT
cd build
SDL_VIDEODRIVER=offscreen GUI_DEMO_QUIT_AT_END=1 GUI_DEMO_SCRIPT="$script" ./tarvexkit-demo >/dev/null
cat > "$script" <<EOF_TODO
move_to entry 0.1
click
type "Brot kaufen"
key Return
type "Rasen mähen"
key Return
type "Brief schreiben"
key Return
move_to tasks.1 0.1
click
move -60 -60 0
wait 0.5
capture $docs/todo.png
EOF_TODO
SDL_VIDEODRIVER=offscreen GUI_DEMO_QUIT_AT_END=1 GUI_DEMO_SCRIPT="$script" ./examples/todo/todo >/dev/null
echo "pictures written to docs/"
ls "$docs"
