#!/usr/bin/env bash
# rxmwin --pdf never replaces what is not a PDF of its own: swapped arguments, the input itself, another
# file, a pipe; a full disk keeps the old PDF; the temporary file follows no planted link.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
doc="$E2E_TMP/novel.rxm"
write_document_header "$doc"
printf '\x82\xa0\x82\xa2\x0d\x0a' >>"$doc"  # あ い newline
unset DISPLAY
cp "$doc" "$E2E_TMP/novel.kept"

"$RXMWIN" --pdf "$E2E_TMP/novel.pdf" "$doc" 2>"$E2E_TMP/err" || fail "the first export failed: $(cat "$E2E_TMP/err")"
cp "$E2E_TMP/novel.pdf" "$E2E_TMP/pdf.kept"

# Each refusal: exit 1, a message naming OUT, OUT as it was.
refused() {  # what, the part of the message, OUT, FILE
  local status=0
  "$RXMWIN" --pdf "$3" "$4" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
  [ "$status" = 1 ] || fail "$1: exit $status, not 1: $(cat "$E2E_TMP/err")"
  grep -qF "$3" "$E2E_TMP/err" && grep -qF "$2" "$E2E_TMP/err" || fail "$1: no message naming $3: $(cat "$E2E_TMP/err")"
}
refused "swapped arguments" "does not end in .pdf" "$doc" "$E2E_TMP/novel.pdf"
cmp -s "$doc" "$E2E_TMP/novel.kept" || fail "swapped arguments: the manuscript was overwritten"
refused "the same file" "is the file being exported" "$doc" "$doc"
cmp -s "$doc" "$E2E_TMP/novel.kept" || fail "the same file: the manuscript was overwritten"
cp "$doc" "$E2E_TMP/other.pdf"
refused "a manuscript named .pdf" "exists and is not a .pdf file" "$E2E_TMP/other.pdf" "$doc"
cmp -s "$E2E_TMP/other.pdf" "$doc" || fail "a manuscript named .pdf was overwritten"
refused "another name" "does not end in .pdf" "$E2E_TMP/novel.txt" "$doc"
[ ! -e "$E2E_TMP/novel.txt" ] || fail "a file not named .pdf was written"
mkfifo "$E2E_TMP/fifo.pdf"
refused "a pipe" "is not a regular file" "$E2E_TMP/fifo.pdf" "$doc"
[ -p "$E2E_TMP/fifo.pdf" ] || fail "the pipe was replaced"
ls -A "$E2E_TMP" | grep -q '^\.rxm~\|\.part-' && fail "a temporary file was left behind: $(ls -A "$E2E_TMP")"

# A planted link at the name the temporary file once had: in a process namespace of its own the program is
# process 1, so the name is known beforehand.
if unshare --pid --fork --mount-proc true 2>/dev/null; then
  echo "precious" >"$E2E_TMP/victim"
  ln -s "$E2E_TMP/victim" "$E2E_TMP/.planted.pdf.part-1"
  unshare --pid --fork --mount-proc "$RXMWIN" --pdf "$E2E_TMP/planted.pdf" "$doc" 2>"$E2E_TMP/err" ||
    fail "the export beside a planted link failed: $(cat "$E2E_TMP/err")"
  [ "$(cat "$E2E_TMP/victim")" = precious ] || fail "the temporary file followed a planted link"
  head -c 5 "$E2E_TMP/planted.pdf" | grep -q '%PDF-' || fail "no PDF beside the planted link"
else
  echo "no process namespace may be made here; the planted-link check is skipped" >&2
fi

# A full disk: 1 MB of tmpfs holding the old PDF and a long text whose PDF cannot fit.
small="$E2E_TMP/small"
mkdir -p "$small"
if mount -t tmpfs -o size=1m tmpfs "$small" 2>/dev/null; then
  trap 'umount "$small" 2>/dev/null || true; e2e_cleanup' EXIT
  cp "$E2E_TMP/pdf.kept" "$small/novel.pdf"
  python3 -c 'import sys; sys.stdout.buffer.write(("".join(chr(0x4e00 + (i * 7919) % 20000) for i in range(60000)) + "\n").encode())' >"$E2E_TMP/long.txt"
  status=0
  "$RXMWIN" --pdf "$small/novel.pdf" "$E2E_TMP/long.txt" 2>"$E2E_TMP/err" || status=$?
  [ "$status" = 1 ] || fail "a full disk: exit $status, not 1: $(cat "$E2E_TMP/err")"
  grep -qF "$small/novel.pdf" "$E2E_TMP/err" || fail "a full disk: no message naming the PDF: $(cat "$E2E_TMP/err")"
  cmp -s "$small/novel.pdf" "$E2E_TMP/pdf.kept" || fail "a full disk: the old PDF was not kept"
  [ "$(ls -A "$small")" = novel.pdf ] || fail "a full disk: something was left behind: $(ls -A "$small")"
else
  echo "tmpfs cannot be mounted here (not root, or not permitted); the full-disk check is skipped" >&2
fi
echo "pdf output safety: ok"
