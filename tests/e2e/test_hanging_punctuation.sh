#!/usr/bin/env bash
# Hanging punctuation (rxmwin.conf's HangingPunctuation): 400 cells and a 。 on the default 20 x 20 grid are
# one page with the option on and two with it off, in the window and in --pdf alike. The window's page is read
# back from the caret the saved document records (page start at header offset 45, line and cell at 49): after
# Ctrl+End and Up the caret stands on the 。, hung below the last line of page 1 or opening page 2.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
conf="$HOME/.config/rxmwin/rxmwin.conf"

doc="$E2E_TMP/hang.rxm"
write_document_header "$doc"
cells() { (yes $'\x82\xa0' | tr -d '\n' | head -c 800) || true; printf '\x81\x42'; }
cells >>"$doc"
cells >"$E2E_TMP/hang.txt"
cp "$doc" "$E2E_TMP/hang-fresh.rxm"

# The caret's page start, line and cell after Ctrl+End, Up in the window.
caret_after_end_up() {
  cp "$E2E_TMP/hang-fresh.rxm" "$doc"
  start_app "$doc"
  local win
  win=$(wait_window 'hang.rxm' 20) || fail "the document did not open: $(cat "$E2E_TMP/app.log")"
  sleep 0.5
  xdotool windowfocus --sync "$win"
  xdotool key ctrl+End
  sleep 0.2
  xdotool key Up
  sleep 0.3
  save_document "$win" "$doc"
  stop_app
  echo "$(od -An -t d4 -j 45 -N 4 "$doc" | tr -d ' ') $(od -An -t d2 -j 49 -N 4 "$doc" | tr -s ' ' | sed 's/^ //')"
}

pdf_pages() {
  rm -f "$E2E_TMP/hang.pdf"
  "$RXMWIN" --pdf "$E2E_TMP/hang.pdf" "$E2E_TMP/hang.txt" 2>"$E2E_TMP/err" || fail "--pdf failed: $(cat "$E2E_TMP/err")"
  pdfinfo "$E2E_TMP/hang.pdf" | awk '/^Pages:/ {print $2}'
}

# Off: no rxmwin.conf at all, as before the option existed; the first start writes none.
[ ! -e "$conf" ] || fail "a first start wrote rxmwin.conf"
off=$(caret_after_end_up)
[ "$off" = "400 0 0" ] || fail "option off: the 。 should open page 2, the caret is at '$off'"
[ "$(pdf_pages)" = 2 ] || fail "option off: --pdf should write two pages"
[ ! -e "$conf" ] || fail "rxmwin.conf was written though the option was never touched"

# On: the 。 hangs below the last line of page 1; the caret stands on it (cell 21 of line 20).
printf 'Kept=yes\nHangingPunctuation=1\n' >"$conf"
on=$(caret_after_end_up)
[ "$on" = "0 19 20" ] || fail "option on: the 。 should hang on page 1, the caret is at '$on'"
[ "$(pdf_pages)" = 1 ] || fail "option on: --pdf should write one page"

# A damaged file is the defaults, without a message.
head -c 300 /dev/urandom >"$conf"
[ "$(pdf_pages)" = 2 ] || fail "a damaged rxmwin.conf should leave the option off"
[ ! -s "$E2E_TMP/err" ] || fail "a damaged rxmwin.conf gave a message: $(cat "$E2E_TMP/err")"
echo "hanging punctuation: ok"
