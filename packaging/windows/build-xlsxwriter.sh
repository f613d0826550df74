#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds libxlsxwriter (and the zlib it needs) for 64-bit Windows from Debian's source packages
# of the versions this machine has installed, as static libraries, into PREFIX.
#   build-xlsxwriter.sh WORK_DIR PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
prefix=$2
toolchain="$here/mingw-w64-x86_64.cmake"

source_of() { # the source package and version behind an installed binary package
    dpkg-query -W -f='${source:Package}=${source:Version}' "$1"
}
mkdir -p "$work/xlsxwriter"
cd "$work/xlsxwriter"
apt-get source --only-source -qq "$(source_of zlib1g-dev)" "$(source_of libxlsxwriter-dev)" >/dev/null

# Static, so the program carries both and no further DLL goes beside it.
cmake -S zlib-*/ -B zlib-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build zlib-build --target zlibstatic
install -d "$prefix/lib" "$prefix/include"
install -m 0644 zlib-build/libzlibstatic.a "$prefix/lib/libz.a"
install -m 0644 zlib-build/zconf.h zlib-*/zlib.h "$prefix/include/"

# The DTOA library writes numbers with a full stop whatever the locale says: with the C
# library's printf a German Windows would put commas into the workbook's XML.
cmake -S libxlsxwriter-*/ -B xlsxwriter-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DUSE_DTOA_LIBRARY=ON -DUSE_STANDARD_TMPFILE=OFF
cmake --build xlsxwriter-build
cmake --install xlsxwriter-build
