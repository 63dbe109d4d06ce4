#!/usr/bin/env bash
# rxmwin --pdf writes the manuscript without a window: pages checked as images (uniform grid, vertical
# forms, page number), a long real text with as many pages as the editor counts, and clear refusals.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
mkdir -p "$HOME"
unset DISPLAY

# Line 0: 、。「」ー then a newline; line 1: あ.
printf '\x81\x41\x81\x42\x81\x75\x81\x76\x81\x5b\r\n\x82\xa0' >"$E2E_TMP/marks.txt"
"$RXMWIN" --pdf "$E2E_TMP/marks.pdf" "$E2E_TMP/marks.txt" 2>"$E2E_TMP/err" || fail "--pdf failed: $(cat "$E2E_TMP/err")"
[ "$(pdfinfo "$E2E_TMP/marks.pdf" | awk '/^Pages:/ {print $2}')" = 1 ] || fail "one page expected"
pdfinfo "$E2E_TMP/marks.pdf" | grep -q 'Page size:.*842 x 595' || fail "not an A4 landscape page"
pdftoppm -r 100 -gray "$E2E_TMP/marks.pdf" "$E2E_TMP/marks"
python3 "$(dirname "$0")/check_page.py" "$E2E_TMP/marks-1.pgm" || fail "the printed page is not as it should be"

# The long real text: as many PDF pages as the editor counts (shown as the progress on a terminal).
corpus=$(corpus_folder) || exit 1
script -qec "'$RXMWIN' --pdf '$E2E_TMP/ref.pdf' '$corpus/ref.sjis.txt'" /dev/null >"$E2E_TMP/progress" ||
  fail "--pdf of the long text failed"
counted=$(tr '\r' '\n' <"$E2E_TMP/progress" | sed -n 's/^page \([0-9]*\) of \([0-9]*\).*/\2/p' | tail -1)
last=$(tr '\r' '\n' <"$E2E_TMP/progress" | sed -n 's/^page \([0-9]*\) of.*/\1/p' | tail -1)
pages=$(pdfinfo "$E2E_TMP/ref.pdf" | awk '/^Pages:/ {print $2}')
[ -n "$counted" ] && [ "$counted" -gt 1000 ] || fail "no page count shown: $(head -c 200 "$E2E_TMP/progress")"
[ "$pages" = "$counted" ] && [ "$last" = "$counted" ] || fail "the PDF has $pages pages, the editor counts $counted"

# Refusals: a missing FILE, an unwritable OUT, an empty text; never a partial PDF.
if "$RXMWIN" --pdf "$E2E_TMP/none.pdf" "$E2E_TMP/missing.txt" 2>"$E2E_TMP/err"; then fail "a missing file succeeded"; fi
grep -q "missing.txt" "$E2E_TMP/err" || fail "no message for a missing file"
if "$RXMWIN" --pdf "$E2E_TMP/no/such/folder/x.pdf" "$E2E_TMP/marks.txt" 2>"$E2E_TMP/err"; then
  fail "an unwritable OUT succeeded"
fi
grep -q "cannot write" "$E2E_TMP/err" || fail "no message for an unwritable OUT"
: >"$E2E_TMP/empty.txt"
if "$RXMWIN" --pdf "$E2E_TMP/empty.pdf" "$E2E_TMP/empty.txt" 2>"$E2E_TMP/err"; then fail "an empty text succeeded"; fi
[ ! -e "$E2E_TMP/none.pdf" ] && [ ! -e "$E2E_TMP/empty.pdf" ] || fail "a PDF was left behind"
ls -A "$E2E_TMP" | grep -q '\.part-' && fail "a partial PDF was left behind"
"$RXMWIN" --help | grep -q -- "--pdf OUT.pdf" || fail "--help does not list --pdf"
echo "pdf export: ok"
