#!/usr/bin/env bash
# rxmwin --pdf on odd documents: a damaged one is refused with the window's message and no PDF; a question
# the open would ask is answered so that the document stays as it is, and the export goes on.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
good="$E2E_TMP/good.rxm"
write_document_header "$good"
printf '\x82\xa0\x82\xa2\x0d\x0a' >>"$good"  # あ い newline
unset DISPLAY

not_document="RXMフォーマットのファイルではありません。"
head -c 4096 /dev/urandom >"$E2E_TMP/random.rxm"
head -c 200 "$good" >"$E2E_TMP/truncated.rxm"
{ printf 'ID-RXM9'; head -c 600 /dev/urandom; } >"$E2E_TMP/id9.rxm"
{ printf 'ID-RXM9'; head -c 600 /dev/zero; } >"$E2E_TMP/id9-named-as-text"
for doc in random.rxm truncated.rxm id9.rxm id9-named-as-text; do
  status=0
  "$RXMWIN" --pdf "$E2E_TMP/$doc.pdf" "$E2E_TMP/$doc" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
  [ "$status" = 1 ] || fail "$doc: exit $status, not 1: $(cat "$E2E_TMP/err")"
  grep -qF "$not_document" "$E2E_TMP/err" || fail "$doc: not the window's message: $(cat "$E2E_TMP/err")"
  [ ! -e "$E2E_TMP/$doc.pdf" ] || fail "$doc: a PDF was written"
done

# Quotation-mark setting 0 (byte 43 of the settings) with the default font: the open would ask.
cp "$good" "$E2E_TMP/quotes.rxm"
printf '\x00' | dd of="$E2E_TMP/quotes.rxm" bs=1 seek=43 conv=notrunc status=none
"$RXMWIN" --pdf "$E2E_TMP/quotes.pdf" "$E2E_TMP/quotes.rxm" 2>"$E2E_TMP/err" ||
  fail "the document whose open asks a question was not exported: $(cat "$E2E_TMP/err")"
[ "$(pdfinfo "$E2E_TMP/quotes.pdf" | awk '/^Pages:/ {print $2}')" = 1 ] || fail "one page expected"
cmp -s <(head -c 43 "$good") <(head -c 43 "$E2E_TMP/quotes.rxm") || fail "the document was changed"
"$RXMWIN" --help | grep -q "answered so that the document stays as it is" || fail "--help does not say how questions are answered"
echo "pdf odd documents: ok"
