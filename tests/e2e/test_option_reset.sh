#!/usr/bin/env bash
# Option, 初期化 on a document that carries settings of its own, answered with Enter (Yes is the default
# button), then saved: the saved settings are those a first start writes, the bookmarks are gone, the text
# stays, and the window has taken the default page's size again.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
ini="$HOME/.config/rxmwin/RXMWIN.INI"

size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }

# A first start: its settings file and its window's size are the reference.
start_app
win=$(wait_window '新規作成.rxm') || fail "main window did not appear"
wait_file "$ini" || fail "RXMWIN.INI was not written"
sleep 0.3
default_size=$(size_of "$win")
stop_app
cp "$ini" "$E2E_TMP/first-start.ini"

# The document: 12 cells by 10 lines, cell spacing 6, background 3, a 20-point font, the caret at line 1,
# cell 1, and a bookmark on its second cell.
doc="$E2E_TMP/reset.rxm"
cp "$ini" "$doc"
poke() { printf "$2" | dd of="$doc" bs=1 seek="$1" conv=notrunc status=none; }
poke 8 '\x0c\x00\x0a\x00\x06\x00'
poke 19 '\x03\x00'
poke 49 '\x01\x00\x01\x00'
poke 89 '\x14\x00'
{
  printf '\x01\x00\x00\x00'
  head -c 124 /dev/zero | tr '\0' '\377'
} >>"$doc"
text=$(printf 'あいう\r\n漢字' | iconv -f UTF-8 -t CP932 | xxd -p | tr -d '\n')
printf '%s' "$text" | xxd -r -p >>"$doc"

start_app "$doc"
win=$(wait_window 'reset.rxm') || fail "the document did not open"
[ -n "$win" ] || fail "the document did not open"
sleep 0.5
own_size=$(size_of "$win")
[ "$own_size" != "$default_size" ] || fail "the document's own page did not change the window ($own_size)"

xdotool windowfocus --sync "$win"
xdotool key alt+o i
box=$(wait_window 'RXM for Windows' 10) || fail "the reset did not ask"
[ -n "$box" ] || fail "the reset did not ask"
xdotool windowfocus --sync "$box"
xdotool key Return
for i in $(seq 1 50); do
  xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1 && fail "the question did not close"
sleep 0.5
reset_size=$(size_of "$win")
[ "$reset_size" = "$default_size" ] || fail "the window is $reset_size after the reset, not $default_size"

save_document "$win" "$doc"
saved=$(head -c 128 "$doc" | xxd -p | tr -d '\n')
first=$(xxd -p "$E2E_TMP/first-start.ini" | tr -d '\n')
[ "$saved" = "$first" ] || fail "the saved settings are $saved, not the first start's $first"
bookmarks=$(tail -c +129 "$doc" | head -c 128 | xxd -p | tr -d '\n')
[ "$bookmarks" = "$(head -c 128 /dev/zero | tr '\0' '\377' | xxd -p | tr -d '\n')" ] ||
  fail "bookmarks were saved: $bookmarks"
cells=$(tail -c +257 "$doc" | xxd -p | tr -d '\n')
[ "$cells" = "$text" ] || fail "the text changed: $cells"
stop_app
echo "option reset: ok"
