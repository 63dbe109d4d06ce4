#!/usr/bin/env bash
# Files from other programs opened through the menu. A UTF-8 text with 〜 and ¥ (which Shift-JIS holds
# only as its own ～ and as the backslash's code) saved again as UTF-8 comes back byte for byte, with no
# message on the way. An EUC-JP text, as older Unix programs wrote it, is read as EUC-JP: the document
# saved from it holds the Shift-JIS cells of its characters.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1

utf8="$E2E_TMP/prices.txt"
euc="$E2E_TMP/unix.txt"
doc="$E2E_TMP/from-unix.rxm"
printf '値段は¥1,000〜¥2,000\n― 〜 ¥ ‾\n' >"$utf8"
original=$(xxd -p "$utf8" | tr -d '\n')
printf 'EUC-JPの文章〜\r\nｶﾅ\r\n' | iconv -f UTF-8 -t EUC-JP >"$euc"

start_app
win=$(wait_window '新規作成.rxm') || fail "main window did not appear"
[ -n "$win" ] || fail "main window did not appear"
sleep 0.3

no_message() {
  if xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1; then fail "$1"; fi
}

through_dialog 'alt+f i' 'ﾃｷｽﾄﾌｧｲﾙを開く' "$utf8"
wait_window 'prices.txt' 10 >/dev/null || fail "the UTF-8 file was not opened"
no_message "a message was shown for a UTF-8 text whose characters all come back"
through_dialog 'alt+f e' 'ﾃｷｽﾄﾌｧｲﾙで保存' "$E2E_TMP/prices-again.txt"
wait_file "$E2E_TMP/prices-again.txt" || fail "the text was not saved"
sleep 0.3
no_message "a message was shown for a save that changed nothing"
saved=$(xxd -p "$E2E_TMP/prices-again.txt" | tr -d '\n')
[ "$saved" = "$original" ] || fail "the text saved is $saved, not the UTF-8 file $original"

through_dialog 'alt+f i' 'ﾃｷｽﾄﾌｧｲﾙを開く' "$euc"
wait_window 'unix.txt' 10 >/dev/null || fail "the EUC-JP file was not opened"
no_message "a message was shown for an EUC-JP text whose characters Shift-JIS holds"
cells=$(saved_cells "$doc") || fail "the document was not saved"
nl=0d0a
want="$(sj 'EUC-JPの文章～')$nl$(sj 'ｶﾅ')$nl"
[ "$cells" = "$want" ] || fail "the cells are $cells, not $want"
stop_app
echo "text encodings: ok"
