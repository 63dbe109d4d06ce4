#!/usr/bin/env bash
# Without a window manager nothing holds the window to its size hints: a window made huge from outside is
# put back to the page's size, and the program goes on.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
start_app
win=$(wait_window '新規作成.rxm') || true
[ -n "$win" ] || fail "main window did not appear"
sleep 0.5
size_of() { xdotool getwindowgeometry "$win" | sed -n 's/ *Geometry: //p'; }
page=$(size_of)

w=${page%x*}
h=${page#*x}
for size in "60000 60000" "5000 $h" "$w 5000"; do
  xdotool windowsize "$win" $size
  sleep 0.5
  # A page down repaints the whole page, scroll bar included.
  xdotool windowfocus --sync "$win" key Next
  sleep 0.5
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after a resize to $size: $(tail -n 5 "$APP_LOG")"
  [ "$(size_of)" = "$page" ] || fail "after a resize to $size the window is $(size_of), not the page's $page"
done
stop_app
echo "window size: ok"
