#!/bin/bash
# Installs what is missing, builds everything and runs every test through ctest.
set -e
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
# Windows open on SDL's offscreen driver; the options panel's widgets need an X display,
# so without one the tests run inside a virtual one.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
cd build
if [ -z "$DISPLAY" ] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a ctest --output-on-failure -j"$(nproc)"
fi
exec ctest --output-on-failure -j"$(nproc)"
