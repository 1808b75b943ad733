#!/usr/bin/env bash
# Refreshes the program's Chinese catalogues from the sources: every tr() text
# of the shared widgets (app/widgets) goes into widgets.ts, every other text of
# the program (app/, platform/, libs/) into zh_cn.ts. Texts no longer in the
# sources are dropped; new ones arrive unfinished, waiting for their Chinese.
# Afterwards: translate the unfinished entries (Qt Linguist or by hand), then
# build; lrelease turns the .ts files into the .qm files beside the program.
#
#   update.sh          refresh app/translations/*.ts in place
#   update.sh --check  refresh copies in a temporary folder and fail when a
#                      text of the sources has no translation (the tree is
#                      left untouched)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
lupdate="$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)"
catalogues=app/translations
check=false
if [ "${1:-}" = "--check" ]; then
    check=true
    output="$(mktemp -d)"
    trap 'rm -rf "$output"' EXIT
    cp "$catalogues/widgets.ts" "$catalogues/zh_cn.ts" "$output/"
else
    output="$catalogues"
fi

program_sources=()
for entry in app/* platform libs; do
    case "$entry" in
        app/widgets | app/translations | app/resources) ;;
        *.cpp | *.h) program_sources+=("$entry") ;;
        *) [ -d "$entry" ] && program_sources+=("$entry") ;;
    esac
done

options=(-no-obsolete -locations none -target-language zh_CN
         -extensions cpp,h,ui -silent)
"$lupdate" "${options[@]}" app/widgets -ts "$output/widgets.ts"
"$lupdate" "${options[@]}" "${program_sources[@]}" -ts "$output/zh_cn.ts"

# What still waits for a translation (0 when the catalogues are complete).
unfinished=0
for ts in "$output/widgets.ts" "$output/zh_cn.ts"; do
    count=$(grep -c 'type="unfinished"' "$ts" || true)
    echo "$(basename "$ts"): $count unfinished"
    unfinished=$((unfinished + count))
    if $check && [ "$count" -gt 0 ]; then
        grep -B3 'type="unfinished"' "$ts" | grep '<source>' | sed 's/^ */  /'
    fi
done
if $check && [ "$unfinished" -gt 0 ]; then
    echo "Run tools/translations/update.sh and translate these texts (app/translations/README)."
    exit 1
fi
