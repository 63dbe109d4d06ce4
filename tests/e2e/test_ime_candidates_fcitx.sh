#!/usr/bin/env bash
# Fcitx 5 with Mozc: the candidate list opened on a string being converted stands beside the caret's line,
# to its left, and leaves the line visible, with the caret on the rightmost line and on the leftmost one;
# so does the list of suggestions shown while the reading is typed.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

command -v fcitx5 >/dev/null && [ -e /usr/lib/x86_64-linux-gnu/fcitx5/fcitx5-mozc.so ] || fail "Fcitx 5 with Mozc is not installed"

start_xvfb
fresh_home 1
doc="$HOME/ime.rxm"
write_document_header "$doc"
start_fcitx
export E2E_IM_MODULE=fcitx E2E_SUGGESTIONS=1
check_candidates_at "$doc" 0 2
check_candidates_at "$doc" 19 2
echo "candidate list with Fcitx 5: ok"
