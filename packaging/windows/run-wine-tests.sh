#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build's tests under Wine and the Linux-side test of its command line, and
# writes what passed and failed to RESULTS/tests.result ("passed failed").
#   run-wine-tests.sh WINDOWS_BUILD LINUX_BUILD RESULTS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
linux_build=$2
results=$3
mkdir -p "$results"

# One booted prefix, copied for each test by wine-run.sh: booting costs half a minute, a copy
# a moment.
template="$results/wine-template"
rm -rf "$template"
mkdir -p "$template"
WINEPREFIX="$template" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
    DISPLAY='' wine wineboot --init >/dev/null 2>&1
WINEPREFIX="$template" wineserver -w
rm -f "$template"/dosdevices/com*

export LUMADEX_WINE_TEMPLATE="$template"
export LUMADEX_TESTER_SIM="$linux_build/bin/raduz-lumadex-tester-sim"
ctest --test-dir "$build" --output-on-failure --timeout 900 >"$results/windows-ctest.log" 2>&1
LUMADEX_WINDOWS_BUILD="$build" ctest --test-dir "$linux_build" -R '^tst_winprogram$' \
    --output-on-failure >"$results/linux-ctest.log" 2>&1

passed=0
failed=0
for log in "$results/windows-ctest.log" "$results/linux-ctest.log"; do
    # "100% tests passed, 0 tests failed out of 12"
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -z "$line" ]; then
        echo "windows: no test ran, see $log" >&2
        failed=$((failed + 1))
        continue
    fi
    f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - f))
    failed=$((failed + f))
    if [ "$f" -ne 0 ]; then
        grep -E '^\s+[0-9]+ - ' "$log" >&2
        echo "windows: see $log" >&2
    fi
done
echo "$passed $failed" >"$results/tests.result"
echo "windows: tests under Wine: $passed passed, $failed failed" >&2
