#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Raduz Lumadex for 64-bit Windows on this Linux machine, tests it under Wine and makes
# its installer:
#   1. installs what it needs (scripts/deps.sh) and gets the toolkit's source from Debian;
#   2. builds the toolkit for Windows once, into a cache outside the checkout (about an hour on
#      two cores), or takes the tree named by LUMADEX_WINDOWS_QT;
#   3. builds the program into build-windows/, with everything it needs to run beside it;
#   4. runs the tests that mean something on Windows under Wine, each in a private prefix;
#   5. makes the installer (NSIS) and a portable .zip;
#   6. installs the installer silently into a fresh prefix and tries what it installed.
# Ends with one line: "windows: N passed, M failed".
#
#   scripts/windows.sh                 all of it
#   scripts/windows.sh --if-cached     nothing (one line saying so) unless the toolkit is built
# Never opens a real serial port: Wine ties COM1 to the machine's /dev/ttyS0, so the tests and
# the smoke test open only COM7, linked to a pseudo-terminal of their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
recipe="$root/packaging/windows"
build="${LUMADEX_WINDOWS_BUILD:-$root/build-windows}"
linux_build="${LUMADEX_LINUX_BUILD:-$root/build}"

say() { echo "windows: $*" >&2; }

if_cached=0
[ "${1:-}" = "--if-cached" ] && if_cached=1

# What the toolkit tree is called: the host toolkit's Debian version (the cross build's moc, rcc
# and uic come from the host, so the two must match) and a hash of the recipe.
host_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
recipe_hash=$(cat "$recipe/build-toolkit.sh" "$recipe/mingw-w64-x86_64.cmake" \
    "$recipe/qtbase-no-wintab.patch" "$recipe/qtbase-no-opengl.patch" "$recipe/build-xlsxwriter.sh" | sha256sum | cut -c1-12)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/raduz-lumadex"
toolkit="${LUMADEX_WINDOWS_QT:-$cache/qt-${host_qt_version:-unknown}-mingw64-$recipe_hash}"

if [ ! -f "$toolkit/lib/cmake/Qt6/Qt6Config.cmake" ] && [ $if_cached = 1 ]; then
    echo "windows: skipped: the toolkit for Windows is not built; scripts/windows.sh builds it (about an hour, once)"
    exit 0
fi

say "installing what is missing"
"$root/scripts/deps.sh"
host_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# 1 and 2: the toolkit, from the same Debian source version as the host's tools.
if [ ! -f "$toolkit/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    if [ -n "${LUMADEX_WINDOWS_QT:-}" ]; then
        say "LUMADEX_WINDOWS_QT=$LUMADEX_WINDOWS_QT holds no toolkit (no lib/cmake/Qt6)"
        exit 1
    fi
    "$recipe/debian-source.sh"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    say "getting the source of qt6-base $host_qt_version"
    (cd "$work" && apt-get source --only-source -qq "qt6-base=$host_qt_version" >/dev/null)
    source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    say "building the toolkit for Windows into $toolkit (about an hour on two cores, once)"
    started=$SECONDS
    rm -rf "$toolkit.partial"
    "$recipe/build-toolkit.sh" "$source_dir" "$work/qt-build" "$toolkit.partial" \
        >"$work/toolkit.log" 2>&1 || { tail -n 40 "$work/toolkit.log" >&2; exit 1; }
    say "building libxlsxwriter for Windows"
    (cd "$work" && "$recipe/build-xlsxwriter.sh" "$work" "$toolkit.partial") \
        >"$work/xlsxwriter.log" 2>&1 || { tail -n 40 "$work/xlsxwriter.log" >&2; exit 1; }
    mv "$toolkit.partial" "$toolkit"
    say "toolkit built in $(((SECONDS - started) / 60)) minutes"
fi

# 3: the program, with the toolkit's run-time files beside it.
say "building the program into $build"
# libxlsxwriter for Windows lies in the toolkit's tree; its pkg-config file is read relative to
# where it lies, since the tree was built elsewhere and moved.
export PKG_CONFIG_LIBDIR="$toolkit/lib/pkgconfig"
cmake -S "$root" -B "$build" -G Ninja -DPKG_CONFIG_ARGN=--define-prefix \
    -DCMAKE_TOOLCHAIN_FILE="$recipe/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$toolkit" -DLUMADEX_WINDOWS_PREFIXES="$toolkit" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# 4: the tests under Wine. The command line's process tests and the smoke test need the
# tester simulator, which runs here on Linux and plays the tester on a pseudo-terminal.
say "building the tester simulator for Linux in $linux_build"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
fi
cmake --build "$linux_build" --parallel "$(nproc)" --target raduz-lumadex-tester-sim tst_winprogram

say "testing under Wine"
results="$build/wine-results"
"$recipe/run-wine-tests.sh" "$build" "$linux_build" "$results"

# 5: the installer and the portable archive.
say "making the installer"
rm -f "$build"/raduz-lumadex-*-win64.exe "$build"/raduz-lumadex-*-win64.zip
(cd "$build" && cpack -G "NSIS;ZIP" >"$build/cpack.log" 2>&1) || { tail -n 40 "$build/cpack.log" >&2; exit 1; }
installer=$(ls "$build"/raduz-lumadex-*-win64.exe)

# 6: installed silently into a fresh prefix, then used.
say "installing $(basename "$installer") into a fresh prefix and trying it"
"$recipe/smoke-test.sh" "$installer" "$linux_build" "$results"

passed=0
failed=0
for file in "$results"/*.result; do
    read -r p f <"$file"
    passed=$((passed + p))
    failed=$((failed + f))
done
say "installer: $installer"
say "portable: $(ls "$build"/raduz-lumadex-*-win64.zip)"
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
