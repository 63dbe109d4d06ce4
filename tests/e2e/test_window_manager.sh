#!/usr/bin/env bash
# Under a real window manager (openbox): the window cannot grow past its page, maximizing leaves it exactly
# where it stands, and the default position centres it again.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
start_openbox

start_app
win=$(wait_window '新規作成.rxm') || fail "main window did not appear"
sleep 0.5
start=$(client_area "$win")
read -r x y w h <<<"$start"

# Asked to grow, the window keeps the page's size.
xdotool windowsize "$win" $((w + 300)) $((h + 300))
sleep 0.5
read -r _ _ w2 h2 <<<"$(client_area "$win")"
[ "$w2" = "$w" ] && [ "$h2" = "$h" ] || fail "the window grew to ${w2}x${h2} from ${w}x${h}"

# Maximizing by a double click on the caption, three times: not a pixel moves.
top=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= *//' | cut -d, -f3 | tr -d ' ')
for i in 1 2 3; do
  xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 80 1
  sleep 0.8
  now=$(client_area "$win")
  [ "$now" = "$start" ] || { fail "maximizing ($i) moved the window from '$start' to '$now'"; }
done

# Moved away, ﾍﾙﾌﾟ ▸ ﾃﾞﾌｫﾙﾄの位置 centres it again, to the same place every time.
centred() {
  xdotool windowmove "$win" "$1" "$2"
  sleep 0.5
  xdotool windowfocus --sync "$win"
  xdotool key alt+h p
  sleep 0.8
  client_area "$win"
}
first=$(centred 20 40)
second=$(centred 400 10)
[ "$first" = "$second" ] || fail "the default position is '$first' once and '$second' the next time"
read -r cx _ _ _ <<<"$first"
screen_w=$(xwininfo -root | awk '/Width:/{print $2}')
off=$((cx - (screen_w - w) / 2))
[ "${off#-}" -le 2 ] || fail "the default position '$first' is not centred on a screen $screen_w wide"
stop_app
echo "window manager: ok"
