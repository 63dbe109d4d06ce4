#!/usr/bin/env bash
# Writes the benchmarks' prose into a folder (default /tmp/rxm-corpus, or RXM_CORPUS): the Japanese Debian
# Reference that Debian ships as plain text, as ref.utf8.txt and as ref.sjis.txt (code page 932, CR LF; the
# few characters code page 932 lacks are left out).
set -euo pipefail
out=${1:-${RXM_CORPUS:-/tmp/rxm-corpus}}
mkdir -p "$out"
[ -s "$out/ref.sjis.txt" ] && [ -s "$out/ref.utf8.txt" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download debian-reference-ja >/dev/null)
dpkg -x "$work"/debian-reference-ja_*.deb "$work/x"
zcat "$work/x/usr/share/debian-reference/debian-reference.ja.txt.gz" >"$work/ref.utf8.txt"
iconv -f UTF-8 -t CP932 -c "$work/ref.utf8.txt" | sed 's/$/\r/' >"$work/ref.sjis.txt"
mv "$work/ref.utf8.txt" "$work/ref.sjis.txt" "$out/"
echo "corpus in $out: $(wc -c <"$out/ref.sjis.txt") bytes of Shift-JIS"
