#!/bin/sh
# Installs the toolkit from build/ into a temporary prefix and builds the
# hello example against the installed files only, once through CMake's
# find_package and once through pkg-config; both programs then run headless
# through their script. The to-do example is built the same way and plays
# its scripts. Run after scripts/test.sh.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install build --prefix "$prefix" >/dev/null

# Only the public headers are installed, and every header they include is.
inc="$prefix/include/tarvexkit"
for internal in core/Painter.h core/TextImageCache.h text/GlyphCache.h lists/TextWidthCache.h html/HtmlParser.h \
                automation/DemoCommand.h lists/FenwickTree.h text/GlyphRecords.h text/TextBuffer.h \
                text/TextEditModel.h text/TextLayout.h html/HtmlLayout.h html/HtmlBlock.h html/HtmlRun.h \
                html/HtmlPageCache.h html/HtmlFonts.h html/HtmlLinkTarget.h core/WindowPicture.h core/DamageRegion.h; do
  if [ -e "$inc/$internal" ]; then echo "internal header installed: $internal"; exit 1; fi
done
# The installed headers name FreeType's and cairo's handles without their
# headers: a program on the package includes those only when it calls them.
if grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](ft2build|cairo)\.h[>"]' "$inc"; then
  echo "installed headers above include ft2build.h or cairo.h"; exit 1
fi
find "$inc" -name '*.h' | while read -r header; do
  sed -n 's/^#include "\([^"]*\)".*/\1/p' "$header" | while read -r included; do
    case "$included" in
    */*) [ -e "$inc/$included" ] || { echo "$header includes $included, which is not installed"; exit 1; } ;;
    esac
  done
done

# A separate CMake project that knows only the installed package.
cmake -S examples/hello -B "$tmp/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/with-cmake" -j "$(nproc)" >/dev/null

# The same program built by hand with pkg-config.
PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/lib/x86_64-linux-gnu/pkgconfig" \
  sh -c 'c++ -o "$1" "$2" $(pkg-config --cflags --libs tarvexkit)' sh "$tmp/hello-pc" examples/hello/hello.cpp

# Each runs its script from an empty folder, far from the build.
mkdir "$tmp/run"
for program in "$tmp/with-cmake/hello" "$tmp/hello-pc"; do
  (cd "$tmp/run" && SDL_VIDEODRIVER=offscreen GUI_DEMO_QUIT_AT_END=1 \
     GUI_DEMO_SCRIPT="$root/examples/hello/hello.demo" timeout 60 "$program" >"$tmp/out.txt" 2>&1) || {
    echo "installed hello failed: $program"; cat "$tmp/out.txt"; exit 1; }
  if grep -q "Schriftart" "$tmp/out.txt"; then echo "installed hello found no font"; cat "$tmp/out.txt"; exit 1; fi
  # The library prints nothing of its own; only the demo switches its lines on.
  if grep -q "BUTTON DOWN" "$tmp/out.txt"; then echo "hello printed the demo's lines"; cat "$tmp/out.txt"; exit 1; fi
done
# The to-do example on the installed package, through its scripts.
cmake -S examples/todo -B "$tmp/todo" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/todo" -j "$(nproc)" >/dev/null
for script in examples/todo/*.demo; do
  sh tests/smoke/run-script.sh "$tmp/todo/todo" "$tmp/run" "$root/$script" || { echo "installed todo failed: $script"; exit 1; }
done
# Another project that takes the source tree in with add_subdirectory gets
# the library alone: no tests, benchmarks, demo or examples.
mkdir "$tmp/outer"
cat > "$tmp/outer/CMakeLists.txt" <<EOF_OUTER
cmake_minimum_required(VERSION 3.25)
project(outer LANGUAGES C CXX)
add_subdirectory("$root" tarvexkit)
add_executable(app "$root/examples/hello/hello.cpp")
target_link_libraries(app PRIVATE tarvexkit::tarvexkit)
if(TARGET tarvexkit-demo OR TARGET tests_core OR TARGET ListCtrlBench OR TARGET hello OR TARGET todo)
  message(FATAL_ERROR "a subproject must build the library only")
endif()
EOF_OUTER
cmake -S "$tmp/outer" -B "$tmp/outer/build" >/dev/null

echo "installed package works with find_package and with pkg-config (hello, todo); add_subdirectory configures"
