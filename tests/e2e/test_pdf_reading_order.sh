#!/usr/bin/env bash
# rxmwin --pdf writes text a reader can search and copy: pdftotext gives a three-page manuscript in reading
# order, each manuscript line a line (the page numbers left out), vertical forms, quotation marks and turned
# half-width pairs included; the title is the document's name, the language Japanese, the creator the program.
# Once with the installed faces, once on a desktop whose only Japanese faces are Noto CJK (CFF outlines).
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
mkdir -p "$HOME"
unset DISPLAY

python3 - "$E2E_TMP/three.txt" "$E2E_TMP/want.txt" <<'PY'
import sys
lines = ["吾輩は猫である。名前はまだ無い。", "「どこで生れたか」とんと見当がつかぬ、", "（括弧）ぁぃぅっャー…ab12", "何でも薄暗いじめじめした所で", "“猫”と‘犬’の話"]
text = [lines[i % len(lines)] + "%02d" % i for i in range(50)]
open(sys.argv[1], "wb").write("\r\n".join(text).encode("cp932"))
open(sys.argv[2], "w").write("\n".join(text))
PY

# $1: what the run's faces are, for the messages.
check_reading_order() {
  "$RXMWIN" --pdf "$E2E_TMP/three.pdf" "$E2E_TMP/three.txt" 2>"$E2E_TMP/err" || fail "$1: --pdf failed: $(cat "$E2E_TMP/err")"
  [ "$(pdfinfo "$E2E_TMP/three.pdf" | awk '/^Pages:/ {print $2}')" = 3 ] ||
    fail "$1: three pages expected: $(pdfinfo "$E2E_TMP/three.pdf")"
  pdftotext -raw "$E2E_TMP/three.pdf" "$E2E_TMP/read.txt"
  python3 - "$E2E_TMP/read.txt" "$E2E_TMP/want.txt" <<'PY' || fail "$1: the text does not read in order"
import re, sys
# Each page ends with its number in full-width digits.
read = [l for l in (re.sub(r"\s", "", l) for l in open(sys.argv[1])) if l and not re.fullmatch("[０-９]{4}", l)]
want = open(sys.argv[2]).read().split("\n")
for n, (a, b) in enumerate(zip(read, want)):
    if a != b:
        print("line %d reads %r, not %r" % (n + 1, a, b))
        sys.exit(1)
if len(read) != len(want):
    print("%d lines read, %d written" % (len(read), len(want)))
    sys.exit(1)
PY
  info=$(pdfinfo "$E2E_TMP/three.pdf")
  grep -q '^Title: *three.txt$' <<<"$info" || fail "$1: the title is not the document's name: $info"
  grep -q '^Creator: *rxmwin$' <<<"$info" || fail "$1: the creator is not the program: $info"
  pdfinfo -meta "$E2E_TMP/three.pdf" | grep -q '<dc:language><rdf:Bag><rdf:li>ja</rdf:li>' ||
    fail "$1: no Japanese language in the metadata"
  grep -aq '/Lang (ja)' "$E2E_TMP/three.pdf" || fail "$1: the document's language is not Japanese"
}

check_reading_order "the installed faces"
noto_fonts_only
check_reading_order "Noto CJK alone"
pdffonts "$E2E_TMP/three.pdf" | grep -q 'Noto' || fail "Noto CJK alone: the PDF does not use Noto: $(pdffonts "$E2E_TMP/three.pdf")"
echo ok
