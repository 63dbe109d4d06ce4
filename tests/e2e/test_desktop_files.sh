#!/usr/bin/env bash
# What `cmake --install` puts where a desktop finds it, checked in a prefix of its own as a desktop reads it:
# the document type by name and by magic (xdg-mime, gio), its icon and the entry that opens it, the entry
# launched with a document, the AppStream metainfo (appstreamcli) and the manual page (man).
RXMWIN=$1
source "$(dirname "$0")/lib.sh"

build=$(cd "$(dirname "$RXMWIN")/.." && pwd)
prefix="$E2E_TMP/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" || fail "cmake --install: $(cat "$E2E_TMP/install.log")"
share="$prefix/share"
update-mime-database "$share/mime" || fail "update-mime-database failed"
update-desktop-database "$share/applications" 2>/dev/null || fail "update-desktop-database failed"
export XDG_DATA_HOME="$E2E_TMP/no-data" XDG_DATA_DIRS="$share:/usr/share"

# The document type: *.rxm, and the magic of both generations where the name says nothing.
docs="$E2E_TMP/docs"
mkdir -p "$docs"
printf 'ID-RXM8\0' >"$docs/draft"
head -c 248 /dev/zero >>"$docs/draft"
printf 'ID-RXM7\1' >"$docs/old-draft"
head -c 248 /dev/zero >>"$docs/old-draft"
printf 'whatever it holds' >"$docs/named.rxm"
printf '\x82\xa0\x82\xa2\r\n' >"$docs/notes.txt"
while read -r file want; do
  got=$(xdg-mime query filetype "$docs/$file")
  [ "$got" = "$want" ] || fail "xdg-mime: $file is $got, not $want"
  got=$(gio info -a standard::content-type "$docs/$file" | awk '/standard::content-type/ {print $2}')
  [ "$got" = "$want" ] || fail "gio info: $file is $got, not $want"
done <<'CASES'
draft application/x-rxm-document
old-draft application/x-rxm-document
named.rxm application/x-rxm-document
notes.txt text/plain
CASES
gio info -a standard::icon "$docs/draft" | grep -q 'application-x-rxm-document,' || fail "the type has no icon of its own"
[ -f "$share/icons/hicolor/scalable/mimetypes/application-x-rxm-document.svg" ] || fail "the type's icon is not installed"
[ "$(xdg-mime query default application/x-rxm-document)" = rxmwin.desktop ] || fail "no application opens the type"

# The desktop entry: valid, and launched with a document it opens that document.
entry="$share/applications/rxmwin.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry"
grep -qx 'Exec=rxmwin %f' "$entry" || fail "the entry does not hand a document to the program"
start_xvfb
fresh_home 1
RXMWIN="$prefix/bin/rxmwin"
write_document_header "$docs/原稿.rxm"
PATH="$prefix/bin:$PATH" gio launch "$entry" "$docs/原稿.rxm" >"$E2E_TMP/app.log" 2>&1
wait_window '原稿.rxm' >/dev/null || fail "the entry launched with a document did not open it: $(cat "$E2E_TMP/app.log")"

# AppStream: valid offline, in both languages, with the screenshot the tree holds.
metainfo="$share/metainfo/org.rxm.rxmwin.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli refused the metainfo"
for tag in name summary p caption; do
  grep -q "<$tag xml:lang=\"ja\">" "$metainfo" || fail "the metainfo has no Japanese $tag"
done
size=$(grep -o 'width="[0-9]*" height="[0-9]*"' "$metainfo" | tr -dc '0-9 ' | tr ' ' x)
file "$E2E_DIR/../../data/screenshot.png" | grep -q "${size/x/ x }" || fail "the screenshot is not $size"
grep -q '<launchable type="desktop-id">rxmwin.desktop</launchable>' "$metainfo" || fail "the metainfo launches no entry"

# The manual page: found by man in the prefix, and it names every option --help lists.
export MANPATH="$share/man"
[ "$(man -w rxmwin)" = "$share/man/man1/rxmwin.1.gz" ] || fail "man does not find the installed page: $(man -w rxmwin 2>&1)"
page=$(MANWIDTH=100 man rxmwin 2>"$E2E_TMP/man.err" | col -b)
[ -s "$E2E_TMP/man.err" ] && fail "man warns: $(cat "$E2E_TMP/man.err")"
for section in SYNOPSIS OPTIONS FILES ENVIRONMENT RXMWIN.INI XDG_CONFIG_HOME XDG_STATE_HOME; do
  grep -q -- "$section" <<<"$page" || fail "the manual page lacks $section"
done
for option in $("$RXMWIN" --help | grep -o -- '--[a-z][a-z-]*' | sort -u) --version; do
  grep -q -- "$option" <<<"$page" || fail "the manual page does not describe $option (data/man/rxmwin.1 marks where)"
done
echo "desktop files: ok"
