#!/usr/bin/env bash
# Key-to-pixels latency of the real editor under a private Xvfb, each path next to its Qt floor in the same
# run: bench/latency/run.sh BUILD_DIR [REPEATS]. The corpus's Shift-JIS text (RXM_CORPUS, /tmp/rxm-corpus by
# default) is repeated into a document of LATENCY_CELLS cells; LATENCY_ROUNDS key rounds a path (200);
# LATENCY_WM=openbox runs every program under that window manager. Every process started here is ended by
# its id.
set -euo pipefail

build=$(cd "${1:?usage: run.sh BUILD_DIR [REPEATS]}" && pwd)
repeats=${2:-1}
rounds=${LATENCY_ROUNDS:-200}
cells=${LATENCY_CELLS:-1000000}
corpus=${RXM_CORPUS:-/tmp/rxm-corpus}/ref.sjis.txt
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

rxmwin=$build/src/rxmwin
probe=$build/bench/latency/xprobe
floor=$build/bench/latency/floor_widget
maker=$build/bench/latency/make_document
reader=$build/bench/latency/page_of_document
for f in "$rxmwin" "$probe" "$floor" "$maker" "$reader"; do
  [ -x "$f" ] || { echo "missing $f: build with the benchmarks (and scripts/setup --test for the X headers)" >&2; exit 1; }
done
# The Shift-JIS text makes the document; the floor's pages are drawn from the UTF-8 one.
for f in "$corpus" "${corpus%.sjis.txt}.utf8.txt"; do
  [ -r "$f" ] || { echo "no corpus at $f: run bench/make_corpus.sh, or set RXM_CORPUS" >&2; exit 1; }
done

tmp=$(mktemp -d /tmp/rxm-latency.XXXXXX)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.05
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
if [ "${LATENCY_WM:-}" = openbox ]; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.8
fi

# A HOME of its own, no input method, the X platform.
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/home/run QT_QPA_PLATFORM=xcb QT_IM_MODULE= LANG=C.UTF-8
unset XDG_CONFIG_HOME XDG_STATE_HOME
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ini=$HOME/.config/rxmwin/RXMWIN.INI
recovery=$HOME/.local/state/rxmwin

# The settings file of a first start (so no greeting later), then every page drawn while a key is held.
"$rxmwin" >"$tmp/first.log" 2>&1 &
first=$!
pids+=("$first")
for _ in $(seq 1 200); do
  [ -s "$ini" ] && break
  sleep 0.05
done
kill "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true
[ -s "$ini" ] || { echo "the editor wrote no settings file" >&2; exit 1; }
doc=$tmp/lat.rxm
"$maker" "$ini" "$tmp/every-page.ini" "$doc" "$corpus" "$cells" >/dev/null
cp "$tmp/every-page.ini" "$ini"
cp "$doc" "$tmp/lat.made"  # the held keys' saves move its caret; every start opens it as made

# The page each program shows, told to the probe around each held key. The editor saves its document (File,
# Save, the dialog's proposal taken) and its caret's page is read back from the file; the floor writes its
# page number to a file.
cat >"$tmp/editor-page" <<EOF
#!/bin/sh
before=\$(stat -c %i "$doc")
"$probe" keys --keys Alt_L+f,s,Return --gap-ms 700
for i in \$(seq 1 100); do [ "\$(stat -c %i "$doc")" != "\$before" ] && break; sleep 0.1; done
[ "\$(stat -c %i "$doc")" != "\$before" ] || { echo "the editor did not save its document" >&2; exit 1; }
"$reader" "$doc"
EOF
chmod +x "$tmp/editor-page"

# Starts a program in the background; sets APP.
launch() {
  rm -rf "$recovery"
  "$@" >>"$tmp/app.log" 2>&1 &
  APP=$!
  pids+=("$APP")
}
finish() {
  kill "$APP" 2>/dev/null || true
  wait "$APP" 2>/dev/null || true
}
field() { sed -n "s/.*\\b$2=\\([^ ]*\\).*/\\1/p" <<<"$1" | head -n1; }
line() { grep "^$1" <<<"$2" | head -n1; }
# The place a key changed, as the floor's strip.
strip() { echo "$(field "$1" x),$(field "$1" y),$(field "$1" w),$(field "$1" h)"; }

results=$tmp/results
: >"$results"
record() { echo "$1|$2|$3" >>"$results"; }  # path, editor, floor

# Median of several starts' first_page_ms and of their frames up to it; each start's figures go to the
# detail.
starts() {
  local i out ms=() frames=()
  for i in $(seq 1 "${START_ROUNDS:-7}"); do
    rm -rf "$recovery"
    out=$("$probe" start --observe-ms 1500 "$@")
    echo "$* $out" >>"$tmp/detail"
    ms+=("$(field "$out" first_page_ms)")
    frames+=("$(field "$out" frames)")
  done
  echo "$(median "${ms[@]}") $(median "${frames[@]}")"
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END{print v[int((NR+1)/2)]}'; }

for rep in $(seq 1 "$repeats"); do
  # The editor's window, for the floors' size.
  launch "$rxmwin" "$doc"
  geo=$("$probe" find --pid "$APP" --name lat.rxm)
  size="$(field "$geo" w)x$(field "$geo" h)"

  # Enter at the start of the text, undone by BackSpace; Down, undone by Up.
  enter=$("$probe" key --pid "$APP" --name lat.rxm --key Return --undo BackSpace --rounds "$rounds")
  down=$("$probe" key --pid "$APP" --name lat.rxm --key Down --undo Up --rounds "$rounds")
  # Held PageDown, then PageUp as long, over the page number.
  hold=$("$probe" hold --pid "$APP" --name lat.rxm --key Next --undo Prior --rounds 3 --hint 0.3,0.9,0.7,0.97 \
    --region 64x32 --page-cmd "$tmp/editor-page")
  finish
  cp "$tmp/lat.made" "$doc"

  # The least a widget does to change the same strip: a fill.
  launch "$floor" --size "$size" --strip "$(strip "$(line changed "$enter")")"
  fenter=$("$probe" key --pid "$APP" --name rxm-floor --key Return --undo BackSpace --rounds "$rounds")
  finish
  # The same edit's least work: the text's move and the changed strip drawn as pre-shaped glyph runs.
  launch "$floor" --size "$size" --strip "$(strip "$(line changed "$enter")")" --pages "${corpus%.sjis.txt}.utf8.txt" \
    --move-bytes $((2 * cells))
  fedit=$("$probe" key --pid "$APP" --name rxm-floor --key Return --undo BackSpace --rounds "$rounds")
  finish
  launch "$floor" --size "$size" --strip "$(strip "$(line changed "$down")")"
  fdown=$("$probe" key --pid "$APP" --name rxm-floor --key Down --undo Up --rounds "$rounds")
  finish
  launch "$floor" --size "$size" --pages "${corpus%.sjis.txt}.utf8.txt" --page-file "$tmp/floor-page"
  fhold=$("$probe" hold --pid "$APP" --name rxm-floor --key Next --undo Prior --rounds 3 --hint 0.3,0.9,0.7,0.97 \
    --region 64x32 --page-cmd "cat $tmp/floor-page")
  finish

  record "Enter at the start of a 2 MB document (ms)" "$(field "$(line key= "$enter")" median)" \
    "$(field "$(line key= "$fedit")" median)"
  record "BackSpace after it (ms)" "$(field "$(line undo= "$enter")" median)" "$(field "$(line undo= "$fedit")" median)"
  record "Enter, against a fill of the strip alone (ms)" "$(field "$(line key= "$enter")" median)" \
    "$(field "$(line key= "$fenter")" median)"
  record "Down arrow, 2 MB document (ms)" "$(field "$(line key= "$down")" median)" "$(field "$(line key= "$fdown")" median)"
  # Pages reached: the page numbers before and after each hold; frames seen: the changes the probe read.
  record "held PageDown, pages reached (pages/s)" "$(field "$(line hold=Next "$hold")" reached_median)" \
    "$(field "$(line hold=Next "$fhold")" reached_median)"
  record "held PageDown, frames seen (frames/s)" "$(field "$(line hold=Next "$hold")" median)" \
    "$(field "$(line hold=Next "$fhold")" median)"
  stalls=$(($(field "$(line hold=Next "$hold")" stalls) + $(field "$(line hold=Prior "$hold")" stalls)))
  [ "$stalls" -eq 0 ] || echo "note: the editor's paging loop ended early $stalls times (gaps of a repeat interval)" >&2
  record "held PageUp, pages reached (pages/s)" "$(field "$(line hold=Prior "$hold")" reached_median)" \
    "$(field "$(line hold=Prior "$fhold")" reached_median)"
  record "held PageUp, frames seen (frames/s)" "$(field "$(line hold=Prior "$hold")" median)" \
    "$(field "$(line hold=Prior "$fhold")" median)"

  # Start to the first stable page, with no document and with the 2 MB one, against a bare window. The
  # first copy shows its splash for a fixed time; the figures that compare are a second copy's, started
  # while a first one holds the lock.
  splash=$(starts --name 新規作成.rxm -- "$rxmwin")
  launch "$rxmwin"
  "$probe" find --pid "$APP" --name 新規作成.rxm >/dev/null
  empty=$(starts --name 新規作成.rxm -- "$rxmwin")
  withdoc=$(starts --name 新規作成.rxm -- "$rxmwin" "$doc")
  finish
  bare=$(starts --name rxm-floor -- "$floor" --size "$size")
  # A fairer floor for a text editor: the bare window that also loads the body font (IPAGothic at 14
  # points, the editor's default) and draws a page of the corpus with it.
  text=$(starts --name rxm-floor -- "$floor" --size "$size" --first-page "${corpus%.sjis.txt}.utf8.txt")
  record "start to the first page (ms)" "${empty% *}" "${bare% *}"
  record "start to the first page, 2 MB document (ms)" "${withdoc% *}" "${bare% *}"
  record "start to the first page, text floor (ms)" "${empty% *}" "${text% *}"
  record "start to the first page, 2 MB doc, text floor (ms)" "${withdoc% *}" "${text% *}"
  record "start of the first copy, with its splash (ms)" "${splash% *}" "${bare% *}"
  record "pictures shown until the first page" "${empty#* }" "${bare#* }"
  record "pictures shown until the first page, 2 MB document" "${withdoc#* }" "${bare#* }"

  {
    echo "--- repeat $rep: window $size"
    printf '%s\n' "$enter" "$down" "$hold" "$fenter" "$fedit" "$fdown" "$fhold"
  } >>"$tmp/detail"
done

[ -z "${LATENCY_DETAIL:-}" ] || cat "$tmp/detail"
# One row a path: the editor's and the floor's figures (the range over the repeats) and the ratio of the
# medians; for pages a second the ratio is the editor's share of the floor.
awk -F'|' '
  { n[$1]++; e[$1, n[$1]] = $2; f[$1, n[$1]] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 } }
  function med(a, p, m,   i, j, t, v) {
    for (i = 1; i <= m; i++) v[i] = a[p, i] + 0
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    lo = v[1]; hi = v[m]; return v[int((m + 1) / 2)]
  }
  function num(x) { return x >= 100 ? sprintf("%.0f", x) : sprintf("%.3g", x) }
  function show(a, p, m,   x) { x = med(a, p, m); return m > 1 ? num(x) " (" num(lo) "-" num(hi) ")" : num(x) }
  END {
    printf "| %-52s | %-20s | %-20s | %-6s |\n", "path", "now", "floor", "ratio"
    printf "|%s|%s|%s|%s|\n", "------------------------------------------------------", "----------------------", "----------------------", "--------"
    for (i = 1; i <= k; i++) {
      p = order[i]; m = n[p]
      es = show(e, p, m); em = med(e, p, m); fs = show(f, p, m); fm = med(f, p, m)
      printf "| %-52s | %-20s | %-20s | %-6s |\n", p, es, fs, (fm > 0 ? sprintf("%.2fx", em / fm) : "-")
    }
  }' "$results"
