#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

status=0

echo "== Build and test" >&2
"$root/scripts/build.sh" "$root/build" -DBUILD_TESTING=ON
ctest --test-dir "$root/build" --output-on-failure || status=1

echo "== Build and test with sanitizers" >&2
"$root/scripts/build.sh" "$root/build-sanitize" -DBUILD_TESTING=ON -DLUMADEX_SANITIZE=ON
ctest --test-dir "$root/build-sanitize" --output-on-failure || status=1

exit $status
