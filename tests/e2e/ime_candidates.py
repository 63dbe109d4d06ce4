#!/usr/bin/env python3
"""Reads the page's grid from screenshots of the program's window and checks the input method's candidate
list against the caret's line.

  cell PAGE.ppm LINE CELL            prints the screen point at the centre of the cell (line 0 the rightmost)
  check PAGE.ppm LIST.ppm LINE CELL COUNT POPUPS
      PAGE: the window before typing; LIST: the window with the list open; COUNT: characters converted;
      POPUPS: the other clients' popup windows, "x y w h" per line, screen pixels.

Each .ppm is a crop of the screen at the window's origin, given as the environment's WIN_X, WIN_Y."""
import os
import sys

GRID = (0xC0, 0xDC, 0xC0)  # the ruled lines in the default colours


def read_ppm(path):
    data = open(path, 'rb').read()
    parts = data.split(maxsplit=4)
    assert parts[0] == b'P6' and parts[3] == b'255', 'not an 8-bit P6 image'
    w, h = int(parts[1]), int(parts[2])
    return w, h, parts[4][:w * h * 3]


def pixel(img, x, y):
    w, _, px = img
    i = (y * w + x) * 3
    return px[i], px[i + 1], px[i + 2]


def centres(v):
    groups = []
    for a in v:
        if groups and a - groups[-1][-1] <= 1:
            groups[-1].append(a)
        else:
            groups.append([a])
    return [g for g in groups]


def grid(img):
    """The ruled lines: columns and rows of grid colour over much of the window. Each as (first, last)."""
    w, h, _ = img
    cols = [x for x in range(w) if sum(pixel(img, x, y) == GRID for y in range(h)) > h * 0.3]
    rows = [y for y in range(h) if sum(pixel(img, x, y) == GRID for x in range(w)) > w * 0.3]
    cols = [(g[0], g[-1]) for g in centres(cols)]
    rows = [(g[0], g[-1]) for g in centres(rows)]
    assert len(cols) >= 2 and len(rows) >= 2, ('no grid', len(cols), len(rows))
    return cols, rows


def column(cols, rows, line, cell, count):
    """The caret's line from the top of the caret cell to the bottom of the string: its ruled frame
    included, window pixels, right and bottom exclusive."""
    lines = len(cols) - 1
    left = cols[lines - line - 1][0]
    right = cols[lines - line][1] + 1
    top = rows[cell][0]
    bottom = rows[min(cell + count, len(rows) - 1)][1] + 1
    return left, top, right, bottom


def main():
    wx, wy = int(os.environ['WIN_X']), int(os.environ['WIN_Y'])
    if sys.argv[1] == 'cell':
        cols, rows = grid(read_ppm(sys.argv[2]))
        line, cell = int(sys.argv[3]), int(sys.argv[4])
        left, top, right, _ = column(cols, rows, line, cell, 1)
        print(wx + (left + right) // 2, wy + (top + rows[cell + 1][0]) // 2)
        return
    page, shown = read_ppm(sys.argv[2]), read_ppm(sys.argv[3])
    line, cell, count = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
    popups = [tuple(map(int, l.split())) for l in open(sys.argv[7]) if l.strip()]
    cols, rows = grid(page)
    left, top, right, bottom = column(cols, rows, line, cell, count)
    sl, st, sr, sb = wx + left, wy + top, wx + right, wy + bottom
    print(f'caret line {line}: x {sl}..{sr - 1}, y {st}..{sb - 1}; popups {popups}')
    # The list is open, and near the caret cell: beside the line, its top or bottom about the cell's top.
    near = [p for p in popups
            if min(abs(p[0] + p[2] - sl), abs(p[0] - sr)) <= 64 and min(abs(p[1] - st), abs(p[1] + p[3] - st)) <= 64]
    if not near:
        sys.exit(f'no candidate list beside the caret cell: {popups}')
    for x, y, w, h in popups:
        if x < sr and x + w > sl and y < sb and y + h > st:
            sys.exit(f'a list window at {w}x{h}+{x}+{y} covers the caret line')
    # From the pixels: the string is drawn down the line and its ruled frame is whole, as before typing.
    # (The input method's cursor is drawn across the line over a ruled row: only the two ruled columns.)
    frame = [(x, y) for y in range(top, bottom) for x in (left, right - 1)]
    changed = [p for p in frame if pixel(page, *p) != pixel(shown, *p)]
    if changed:
        sys.exit(f'{len(changed)} pixels of the caret line\'s ruled frame changed, e.g. at {changed[0]}')
    inside = sum(pixel(page, x, y) != pixel(shown, x, y)
                 for y in range(rows[cell][1] + 1, rows[cell + 1][0]) for x in range(left + 2, right - 1))
    if inside == 0:
        sys.exit('the string being converted is not drawn in the caret cell')


if __name__ == '__main__':
    main()
