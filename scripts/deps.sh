#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running, testing and packaging need.
# Idempotent: asks apt only when something is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
    libgl-dev clang-format
    # the report's Excel workbook
    libxlsxwriter-dev
    # the window's scalable icon at run time, and the icon sizes rendered from it
    libqt6svg6 librsvg2-bin
    # the report's tests read the PDF back as text and the workbook's sheets out of its zip
    poppler-utils unzip
    # the package test: CPack's Debian generator and the checks of what it made
    dpkg-dev file desktop-file-utils appstream man-db bash-completion lintian
    # The Windows layer, cross-built and tested under Wine (tests/win/)
    g++-mingw-w64-x86-64 wine wine64
    # The whole Windows program (scripts/windows.sh): the toolkit built from Debian's source
    # package, the installer, and the installed window tried under Xvfb with a screenshot
    ninja-build dpkg-dev nsis icoutils xvfb x11-utils imagemagick
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo=sudo
    fi
    echo "Installing missing packages: ${missing[*]}" >&2
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
