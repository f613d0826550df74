#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the format, builds everything (the benchmark included, without running it) and runs
# every test: once in a normal build, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build's under Wine where the toolkit for Windows
# is at hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

status=0

echo "== Format" >&2
"$root/scripts/check-format.sh" || status=1

echo "== Build and test" >&2
"$root/scripts/build.sh" "$root/build" -DBUILD_TESTING=ON
# The benchmark drives the window; built here so that a change to the window cannot break it
# unseen. Running it is scripts/bench.sh's job.
cmake --build "$root/build" --parallel "$(nproc)" --target raduz-lumadex-bench || status=1
ctest --test-dir "$root/build" --output-on-failure || status=1

# The Windows program, cross-built and tested under Wine, once the toolkit for Windows has been
# built (scripts/windows.sh, about an hour, once); otherwise one line says it was skipped.
echo "== Windows" >&2
"$root/scripts/windows.sh" --if-cached || status=1

echo "== Build and test with sanitizers" >&2
"$root/scripts/build.sh" "$root/build-sanitize" -DBUILD_TESTING=ON -DLUMADEX_SANITIZE=ON
ctest --test-dir "$root/build-sanitize" --output-on-failure || status=1

exit $status
