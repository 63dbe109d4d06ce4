#!/usr/bin/env bash
# The button palette in a real X session: it stands against the main window's right edge at start, a click
# on "<" turns to the next page, and the keys typed next reach the page without the main window being
# clicked or focused again. The page and the caret are read back from the saved document's caret record.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1

# Three full pages of あ on the default 20 x 20 grid.
doc="$E2E_TMP/pal.rxm"
write_document_header "$doc"
(yes $'\x82\xa0' | tr -d '\n' | head -c $((3 * 400 * 2))) >>"$doc" || true

start_app "$doc"
win=$(wait_window 'pal.rxm' 30) || fail "the document did not open"
[ -n "$win" ] || fail "the document did not open"
pal=$(wait_window 'RXM for Windows　ボタン') || fail "the palette did not appear"
[ -n "$pal" ] || fail "the palette did not appear"
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$win" | sed 's/^/M_/')"
eval "$(xdotool getwindowgeometry --shell "$pal" | sed 's/^/P_/')"
[ "$P_X" -eq $((M_X + M_WIDTH)) ] || fail "palette at x $P_X, not against the main window's right edge $((M_X + M_WIDTH))"
[ "$P_Y" -eq "$M_Y" ] || fail "palette at y $P_Y, not level with the main window's top $M_Y"
[ "$P_WIDTH" -eq 104 ] && [ "$P_HEIGHT" -eq 199 ] || fail "palette is ${P_WIDTH}x${P_HEIGHT}, not 104x199"

xdotool windowfocus --sync "$win"
# "<" at 46, 98, 18 x 18 in the palette.
xdotool mousemove --sync $((P_X + 55)) $((P_Y + 107))
xdotool click 1
sleep 0.5
# Straight on with keys: two cells down the first line of the page now shown, then save.
xdotool key Down Down
sleep 0.2
save_document "$win" "$doc" nofocus
start=$(od -An -t d4 -j 45 -N 4 "$doc" | tr -d ' ')
cell=$(od -An -t d2 -j 51 -N 2 "$doc" | tr -d ' ')
[ "$start" = 400 ] || fail "the saved page starts at $start, not 400: '<' did not turn to page 2"
[ "$cell" = 2 ] || fail "the caret is at cell $cell, not 2: the keys after the click did not reach the page"
stop_app
echo "tool windows: ok"
