#!/usr/bin/env bash
# A document named on the command line opens after the first paint, without a dialog; a damaged one is
# refused with its message and leaves the untitled document.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1

doc="$E2E_TMP/原稿 一.rxm"
write_document_header "$doc"
printf '\x82\xa0\x82\xa2\x0d\x0a' >>"$doc"  # あ い newline

start_app "$doc"
wait_window '原稿 一.rxm' >/dev/null || fail "the document was not opened from the command line"
sleep 0.3
if xdotool search --onlyvisible --name '^(RXM for Windows|文書を開く)$' >/dev/null 2>&1; then
  fail "a dialog or message box was shown while opening from the command line"
fi
stop_app

bad="$E2E_TMP/broken.rxm"
printf 'ID-RXM9 and not a document at all' >"$bad"
start_app "$bad"
wait_window 'RXM for Windows' >/dev/null || fail "no message for a damaged document"
xdotool search --onlyvisible --name '^新規作成.rxm$' >/dev/null || fail "the untitled document did not stay"
stop_app
echo "command-line open: ok"
