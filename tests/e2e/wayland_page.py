#!/usr/bin/env python3
"""Checks a screenshot (PPM) of a Wayland desktop for the program's page: the ruled grid in the default
colours, and ink in the first cells of line 0 (the rightmost line), where the document's text begins.
Usage: wayland_page.py SHOT.ppm CELLS (CELLS: how many cells of line 0 hold a character)."""
import sys

from ime_candidates import grid, pixel, read_ppm

img = read_ppm(sys.argv[1])
cells = int(sys.argv[2])
try:
    cols, rows = grid(img)
except AssertionError as e:
    sys.exit(f'no page on the screen: {e}')
left, right = cols[-2][1] + 1, cols[-1][0]
for cell in range(cells):
    top, bottom = rows[cell][1] + 1, rows[cell + 1][0]
    ink = sum(sum(pixel(img, x, y)) < 200 for y in range(top, bottom) for x in range(left, right))
    if ink < 4:
        sys.exit(f'line 0, cell {cell} is empty: the text is not drawn')
print(f'page: {len(cols) - 1} lines of {len(rows) - 1} cells, text in line 0')
