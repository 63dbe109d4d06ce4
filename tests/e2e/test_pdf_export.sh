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
python3 - "$E2E_TMP"/marks-1.pgm <<'PY' || fail "the printed page is not as it should be"
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
px = parts[4]
dark = lambda x, y: px[y * w + x] < 128
# The ruled lines: columns and rows that are dark over most of the grid.
cols = [x for x in range(w) if sum(dark(x, y) for y in range(0, h, 2)) > h * 0.35]
rows = [y for y in range(h) if sum(dark(x, y) for x in range(0, w, 2)) > w * 0.35]
def centres(v):
    groups = []
    for a in v:
        if groups and a - groups[-1][-1] <= 1: groups[-1].append(a)
        else: groups.append([a])
    return [sum(g) / len(g) for g in groups]
cols, rows = centres(cols), centres(rows)
assert len(cols) == 21 and len(rows) == 21, (len(cols), len(rows))
for v in (cols, rows):
    steps = [b - a for a, b in zip(v, v[1:])]
    assert max(steps) - min(steps) <= 1.5, steps  # a uniform grid
# Line j (0 the rightmost) lies between cols[19-j] and cols[20-j]; cell k between rows[k] and rows[k+1].
def ink(j, k):
    x0, x1 = int(cols[19 - j]) + 2, int(cols[20 - j]) - 1
    y0, y1 = int(rows[k]) + 2, int(rows[k + 1]) - 1
    pts = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if dark(x, y)]
    assert pts, ('empty cell', j, k)
    xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
    cx = (sum(xs) / len(xs) - x0) / (x1 - x0); cy = (sum(ys) / len(ys) - y0) / (y1 - y0)
    return cx, cy, max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
for k, name in ((0, '、'), (1, '。')):
    cx, cy, _, _ = ink(0, k)
    assert cx > 0.5 and cy < 0.5, (name, cx, cy)  # the vertical form sits top right
cx, _, _, _ = ink(0, 2); assert cx > 0.5, ('「', cx)
cx, _, _, _ = ink(0, 3); assert cx < 0.5, ('」', cx)
_, _, bw, bh = ink(0, 4); assert bh > 2 * bw, ('ー', bw, bh)  # a vertical bar
ink(1, 0)  # あ starts the next line: the newline left line 0 empty and drew no mark
for k in range(5, 20):
    x0, x1 = int(cols[19]) + 2, int(cols[20]) - 1
    y0, y1 = int(rows[k]) + 2, int(rows[k + 1]) - 1
    assert not any(dark(x, y) for y in range(y0, y1) for x in range(x0, x1)), ('newline mark', k)
# The page number below the grid, in the middle.
below = [(x, y) for y in range(int(rows[20]) + 2, h) for x in range(w) if dark(x, y)]
assert below, 'no page number'
mx = sum(p[0] for p in below) / len(below)
assert abs(mx - w / 2) < w * 0.05, mx
PY

# The long real text: as many PDF pages as the editor counts (shown as the progress on a terminal).
corpus="$E2E_TMP/corpus"
bash "$(dirname "$0")/../../../shared/bench/corpus.sh" "$corpus" >/dev/null 2>&1 ||
  bash /work/shared/bench/corpus.sh "$corpus" >/dev/null 2>&1 || true
if [ -f "$corpus/ref.sjis.txt" ]; then
  script -qec "'$RXMWIN' --pdf '$E2E_TMP/ref.pdf' '$corpus/ref.sjis.txt'" /dev/null >"$E2E_TMP/progress" ||
    fail "--pdf of the long text failed"
  counted=$(tr '\r' '\n' <"$E2E_TMP/progress" | sed -n 's/^page \([0-9]*\) of \([0-9]*\).*/\2/p' | tail -1)
  last=$(tr '\r' '\n' <"$E2E_TMP/progress" | sed -n 's/^page \([0-9]*\) of.*/\1/p' | tail -1)
  pages=$(pdfinfo "$E2E_TMP/ref.pdf" | awk '/^Pages:/ {print $2}')
  [ -n "$counted" ] && [ "$counted" -gt 1000 ] || fail "no page count shown: $(head -c 200 "$E2E_TMP/progress")"
  [ "$pages" = "$counted" ] && [ "$last" = "$counted" ] || fail "the PDF has $pages pages, the editor counts $counted"
else
  echo "the Debian Reference text could not be had; the long-text check is skipped" >&2
fi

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
