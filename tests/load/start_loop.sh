#!/usr/bin/env bash
# Starts the program many times in parallel loops, each start in a fresh HOME on a fresh Xvfb (so that D-Bus
# launches a session bus for it, as on a first start), and counts the starts that abort or never show their
# window. Each start ends by itself: F9 (and the end's confirmation if one comes), as a writer ends it (START_LOOP_END=term
# sends SIGTERM instead, once the window is there).
#   tests/load/start_loop.sh RXMWIN [STARTS] [LOOPS]
# START_LOOP_CLICKS=N opens the options dialog after each start and clicks N times on each arrow of its grid
# bars, as fast as the X server takes them, then cancels it; a dialog or program gone counts as "vanished".
# START_LOOP_XVFB= (empty) runs Xvfb without -noreset, as the checks once did: a start then aborts now and
# then, turned away by a server resetting as the poll for its window disconnects.
# START_LOOP_KEEP=DIR keeps the output of every start that went wrong (and a sanitizer's reports) there.
# Prints one line of counts; exits 1 when any start aborted, showed no window or lost its dialog.
set -uo pipefail

rxmwin=$(realpath "$1")
starts=${2:-200}
loops=${3:-4}
end=${START_LOOP_END:-close}
clicks=${START_LOOP_CLICKS:-0}
tmp=$(mktemp -d /tmp/rxm-start-loop.XXXXXX)
keep=${START_LOOP_KEEP:-$tmp/kept}
mkdir -p "$keep"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_abort=1:detect_leaks=0"
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}handle_abort=1"

source "$(dirname "$0")/../e2e/home_pids.sh"

# Waits up to $2 s for a mapped window named $1 on this display; prints its id.
window() {
  local deadline=$((SECONDS + $2)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    kill -0 "$app" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Opens the options dialog over main window $1 and clicks fast on its grid bars' arrows; false when the dialog
# did not come or went.
click_grid_bars() {
  local dlg geometry x y dx dy
  xdotool windowfocus --sync "$1" key alt+o 2>/dev/null
  sleep 0.3
  xdotool key s 2>/dev/null
  dlg=$(window 'RXM for Windows' 60) || return 1
  geometry=$(xdotool getwindowgeometry "$dlg" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  read -r x y <<<"$geometry"
  # The arrows at both ends of the lines' bar and of the cells' bar on the first page.
  for xy in "403 89" "138 89" "137 338" "137 143"; do
    read -r dx dy <<<"$xy"
    xdotool mousemove $((x + dx)) $((y + dy)) click --repeat "$clicks" --delay 2 1 2>/dev/null
  done
  sleep 0.5
  kill -0 "$app" 2>/dev/null && xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1 || return 1
  xdotool windowfocus --sync "$dlg" key Escape 2>/dev/null
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  return 1
}

# One start in folder $1; prints its outcome: ok, abort, nowindow, noend, vanished, or ok-reports when a
# sanitizer spoke.
one_start() {
  local dir=$1 xpid win box rc outcome pid began=$SECONDS
  mkdir -p "$dir/home/run"
  chmod 700 "$dir/home/run"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp ${START_LOOP_XVFB--noreset} 3>"$dir/display" 2>"$dir/xvfb.log" &
  xpid=$!
  for _ in $(seq 1 200); do [ -s "$dir/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$dir/display")"
  HOME="$dir/home" XDG_RUNTIME_DIR="$dir/home/run" env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME \
    -u XDG_STATE_HOME "$rxmwin" >"$dir/app.log" 2>&1 &
  app=$!
  outcome=ok
  if ! win=$(window '新規作成.rxm' 120); then
    outcome=nowindow
    # A start that hangs: where each of its threads waits.
    if kill -0 "$app" 2>/dev/null && command -v gdb >/dev/null; then
      gdb -p "$app" -batch -ex 'thread apply all bt' >"$dir/stacks.txt" 2>&1
    fi
    # And what it started, which it may be waiting for.
    ps -o pid,ppid,stat,etimes,wchan:24,args -p "$(pids_with_home "$dir/" | paste -sd, -)" >>"$dir/stacks.txt" 2>&1
  elif [ "$clicks" -gt 0 ] && ! click_grid_bars "$win"; then
    outcome=vanished
  elif [ "$end" = term ]; then
    sleep 0.3
    kill "$app" 2>/dev/null
  else
    # Without changes the program ends at once; a confirmation, where one comes, is answered.
    xdotool windowfocus --sync "$win" key F9 2>/dev/null
    box=$(window 'RXM for Windows' 5) && xdotool windowfocus --sync "$box" key Return 2>/dev/null
  fi
  for _ in $(seq 1 1200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && { [ "$outcome" = ok ] && outcome=noend; kill -9 "$app" 2>/dev/null; }
  wait "$app" 2>/dev/null
  rc=$?
  if [ "$rc" -eq 134 ] || grep -q -e 'ABRT on' -e 'terminate called' -e 'SEGV on' -e 'ERROR: AddressSanitizer' \
    "$dir/app.log"; then
    outcome=abort
  elif [ "$outcome" = ok ] && [ "$end" = close ] && [ "$rc" -ne 0 ]; then
    outcome=abort
  fi
  [ "$outcome" = ok ] && grep -q 'WARNING: ThreadSanitizer' "$dir/app.log" && outcome=ok-reports
  if [ "$outcome" != ok ]; then
    {
      echo "--- exit status $rc after $((SECONDS - began)) s"
      [ -s "$dir/stacks.txt" ] && cat "$dir/stacks.txt"
      echo "--- display $DISPLAY, X server $(kill -0 "$xpid" 2>/dev/null && echo running || echo gone)," \
        "socket $([ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && echo present || echo missing)," \
        "a client now: $(xdpyinfo >/dev/null 2>&1 && echo connects || echo fails); its log:"
      cat "$dir/xvfb.log"
    } >>"$dir/app.log"
  fi
  echo "$rc" >"$dir/status"
  for pid in $(pids_with_home "$dir/"); do kill -9 "$pid" 2>/dev/null; done
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  echo "$outcome"
}

# Loop $1 makes its share of the starts, writing one outcome a line.
run_loop() {
  local n dir outcome
  for n in $(seq "$1" "$loops" "$starts"); do
    dir="$tmp/s$n"
    outcome=$(one_start "$dir")
    echo "$outcome" >>"$tmp/outcomes-$1"
    if [ "$outcome" != ok ]; then
      cp "$dir/app.log" "$keep/start-$n-$outcome.log" 2>/dev/null
    fi
    rm -rf "$dir"
  done
}

began=$SECONDS
for l in $(seq 1 "$loops"); do run_loop "$l" & done
wait
cat "$tmp"/outcomes-* >"$tmp/outcomes"
count() { grep -cx "$1" "$tmp/outcomes"; }
reports=$(cat "$keep"/*-ok-reports.log "$keep"/*-abort.log 2>/dev/null | grep -c 'WARNING: ThreadSanitizer')
echo "starts $(wc -l <"$tmp/outcomes"), aborts $(count abort), no window $(count nowindow)," \
  "no end $(count noend), vanished $(count vanished), starts with sanitizer reports $(count ok-reports) ($reports reports)," \
  "$((SECONDS - began)) s, $loops loops; output of those kept in $keep"
[ "$(count abort)" -eq 0 ] && [ "$(count nowindow)" -eq 0 ] && [ "$(count vanished)" -eq 0 ]
