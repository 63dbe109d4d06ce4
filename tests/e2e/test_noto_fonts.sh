#!/usr/bin/env bash
# On a desktop whose only Japanese fonts are Noto CJK (a fontconfig configuration with no other font folder)
# `--pdf` draws with Noto faces, and 、。「」ー come out as their vertical forms.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

noto=/usr/share/fonts/opentype/noto
[ -f "$noto/NotoSerifCJK-Regular.ttc" ] || fail "Noto CJK is missing (scripts/setup --test installs fonts-noto-cjk)"
cat >"$E2E_TMP/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$noto</dir>
  <cachedir>$E2E_TMP/fontcache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
export FONTCONFIG_FILE="$E2E_TMP/fonts.conf"
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
mkdir -p "$HOME"
unset DISPLAY
fc-list : family | grep -qv Noto && fail "the sandbox holds other fonts: $(fc-list : family | grep -v Noto | head -3)"

# Line 0: 、。「」ー then a newline; line 1: あ; in the settings' first body font.
printf '\x81\x41\x81\x42\x81\x75\x81\x76\x81\x5b\r\n\x82\xa0' >"$E2E_TMP/marks.txt"
"$RXMWIN" --pdf "$E2E_TMP/marks.pdf" "$E2E_TMP/marks.txt" 2>"$E2E_TMP/err" || fail "--pdf failed: $(cat "$E2E_TMP/err")"
pdffonts "$E2E_TMP/marks.pdf" >"$E2E_TMP/fonts.txt"
grep -q 'Noto' "$E2E_TMP/fonts.txt" || fail "the PDF does not use Noto: $(cat "$E2E_TMP/fonts.txt")"
grep -qi 'IPA' "$E2E_TMP/fonts.txt" && fail "the PDF names an IPA font: $(cat "$E2E_TMP/fonts.txt")"
pdftoppm -r 100 -gray "$E2E_TMP/marks.pdf" "$E2E_TMP/marks"
python3 "$(dirname "$0")/check_page.py" "$E2E_TMP/marks-1.pgm" ||
  fail "the page drawn in Noto is not as it should be (vertical forms, grid)"
echo "Noto CJK alone: ok ($(awk 'NR > 2 {print $1}' "$E2E_TMP/fonts.txt" | sort -u | tr '\n' ' '))"
