#!/usr/bin/env python3
"""Checks a printed manuscript page given as a grey PGM: a uniform 20 x 20 grid, the vertical forms of
、。「」ー in cells 0 to 4 of line 0, line 0 left empty after them by its newline, あ on line 1, and a page
number below the grid. --sideways: the image is the printer's sheet, the page lying on it as printed."""
import sys

sideways = '--sideways' in sys.argv
path = [a for a in sys.argv[1:] if not a.startswith('--')][0]
data = open(path, 'rb').read()
parts = data.split(maxsplit=4)
iw, ih = int(parts[1]), int(parts[2])
px = parts[4]
if sideways:
    # The sheet turned a quarter turn clockwise: reader (X, Y) is sheet (Y, ih - 1 - X).
    w, h = ih, iw
    dark = lambda x, y: px[(ih - 1 - x) * iw + y] < 128
else:
    w, h = iw, ih
    dark = lambda x, y: px[y * iw + x] < 128


def centres(v):
    groups = []
    for a in v:
        if groups and a - groups[-1][-1] <= 1:
            groups[-1].append(a)
        else:
            groups.append([a])
    return [sum(g) / len(g) for g in groups]


# The ruled lines: columns and rows that are dark over much of the page.
cols = centres([x for x in range(w) if sum(dark(x, y) for y in range(0, h, 2)) > h * 0.3])
rows = centres([y for y in range(h) if sum(dark(x, y) for x in range(0, w, 2)) > w * 0.3])
assert len(cols) == 21 and len(rows) == 21, ('rules', len(cols), len(rows))
for v in (cols, rows):
    steps = [b - a for a, b in zip(v, v[1:])]
    assert max(steps) - min(steps) <= 1.5, ('not uniform', steps)


def box(j, k):
    """Line j (0 the rightmost), cell k: inside its rules."""
    return int(cols[19 - j]) + 2, int(cols[20 - j]) - 1, int(rows[k]) + 2, int(rows[k + 1]) - 1


def ink(j, k):
    x0, x1, y0, y1 = box(j, k)
    pts = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if dark(x, y)]
    assert pts, ('empty cell', j, k)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    cx = (sum(xs) / len(xs) - x0) / (x1 - x0)
    cy = (sum(ys) / len(ys) - y0) / (y1 - y0)
    return cx, cy, max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


for k, name in ((0, '、'), (1, '。')):
    cx, cy, _, _ = ink(0, k)
    assert cx > 0.5 and cy < 0.5, (name, 'not the vertical form', cx, cy)  # it sits top right
cx = ink(0, 2)[0]
assert cx > 0.5, ('「', cx)
cx = ink(0, 3)[0]
assert cx < 0.5, ('」', cx)
_, _, bw, bh = ink(0, 4)
assert bh > 2 * bw, ('ー is no vertical bar', bw, bh)
ink(1, 0)
for k in range(5, 20):
    x0, x1, y0, y1 = box(0, k)
    assert not any(dark(x, y) for y in range(y0, y1) for x in range(x0, x1)), ('a newline mark or text', k)
below = [(x, y) for y in range(int(rows[20]) + 2, h) for x in range(int(cols[0]), int(cols[20])) if dark(x, y)]
assert below, 'no page number'
mx = sum(p[0] for p in below) / len(below)
assert abs(mx - (cols[0] + cols[20]) / 2) < w * 0.05, ('page number off centre', mx)
print('page ok')
