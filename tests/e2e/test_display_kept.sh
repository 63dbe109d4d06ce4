#!/usr/bin/env bash
# The checks' X server keeps its state when its last client goes: a server that resets then turns away a
# program connecting at that moment (as the poll for its window disconnects), which Qt ends with an abort.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
xprop -root -f RXM_KEPT 8s -set RXM_KEPT kept
[ "$(xprop -root RXM_KEPT)" = 'RXM_KEPT(STRING) = "kept"' ] || fail "the X server reset when its last client went"
echo "display kept: ok"
