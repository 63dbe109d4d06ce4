#!/usr/bin/env bash
# Unsaved work survives a crash: text pasted into an open document is in a recovery copy within seconds; after
# SIGKILL the next start asks about it before the command line's document, Yes brings it back unsaved, and a
# save writes the pasted text into the document. A close answered No then leaves no copy behind. A copy with a
# damaged byte is still offered, and Yes brings back what could be read.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

start_xvfb
fresh_home 1
recovery="$HOME/.local/state/rxmwin/recovery"

doc="$E2E_TMP/回復.rxm"
original=$(sj $'あいう\r\n')
pasted=$(sj '貼り付けた文章')
write_document_header "$doc"
printf '%s' "$original" | xxd -r -p >>"$doc"
cp "$doc" "$E2E_TMP/original.rxm"
saved=$(stat -c %Y.%s "$doc")

copies() { find "$recovery" -maxdepth 1 -name 'rxmwin-*.recovery' 2>/dev/null; }
wait_copy() {
  local i
  for i in $(seq 1 100); do
    [ -n "$(copies)" ] && return 0
    sleep 0.1
  done
  return 1
}

# Opens the document, pastes at its end, waits for the copy and kills the program.
paste_and_crash() {
  start_app "$doc"
  win=$(wait_window '回復.rxm') || fail "the document did not open"
  [ -n "$win" ] || fail "the document did not open"
  sleep 0.3
  [ -z "$(copies)" ] || fail "a copy was written for a document without changes"
  printf '貼り付けた文章' | xclip -selection clipboard -i
  sleep 0.2
  xdotool windowfocus --sync "$win"
  xdotool key ctrl+End F6
  wait_copy || fail "no recovery copy within 10 s of the paste"
  [ "$(stat -c %a "$(copies)")" = 600 ] || fail "the copy is readable by others: $(stat -c %a "$(copies)")"
  kill -9 "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  [ "$(stat -c %Y.%s "$doc")" = "$saved" ] || fail "the document itself was written"
}

# The next start asks first; Yes (the default) restores the work instead of opening the command line's document.
answer_recovery_yes() {
  start_app "$doc"
  box=$(wait_window 'RXM for Windows' 20) || fail "no recovery question after the crash$1"
  [ -n "$box" ] || fail "no recovery question after the crash$1"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  sleep 0.5
  xdotool search --onlyvisible --name '^RXM for Windows$' >/dev/null 2>&1 && fail "a second box followed the answer"
  win=$(wait_window '回復.rxm') || fail "the restored document does not carry its name"
}

paste_and_crash
answer_recovery_yes ""

# Save (File, Save, Enter on the proposed name) and look at the cells.
save_document "$win" "$doc"
cells=$(tail -c +257 "$doc" | xxd -p | tr -d '\n')
[ "$cells" = "${original}${pasted}" ] || fail "the saved cells are $cells, not ${original}${pasted}"
[ -z "$(copies)" ] || fail "a copy is left after the save: $(copies)"

# A change, then the close answered No and the end confirmed: the program ends and takes its copy along.
xdotool windowfocus --sync "$win"
xdotool key F6
wait_copy || fail "no copy of the second change"
xdotool key F9
box=$(wait_window 'RXM for Windows' 10) || fail "no save question at the close"
xdotool windowfocus --sync "$box"
xdotool key alt+n
sleep 0.3
box=$(wait_window 'RXM for Windows' 10) || fail "no confirmation of the end"
xdotool windowfocus --sync "$box"
xdotool key Return
for i in $(seq 1 100); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
[ -z "$(copies)" ] || fail "a copy is left after the end: $(copies)"

# The copy's last byte damaged: offered all the same, and what it holds comes back with that byte as it is.
cat "$E2E_TMP/original.rxm" >"$doc"
saved=$(stat -c %Y.%s "$doc")
paste_and_crash
copy=$(copies)
last=$(tail -c 1 "$copy" | xxd -p)
printf '%02x' $((0x$last ^ 1)) | xxd -r -p | dd of="$copy" bs=1 seek=$(($(stat -c %s "$copy") - 1)) conv=notrunc 2>/dev/null
answer_recovery_yes " that damaged a byte of its copy"
save_document "$win" "$doc"
damaged="${original}${pasted%??}$(printf '%02x' $((0x${pasted: -2} ^ 1)))"
cells=$(tail -c +257 "$doc" | xxd -p | tr -d '\n')
[ "$cells" = "$damaged" ] || fail "the saved cells are $cells, not $damaged"
echo "recovery: ok"
