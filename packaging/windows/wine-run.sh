#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one Windows program under Wine in a private prefix of its own, copied from the template
# prefix that LUMADEX_WINE_TEMPLATE names (scripts/windows.sh makes it once), and removes the
# prefix afterwards. The cross build's tests run through it (CMake's cross-compiling emulator).
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The toolkit's variables do not cross into Wine under their own names: QT_X is passed as
# WINEQT_X, which Wine hands to the program as QT_X.
# With LUMADEX_WINE_TESTER=1, the Linux tester simulator that LUMADEX_TESTER_SIM names answers
# on the prefix's COM7 while the program runs. COM1 is never linked anywhere: Wine ties it to the
# machine's /dev/ttyS0 whenever a prefix starts, so every COM link of the copy is removed and
# only COM7 is made, to the simulator's pseudo-terminal.
set -uo pipefail
template=${LUMADEX_WINE_TEMPLATE:?LUMADEX_WINE_TEMPLATE names no Wine prefix}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/lumadex-wine.XXXXXX")
simulator_pid=""
cleanup() {
    [ -n "$simulator_pid" ] && kill "$simulator_pid" 2>/dev/null && wait "$simulator_pid" 2>/dev/null
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null
    WINEPREFIX="$prefix" wineserver -w 2>/dev/null
    rm -rf "$prefix"
}
trap cleanup EXIT
cp -a "$template/." "$prefix/"
rm -f "$prefix"/dosdevices/com*

if [ "${LUMADEX_WINE_TESTER:-}" = 1 ]; then
    "${LUMADEX_TESTER_SIM:?LUMADEX_TESTER_SIM names no tester simulator}" --link "$prefix/dosdevices/com7" --delay 100 --baud 0 \
        >/dev/null 2>"$prefix/tester-sim.log" &
    simulator_pid=$!
    for _ in $(seq 100); do
        [ -L "$prefix/dosdevices/com7" ] && break
        sleep 0.1
    done
fi

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
# The port list shows COM7 as a USB adapter's port (the program beside the one under test).
if [ "${LUMADEX_WINE_TESTER:-}" = 1 ]; then
    wine "$(dirname "$1")/lumadex-register-port.exe" COM7 || exit 1
fi

while IFS='=' read -r name value; do
    case "$name" in QT_*) export "WINE$name=$value" ;; esac
done < <(env)
wine "$@"
