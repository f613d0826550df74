#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes translations/*.ts from the sources: new texts are added, texts no longer in the
# code are dropped. Run it after adding or changing a user-visible text, then translate what
# is unfinished in raduzlumadex_de.ts (Qt Linguist, or any text editor). The English catalogue
# holds the source texts themselves, so every English entry is filled in here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}

sources=()
for folder in app gui core serial tools cli; do
    if [ -d "$root/$folder" ]; then
        sources+=("$root/$folder")
    fi
done

cd "$root"
"$lupdate" -silent -no-obsolete -locations relative -extensions cpp,h,ui \
    -source-language en -target-language en "${sources[@]}" \
    -ts translations/raduzlumadex_en.ts
"$lupdate" -silent -no-obsolete -locations relative -extensions cpp,h,ui \
    -source-language en -target-language de "${sources[@]}" \
    -ts translations/raduzlumadex_de.ts

# English: the translation of every text is its source text, marked finished. A text that
# depends on a count (%n) has the plural as its source; its singular is written by hand.
perl -0pi -e '
    s{<source>([^<]*)</source>
      ((?:\s*<(oldsource|translatorcomment|comment|extracomment)>[^<]*</\3>)*)
      (\s*)<translation\ type="unfinished">[^<]*</translation>}
     {<source>$1</source>$2$4<translation>$1</translation>}gx
' translations/raduzlumadex_en.ts

for catalogue in raduzlumadex_de.ts raduzlumadex_en.ts; do
    unfinished=$(grep -c 'type="unfinished"' "translations/$catalogue" || true)
    if [ "$unfinished" -gt 0 ]; then
        echo "$catalogue: $unfinished text(s) still to translate" >&2
    fi
done
