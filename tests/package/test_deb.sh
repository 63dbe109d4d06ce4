#!/usr/bin/env bash
# The Debian package built from the tree (scripts/package): named rxmwin_<version>_<arch>.deb, its
# dependencies from the binary and the run-time needs, installable by apt, and the program it holds runs:
# its --pdf, its window started as `rxmwin` and from the desktop entry. The package is unpacked into a folder
# of the run's own; as root it is also installed with apt, checked in place and removed again, when
# RXM_PACKAGE_INSTALL=1 or in CI (CI=true) unless RXM_PACKAGE_INSTALL=0 (a shared machine may want it off).
source "$(dirname "$0")/../e2e/lib.sh"
root=$(cd "$E2E_DIR/../.." && pwd)

deb=$("$root/scripts/package" | tail -n1) || fail "scripts/package failed"
version=$(sed -n 's/^set(RXM_VERSION \([0-9a-z.]*\)).*/\1/p' "$root/CMakeLists.txt")
[ "$(basename "$deb")" = "rxmwin_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is named $deb"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libharfbuzz0b libicu qt6-wayland qt6-translations-l10n fonts-ipafont-mincho fonts-ipafont-gothic libcups2; do
  grep -q "$need" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
apt-get install --simulate -q "$deb" >"$E2E_TMP/apt.log" 2>&1 || fail "apt cannot install the package: $(cat "$E2E_TMP/apt.log")"

# What the package holds, unpacked as dpkg would lay it out.
dest="$E2E_TMP/root"
dpkg-deb -x "$deb" "$dest"
for f in usr/bin/rxmwin usr/share/applications/rxmwin.desktop usr/share/mime/packages/rxmwin.xml \
  usr/share/metainfo/org.rxm.rxmwin.metainfo.xml usr/share/man/man1/rxmwin.1.gz \
  usr/share/icons/hicolor/scalable/apps/rxmwin.svg usr/share/rxmwin/help/rxmwin.html; do
  [ -f "$dest/$f" ] || fail "the package lacks /$f"
done
export PATH="$dest/usr/bin:$PATH"

# Checks the program called rxmwin on PATH: the PDF of a short text, then its window from the command and
# from the desktop entry $1.
check_program() {
  export HOME="$E2E_TMP/pdfhome" XDG_CONFIG_HOME="$E2E_TMP/pdfhome/.config"
  mkdir -p "$HOME"
  printf '\x81\x41\x81\x42\x81\x75\x81\x76\x81\x5b\r\n\x82\xa0' >"$E2E_TMP/marks.txt"
  (unset DISPLAY WAYLAND_DISPLAY; rxmwin --pdf "$E2E_TMP/marks.pdf" "$E2E_TMP/marks.txt") 2>"$E2E_TMP/err" ||
    fail "the installed rxmwin --pdf failed: $(cat "$E2E_TMP/err")"
  pdftoppm -r 100 -gray "$E2E_TMP/marks.pdf" "$E2E_TMP/marks"
  python3 "$E2E_DIR/check_page.py" "$E2E_TMP/marks-1.pgm" || fail "the installed program's PDF page is wrong"
  rm -f "$E2E_TMP/marks.pdf"

  local how win
  for how in command entry; do
    fresh_home "$how"
    if [ "$how" = command ]; then
      RXMWIN=rxmwin
      start_app
    else
      gio launch "$1" >"$E2E_TMP/app.log" 2>&1
    fi
    win=$(wait_window '新規作成.rxm') || fail "no window from the installed program ($how): $(cat "$E2E_TMP/app.log")"
    sleep 0.5
    shoot_window "$win" "$E2E_TMP/$how.png"
    # A page is drawn: the grid's lines stand on the paper, more than one colour over the window.
    [ "$(convert "$E2E_TMP/$how.png" -format '%k' info:)" -gt 2 ] || fail "the installed program's window is blank ($how)"
    if [ "$how" = command ]; then stop_app; fi
  done
}

start_xvfb
check_program "$dest/usr/share/applications/rxmwin.desktop"

install=${RXM_PACKAGE_INSTALL:-}
[ -z "$install" ] && [ "${CI:-}" = true ] && install=1
if [ "$install" = 1 ] && [ "$(id -u)" -eq 0 ]; then
  dpkg-query -W rxmwin >/dev/null 2>&1 && fail "rxmwin is installed already; not replacing it"
  PATH=${PATH#"$dest/usr/bin:"}
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "$deb" >"$E2E_TMP/apt.log" 2>&1 ||
    fail "apt install: $(tail -5 "$E2E_TMP/apt.log")"
  trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -q -o DPkg::Lock::Timeout=600 rxmwin >/dev/null 2>&1; e2e_cleanup' EXIT
  [ "$(command -v rxmwin)" = /usr/bin/rxmwin ] || fail "rxmwin is not on PATH after apt install"
  check_program /usr/share/applications/rxmwin.desktop
  [ "$(man -w rxmwin)" = /usr/share/man/man1/rxmwin.1.gz ] || fail "man does not find rxmwin"
  printf 'ID-RXM8\0' >"$E2E_TMP/draft"
  [ "$(XDG_DATA_HOME="$E2E_TMP/none" xdg-mime query filetype "$E2E_TMP/draft")" = application/x-rxm-document ] ||
    fail "the installed type is not known"
  echo "installed with apt and removed again"
fi
echo "package: ok ($(basename "$deb"))"
