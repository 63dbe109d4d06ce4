#!/usr/bin/env python3
"""Reads an EPUB back and checks what rxmwin --epub promises.

check_epub.py BOOK --expect FILE [--title T] [--author A]
    the book's blocks, one a line, must be FILE's lines: a paragraph's text with its marked elements written
    {ruby:BASE|READING}, {sesame:...}, {sideline:...}, {tcy:...}; "N>" before an indented block, "hN:"
    before a heading, "//" where a new content file begins.
check_epub.py BOOK --source TEXT
    the book's text read in spine order is TEXT's (UTF-8) line for line, and exactly its runs of one or two
    half-width digits and !! ?! !? stand upright.
Both check the container (mimetype first and stored), the spine's right-to-left order, the language ja,
vertical writing in the style sheet and a navigation document.
"""
import argparse
import posixpath
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

XHTML = "{http://www.w3.org/1999/xhtml}"
OPF = "{http://www.idpf.org/2007/opf}"
DC = "{http://purl.org/dc/elements/1.1/}"
CONTAINER = "{urn:oasis:names:tc:opendocument:xmlns:container}"
CLASSES = ("sesame", "sideline", "tcy")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def inline(element, plain):
    """The element's content as marked text, or as plain text (ruby readings left out) when plain."""
    out = element.text or ""
    for child in element:
        tag = child.tag.replace(XHTML, "")
        if tag == "ruby":
            base = child.text or ""
            reading = ""
            for part in child:
                if part.tag == XHTML + "rt":
                    reading += "".join(part.itertext())
                else:
                    base += inline_of(part, plain)
                base += part.tail or ""
            out += base if plain else "{ruby:%s|%s}" % (base, reading)
        elif tag == "br":
            pass
        else:
            out += inline_of(child, plain)
        out += child.tail or ""
    return out


def inline_of(child, plain):
    tag = child.tag.replace(XHTML, "")
    cls = child.get("class", "")
    if tag != "span" or cls not in CLASSES:
        fail("unexpected element <%s class=%r>" % (tag, cls))
    text = inline(child, plain)
    return text if plain else "{%s:%s}" % (cls, text)


def read_book(path):
    z = zipfile.ZipFile(path)
    first = z.infolist()[0]
    if first.filename != "mimetype" or first.compress_type != zipfile.ZIP_STORED:
        fail("mimetype is not the first entry, stored")
    if z.read("mimetype") != b"application/epub+zip":
        fail("wrong mimetype")
    container = ET.fromstring(z.read("META-INF/container.xml"))
    opf_path = container.find(".//%srootfile" % CONTAINER).get("full-path")
    base = posixpath.dirname(opf_path)
    opf = ET.fromstring(z.read(opf_path))
    spine = opf.find(OPF + "spine")
    if spine.get("page-progression-direction") != "rtl":
        fail("the spine is not right to left")
    if opf.findtext(".//%slanguage" % DC) != "ja":
        fail("the language is not ja")
    items = {i.get("id"): i for i in opf.find(OPF + "manifest")}
    if not any("nav" in (i.get("properties") or "").split() for i in items.values()):
        fail("no navigation document")
    css = [z.read(posixpath.join(base, i.get("href"))).decode() for i in items.values()
           if i.get("media-type") == "text/css"]
    if not any("writing-mode: vertical-rl" in c for c in css):
        fail("no vertical writing in the style sheet")
    docs = [ET.fromstring(z.read(posixpath.join(base, items[r.get("idref")].get("href")))) for r in spine]
    if any(d.get("{http://www.w3.org/XML/1998/namespace}lang") != "ja" for d in docs):
        fail("a content file is not marked ja")
    return opf, docs


def blocks(docs, plain):
    lines = []
    for n, doc in enumerate(docs):
        if n and not plain:
            lines.append("//")
        for block in doc.find(XHTML + "body"):
            tag = block.tag.replace(XHTML, "")
            prefix = ""
            m = re.match(r"indent-(\d+)$", block.get("class", ""))
            if m and not plain:
                prefix += m.group(1) + ">"
            if tag in ("h1", "h2", "h3") and not plain:
                prefix += tag + ":"
            elif tag not in ("p", "h1", "h2", "h3"):
                fail("unexpected block <%s>" % tag)
            lines.append(prefix + inline(block, plain))
    return lines


def upright_runs(lines):
    """(line, offset, text) of each run that stands upright by itself."""
    runs = []
    for n, line in enumerate(lines):
        for m in re.finditer(r"[!-~]+", line):
            if re.fullmatch(r"[0-9]{1,2}|!!|\?!|!\?", m.group()):
                runs.append((n, m.start(), m.group()))
    return runs


def marked_uprights(docs):
    runs = []
    n = 0
    for doc in docs:
        for block in doc.find(XHTML + "body"):
            offset = 0

            def walk(element):
                nonlocal offset
                if element is not block and element.get("class") == "tcy":
                    runs.append((n, offset, "".join(element.itertext())))
                offset += len(element.text or "")
                for child in element:
                    if child.tag != XHTML + "rt":
                        walk(child)
                    offset += len(child.tail or "")

            walk(block)
            n += 1
    return runs


def read_lines(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def compare_lines(got, expected, what):
    if got != expected:
        n = next(i for i, (g, e) in enumerate(zip(got + [None], expected + [None])) if g != e)
        fail("%s %d is\n  %r in the book, not\n  %r" % (what, n + 1, (got + [None])[n], (expected + [None])[n]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("book")
    ap.add_argument("--expect")
    ap.add_argument("--source")
    ap.add_argument("--title")
    ap.add_argument("--author")
    args = ap.parse_args()
    opf, docs = read_book(args.book)
    if args.title is not None and opf.findtext(".//%stitle" % DC) != args.title:
        fail("the title is %r" % opf.findtext(".//%stitle" % DC))
    if args.author is not None and opf.findtext(".//%screator" % DC) != args.author:
        fail("the author is %r" % opf.findtext(".//%screator" % DC))
    for path, plain, what in ((args.expect, False, "block"), (args.source, True, "line")):
        if path:
            compare_lines(blocks(docs, plain), read_lines(path), what)
    if args.source:
        if marked_uprights(docs) != upright_runs(read_lines(args.source)):
            fail("the upright runs are not where the digits and marks are")
    print("book ok: %d content files" % len(docs))


main()
