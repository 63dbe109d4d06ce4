#!/usr/bin/env bash
# rxmwin --pdf on the Japanese Debian Reference next to its floor, Qt's PDF writer alone drawing the same glyph
# runs and grid (bench_pdf_floor, built beside rxmwin), and LibreOffice Writer laying the same text out
# vertically on a 20-line grid and exporting it, in the same run. Then both again on a desktop whose only
# Japanese faces are Noto CJK (CFF outlines), where they draw with Noto Sans Mono CJK JP.
# Usage: bench/bench_pdf_export.sh RXMWIN [RUNS] (a Release build; LibreOffice installed by hand, it is only
# the anchor).
set -euo pipefail
rxmwin=$1
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
shared=${RXM_SHARED_BENCH:-$here/../../shared/bench}
work=$(mktemp -d /tmp/rxm-bench-pdf.XXXXXX)
trap 'rm -rf "$work"' EXIT
corpus=${RXM_CORPUS:-/tmp/rxm-corpus}
"$here/make_corpus.sh" "$corpus" >/dev/null
export XDG_CONFIG_HOME="$work/config"  # the default settings
floor=${RXM_PDF_FLOOR:-$(dirname "$rxmwin")/../bench/pdf/bench_pdf_floor}

best() { sort -n | head -1; }
# Runs "$@" RUNS times; sets times (each run's seconds) and fastest.
timed() {
  times=()
  local start end
  for _ in $(seq 1 "$runs"); do
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  fastest=$(printf '%s\n' "${times[@]}" | best)
}
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
# $1: the label; then rxmwin's and the floor's PDF and times.
report() {
  printf '%-28s %6.2f s  %5s pages  %9s bytes  (best of %s: %s)\n' "rxmwin --pdf$1:" "$rxm" "$(pages "$2")" \
    "$(stat -c %s "$2")" "$runs" "$rxm_times"
  printf '%-28s %6.2f s  %5s pages  %9s bytes  (best of %s: %s)\n' "QPdfWriter floor$1:" "$floor_best" \
    "$(pages "$3")" "$(stat -c %s "$3")" "$runs" "$floor_times"
  printf '%-28s %6.2fx (target at most 1.15x)\n' "ratio to the floor$1:" "$(echo "$rxm / $floor_best" | bc -l)"
}

timed "$rxmwin" --pdf "$work/rxm.pdf" "$corpus/ref.sjis.txt"
rxm=$fastest rxm_times=${times[*]}
timed "$floor" "$corpus/ref.utf8.txt" "$work/floor.pdf"
floor_best=$fastest floor_times=${times[*]}
report "" "$work/rxm.pdf" "$work/floor.pdf"

if command -v soffice >/dev/null; then
  # A first run makes LibreOffice's profile and warms its caches; the second is measured.
  python3 "$shared/lo_anchor.py" "$corpus/ref.utf8.txt" "$work/lo" >/dev/null
  lo_line=$(python3 "$shared/lo_anchor.py" "$corpus/ref.utf8.txt" "$work/lo")
  lo=$(echo "$lo_line" | sed -n 's/.*export: \([0-9.]*\) s.*/\1/p')
  lo_pages=$(echo "$lo_line" | sed -n 's/.* s, \([0-9]*\) pages.*/\1/p')
  printf '%-28s %6.2f s  %5s pages  %9s bytes\n' "LibreOffice Writer:" "$lo" "$lo_pages" \
    "$(stat -c %s "$work/lo/manuscript.pdf")"
  printf '%-28s %6.1fx faster (target at least 12x)\n' "ratio to LibreOffice:" "$(echo "$lo / $rxm" | bc -l)"
else
  echo "LibreOffice is not installed: no anchor (install libreoffice-writer by hand)"
fi

source "$here/../tests/e2e/noto_fonts.sh"
if [ -f "$NOTO_CJK_FOLDER/NotoSansCJK-Regular.ttc" ]; then
  use_noto_fonts_only "$work"
  timed "$rxmwin" --pdf "$work/rxm-noto.pdf" "$corpus/ref.sjis.txt"
  rxm=$fastest rxm_times=${times[*]}
  timed "$floor" "$corpus/ref.utf8.txt" "$work/floor-noto.pdf" "Noto Sans Mono CJK JP"
  floor_best=$fastest floor_times=${times[*]}
  report " (Noto)" "$work/rxm-noto.pdf" "$work/floor-noto.pdf"
  # The name and type columns of pdffonts, each font once.
  fonts() { pdffonts "$1" | tail -n +3 | cut -c1-55 | sed 's/  */ /g' | sort -u | tr '\n' ';'; }
  echo "faces (Noto): rxmwin $(fonts "$work/rxm-noto.pdf") the floor $(fonts "$work/floor-noto.pdf")"
else
  echo "Noto CJK is not installed: no Noto figures (fonts-noto-cjk)"
fi
