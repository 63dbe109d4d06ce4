#!/usr/bin/env bash
# IBus with Mozc: the candidate list opened on a string being converted stands beside the caret's line,
# to its left, and leaves the line visible, with the caret on the rightmost line and on the leftmost one.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

command -v ibus-daemon >/dev/null && [ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || fail "IBus with Mozc is not installed"

start_xvfb
fresh_home 1
doc="$HOME/ime.rxm"
write_document_header "$doc"
start_ime
check_candidates_at "$doc" 0 2
check_candidates_at "$doc" 19 2
echo "candidate list with IBus: ok"
