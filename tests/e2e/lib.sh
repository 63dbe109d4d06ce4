# Shared steps of the whole-program checks: a private X server, a fresh HOME, the program, teardown.
# Sourced by test_*.sh; every process started here is recorded and ended by its id.

set -euo pipefail

E2E_PIDS=()
E2E_TMP=$(mktemp -d /tmp/rxm-e2e.XXXXXX)
chmod 755 "$E2E_TMP"

e2e_cleanup() {
  local pid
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
  unset XDG_CONFIG_HOME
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

stop_app() {
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
}
