#!/bin/bash
# Installs the Debian packages the build needs when any is missing (shared by run.sh and test.sh);
# packages named as arguments are added to the list (tools/fuzz.sh adds clang's).
set -e
PACKAGES="build-essential cmake pkg-config git libsdl2-dev libopenal-dev libpng-dev zlib1g-dev
 libvorbis-dev libgtk-3-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libgtest-dev
 libbenchmark-dev xvfb xauth ccache desktop-file-utils appstream lintian $*"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
fi
