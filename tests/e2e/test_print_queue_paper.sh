#!/usr/bin/env bash
# A queue whose printer description gives the worked example of the print geometry (144 × 198 pt at
# 1200 dpi, imageable area 3 4.2 139.8 195): with ﾌﾟﾘﾝﾀ設定 never opened the job goes out on the queue's own
# paper with the rules where the exact margins put them; a queue that vanishes before the job is handed
# over is told.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"

start_cups
cat >"$cups/example.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "EXAMPLE.PPD"
*Manufacturer: "RXM"
*Product: "(Example)"
*ModelName: "Example"
*ShortNickName: "Example"
*NickName: "Example"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Example
*PageSize Example/Example: "<</PageSize[144 198]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Example
*PageRegion Example/Example: "<</PageSize[144 198]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Example
*ImageableArea Example/Example: "3 4.2 139.8 195"
*DefaultPaperDimension: Example
*PaperDimension Example/Example: "144 198"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 1200dpi
*Resolution 1200dpi/1200 dpi: "<</HWResolution[1200 1200]>>setpagedevice"
*CloseUI: *Resolution
PPD
lpadmin -p Example -E -v "tofile:$cups/out/example.pdf" -P "$cups/example.ppd" 2>"$cups/log/lpadmin" ||
  fail "the queue could not be made: $(cat "$cups/log/lpadmin")"
lpadmin -d Example

# The page set-up shows the queue's own margins: the window test that looks at it, run against this scheduler.
if [ -n "${RXM_PRINT_DIALOGS_TEST:-}" ]; then
  QT_QPA_PLATFORM=offscreen RXM_TEST_QUEUE=Example XDG_CONFIG_HOME="$E2E_TMP/ui-config" \
    "$RXM_PRINT_DIALOGS_TEST" ThePageSetUpShowsTheQueuesMargins >"$E2E_TMP/ui.log" 2>&1 ||
    fail "the page set-up does not show the queue's margins: $(grep -E 'FAIL|Loc|Actual' "$E2E_TMP/ui.log")"
fi

start_xvfb
fresh_home 1
doc="$E2E_TMP/一枚.rxm"
write_document_header "$doc"
printf '\x81\x41' >>"$doc"
start_app "$doc"
main=$(wait_window '一枚.rxm') || fail "the document did not open"
sleep 0.3
print_from_menu "$main"
wait_job_file "$cups/out/example.pdf" 60 || fail "no job reached the queue's file: $(tail -5 "$cups/log/error_log")"
sleep 0.5
size=$(pdfinfo "$cups/out/example.pdf" | awk '/^Page size:/ {print $3, $5}')
[ "$size" = "144 198" ] || fail "the job went out on $size pt, not on the queue's 144 × 198"
pdftoppm -r 1200 -gray -f 1 -l 1 "$cups/out/example.pdf" "$E2E_TMP/sheet"
# On the sheet, 50 pixels in from its edges: rules at 71 + 2260 k div 22 and 95 + 3160 j div 21.
xs=$(python3 -c 'print(" ".join(str(50 + 51 + 20 + 2260 * k // 22) for k in range(21)))')
ys=$(python3 -c 'print(" ".join(str(50 + 75 + 20 + 3160 * j // 21) for j in range(21)))')
python3 "$(dirname "$0")/check_rules.py" "$E2E_TMP"/sheet-1.pgm "$xs" "$ys" ||
  fail "the rules are not where the queue's exact margins put them"
stop_app

# The queue is removed while the print dialog is open: the job cannot be handed over, and the writer is told.
rm -f "$cups/out/example.pdf"
start_app "$doc"
main=$(wait_window '一枚.rxm') || fail "the document did not open again"
sleep 0.3
print_from_menu "$main" "lpadmin -x Example"
box=$(wait_window 'RXM for Windows' 30) || fail "the job that was not handed over was not told: $(cat "$E2E_TMP/app.log")"
[ ! -e "$cups/out/example.pdf" ] || fail "a job reached the removed queue"
stop_app
echo "the queue's paper and a queue that vanishes: ok"
