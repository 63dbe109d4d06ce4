#!/usr/bin/env bash
# Without a display: --version and --help answer and exit 0; a start says in one line that it has no
# display and exits 1, never an abort or a core file.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

fresh_home 1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
cd "$E2E_TMP"
ulimit -c unlimited 2>/dev/null || true

"$RXMWIN" --version >"$E2E_TMP/out" 2>"$E2E_TMP/err" || fail "--version failed: $(cat "$E2E_TMP/err")"
[ "$(cat "$E2E_TMP/out")" = "rxmwin (RXM) 8.01c" ] || fail "--version printed: $(cat "$E2E_TMP/out" "$E2E_TMP/err")"
[ ! -s "$E2E_TMP/err" ] || fail "--version wrote on standard error: $(cat "$E2E_TMP/err")"

"$RXMWIN" --help >"$E2E_TMP/out" 2>"$E2E_TMP/err" || fail "--help failed: $(cat "$E2E_TMP/err")"
grep -q -- "--version" "$E2E_TMP/out" || fail "--help does not list --version"
grep -q "a text file is opened from the File menu" "$E2E_TMP/out" || fail "--help does not say only --pdf takes a text file"

for args in "" "$E2E_TMP/some.rxm"; do
  status=0
  "$RXMWIN" $args >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
  [ "$status" = 1 ] || fail "a start without a display ended with $status, not 1: $(cat "$E2E_TMP/err")"
  [ "$(wc -l <"$E2E_TMP/err")" = 1 ] && grep -q "^rxmwin: no display" "$E2E_TMP/err" ||
    fail "not one line saying there is no display: $(cat "$E2E_TMP/err")"
done
ls "$E2E_TMP" | grep -q '^core' && fail "a core file was written"
echo "no display: ok"
