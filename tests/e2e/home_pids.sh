# The processes whose environment carries a HOME beginning with $1: a program started there and whatever it
# started in turn (a session bus D-Bus launched for it), to be ended by their ids.
pids_with_home() {
  local env pid
  for env in /proc/[0-9]*/environ; do
    pid=${env#/proc/}
    pid=${pid%/environ}
    if { tr '\0' '\n' <"$env"; } 2>/dev/null | grep -q "^HOME=$1"; then echo "$pid"; fi
  done
}
