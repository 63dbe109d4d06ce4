#!/usr/bin/env bash
# Holding PgDn in a real X session pages on continuously while the server repeats the key, and stops when
# the key is released: the page reached lies past the one a single press opens and well before the text's
# end. The page is read back from the caret the saved document records (its page start, header offset 45).
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1

# 2,600 full pages of あ on the default 20 x 20 grid.
pages=2600
doc="$E2E_TMP/long.rxm"
write_document_header "$doc"
# yes ends by SIGPIPE once head has its bytes.
(yes $'\x82\xa0' | tr -d '\n' | head -c $((pages * 400 * 2))) >>"$doc" || true

start_app "$doc"
win=$(wait_window 'long.rxm' 30) || fail "the document did not open"
[ -n "$win" ] || fail "the document did not open"
sleep 0.5
xdotool windowfocus --sync "$win"

# The server starts repeating a held key after 660 ms; the key is let go half a second later, while the
# text has far more pages left than the loop can page through in that time (a few hundred a second).
xdotool keydown Next
sleep 1.2
xdotool keyup Next
sleep 1

save_document "$win" "$doc"
start=$(od -An -t d4 -j 45 -N 4 "$doc" | tr -d ' ')
page=$((start / 400 + 1))
[ "$page" -gt 2 ] || fail "holding PgDn reached page $page only: no continuous paging"
[ "$page" -lt "$pages" ] || fail "paging ran on to page $page, the text's end: it did not stop at the release"
stop_app
echo "key paging: ok (page $page)"
