#!/usr/bin/env bash
# Copies printed to a PDF file through the real print dialog: pages 2 to 3, two copies, collated and then
# not; the one file holds every copy in order (2, 3, 2, 3 and 2, 2, 3, 3), read back by its page numbers.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"

# A scheduler without queues: the print dialog offers the PDF file only, whatever the machine has.
start_cups
start_xvfb
fresh_home 1
doc="$E2E_TMP/原稿.rxm"
write_document_header "$doc"
for i in $(seq 1 1000); do printf '\x82\xa0'; done >>"$doc"
start_app "$doc"
main=$(wait_window '原稿.rxm') || fail "the document did not open"
sleep 0.3
choose_printer "$main" End
pdf="$HOME/原稿.pdf"

# In the print dialog: its options shown (Alt+O), Tab to the page range's first choice, Down to the range
# from page 2 to 3, the copies 2, and Space on 丁合い when $1 is "uncollated".
copies_2_3() {
  xdotool windowfocus --sync "$dialog" key alt+o
  sleep 0.5
  xdotool key Tab Tab Tab Tab Tab Down Tab ctrl+a 2 Tab ctrl+a 3 Tab ctrl+a 2 Tab
  [ "$collate" = yes ] || xdotool key space
  sleep 0.3
}

# The page number printed on each sheet of $1, in order.
sheet_numbers() {
  local n count
  count=$(pdfinfo "$1" | awk '/^Pages:/ {print $2}')
  for n in $(seq 1 "$count"); do
    pdftotext -f "$n" -l "$n" "$1" - | python3 -c '
import re, sys
digits = re.findall("[\uff10-\uff19]", sys.stdin.read())
print("".join(chr(ord(d) - 0xff10 + 48) for d in digits[:4]))'
  done | paste -sd' '
}

for collate in yes no; do
  rm -f "$pdf"
  print_from_menu "$main" copies_2_3
  wait_job_file "$pdf" 60 || fail "no PDF file was written: $(cat "$E2E_TMP/app.log")"
  sleep 0.5
  want="0002 0003 0002 0003"
  [ "$collate" = yes ] || want="0002 0002 0003 0003"
  got=$(sheet_numbers "$pdf")
  [ "$got" = "$want" ] || fail "collate $collate: the file holds the pages $got, not $want"
done
stop_app
echo "copies to one PDF file: ok"
