#!/bin/bash
# Installs what is missing, builds the game and starts it in its game directory.
set -e
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target sandreef -j"$(nproc)"
cd data
exec ../build/sandreef "$@"
