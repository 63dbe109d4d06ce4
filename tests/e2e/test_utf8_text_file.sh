#!/usr/bin/env bash
# A UTF-8 text with LF line ends, as Linux programs write it, opened through the menu: its characters
# become cells and each LF a newline cell, checked in the document saved from it. Saved as text then,
# the dialog proposes UTF-8 and the text comes back byte for byte.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1

txt="$E2E_TMP/linux.txt"
doc="$E2E_TMP/from-linux.rxm"
printf '日本語の文章\nﾃｷｽﾄ、abc\n\n～終わり\n' >"$txt"
original=$(xxd -p "$txt" | tr -d '\n')

start_app
win=$(wait_window '新規作成.rxm') || fail "main window did not appear"
[ -n "$win" ] || fail "main window did not appear"
sleep 0.3

through_dialog 'alt+f i' 'ﾃｷｽﾄﾌｧｲﾙを開く' "$txt"
wait_window 'linux.txt' 10 >/dev/null || fail "the text file was not opened"
if xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1; then
  fail "a message was shown for a text with every character in Shift-JIS"
fi

cells=$(saved_cells "$doc") || fail "the document was not saved"
nl=0d0a
want="$(sj '日本語の文章')$nl$(sj 'ﾃｷｽﾄ、ab')$(sj c)00$nl$nl$(sj '～終わり')$nl"
[ "$cells" = "$want" ] || fail "the cells are $cells, not $want"

# Saved as text: the dialog starts at the document's name with .txt, UTF-8 proposed as the file was.
through_dialog 'alt+f e' 'ﾃｷｽﾄﾌｧｲﾙで保存' ""
wait_file "$E2E_TMP/from-linux.txt" || fail "the text was not saved"
sleep 0.3
saved=$(xxd -p "$E2E_TMP/from-linux.txt" | tr -d '\n')
[ "$saved" = "$original" ] || fail "the text saved is $saved, not the UTF-8 file $original"
stop_app
echo "UTF-8 text file: ok"
