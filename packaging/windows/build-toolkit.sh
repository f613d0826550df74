#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the toolkit for 64-bit Windows from Debian's own qt6-base source package, with the
# least set of features the program needs, and installs it into PREFIX.
#   build-toolkit.sh SOURCE_DIR BUILD_DIR PREFIX
# SOURCE_DIR is what `apt-get source qt6-base` unpacked (Debian's patches applied). The host's
# own toolkit (qt6-base-dev, qt6-tools-dev-tools) provides moc, rcc, uic and the host CMake
# packages that a cross build needs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$1
build_dir=$2
prefix=$3

# Two patches make the windows platform plugin build from Debian's source with this feature set:
# - qtbase-no-wintab.patch: Debian leaves src/3rdparty/wintab out of its source for its
#   licence. Pen input through WM_POINTER stays; only the old Wintab tablet path goes.
# - qtbase-no-opengl.patch: without OpenGL, this version still compiles the plugin's software
#   OpenGL check, which needs OpenGL's classes; the check has nothing to look at then.
for patch_file in qtbase-no-wintab.patch qtbase-no-opengl.patch; do
    if ! patch -p1 -R --dry-run -s -d "$source_dir" <"$here/$patch_file" >/dev/null 2>&1; then
        patch -p1 -s -d "$source_dir" <"$here/$patch_file"
    fi
done

# What stays on: Core, Gui (with the PDF writer the report uses), Widgets, Test, Concurrent,
# and the windows and offscreen platform plugins. Everything a download tool never touches is
# off, which also keeps the build under half an hour on two cores. Direct2D stays on: turning
# it off breaks the link of qwindows.dll in this version.
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_opengl=OFF -DFEATURE_opengles2=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF \
    -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_freetype=ON -DFEATURE_direct2d=ON
cmake --build "$build_dir" --parallel "$(nproc)"
cmake --install "$build_dir"
