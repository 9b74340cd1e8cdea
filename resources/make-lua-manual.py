#!/usr/bin/env python3
"""Builds the Lua 5.3 manual pages of luadoc/ from the doc/ folder of the Lua 5.3 sources
(Debian's lua5.3 source package: apt-get source lua5.3). Links between the pages, the style
sheets and the logo become resource links ("res:/15126#2.1", "res:/#15122"); links to the web
stay as they are. The glossary page 15127.html is kept by hand.

usage: make-lua-manual.py <lua-5.3.x/doc> [<output folder>]
"""
import pathlib
import re
import sys

PAGES = {"contents.html": ("15125", "Lua 5.3 参考手册 - 目录"), "manual.html": ("15126", "Lua 5.3 参考手册")}
FILES = {"lua.css": "15122", "manual.css": "15123", "index.css": "15123", "logo.gif": "15124"}
GLOSSARY_LINK = '&middot;\n<A HREF="res:/15127">术语中英对照表</A>\n'


def rewrite_link(match):
    attribute, target = match.group(1), match.group(2)
    page, _, fragment = target.partition("#")
    if page in PAGES:
        target = "res:/" + PAGES[page][0] + ("#" + fragment if fragment else "")
    elif page in FILES:
        target = "res:/#" + FILES[page]
    return '%s="%s"' % (attribute, target)


def convert(text, title):
    text = re.sub(r'(HREF|SRC|href|src)="([^"]*)"', rewrite_link, text)
    text = re.sub(r"<TITLE>.*?</TITLE>", "<TITLE>%s</TITLE>" % title, text, count=1, flags=re.S | re.I)
    text = text.replace("charset=iso-8859-1", "charset=utf-8")
    # Both style sheets of a page are one resource here; load it once.
    text = re.sub(r'(<LINK[^>]*HREF="res:/#15123">\s*)+', r'<LINK REL="stylesheet" TYPE="text/css" HREF="res:/#15123">\n', text)
    return text


def main():
    source = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else pathlib.Path(__file__).parent / "luadoc"
    for name, (number, title) in PAGES.items():
        text = convert((source / name).read_text(encoding="latin-1"), title)
        if name == "contents.html":
            text = text.replace('<A HREF="#index">index</A>\n', '<A HREF="#index">index</A>\n' + GLOSSARY_LINK, 1)
        (out / (number + ".html")).write_text(text, encoding="utf-8")
    (out / "15122.css").write_bytes((source / "lua.css").read_bytes())
    (out / "15123.css").write_bytes((source / "manual.css").read_bytes() + (source / "index.css").read_bytes())
    (out / "15124.gif").write_bytes((source / "logo.gif").read_bytes())


if __name__ == "__main__":
    main()
