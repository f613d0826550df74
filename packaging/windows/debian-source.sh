#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes `apt-get source` work: when apt knows no source packages yet, adds a deb-src entry for
# every deb entry of the machine's own Debian sources (same archive, suites and components) and
# updates the lists. Needs root (or sudo).
set -euo pipefail
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

if apt-get source --print-uris -qq qt6-base >/dev/null 2>&1; then
    exit 0
fi
target=/etc/apt/sources.list.d/raduz-lumadex-sources.sources
tmp=$(mktemp)
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && [ "$file" != "$target" ] || continue
    # deb822 stanzas: the same stanza with "Types: deb-src", for Debian's own archives only.
    grep -q 'debian-archive-keyring\|/debian' "$file" || continue
    sed -e 's/^Types:.*$/Types: deb-src/' "$file" >>"$tmp"
    echo >>"$tmp"
done
if [ -f /etc/apt/sources.list ]; then
    # One-line format: "deb [options] URI suite components" becomes the same line as deb-src.
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed -e 's/^deb/deb-src/' \
        >/etc/apt/sources.list.d/raduz-lumadex-sources.list.tmp || true
    if [ -s /etc/apt/sources.list.d/raduz-lumadex-sources.list.tmp ]; then
        $sudo mv /etc/apt/sources.list.d/raduz-lumadex-sources.list.tmp \
            /etc/apt/sources.list.d/raduz-lumadex-sources.list
    else
        rm -f /etc/apt/sources.list.d/raduz-lumadex-sources.list.tmp
    fi
fi
if [ -s "$tmp" ]; then
    $sudo install -m 0644 "$tmp" "$target"
fi
rm -f "$tmp"
echo "windows: added Debian's source packages to apt's sources" >&2
$sudo apt-get update -qq
