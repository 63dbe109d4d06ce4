#!/usr/bin/env bash
# rxmwin --pdf on the Japanese Debian Reference next to LibreOffice Writer laying the same text out vertically
# on a 20-line grid and exporting it, in the same run. Usage: bench/bench_pdf_export.sh RXMWIN [RUNS]
# (a Release build; LibreOffice installed by hand, it is only the anchor).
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
if [ -n "$lo" ]; then
  printf 'LibreOffice Writer:  %6.2f s  %5s pages  %9s bytes\n' "$lo" "$lo_pages" "$lo_size"
  printf 'ratio:               %6.1fx faster (target 15x)\n' "$(echo "$lo / $rxm" | bc -l)"
else
  echo "LibreOffice is not installed: no anchor (install libreoffice-writer by hand)"
fi
