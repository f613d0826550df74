#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the download benchmark in a release build (installing missing Debian packages first)
# and runs it headless, with a throw-away settings home so the user's settings are never
# touched. Extra arguments go to the benchmark (--quick: one run of each measurement).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
"$root/scripts/deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target raduz-lumadex-bench --parallel "$(nproc)" >&2

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config" "$home/runtime"
chmod 700 "$home/runtime"
# No exec: the trap removes the home afterwards.
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
    "$build/bin/raduz-lumadex-bench" "$@"
