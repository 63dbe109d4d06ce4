#!/usr/bin/env bash
# Printing from the menu with the keyboard through a real CUPS queue: a private scheduler whose queue writes
# each job to a file; the file's pages are checked as images.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

# 縦書き印刷 from the menu of window $1, through its three questions: the default face is no scalable one,
# so the Mincho question comes first (answered Yes), then the print dialog and the additional settings,
# each accepted with Enter. Enter in the print dialog is sent again while the additional settings do not
# come: a loaded machine may give the dialog its focus late and drop the first key.
print_from_menu() {
  local box dialog extra try
  xdotool windowfocus --sync "$1"
  xdotool key alt+f
  sleep 0.3
  xdotool key p
  box=$(wait_window 'RXM for Windows' 10) || fail "no Mincho question"
  xdotool windowfocus --sync "$box" key Return
  dialog=$(wait_window '印刷' 10) || fail "no print dialog"
  for try in 1 2 3; do
    sleep 0.5
    # Pressed again only while the print dialog is still there: once it has gone the key was taken.
    xdotool search --onlyvisible --name '^印刷$' 2>/dev/null | grep -qx "$dialog" || break
    xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || break
    timeout 4 xdotool search --sync --onlyvisible --name '^印刷 - 追加設定$' >/dev/null 2>&1 && break
  done
  extra=$(wait_window '印刷 - 追加設定' 10) || fail "no additional settings dialog"
  xdotool windowfocus --sync "$extra" key Return
}


command -v cupsd >/dev/null || fail "cupsd is missing (scripts/setup --test installs cups)"

# A scheduler of the test's own: its folders, its socket, no network, the jobs' files in $cups/out.
cups="$E2E_TMP/cups"
mkdir -p "$cups"/{conf,spool,tmp,cache,state,log,out,bin/backend}
chmod 777 "$cups/out" "$cups/tmp"
for d in filter daemon cgi-bin driver monitor notifier; do ln -s "/usr/lib/cups/$d" "$cups/bin/$d"; done
cat >"$cups/bin/backend/tofile" <<'SH'
#!/bin/sh
# Writes each job, as it comes, to the file the device names.
if [ $# -eq 0 ]; then echo 'file tofile "Unknown" "A file"'; exit 0; fi
out=${DEVICE_URI#tofile:}
if [ -n "$6" ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi && mv "$out.part" "$out"
SH
chmod 755 "$cups/bin/backend/tofile"
cat >"$cups/conf/cupsd.conf" <<CONF
Listen $cups/cups.sock
Browsing Off
DefaultAuthType None
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat >"$cups/conf/cups-files.conf" <<CONF
ServerRoot $cups/conf
ServerBin $cups/bin
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
Printcap $cups/printcap
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
User lp
Group lp
SystemGroup root
CONF
cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" >"$cups/log/stdout" 2>&1 &
E2E_PIDS+=($!)
export CUPS_SERVER="$cups/cups.sock"
for i in $(seq 1 100); do
  [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1 && break
  sleep 0.05
done
lpstat -r >/dev/null 2>&1 || fail "the private scheduler did not start: $(cat "$cups/log/stdout")"
lpadmin -p rxmtest -E -v "tofile:$cups/out/job.pdf" -o media=iso_a4_210x297mm 2>/dev/null ||
  fail "the queue could not be made"
lpadmin -d rxmtest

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

for i in $(seq 1 300); do
  [ -s "$cups/out/job.pdf" ] && break
  sleep 0.1
done
[ -s "$cups/out/job.pdf" ] || fail "no job reached the queue's file: $(tail -5 "$cups/log/error_log")"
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
echo "print through CUPS: ok"
