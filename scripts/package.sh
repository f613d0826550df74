#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a release build: build-package/raduz-lumadex_<version>_<arch>.deb,
# checked with lintian. Install it with: sudo apt install ./build-package/raduz-lumadex_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-package"
"$root/scripts/deps.sh"

# Debian's own hardening flags (read by CMake when the folder is first configured).
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/raduz-lumadex_*.deb
(cd "$build" && cpack -G DEB)

package=$(ls "$build"/raduz-lumadex_*.deb)
# Errors fail the script; warnings left on purpose are listed in the README.
lintian --fail-on error --tag-display-limit 0 "$package"
echo "$package"
