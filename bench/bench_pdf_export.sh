#!/usr/bin/env bash
# rxmwin --pdf on the Japanese Debian Reference next to its floor, Qt's PDF writer alone drawing the same glyph
# runs and grid (bench_pdf_floor, built beside rxmwin), and LibreOffice Writer laying the same text out
# vertically on a 20-line grid and exporting it, in the same run.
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

best() { sort -n | head -1; }
rxm_times=()
for _ in $(seq 1 "$runs"); do
  start=$(date +%s.%N)
  "$rxmwin" --pdf "$work/rxm.pdf" "$corpus/ref.sjis.txt"
  end=$(date +%s.%N)
  rxm_times+=("$(echo "$end - $start" | bc)")
done
rxm=$(printf '%s\n' "${rxm_times[@]}" | best)
floor=${RXM_PDF_FLOOR:-$(dirname "$rxmwin")/../bench/pdf/bench_pdf_floor}
floor_times=()
for _ in $(seq 1 "$runs"); do
  start=$(date +%s.%N)
  "$floor" "$corpus/ref.utf8.txt" "$work/floor.pdf"
  end=$(date +%s.%N)
  floor_times+=("$(echo "$end - $start" | bc)")
done
floor_best=$(printf '%s\n' "${floor_times[@]}" | best)
floor_pages=$(pdfinfo "$work/floor.pdf" | awk '/^Pages:/ {print $2}')
floor_size=$(stat -c %s "$work/floor.pdf")
rxm_pages=$(pdfinfo "$work/rxm.pdf" | awk '/^Pages:/ {print $2}')
rxm_size=$(stat -c %s "$work/rxm.pdf")

if command -v soffice >/dev/null; then
  # A first run makes LibreOffice's profile and warms its caches; the second is measured.
  python3 "$shared/lo_anchor.py" "$corpus/ref.utf8.txt" "$work/lo" >/dev/null
  lo_line=$(python3 "$shared/lo_anchor.py" "$corpus/ref.utf8.txt" "$work/lo")
  lo=$(echo "$lo_line" | sed -n 's/.*export: \([0-9.]*\) s.*/\1/p')
  lo_pages=$(echo "$lo_line" | sed -n 's/.* s, \([0-9]*\) pages.*/\1/p')
  lo_size=$(stat -c %s "$work/lo/manuscript.pdf")
else
  lo=""
fi

printf 'rxmwin --pdf:        %6.2f s  %5s pages  %9s bytes  (best of %s: %s)\n' "$rxm" "$rxm_pages" "$rxm_size" "$runs" \
  "${rxm_times[*]}"
printf 'QPdfWriter floor:    %6.2f s  %5s pages  %9s bytes  (best of %s: %s)\n' "$floor_best" "$floor_pages" \
  "$floor_size" "$runs" "${floor_times[*]}"
printf 'ratio to the floor:  %6.2fx (target at most 1.15x)\n' "$(echo "$rxm / $floor_best" | bc -l)"
if [ -n "$lo" ]; then
  printf 'LibreOffice Writer:  %6.2f s  %5s pages  %9s bytes\n' "$lo" "$lo_pages" "$lo_size"
  printf 'ratio to LibreOffice: %5.1fx faster (target at least 12x)\n' "$(echo "$lo / $rxm" | bc -l)"
else
  echo "LibreOffice is not installed: no anchor (install libreoffice-writer by hand)"
fi
