#!/usr/bin/env bash
# The web build's font: Noto Sans CJK SC cut down to every character the game can show (the
# translation table, the roster's names when assets/roster.json exists, every text in the
# designer data and in the app's own messages, and printable ASCII). Remade only when one of
# those changed.
set -euo pipefail
cd "$(dirname "$0")/.."
OUTFILE=$1
FONT=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
FACE=2 # Simplified Chinese in the collection
mkdir -p "$(dirname "$OUTFILE")"
inputs=(assets/Localisation/Loc_Menu.tsv assets/*.json src/app/*.cpp)
chars=$(dirname "$OUTFILE")/chars.txt
{
    cat "${inputs[@]}"
    # Printable ASCII, for numbers, scores and any name typed in later.
    printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~'
} >"$chars.new"
if [ -f "$OUTFILE" ] && [ -f "$chars" ] && cmp -s "$chars" "$chars.new"; then
    rm "$chars.new"
    exit 0
fi
mv "$chars.new" "$chars"
pyftsubset "$FONT" --font-number=$FACE --text-file="$chars" --output-file="$OUTFILE" \
    --layout-features='*' --no-hinting --desubroutinize --name-IDs='*' 2>/dev/null
echo "setup-web: font subset $(du -k "$OUTFILE" | cut -f1) KiB"
