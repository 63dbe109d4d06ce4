# Shared steps of the whole-program checks: a private X server, a fresh HOME, the program, teardown.
# Sourced by test_*.sh; every process started here is recorded and ended by its id.

set -euo pipefail

E2E_PIDS=()
E2E_TMP=$(mktemp -d /tmp/rxm-e2e.XXXXXX)
chmod 755 "$E2E_TMP"

# Processes started for this run: those recorded, and those whose environment carries one of its HOMEs.
e2e_session_pids() {
  local env pid
  for env in /proc/[0-9]*/environ; do
    pid=${env#/proc/}
    pid=${pid%/environ}
    if { tr '\0' '\n' <"$env"; } 2>/dev/null | grep -q "^HOME=$E2E_TMP/"; then echo "$pid"; fi
  done
}

e2e_cleanup() {
  local pid
  E2E_PIDS+=($(e2e_session_pids))
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "${E2E_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a display it picks itself; sets DISPLAY.
start_xvfb() {
  local dispfile="$E2E_TMP/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dispfile" 2>"$E2E_TMP/xvfb.log" &
  E2E_PIDS+=($!)
  local i
  for i in $(seq 1 100); do
    [ -s "$dispfile" ] && break
    sleep 0.05
  done
  [ -s "$dispfile" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$dispfile")"
}

# A HOME of its own for each run, so no earlier settings or input-method learning leak in.
fresh_home() {
  export HOME="$E2E_TMP/home$1"
  mkdir -p "$HOME/run"
  chmod 700 "$HOME/run"
  export XDG_RUNTIME_DIR="$HOME/run"
  unset XDG_CONFIG_HOME XDG_STATE_HOME
}

# Starts the program ($RXMWIN) with the given arguments; sets APP_PID.
start_app() {
  "$RXMWIN" "$@" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=("$APP_PID")
}

# Waits until a window with exactly this title is mapped; prints its id.
wait_window() {
  timeout "${2:-20}" xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# Waits for a file to appear.
wait_file() {
  local i
  for i in $(seq 1 200); do
    [ -e "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# Saves the document of window $1, file $2, under its own name: File, Save, Enter in the save dialog; waits
# until the file has changed and the dialog has gone. "nofocus" as $3 sends the keys without focusing the
# window first (and tries once); otherwise the menu's keys are sent again when no dialog comes, as a
# loaded machine may drop them. X requests run as the session's user when E2E_X_AS_USER is set.
save_document() {
  local win=$1 doc=$2 focus=${3:-focus} before dlg="" try tries=3 i
  local x=()
  [ -n "${E2E_X_AS_USER:-}" ] && x=(as_user)
  [ "$focus" = nofocus ] && tries=1
  before=$(stat -c "%y %s %i" "$doc" 2>/dev/null || echo none)
  for try in $(seq 1 "$tries"); do
    [ "$focus" = nofocus ] || "${x[@]}" xdotool windowfocus --sync "$win"
    "${x[@]}" xdotool key alt+f
    sleep 0.3
    "${x[@]}" xdotool key s
    dlg=$(wait_window '文書を保存' 5) && [ -n "$dlg" ] && break
    dlg=""
    "${x[@]}" xdotool key Escape Escape
    sleep 0.3
  done
  [ -n "$dlg" ] || fail "the save dialog did not open: the keys did not reach the main window"
  "${x[@]}" xdotool windowfocus --sync "$dlg"
  "${x[@]}" xdotool key Return
  for i in $(seq 1 100); do
    [ "$(stat -c "%y %s %i" "$doc" 2>/dev/null || echo none)" != "$before" ] &&
      ! xdotool search --onlyvisible --name '^文書を保存$' >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 0.3
}

stop_app() {
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
}

# Writes to $1 a document's header as the program saves it: the settings record that a first start in this
# HOME writes, and 32 unused bookmarks. The caller appends the cells.
write_document_header() {
  local ini="$HOME/.config/rxmwin/RXMWIN.INI"
  start_app
  wait_window '新規作成.rxm' >/dev/null || fail "main window did not appear"
  wait_file "$ini" || fail "RXMWIN.INI was not written"
  stop_app
  {
    cat "$ini"
    head -c 128 /dev/zero | tr '\0' '\377'
  } >"$1"
}

# --- A real input method: IBus with Mozc, run as an unprivileged user (Mozc refuses root). ---

# The user the session runs as: nobody when we are root, ourselves otherwise.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
      DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-}" "$@"
  else
    "$@"
  fi
}

# A session bus and ibus-daemon with Mozc active in Hiragana, in the current HOME.
start_ime() {
  if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$HOME"; fi
  mkdir -p "$HOME/.config/mozc"
  cat >"$HOME/.config/mozc/ibus_config.textproto" <<'CFG'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
CFG
  if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$HOME"; fi
  local bus
  bus=$(as_user dbus-launch --sh-syntax)
  eval "$bus"
  E2E_PIDS+=("$DBUS_SESSION_BUS_PID")
  export DBUS_SESSION_BUS_ADDRESS
  as_user ibus-daemon --daemonize --replace --panel=disable --emoji-extension=disable >/dev/null 2>&1
  local i
  for i in $(seq 1 100); do
    ls "$HOME"/.config/ibus/bus/* >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 0.3
  for i in $(seq 1 20); do
    as_user ibus engine mozc-jp >/dev/null 2>&1 || true
    [ "$(as_user ibus engine 2>/dev/null)" = "mozc-jp" ] && break
    sleep 0.2
  done
  [ "$(as_user ibus engine 2>/dev/null)" = "mozc-jp" ] || fail "Mozc engine could not be set"
}

# Starts the program as the session's user with the input method; sets APP_PID.
start_app_ime() {
  # The build folder may lie where the session's user cannot reach: run a copy from our own folder.
  local program="$RXMWIN"
  if [ "$(id -u)" -eq 0 ]; then
    program="$E2E_TMP/rxmwin"
    [ -x "$program" ] || cp "$RXMWIN" "$program"
  fi
  chmod -R a+rX "$E2E_TMP" 2>/dev/null || true
  as_user env QT_IM_MODULE=ibus "$program" "$@" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=("$APP_PID")
}
