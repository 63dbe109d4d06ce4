#!/usr/bin/env bash
# A settings file that is there but cannot be read (a pipe, no permission) never holds up the start and is
# never replaced: the start warns once, and the page comes up with the defaults.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb

# Starts the program as $1 ("root" or "user"), answers the one warning, and checks the page came up.
start_past_the_warning() {
  if [ "$1" = user ]; then start_app_as_user; else start_app; fi
  local box
  box=$(wait_window 'RXM for Windows' 10) || true
  [ -n "$box" ] || fail "$2: no warning within 10 s (the start is stuck: $(cat /proc/$APP_PID/wchan 2>/dev/null))"
  xdotool windowfocus --sync "$box" key Return
  wait_window '新規作成.rxm' >/dev/null || fail "$2: main window did not appear after the warning"
  sleep 0.5
}

# The program as an unprivileged user, for whom permissions hold.
start_app_as_user() {
  local program="$RXMWIN"
  if [ "$(id -u)" -eq 0 ]; then
    program="$E2E_TMP/rxmwin"
    [ -x "$program" ] || cp "$RXMWIN" "$program"
    chown -R 65534:65534 "$HOME"
  fi
  chmod -R a+rX "$E2E_TMP" 2>/dev/null || true
  chmod 000 "$ini"
  next_app_log
  as_user "$program" >"$APP_LOG" 2>&1 &
  started_app $!
}

fresh_home 1
ini="$HOME/.config/rxmwin/RXMWIN.INI"
mkdir -p "$(dirname "$ini")"
mkfifo "$ini"
start_past_the_warning root "pipe"
[ -p "$ini" ] || fail "pipe: the first paint replaced the pipe"
stop_app

fresh_home 2
ini="$HOME/.config/rxmwin/RXMWIN.INI"
mkdir -p "$(dirname "$ini")"
head -c 128 /dev/zero >"$ini"
before=$(sha256sum <"$ini")
start_past_the_warning user "no permission"
[ "$(sha256sum <"$ini")" = "$before" ] || fail "no permission: the first paint rewrote the file"
[ "$(stat -c %a "$ini")" = 0 ] || fail "no permission: the file's permissions changed"
stop_app
echo "odd settings file: ok"
