#!/usr/bin/env bash
# Undo and redo in the real program: the whole text selected and deleted (bookmarks with it) comes back with
# Ctrl+Z, text and bookmarks as they were; Ctrl+Shift+Z deletes it again. Each state is checked in the
# document saved from it.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1

doc="$E2E_TMP/undo.rxm"
text=$(printf 'あいう\r\n漢字かな\r\nab' | iconv -f UTF-8 -t CP932 | xxd -p | tr -d '\n')
# Bookmarks on cells 1 and 5, little-endian, then 30 unused slots.
bookmarks="01000000""05000000"$(printf 'ff%.0s' $(seq 1 120))
write_document_header "$doc"
head -c 128 "$doc" >"$doc.settings"
{
  cat "$doc.settings"
  printf '%s' "$bookmarks" | xxd -r -p
  printf '%s' "$text" | xxd -r -p
} >"$doc"
original=$(xxd -p "$doc" | tr -d '\n')
original_header=${original:0:512}

start_app "$doc"
win=$(wait_window 'undo.rxm') || fail "the document did not open"
[ -n "$win" ] || fail "the document did not open"
sleep 0.3
xdotool windowfocus --sync "$win"

# Saves the document under its own name and prints its bytes.
save() {
  save_document "$win" "$doc"
  xdotool windowfocus --sync "$win"
  xxd -p "$doc" | tr -d '\n'
}

# Select all (Edit, すべて選択), delete the block (F4), undo.
xdotool key alt+e l
sleep 0.2
xdotool key F4
sleep 0.2
xdotool key ctrl+z
sleep 0.3
saved=$(save)
[ "${saved:512}" = "$text" ] || fail "after Ctrl+Z the saved text is ${saved:512}, not $text"
[ "${saved:256:256}" = "${original_header:256:256}" ] ||
  fail "after Ctrl+Z the saved bookmarks are ${saved:256:256}, not ${original_header:256:256}"

# Redo: the deletion again.
xdotool key ctrl+shift+z
sleep 0.3
saved=$(save)
[ "${saved:512}" = "" ] || fail "after Ctrl+Shift+Z the saved text is ${saved:512}, not empty"
[ "${saved:256:256}" = "$(printf 'ff%.0s' $(seq 1 128))" ] ||
  fail "after Ctrl+Shift+Z the saved bookmarks are ${saved:256:256}, not all unused"
stop_app
echo "undo: ok"
