#!/usr/bin/env bash
# Files dropped on the running program's window by the X drag-and-drop protocol, as a file manager drops
# them: a document opens, a text file opens as text, an image is refused with a message.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
doc="$E2E_TMP/原稿 二.rxm"
write_document_header "$doc"
printf '\x82\xa0\x82\xa2' >>"$doc"  # あい
printf '\x82\xa4\r\n' >"$E2E_TMP/notes.txt"
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR' >"$E2E_TMP/picture.png"

start_app
win=$(wait_window '新規作成.rxm') || fail "main window did not appear: $(cat "$E2E_TMP/app.log")"
sleep 0.5
read -r w h < <(xwininfo -id "$win" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')

# Drops $1 at the middle of the window; the helper's account of the protocol goes to the log.
drop() {
  # The Debian interpreter: python3-xlib is a Debian package.
  /usr/bin/python3 "$E2E_DIR/xdnd_drop.py" "$win" $((w / 2)) $((h / 2)) "$1" >>"$E2E_TMP/xdnd.log" 2>&1 ||
    fail "the drop of $(basename "$1") was not taken: $(cat "$E2E_TMP/xdnd.log")"
  grep -q 'action=XdndActionCopy' <(tail -n1 "$E2E_TMP/xdnd.log") || fail "the drop was not a copy: $(cat "$E2E_TMP/xdnd.log")"
}

drop "$doc"
win=$(wait_window '原稿 二.rxm') || fail "the dropped document did not open: $(cat "$E2E_TMP/app.log")"
drop "$E2E_TMP/notes.txt"
win=$(wait_window 'notes.txt') || fail "the dropped text file did not open: $(cat "$E2E_TMP/app.log")"
drop "$E2E_TMP/picture.png"
box=$(wait_window 'RXM for Windows' 10) || fail "no message for a dropped image"
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name '^notes.txt$' >/dev/null || fail "the refused drop changed the document"
[ -f "$E2E_TMP/picture.png" ] && [ -f "$E2E_TMP/notes.txt" ] && [ -f "$doc" ] || fail "a dropped file went away"
stop_app
echo "drag and drop: ok"
