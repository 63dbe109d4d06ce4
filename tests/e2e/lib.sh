# Shared steps of the whole-program checks: a private X server, a fresh HOME, the program, teardown.
# Sourced by test_*.sh; every process started here is recorded and ended by its id.

set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

E2E_PIDS=()
E2E_APPS=()  # "pid log" of every program started, for the report of a failure
E2E_TMP=$(mktemp -d /tmp/rxm-e2e.XXXXXX)
chmod 755 "$E2E_TMP"
# A sanitizer writes a backtrace into the program's output for an abort too; a plain build may leave a core.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_abort=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1"
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}handle_abort=1"
ulimit -c unlimited 2>/dev/null || true

source "$E2E_DIR/home_pids.sh"
source "$E2E_DIR/noto_fonts.sh"

# Processes started for this run: those recorded, and those whose environment carries one of its HOMEs.
e2e_session_pids() { pids_with_home "$E2E_TMP/"; }

# How program $1 fared: still running, or its exit status or signal.
e2e_app_state() {
  local rc
  if kill -0 "$1" 2>/dev/null; then echo "still running"; return; fi
  if wait "$1" 2>/dev/null; then rc=0; else rc=$?; fi
  if [ "$rc" -eq 127 ]; then echo "ended, stopped by the check"
  elif [ "$rc" -gt 128 ]; then echo "killed by signal $((rc - 128)) ($(kill -l $((rc - 128)) 2>/dev/null))"
  else echo "ended with status $rc"; fi
}

# After a failure: every program's output and how it ended, a backtrace of any core it left, the X server's log.
e2e_report() {
  local entry pid log core
  for entry in "${E2E_APPS[@]}"; do
    pid=${entry%% *}
    log=${entry#* }
    echo "--- the program, pid $pid: $(e2e_app_state "$pid"); its output ($log):" >&2
    tail -n 80 "$log" >&2 2>/dev/null || true
  done
  for core in "$PWD"/core "$PWD"/core.[0-9]*; do
    [ -f "$core" ] && [ "$core" -nt "$E2E_TMP" ] || continue
    echo "--- backtrace of $core:" >&2
    if command -v gdb >/dev/null; then gdb -batch -ex 'thread apply all bt' "$RXMWIN" "$core" >&2 2>/dev/null || true
    else echo "(gdb is not installed)" >&2; fi
  done
  # The X server's and input method's logs, and what a check kept of a program run in the foreground.
  for log in "$E2E_TMP"/*.log "$E2E_TMP"/err; do
    [ -s "$log" ] || continue
    case "$log" in "$E2E_TMP"/app-*.log) continue ;; esac
    echo "--- $(basename "$log"):" >&2
    tail -n 20 "$log" >&2
  done
  echo "---" >&2
}

e2e_cleanup() {
  local rc=$? pid
  [ "$rc" -eq 0 ] || e2e_report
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

# A window manager (openbox) on the display, given a moment to take the screen.
start_openbox() {
  openbox >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  sleep 0.8
}

# The client area of window $1 on the screen: "x y w h".
client_area() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Starts Xvfb on a display it picks itself, 1280x1024 unless $1 gives another size; sets DISPLAY. Without
# -noreset the server resets whenever its last client goes, and a program connecting at that moment (while a
# check's poll disconnects) is turned away.
start_xvfb() {
  local dispfile="$E2E_TMP/display"
  rm -f "$dispfile"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$dispfile" 2>"$E2E_TMP/xvfb.log" &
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

# A fresh file for the next program's output: sets APP_LOG.
next_app_log() {
  APP_LOG="$E2E_TMP/app-$((${#E2E_APPS[@]} + 1)).log"
}

# Records the program just started in the background with its output in APP_LOG; sets APP_PID.
started_app() {
  APP_PID=$1
  E2E_PIDS+=("$APP_PID")
  E2E_APPS+=("$APP_PID $APP_LOG")
}

# Starts the program ($RXMWIN) with the given arguments; sets APP_PID and APP_LOG.
start_app() {
  next_app_log
  "$RXMWIN" "$@" >"$APP_LOG" 2>&1 &
  started_app $!
}

# Waits until a window with exactly this title is mapped; prints its id.
wait_window() {
  local deadline=$((SECONDS + ${2:-20})) found
  # One search at a time: a window destroyed while xdotool looks at it ends xdotool with an X error.
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.05
  done
  return 1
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

# Runs the menu keys $1 in the main window $win, then types the path $3 (none when empty) into the file
# dialog of title $2 and accepts it.
through_dialog() {
  local keys=$1 title=$2 path=$3 dlg
  xdotool windowfocus --sync "$win"
  xdotool key $keys
  dlg=$(wait_window "$title" 10) || fail "the dialog $title did not open"
  [ -n "$dlg" ] || fail "the dialog $title did not open"
  xdotool windowfocus --sync "$dlg"
  sleep 0.2
  if [ -n "$path" ]; then
    xdotool key ctrl+a
    # Slowly enough that the dialog's completion keeps up on a loaded machine.
    xdotool type --delay 20 "$path"
    sleep 0.6
  fi
  xdotool key Return
  for i in $(seq 1 50); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  xdotool key Return  # a completion list took the first
  sleep 0.3
  ! xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || fail "the dialog $title did not close"
}

# The hex of the Shift-JIS form of the UTF-8 text $1.
sj() { printf '%s' "$1" | iconv -f UTF-8 -t CP932 | xxd -p | tr -d '\n'; }

# Saves the document of $win as $1 through the menu's save-as and prints the hex of its cells.
saved_cells() {
  through_dialog 'alt+f a' '文書に名前を付けて保存' "$1"
  wait_file "$1" || fail "the document was not saved"
  sleep 0.3
  tail -c +257 "$1" | xxd -p | tr -d '\n'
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
  next_app_log
  as_user env QT_IM_MODULE="${E2E_IM_MODULE:-ibus}" "$program" "$@" >"$APP_LOG" 2>&1 &
  started_app $!
}

# --- The other framework: Fcitx 5 with Mozc, as the same unprivileged user. ---

# A session bus and fcitx5 with Mozc active from the first key, in the current HOME.
start_fcitx() {
  mkdir -p "$HOME/.config/fcitx5"
  cat >"$HOME/.config/fcitx5/profile" <<'CFG'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
CFG
  cat >"$HOME/.config/fcitx5/config" <<'CFG'
[Behavior]
ActiveByDefault=True
ShareInputState=All
CFG
  if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$HOME"; fi
  local bus
  bus=$(as_user dbus-launch --sh-syntax)
  eval "$bus"
  E2E_PIDS+=("$DBUS_SESSION_BUS_PID")
  export DBUS_SESSION_BUS_ADDRESS
  as_user fcitx5 -d --disable=wayland,notificationitem >"$E2E_TMP/fcitx5.log" 2>&1
  local i
  for i in $(seq 1 100); do
    as_user dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.1
  done
  sleep 1
}

# --- The candidate list against the caret's line, for either framework. ---

# Other clients' mapped override-redirect windows (the input method's lists), "x y w h" a line.
foreign_popups() {
  local id info
  for id in $(xwininfo -root -children | grep -E '^ +0x' | grep -v '("rxmwin"' | awk '{print $1}'); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    grep -q 'Override Redirect State: yes' <<<"$info" || continue
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF}
      END{if (w >= 16 && h >= 16) print x, y, w, h}' <<<"$info"
  done
}

# Window $1 as seen on the screen now, into $2 (PPM); sets WIN_X and WIN_Y.
shoot_window() {
  local info w h
  info=$(xwininfo -id "$1")
  WIN_X=$(awk '/Absolute upper-left X/{print $NF}' <<<"$info")
  WIN_Y=$(awk '/Absolute upper-left Y/{print $NF}' <<<"$info")
  w=$(awk '/Width:/{print $NF}' <<<"$info")
  h=$(awk '/Height:/{print $NF}' <<<"$info")
  export WIN_X WIN_Y
  import -window root "$E2E_TMP/root.png"
  convert "$E2E_TMP/root.png" -crop "${w}x${h}+${WIN_X}+${WIN_Y}" +repage "$2"
}

# Checks that a list ($4, for the messages) stands beside line $2 from cell $3 of window $1, over the
# screen before typing ($E2E_TMP/line$2-page.ppm). The list is shown, then seen and moved beside the line by
# the program: a busy machine is given a few looks.
check_list_beside() {
  local win=$1 line=$2 cell=$3 what=$4 look ok= tag="$E2E_TMP/line$2"
  for look in 1 2 3 4; do
    sleep 0.8
    foreign_popups >"$tag-popups.txt"
    shoot_window "$win" "$tag-list.ppm"
    mv "$E2E_TMP/root.png" "$tag-root.png"
    if python3 "$E2E_DIR/ime_candidates.py" check "$tag-page.ppm" "$tag-list.ppm" "$line" "$cell" 4 \
      "$tag-popups.txt" >"$tag-check.txt" 2>&1; then
      ok=1
      break
    fi
  done
  cat "$tag-check.txt"
  if [ -z "$ok" ]; then
    # E2E_KEEP names a folder that keeps the screen for a look.
    [ -z "${E2E_KEEP:-}" ] || cp "$tag-root.png" "$E2E_KEEP/$what-line$line.png"
    fail "line $line, cell $cell: the $what list and the caret's line"
  fi
}

# With the program showing document $1 through the running framework: puts the caret on line $2, cell $3
# with a click, opens the candidate list (nihongo, space twice) and checks from the screen that the list
# stands beside the caret's line without covering it. Leaves the program running no longer.
check_candidates_at() {
  local doc=$1 line=$2 cell=$3 win xy tag="$E2E_TMP/line$2"
  start_app_ime "$doc"
  win=$(wait_window "$(basename "$doc")") || fail "the document did not open"
  [ -n "$win" ] || fail "the document did not open"
  sleep 0.5
  as_user xdotool windowfocus --sync "$win"
  shoot_window "$win" "$tag-grid.ppm"
  xy=$(python3 "$E2E_DIR/ime_candidates.py" cell "$tag-grid.ppm" "$line" "$cell") || fail "the page's grid was not found"
  as_user xdotool mousemove $xy click 1
  sleep 0.3
  as_user xdotool mousemove 0 0
  sleep 0.2
  shoot_window "$win" "$tag-page.ppm"
  as_user xdotool type --delay 50 nihongo
  # Fcitx 5 shows Mozc's suggestions while the reading is typed.
  [ -z "${E2E_SUGGESTIONS:-}" ] || check_list_beside "$win" "$line" "$cell" suggestions
  as_user xdotool key space
  sleep 0.4
  as_user xdotool key space
  check_list_beside "$win" "$line" "$cell" candidates
  stop_app
}

# The folder of the prose corpus (RXM_CORPUS, which the test command fills), made by bench/make_corpus.sh
# when missing; fails the check when it cannot be had.
corpus_folder() {
  local c=${RXM_CORPUS:-$E2E_TMP/corpus}
  "$E2E_DIR/../../bench/make_corpus.sh" "$c" >/dev/null 2>&1 && [ -s "$c/ref.sjis.txt" ] ||
    fail "the prose corpus could not be made in $c (bench/make_corpus.sh)"
  echo "$c"
}

# Sets FONTCONFIG_FILE to a configuration whose only fonts are Noto CJK's, as on a desktop with no other
# Japanese face; fails the check when Noto CJK is missing or another font shows through.
noto_fonts_only() {
  [ -f "$NOTO_CJK_FOLDER/NotoSerifCJK-Regular.ttc" ] ||
    fail "Noto CJK is missing (scripts/setup --test installs fonts-noto-cjk)"
  use_noto_fonts_only "$E2E_TMP"
  if fc-list : family | grep -qv Noto; then
    fail "the sandbox holds other fonts: $(fc-list : family | grep -v Noto | head -3)"
  fi
}
