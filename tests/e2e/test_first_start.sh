#!/usr/bin/env bash
# A fresh user gets the main window, and the settings file is written at the first paint, silently.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
ini="$HOME/.config/rxmwin/RXMWIN.INI"

start_app
win=$(wait_window '新規作成.rxm') || fail "main window did not appear"
[ -n "$win" ] || fail "main window did not appear"
wait_file "$ini" || fail "RXMWIN.INI was not written"
sleep 0.3
if xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1; then
  fail "a message box was shown at the first start"
fi

# The record of a first start: defaults, zero caret, the body font FixedSys at 14 points.
expected="$E2E_TMP/expected.ini"
{
  printf 'ID-RXM8\0'
  printf '\x14\x00\x14\x00\x02\x00\x08\x00'
  printf '\x01\x08\x00\x0a\x00\x01\x01\x01\x01\x01\x11\x00\x0d\x00\x01\x01\x01\x02\x00\x80\x80\x80\x00\x01\x00\x00\x00\x01\x00'
  head -c 8 /dev/zero
  printf 'FixedSys'
  head -c 24 /dev/zero
  printf '\x00\x00\x00\x00\x0e\x00\x00'
  head -c 36 /dev/zero
} >"$expected"
[ "$(stat -c %s "$expected")" = 128 ] || fail "expected record is not 128 bytes (test fault)"
[ "$(stat -c %s "$ini")" = 128 ] || fail "RXMWIN.INI is $(stat -c %s "$ini") bytes, not 128"
cmp "$expected" "$ini" || { od -An -tx1 "$ini" >&2; fail "RXMWIN.INI differs from the first-start record"; }
stop_app

# A second start finds the file and leaves it alone.
touch -d '2020-01-01' "$ini"
before=$(stat -c %Y "$ini")
start_app
wait_window '新規作成.rxm' >/dev/null || fail "main window did not appear on the second start"
sleep 0.5
[ "$(stat -c %Y "$ini")" = "$before" ] || fail "RXMWIN.INI was rewritten on the second start"
stop_app
echo "first start: ok"
