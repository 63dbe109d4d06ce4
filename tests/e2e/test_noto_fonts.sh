#!/usr/bin/env bash
# On a desktop whose only Japanese fonts are Noto CJK (a fontconfig configuration with no other font folder)
# `--pdf` draws with Noto faces, and 、。「」ー come out as their vertical forms; the faces are embedded with
# their own CFF outlines, and the text reads back as it was written.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

noto_fonts_only
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
mkdir -p "$HOME"
unset DISPLAY

# Line 0: 、。「」ー then a newline; line 1: あ; in the settings' first body font.
printf '\x81\x41\x81\x42\x81\x75\x81\x76\x81\x5b\r\n\x82\xa0' >"$E2E_TMP/marks.txt"
"$RXMWIN" --pdf "$E2E_TMP/marks.pdf" "$E2E_TMP/marks.txt" 2>"$E2E_TMP/err" || fail "--pdf failed: $(cat "$E2E_TMP/err")"
pdffonts "$E2E_TMP/marks.pdf" >"$E2E_TMP/fonts.txt"
grep -q 'Noto' "$E2E_TMP/fonts.txt" || fail "the PDF does not use Noto: $(cat "$E2E_TMP/fonts.txt")"
grep -qi 'IPA' "$E2E_TMP/fonts.txt" && fail "the PDF names an IPA font: $(cat "$E2E_TMP/fonts.txt")"
# Each Noto face drawn with is embedded with its CFF outlines (a face nothing was drawn in embeds nothing).
awk '/Noto/ && !/CID Type 0C +Identity-[HV] +yes yes yes/ {bad = 1} END {exit bad}' "$E2E_TMP/fonts.txt" ||
  fail "the Noto faces are not embedded as CFF fonts: $(cat "$E2E_TMP/fonts.txt")"
# The page number (full-width digits) closes the page.
read=$(pdftotext -raw "$E2E_TMP/marks.pdf" - | tr -d ' \f' | grep -vx '[０１２３４５６７８９]*')
[ "$read" = $'、。「」ー\nあ' ] || fail "the text reads $read"
pdftoppm -r 100 -gray "$E2E_TMP/marks.pdf" "$E2E_TMP/marks"
python3 "$(dirname "$0")/check_page.py" "$E2E_TMP/marks-1.pgm" ||
  fail "the page drawn in Noto is not as it should be (vertical forms, grid)"
echo "Noto CJK alone: ok ($(awk 'NR > 2 {print $1}' "$E2E_TMP/fonts.txt" | sort -u | tr '\n' ' '))"
