#!/usr/bin/env bash
# Printing from the menu with the keyboard through a real CUPS queue: a private scheduler whose queue writes
# each job to a file; the file's pages are checked as images. Then the printer chosen in ﾌﾟﾘﾝﾀ設定 is the one
# printing uses: "PDF ファイルに出力" chosen while the queue is the default, the print dialog opens on the file
# and the job is written there, not to the queue.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"

start_cups
lpadmin -p rxmtest -E -v "tofile:$cups/out/job.pdf" -o media=iso_a4_210x297mm 2>/dev/null ||
  fail "the queue could not be made"
lpadmin -d rxmtest
lpadmin -p second -E -v "tofile:$cups/out/second.pdf" -o media=iso_a4_210x297mm 2>/dev/null ||
  fail "the second queue could not be made"

start_xvfb
fresh_home 1
# Line 0: 、。「」ー and a newline, then 800 × あ: three pages.
doc="$E2E_TMP/原稿.rxm"
write_document_header "$doc"
{
  printf '\x81\x41\x81\x42\x81\x75\x81\x76\x81\x5b\x0d\x0a'
  for i in $(seq 1 800); do printf '\x82\xa0'; done
} >>"$doc"

start_app "$doc"
main=$(wait_window '原稿.rxm') || fail "the document did not open"
sleep 0.3
print_from_menu "$main"

wait_job_file "$cups/out/job.pdf" || fail "no job reached the queue's file: $(tail -5 "$cups/log/error_log")"
pages=$(pdfinfo "$cups/out/job.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 3 ] || fail "the job has $pages pages, not 3"
pdftoppm -r 100 -gray -f 1 -l 1 "$cups/out/job.pdf" "$E2E_TMP/sheet"
python3 "$(dirname "$0")/check_page.py" --sideways "$E2E_TMP"/sheet-1.pgm || fail "the printed sheet is not as it should be"
sleep 0.5
xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1 && fail "a message box was left open"
stop_app

# A long document printed and aborted from the printing window: the job never reaches the queue's file.
long="$E2E_TMP/長い原稿.rxm"
write_document_header "$long"
head -c 400000 /dev/zero | tr '\0' '\202' | sed 's/\o202\o202/\o202\o240/g' >>"$long"
before=$(md5sum <"$cups/out/job.pdf")
start_app "$long"
main=$(wait_window '長い原稿.rxm') || fail "the long document did not open"
sleep 0.3
print_from_menu "$main"
# The printing window has the document's name, as the main window has.
printing=""
for i in $(seq 1 100); do
  printing=$(xdotool search --onlyvisible --name '^長い原稿.rxm$' 2>/dev/null | grep -vx "$main" | head -n1 || true)
  [ -n "$printing" ] && break
  sleep 0.05
done
[ -n "$printing" ] || fail "no printing window"
xdotool windowfocus --sync "$printing" key Return
wait_window 'RXM for Windows' 20 >/dev/null || fail "no message after the abort"
sleep 1
[ "$(md5sum <"$cups/out/job.pdf")" = "$before" ] || fail "the aborted job was printed"
[ -z "$(lpstat -o 2>/dev/null)" ] || fail "the aborted job was left in the queue: $(lpstat -o)"
stop_app

# The PDF file chosen in ﾌﾟﾘﾝﾀ設定.
start_app "$doc"
main=$(wait_window '原稿.rxm') || fail "the document did not open"
sleep 0.3
# ﾌﾟﾘﾝﾀ設定: the list opens on the default queue, the PDF file last (End), its name proposed in the home
# folder.
choose_printer "$main" End
print_from_menu "$main"
wait_job_file "$HOME/原稿.pdf" 60 || fail "no PDF file was written (the queue's file changed: $([ "$(md5sum <"$cups/out/job.pdf")" = "$before" ] && echo no || echo yes))"
sleep 0.5
pages=$(pdfinfo "$HOME/原稿.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 3 ] || fail "the PDF has $pages pages, not 3"
[ "$(md5sum <"$cups/out/job.pdf")" = "$before" ] || fail "the job went to the queue as well"
[ -z "$(lpstat -o 2>/dev/null)" ] || fail "a job waits in the queue: $(lpstat -o)"
ls -A "$HOME" | grep -q '^\.rxm~' && fail "a temporary file was left beside the PDF"
stop_app

# The other queue chosen (typing its first letter in the list).
pdf=$(md5sum <"$HOME/原稿.pdf")
start_app "$doc"
main=$(wait_window '原稿.rxm') || fail "the document did not open"
sleep 0.3
choose_printer "$main" s
print_from_menu "$main"
wait_job_file "$cups/out/second.pdf" 60 || fail "the job did not reach the queue chosen: $(cat "$E2E_TMP/app.log")"
[ "$(md5sum <"$HOME/原稿.pdf")" = "$pdf" ] || fail "the PDF file was written again"
[ "$(md5sum <"$cups/out/job.pdf")" = "$before" ] || fail "the job went to the default queue"
stop_app
echo "print through CUPS and the printer chosen: ok"
