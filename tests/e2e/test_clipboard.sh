#!/usr/bin/env bash
# The desktop clipboard in both directions: a block copied in the editor (F1, F1, F7) is read by another
# program; Japanese text with LF line ends put there by another program is pasted (F6) as the same
# characters with newline cells, a character without a Shift-JIS form as 〓 with a notice. The pasted
# cells are checked in the saved document, where a newline cell and a stray LF byte differ.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1

doc="$E2E_TMP/clip.rxm"
original=$(printf 'あいう\r\n漢字' | iconv -f UTF-8 -t CP932 | xxd -p | tr -d '\n')
write_document_header "$doc"
printf '%s' "$original" | xxd -r -p >>"$doc"

start_app "$doc"
win=$(wait_window 'clip.rxm') || fail "the document did not open"
[ -n "$win" ] || fail "the document did not open"
sleep 0.3
xdotool windowfocus --sync "$win"

# Copy: the caret starts at line 0, cell 0; the block runs to the newline at cell 3.
xdotool key F1 Down Down Down F1 F7
sleep 0.3
copied=$(xclip -o -selection clipboard | xxd -p | tr -d '\n')
want=$(printf 'あいう\n' | xxd -p | tr -d '\n')
[ "$copied" = "$want" ] || fail "the clipboard holds '$copied', not 'あいう' and LF ($want)"

# Paste behind the text's end what another program offers.
printf '日本語\nテキスト\n😀' | xclip -selection clipboard -i
sleep 0.2
xdotool key ctrl+End F6
box=$(wait_window 'RXM for Windows' 10) || fail "no notice of the character without a Shift-JIS form"
[ -n "$box" ] || fail "no notice of the character without a Shift-JIS form"
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.3
xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1 && fail "the notice did not close"

# Save (File, Save, Enter in the file dialog on the document's own name) and look at the cells.
save_document "$win" "$doc"
cells=$(tail -c +257 "$doc" | xxd -p | tr -d '\n')
pasted=$(printf '日本語\r\nテキスト\r\n' | iconv -f UTF-8 -t CP932 | xxd -p | tr -d '\n')
[ "$cells" = "${original}${pasted}81ac" ] ||
  fail "the saved cells are $cells, not ${original}${pasted}81ac"
stop_app
echo "clipboard: ok"
