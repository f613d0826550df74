#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Raduz Lumadex (installing missing Debian packages first) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DBUILD_TESTING=OFF
exec "$root/build/bin/raduz-lumadex" "$@"
