# Printing steps the whole-program checks share: a private CUPS scheduler, and 縦書き印刷 from the menu.
# Sourced after lib.sh.

# A scheduler of the test's own (its folders, its socket, no network) with the backend "tofile:PATH", which
# writes each job to PATH; sets cups (its folder, the jobs' files in $cups/out) and CUPS_SERVER.
start_cups() {
  command -v cupsd >/dev/null || fail "cupsd is missing (scripts/setup --test installs cups)"
  cups="$E2E_TMP/cups"
  mkdir -p "$cups"/{conf,spool,tmp,cache,state,log,out,bin/backend}
  chmod 777 "$cups/out" "$cups/tmp"
  local d i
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
}

# ﾌﾟﾘﾝﾀ設定 in window $1: the key $2 in the list of printers, Return takes the printer, Return leaves the page
# set-up as it is.
choose_printer() {
  local choice setup
  xdotool windowfocus --sync "$1"
  xdotool key alt+f
  sleep 0.3
  xdotool key r
  choice=$(wait_window 'プリンタの設定' 10) || fail "no printer choice"
  sleep 0.3
  xdotool windowfocus --sync "$choice" key "$2" Return
  setup=$(wait_window '(ページ設定|Page Setup)' 10) || fail "no page set-up after the printer choice"
  sleep 0.3
  xdotool windowfocus --sync "$setup" key Return
  sleep 0.5
}

# 縦書き印刷 from the menu of window $1, through its three questions: the default face is no scalable one,
# so the Mincho question comes first (answered Yes), then the print dialog and the additional settings,
# each accepted with Enter. Enter in the print dialog is sent again while the additional settings do not
# come: a loaded machine may give the dialog its focus late and drop the first key. With $2, that command
# runs while the print dialog ($dialog) is open.
print_from_menu() {
  local box dialog extra try
  xdotool windowfocus --sync "$1"
  xdotool key alt+f
  sleep 0.3
  xdotool key p
  box=$(wait_window 'RXM for Windows' 10) || fail "no Mincho question"
  xdotool windowfocus --sync "$box" key Return
  dialog=$(wait_window '印刷' 10) || fail "no print dialog"
  [ -z "${2:-}" ] || $2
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

# Waits until file $1 is there and not empty; false after $2 seconds (30 unless told).
wait_job_file() {
  local deadline=$((SECONDS + ${2:-30}))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
