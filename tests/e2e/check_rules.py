#!/usr/bin/env python3
"""Finds the ruled grid on a printed sheet (a grey PGM at the printer's resolution) and compares it with the
places given: check_rules.py PGM "X0 X1 ..." "Y0 Y1 ...", each within a pixel. A rule is a column (or row)
dark over most of the grid's other extent."""
import sys

path, want_x, want_y = sys.argv[1], [int(v) for v in sys.argv[2].split()], [int(v) for v in sys.argv[3].split()]
data = open(path, 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
px = parts[4]


def rules(count, length, dark_at):
    found = []
    for a in range(count):
        n = sum(1 for b in range(0, length, 4) if dark_at(a, b))
        if n * 4 >= length * 0.6:
            found.append(a)
    groups = []
    for a in found:
        if groups and a - groups[-1][-1] <= 1:
            groups[-1].append(a)
        else:
            groups.append([a])
    return [sum(g) / len(g) for g in groups]


# The grid spans the sheet less its margins: measure rules over the span between the outer rules wanted.
span_y = range(want_y[0], want_y[-1])
span_x = range(want_x[0], want_x[-1])
xs = rules(w, len(span_y), lambda x, b: px[(want_y[0] + b) * w + x] < 160)
ys = rules(h, len(span_x), lambda y, b: px[y * w + want_x[0] + b] < 160)
print('vertical rules at', xs)
print('horizontal rules at', ys)
ok = len(xs) == len(want_x) and len(ys) == len(want_y)
ok = ok and all(abs(a - b) <= 1 for a, b in zip(xs, want_x)) and all(abs(a - b) <= 1 for a, b in zip(ys, want_y))
if not ok:
    print('wanted vertical', want_x)
    print('wanted horizontal', want_y)
sys.exit(0 if ok else 1)
