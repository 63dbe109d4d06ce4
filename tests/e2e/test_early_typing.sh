#!/usr/bin/env bash
# Keys typed the moment the window appears, with no window manager and without focusing it first, all reach
# the page in order, though the first start's greeting holds the program for a second: the unsaved text's
# recovery copy holds every character.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
text=abcdefghijklmnopqrstuvwxyz012345678
start_app
win=$(wait_window '新規作成.rxm') || fail "main window did not appear"
[ -n "$win" ] || fail "main window did not appear"
xdotool type --delay 12 "$text"

# The copy follows the typing within five seconds; its cells are what the page holds.
recovery="$HOME/.local/state/rxmwin/recovery"
typed() {
  python3 - "$recovery" <<'PY'
import glob, struct, sys
for f in glob.glob(sys.argv[1] + '/rxmwin-*.recovery'):
    b = open(f, 'rb').read()
    print(''.join(chr(c) for c in b[struct.unpack('<I', b[8:12])[0] + 256:] if 0x21 <= c < 0x7f))
PY
}
for i in $(seq 1 150); do
  [ "$(typed)" = "$text" ] && break
  sleep 0.1
done
[ "$(typed)" = "$text" ] || fail "the page holds '$(typed)', not '$text'"
echo "early typing: ok"
