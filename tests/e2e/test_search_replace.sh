#!/usr/bin/env bash
# A replacement driven from the keyboard alone: the Search menu's replace item, the dialog's two boxes, the
# replace bar answered Yes, No, Yes, the closing notice; then the document saved and its cells compared.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1

# あ (a,b) い (a,b) う (a,b): the two letters half-width in one cell.
doc="$E2E_TMP/replace.rxm"
write_document_header "$doc"
printf '\x82\xa0ab\x82\xa2ab\x82\xa4ab' >>"$doc"

start_app "$doc"
win=$(wait_window 'replace.rxm') || fail "the document did not open"
[ -n "$win" ] || fail "the document did not open"
sleep 0.3
xdotool windowfocus --sync "$win"

# Waits for the window titled $1 and gives it the keys, as a window manager would.
focus_on() {
  local w
  w=$(wait_window "$1" 10) || fail "$2"
  [ -n "$w" ] || fail "$2"
  xdotool windowfocus --sync "$w"
}

xdotool key alt+s
sleep 0.3
xdotool key r
focus_on 'RXM for Windows' "the replace dialog did not open"
xdotool type ab
xdotool key Tab
xdotool type xyz
xdotool key Return

# Yes on the first match, No on the second, Yes on the third; then no further match is told.
for answer in Return n Return; do
  focus_on '置き換えますか？' "the replace bar did not show before '$answer'"
  xdotool key "$answer"
  sleep 0.5
done
focus_on 'RXM for Windows' "no notice that no further match was found"
xdotool key Return
sleep 0.3
xdotool search --onlyvisible --name '^(RXM for Windows|置き換えますか？)$' >/dev/null 2>&1 &&
  fail "a box or bar stayed open"

before=$(stat -c %Y.%s "$doc")
xdotool windowfocus --sync "$win"
xdotool key alt+f
sleep 0.3
xdotool key s
focus_on '文書を保存' "the save dialog did not open"
xdotool key Return
for i in $(seq 1 100); do
  [ "$(stat -c %Y.%s "$doc")" != "$before" ] && break
  sleep 0.1
done
sleep 0.2
cells=$(tail -c +257 "$doc" | xxd -p | tr -d '\n')
# あ (x,y) (z,fill) い (a,b) う (x,y) (z,fill)
want=$(printf '\x82\xa0xyz\x00\x82\xa2ab\x82\xa4xyz\x00' | xxd -p | tr -d '\n')
[ "$cells" = "$want" ] || fail "the saved cells are $cells, not $want"
stop_app
echo "search and replace: ok"
