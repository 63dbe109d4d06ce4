#!/usr/bin/env bash
# Typing through a real input method: "nihongo", space and Return in Mozc commit 日本語 into the page, where
# it lands at the caret as code page 932 cells. The cells are read back from the document the program
# saves (File, Save, Enter in the file dialog on the document's own name): the file is the program's own
# record of its text, and no debugging hook is needed.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

command -v ibus-daemon >/dev/null && [ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || fail "IBus with Mozc is not installed"

start_xvfb
fresh_home 1

# An empty document, its header alone; the caret at line 0, cell 0.
doc="$HOME/ime.rxm"
write_document_header "$doc"

start_ime  # also hands HOME, the document with it, to the session's user
start_app_ime "$doc"
win=$(wait_window 'ime.rxm') || fail "the document did not open"
[ -n "$win" ] || fail "the document did not open"
sleep 0.5
as_user xdotool windowfocus --sync "$win"

# Mozc composes in Hiragana, converts on space and commits on Return.
as_user xdotool type --delay 50 nihongo
sleep 0.3
as_user xdotool key space
sleep 0.5
as_user xdotool key Return
sleep 0.5
if xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1; then
  fail "a message box was shown for the committed text"
fi

E2E_X_AS_USER=1 save_document "$win" "$doc"
cells=$(tail -c +257 "$doc" | xxd -p | tr -d '\n')
[ "$cells" = "93fa967b8cea" ] || fail "the saved cells are '$cells', not 日本語 in code page 932 (93fa967b8cea)"
stop_app
echo "input method: ok"
