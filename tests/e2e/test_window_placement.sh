#!/usr/bin/env bash
# Under a real window manager (openbox), on two screen sizes and three starts each: the main window's client
# area is centred with the frame the window manager draws, the palette stands against the frame's right
# edge level with its top, the function-key strip has its bottom level with the main window's; every start
# the same, and the default position changes nothing on a fresh start.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

# The frame the window manager reports: "left right top bottom".
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g'; }
# The outer frame: "x y w h".
frame() {
  local x y w h l r t b
  read -r x y w h <<<"$(client_area "$1")"
  read -r l r t b <<<"$(extents "$1")"
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# The menu bar's height: the rows from the client's top to the first of the page's cream background, read
# beside the grid's left rule.
menu_height() {
  local x y w h
  read -r x y w h <<<"$(client_area "$1")"
  import -window root "$E2E_TMP/root.png"
  convert "$E2E_TMP/root.png" -crop "1x80+$((x + 2))+$y" +repage txt:- |
    awk -F'[,:]' '/#FFFBF0/{print $2; exit}'
}

size_n=0
for size in 1280x1024 1024x768; do
  size_n=$((size_n + 1))
  start_xvfb "$size"
  fresh_home "$size_n"
  start_openbox
  read -r W H <<<"${size/x/ }"
  first=""
  for run in 1 2 3; do
    what="$size, start $run"
    start_app
    win=$(wait_window '新規作成.rxm') || { fail "$what: the main window did not appear"; }
    pal=$(wait_window 'RXM for Windows　ボタン') || { fail "$what: the palette did not appear"; }
    sleep 1.5  # the greeting of the first start comes and goes
    xdotool windowfocus --sync "$win"
    xdotool key alt+h f
    strip=$(wait_window 'RXM for Windows　ﾌｧﾝｸｼｮﾝｷｰ' 5) || { fail "$what: the function-key strip did not appear"; }
    sleep 0.5

    read -r fx fy fw fh <<<"$(frame "$win")"
    read -r _ _ t b <<<"$(extents "$win")"
    read -r _ _ _ ch <<<"$(client_area "$win")"
    menu=$(menu_height "$win")
    [ -n "$menu" ] || fail "$what: the page's background was not found below the menu bar"
    page=$((ch - menu))
    left=$(((W - fw) / 2))
    top=$(((H - page) / 2 - (fh - page - b)))
    [ "$top" -lt $((-(t - b))) ] && top=$((-(t - b)))
    [ "$fx $fy" = "$left $top" ] ||
      { fail "$what: the main window's frame is at $fx,$fy, the centring with its frame gives $left,$top (frame $(extents "$win"), page $page high)"; }

    read -r px py _ _ <<<"$(frame "$pal")"
    ptop=$((fy < 0 ? 0 : fy))
    [ "$px $py" = "$((fx + fw)) $ptop" ] ||
      fail "$what: the palette's frame is at $px,$py, not against the main window's frame at $((fx + fw)),$ptop"
    read -r sx sy _ sh <<<"$(frame "$strip")"
    [ "$sx $sy" = "$((fx + fw)) $((fy + fh - sh))" ] ||
      fail "$what: the strip's frame is at $sx,$sy, not at $((fx + fw)),$((fy + fh - sh)) with its bottom on the main window's"

    now="$(frame "$win") / $(frame "$pal") / $(frame "$strip")"
    [ -z "$first" ] && first=$now
    [ "$now" = "$first" ] || fail "$what: the windows stand at '$now', the first start put them at '$first'"

    # The default position keeps a freshly started window where it is.
    xdotool windowfocus --sync "$win"
    xdotool key alt+h p
    sleep 0.8
    [ "$(frame "$win")" = "$fx $fy $fw $fh" ] ||
      fail "$what: the default position moved the fresh window from '$fx $fy $fw $fh' to '$(frame "$win")'"
    stop_app
  done
  echo "window placement on $size: ok ($first)"
done
