#!/usr/bin/env bash
# Under a real window manager (openbox) the palette and the function-key strip are utility windows of the
# main window: transient for it, a close box only, not kept above everything; they stand above the main
# window and below its dialogs (the information dialog, the file dialog).
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
start_openbox

start_app
win=$(wait_window '新規作成.rxm') || fail "the main window did not appear"
pal=$(wait_window 'RXM for Windows　ボタン') || fail "the palette did not appear"
sleep 1.5
xdotool windowfocus --sync "$win"
xdotool key alt+h f
strip=$(wait_window 'RXM for Windows　ﾌｧﾝｸｼｮﾝｷｰ' 5) || { fail "the function-key strip did not appear"; }
sleep 0.5
main_hex=$(printf '0x%x' "$win")

# Closed by its close box and shown again by ﾎﾞﾀﾝ, the palette is the same kind of window.
read -r _ r t _ <<<"$(xprop -id "$pal" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')"
read -r px py pw _ <<<"$(client_area "$pal")"
xdotool mousemove $((px + pw + r - 8)) $((py - t / 2)) click 1
sleep 0.5
! xdotool search --onlyvisible --name '^RXM for Windows　ボタン$' >/dev/null 2>&1 || fail "the palette's close box did not hide it"
xdotool windowfocus --sync "$win"
xdotool key alt+b
pal=$(wait_window 'RXM for Windows　ボタン' 5) || { fail "ﾎﾞﾀﾝ did not show the palette again"; }
sleep 0.5

for w in "$pal" "$strip"; do
  name=$(xdotool getwindowname "$w")
  xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_UTILITY' ||
    fail "$name is no utility window: $(xprop -id "$w" _NET_WM_WINDOW_TYPE)"
  [ "$(xprop -id "$w" WM_TRANSIENT_FOR | awk '{print $NF}')" = "$main_hex" ] ||
    fail "$name is not transient for the main window $main_hex: $(xprop -id "$w" WM_TRANSIENT_FOR)"
  ! xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "$name is kept above every window"
  actions=$(xprop -id "$w" _NET_WM_ALLOWED_ACTIONS)
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "$name has no close box: $actions"
  ! grep -qE '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE)' <<<"$actions" || fail "$name can be minimised or maximised: $actions"
done

# Where a window stands in the window manager's stacking, bottom first.
level() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# *//; s/,/\n/g' | tr -d ' ' |
    awk -v id="$(printf '0x%x' "$1")" '$0 == id {print NR; exit}'
}
check_stacking() {
  local dlg=$1 what=$2 m p s d
  m=$(level "$win") p=$(level "$pal") s=$(level "$strip") d=$(level "$dlg")
  [ -n "$m" ] && [ -n "$p" ] && [ -n "$s" ] && [ -n "$d" ] || fail "$what: a window is missing from the stacking"
  [ "$m" -lt "$p" ] && [ "$m" -lt "$s" ] || fail "$what: the tool windows ($p, $s) are not above the main window ($m)"
  [ "$p" -lt "$d" ] && [ "$s" -lt "$d" ] || fail "$what: the tool windows ($p, $s) stand above the dialog ($d)"
}

xdotool key alt+h i
info=$(wait_window 'RXM for Windows' 5) || { fail "the information dialog did not open"; }
sleep 0.5
check_stacking "$info" "the information dialog"
# A click on the palette while the modal dialog is open leaves the dialog on top.
read -r px py _ <<<"$(client_area "$pal")"
xdotool mousemove $((px + 50)) $((py + 190)) click 1
sleep 0.5
check_stacking "$info" "the information dialog after a click on the palette"
xdotool windowfocus --sync "$info"
xdotool key Escape
sleep 0.5

xdotool windowfocus --sync "$win"
xdotool key alt+f
sleep 0.3
xdotool key o
open=$(wait_window '文書を開く' 5) || { fail "the file dialog did not open"; }
sleep 0.5
check_stacking "$open" "the file dialog"
xdotool windowfocus --sync "$open"
xdotool key Escape
stop_app
echo "tool window kind: ok"
