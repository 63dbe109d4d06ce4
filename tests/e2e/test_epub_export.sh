#!/usr/bin/env bash
# rxmwin --epub writes a vertical EPUB 3 book without a window: a text with every supported note (as UTF-8,
# as Shift-JIS and as a document) read back element by element, the long real text word for word; every
# book passes EPUBCheck; unknown notes are listed; the output is refused as --pdf refuses it.
RXMWIN=$1
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
mkdir -p "$HOME"
unset DISPLAY

epubcheck_jar=/usr/share/java/epubcheck.jar
[ -f "$epubcheck_jar" ] || fail "EPUBCheck is not installed (scripts/setup --test installs epubcheck)"
# The package's /usr/bin/epubcheck is the jar itself, which runs only where binfmt knows jars.
check_book() {
  java -jar "$epubcheck_jar" "$1" >"$E2E_TMP/epubcheck.out" 2>&1 ||
    { cat "$E2E_TMP/epubcheck.out" >&2; fail "EPUBCheck found errors in $(basename "$1")"; }
  grep -q "0 fatals / 0 errors" "$E2E_TMP/epubcheck.out" || { cat "$E2E_TMP/epubcheck.out" >&2; fail "EPUBCheck: $1"; }
}
# Runs the program; a failure prints its own output.
export_book() {
  "$RXMWIN" --epub "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" ||
    { cat "$E2E_TMP/out" "$E2E_TMP/err" >&2; fail "--epub $* failed"; }
}

notes="$E2E_TMP/notes.txt"
cat >"$notes" <<'EOF'
［＃３字下げ］第一章　春［＃「第一章　春」は大見出し］
一［＃「一」は中見出し］
　｜青空《あおぞら》の下、東京都《とうきょうと》へ行った。
　猫と猫がいた［＃「猫」に傍点］。言葉を選ぶ［＃「言葉」に傍線］。
　ＡＢ型［＃「ＡＢ」は縦中横］で、12月3日のこと!!　本当?!　まさか!?　2027年。
［＃２字下げ］字下げの段落。
　不明な注記［＃ここで字上げ終わり］がある。

［＃改ページ］
小さな節［＃「小さな節」は小見出し］
　｜ＲＸＭ《アールエックスエム》で書いた。人々《ひとびと》の｜中《なか》。
EOF
expected="$E2E_TMP/expected.txt"
cat >"$expected" <<'EOF'
3>h1:第一章　春
h2:一
　{ruby:青空|あおぞら}の下、{ruby:東京都|とうきょうと}へ行った。
　猫と{sesame:猫}がいた。{sideline:言葉}を選ぶ。
　{tcy:ＡＢ}型で、{tcy:12}月{tcy:3}日のこと{tcy:!!}　本当{tcy:?!}　まさか{tcy:!?}　2027年。
2>字下げの段落。
　不明な注記がある。

//
h3:小さな節
　{ruby:ＲＸＭ|アールエックスエム}で書いた。{ruby:人々|ひとびと}の{ruby:中|なか}。
EOF

# The UTF-8 text, titled by its name.
export_book "$E2E_TMP/notes.epub" "$notes"
grep -q "line 7: ［＃ここで字上げ終わり］" "$E2E_TMP/err" || { cat "$E2E_TMP/err" >&2; fail "the unknown note is not listed"; }
[ "$(grep -c '^rxmwin: line' "$E2E_TMP/err")" = 1 ] || { cat "$E2E_TMP/err" >&2; fail "notes that work were listed"; }
python3 "$here/check_epub.py" "$E2E_TMP/notes.epub" --expect "$expected" --title notes || fail "the UTF-8 text's book"
check_book "$E2E_TMP/notes.epub"

# The same as Shift-JIS with CR LF, with a title and an author, and shown on a terminal.
sed 's/$/\r/' "$notes" | iconv -f UTF-8 -t CP932 >"$E2E_TMP/notes-sjis.txt"
script -qec "'$RXMWIN' --epub '$E2E_TMP/sjis.epub' --title '春の本' --author '著者 名' '$E2E_TMP/notes-sjis.txt'" \
  /dev/null >"$E2E_TMP/progress" || { cat "$E2E_TMP/progress" >&2; fail "--epub of the Shift-JIS text failed"; }
tr '\r' '\n' <"$E2E_TMP/progress" | grep -q '^file \([0-9]*\) of \1$' || { cat "$E2E_TMP/progress" >&2; fail "no progress shown"; }
python3 "$here/check_epub.py" "$E2E_TMP/sjis.epub" --expect "$expected" --title '春の本' --author '著者 名' ||
  fail "the Shift-JIS text's book"
check_book "$E2E_TMP/sjis.epub"

# The same as a document (the old format: a header, then the text's cells).
python3 - "$E2E_TMP/notes-sjis.txt" "$E2E_TMP/notes.rxm" <<'EOF'
import sys
text = open(sys.argv[1], "rb").read()
lead = lambda b: 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC
cells, i = bytearray(), 0
while i < len(text):
    b = text[i]
    if lead(b) or (i + 1 < len(text) and not lead(text[i + 1]) and text[i + 1] != 0x0D):
        cells += text[i:i + 2]
        i += 2
    else:
        cells += bytes([b, 0])
        i += 1
open(sys.argv[2], "wb").write(b"ID-RXM7\0" + bytes(248) + cells)
EOF
export_book "$E2E_TMP/doc.epub" "$E2E_TMP/notes.rxm"
python3 "$here/check_epub.py" "$E2E_TMP/doc.epub" --expect "$expected" --title notes || fail "the document's book"
check_book "$E2E_TMP/doc.epub"

# The long real text: every line in reading order, the upright digits exactly where they stand.
corpus=$(corpus_folder) || exit 1
export_book "$E2E_TMP/ref.epub" "$corpus/ref.sjis.txt"
iconv -f CP932 -t UTF-8 "$corpus/ref.sjis.txt" | tr -d '\r' >"$E2E_TMP/ref.txt"
python3 "$here/check_epub.py" "$E2E_TMP/ref.epub" --source "$E2E_TMP/ref.txt" || fail "the long text's book"
check_book "$E2E_TMP/ref.epub"

# Refusals: the input itself, another kind of file, a wrong name, a folder, a missing or empty FILE.
refused() {  # expected message, then the arguments
  local message=$1
  shift
  if "$RXMWIN" --epub "$@" 2>"$E2E_TMP/err"; then fail "--epub $* succeeded"; fi
  grep -q "$message" "$E2E_TMP/err" || { cat "$E2E_TMP/err" >&2; fail "no message '$message' for --epub $*"; }
}
cp "$notes" "$E2E_TMP/notes.epub.txt"
ln -s "$E2E_TMP/notes.epub.txt" "$E2E_TMP/link.epub"
refused "is the file being exported" "$E2E_TMP/link.epub" "$E2E_TMP/notes.epub.txt"
cmp -s "$notes" "$E2E_TMP/notes.epub.txt" || fail "the input was changed"
printf 'not a book' >"$E2E_TMP/other.epub"
refused "is not a .epub file" "$E2E_TMP/other.epub" "$notes"
[ "$(cat "$E2E_TMP/other.epub")" = "not a book" ] || fail "another kind of file was replaced"
refused "does not end in .epub" "$E2E_TMP/book.zip" "$notes"
mkdir "$E2E_TMP/folder.epub"
refused "not a regular file" "$E2E_TMP/folder.epub" "$notes"
refused "cannot open" "$E2E_TMP/none.epub" "$E2E_TMP/missing.txt"
: >"$E2E_TMP/empty.txt"
refused "has no text" "$E2E_TMP/empty.epub" "$E2E_TMP/empty.txt"
refused "cannot write" "$E2E_TMP/no/such/folder/x.epub" "$notes"
[ ! -e "$E2E_TMP/none.epub" ] && [ ! -e "$E2E_TMP/empty.epub" ] && [ ! -e "$E2E_TMP/book.zip" ] ||
  fail "a book was left behind"
ls -A "$E2E_TMP" | grep -q '^\.rxm~' && fail "a partial book was left behind"
# An existing book is replaced.
cp "$E2E_TMP/sjis.epub" "$E2E_TMP/again.epub"
export_book "$E2E_TMP/again.epub" "$notes"
python3 "$here/check_epub.py" "$E2E_TMP/again.epub" --expect "$expected" --title notes >/dev/null ||
  fail "an existing book was not replaced"
# A malformed command line is told with the usage.
if "$RXMWIN" --epub "$E2E_TMP/x.epub" 2>"$E2E_TMP/err"; then fail "--epub without FILE succeeded"; fi
grep -q "needs exactly one FILE" "$E2E_TMP/err" || fail "no message for --epub without FILE"
"$RXMWIN" --help | grep -q -- "--epub OUT.epub \[--title T\] \[--author A\] FILE" || fail "--help does not list --epub"
echo "epub export: ok"
