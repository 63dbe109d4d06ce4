#!/usr/bin/env bash
# The program on Wayland, natively (Qt's Wayland platform plugin), under a headless weston: its window
# appears and the page is drawn with the document's text, read from weston's own screenshot. Skipped, with
# the reason, where weston cannot run here.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

skip() {
  echo "SKIPPED: $*"
  exit 77
}

command -v weston >/dev/null || fail "weston is not installed (scripts/setup --test installs it)"
plugin=$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null | head -n1)
[ -n "$plugin" ] || fail "Qt's Wayland platform plugin is missing (package qt6-wayland, a run dependency)"

start_xvfb  # only to write the document's header as the program saves it
fresh_home 1
doc="$E2E_TMP/原稿.rxm"
write_document_header "$doc"
printf '\x82\xa0\x82\xa2\x82\xa4' >>"$doc"  # あいう
unset DISPLAY

socket="rxm-wayland-$$"
weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=1280 --height=1024 --debug \
  >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=($!)
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || skip "weston cannot run here: $(tail -n3 "$E2E_TMP/weston.log")"
  sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || skip "weston made no socket: $(tail -n3 "$E2E_TMP/weston.log")"
export WAYLAND_DISPLAY="$socket"

QT_QPA_PLATFORM=wayland "$RXMWIN" "$doc" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
E2E_PIDS+=("$APP_PID")

# weston-screenshooter writes wayland-screenshot-*.png into the folder it runs in.
shots="$E2E_TMP/shots"
mkdir -p "$shots"
ok=
for _ in $(seq 1 40); do
  sleep 0.5
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended on Wayland: $(cat "$E2E_TMP/app.log")"
  rm -f "$shots"/*.png
  (cd "$shots" && timeout 10 weston-screenshooter) >/dev/null 2>&1 || continue
  shot=$(ls "$shots"/*.png 2>/dev/null | head -n1)
  [ -n "$shot" ] || continue
  convert "$shot" "$E2E_TMP/shot.ppm"
  if python3 "$E2E_DIR/wayland_page.py" "$E2E_TMP/shot.ppm" 3 >"$E2E_TMP/page.txt" 2>&1; then
    ok=1
    break
  fi
done
cat "$E2E_TMP/page.txt"
[ -n "$ok" ] || {
  [ -z "${E2E_KEEP:-}" ] || cp "$shot" "$E2E_KEEP/wayland.png"
  fail "no page with the document's text on the Wayland screen: $(cat "$E2E_TMP/app.log")"
}
grep -qi 'xcb' "$E2E_TMP/app.log" && fail "the program went to X11: $(cat "$E2E_TMP/app.log")"
echo "keys: not sent; a headless weston offers no seat (no keyboard) and no protocol through which a test may type"
echo "Wayland: ok"
