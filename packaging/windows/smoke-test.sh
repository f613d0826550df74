#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Windows installer silently into a fresh Wine prefix and tries what it installed:
# the command line downloads the tester simulator's sample through COM7 and sums it up, and
# the window starts under Xvfb in German and lists COM7 (RESULTS/installed-window.png).
# Writes RESULTS/smoke.result ("passed failed").
#   smoke-test.sh INSTALLER LINUX_BUILD RESULTS
set -uo pipefail
installer=$1
linux_build=$2
results=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
sample="$root/tools/testersim/sample-results.txt"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/lumadex-installed.XXXXXX")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null
    WINEPREFIX="$prefix" wineserver -w 2>/dev/null
    rm -rf "$prefix" "$work"
}
trap cleanup EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
passed=0
failed=0
check() { # check NAME COMMAND...: one step of the smoke test
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "windows: installed: $name: passed" >&2
    else
        failed=$((failed + 1))
        echo "windows: installed: $name: FAILED" >&2
    fi
}

cp -a "$results/wine-template/." "$prefix/"
rm -f "$prefix"/dosdevices/com*
install_quietly() {
    DISPLAY='' wine "$installer" /S >/dev/null 2>&1 && wineserver -w
}
check "silent installation" install_quietly
installed=$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Raduz Lumadex' -print -quit)
in_user_programs() { [ -n "$installed" ] && [ -f "$installed/raduz-lumadex.exe" ]; }
check "installed into the user's own programs folder" in_user_programs
echo "windows: installed into ${installed#"$prefix/"}" >&2

# A simulated tester on COM7, and nothing on any other port. COM7 is registered as a USB
# adapter's port, as its driver would register it, by the test tool of the build.
wine "$(dirname "$installer")/bin/lumadex-register-port.exe" COM7 >/dev/null 2>&1
"$linux_build/bin/raduz-lumadex-tester-sim" --link "$prefix/dosdevices/com7" --delay 100 \
    --baud 0 >/dev/null 2>"$work/tester-sim.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -L "$prefix/dosdevices/com7" ] && break
    sleep 0.1
done

download() {
    DISPLAY='' wine "$installed/raduz-lumadex-cli.exe" download --port COM7 \
        --output "$work/results.txt" >/dev/null 2>"$work/download.log" &&
        cmp -s "$work/results.txt" "$sample"
}
check "download through COM7" download
summary() {
    DISPLAY='' wine "$installed/raduz-lumadex-cli.exe" summary "$work/results.txt" \
        >"$work/summary.txt" 2>&1
    grep -q '^197 records: 186 passed, 11 failed, 0 other' "$work/summary.txt"
}
check "summary" summary

# The window in German: the language chosen as the language dialog stores it.
key='HKCU\Software\Varnholt\Varnholt Raduz Quillon\CvGui\DialogLanguage'
wine reg add "$key" /v FilePath /t REG_SZ /d Translations/raduzlumadex_de.qm /f >/dev/null 2>&1
wine reg add "$key" /v Iso639Code /t REG_SZ /d de /f >/dev/null 2>&1
# Wine's desktop belongs to the session that started it: the one of the commands above has no
# display, so the window starts a session of its own.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
window() {
    local shot="$results/installed-window.png"
    rm -f "$shot"
    DISPLAY=$display wine "$installed/raduz-lumadex.exe" >/dev/null 2>&1 &
    pids+=($!)
    disown $!
    # The window is up once its title shows (a fresh prefix takes a minute to set up its
    # fonts first); a moment later the chooser has listed the ports.
    for _ in $(seq 360); do
        DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '"Raduz Lumadex"' && break
        sleep 0.5
    done
    sleep 3
    DISPLAY=$display import -window root "$shot" 2>/dev/null
    [ -s "$shot" ] && DISPLAY=$display xwininfo -root -tree | grep -q '"Raduz Lumadex"'
}
check "window starts" window
echo "windows: screenshot of the installed window: $results/installed-window.png" >&2
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null

# The uninstaller returns before its copy in the temporary folder has finished.
uninstall() {
    DISPLAY='' wine "$installed/Uninstall.exe" /S >/dev/null 2>&1
    wineserver -w
    [ ! -e "$installed/raduz-lumadex.exe" ] && [ ! -e "$installed/Qt6Core.dll" ]
}
check "silent uninstallation" uninstall

echo "$passed $failed" >"$results/smoke.result"
