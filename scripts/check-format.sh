#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every tracked C++ source follows the committed .clang-format. Lists the files
# that differ and fails; `clang-format -i FILE` puts one right.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h')
else
    # A copy without its history: every source below the tree, build folders left out.
    mapfile -d '' sources < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi

if ((${#sources[@]} == 0)); then
    echo "check-format: no C++ sources found" >&2
    exit 1
fi

# One run over all files; each place that differs is reported as "FILE:LINE:COLUMN: error: ...".
if report=$(clang-format --style=file --dry-run --Werror "${sources[@]}" 2>&1); then
    echo "check-format: all ${#sources[@]} files follow .clang-format" >&2
    exit 0
fi
mapfile -t failed < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if ((${#failed[@]} == 0)); then
    # clang-format itself failed; its own words say why.
    printf '%s\n' "$report" >&2
    exit 1
fi
echo "check-format: ${#failed[@]} of ${#sources[@]} files differ from .clang-format:" >&2
printf '  %s\n' "${failed[@]}" >&2
echo "Run clang-format -i on them (and commit the result)." >&2
exit 1
