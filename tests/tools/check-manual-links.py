#!/usr/bin/env python3
"""Checks the links of the Lua manual's pages: a folder of resources named by their ids.
"res:/<id>" and "res:/<id>#<anchor>" need that page (and anchor), "res:/#<id>" that resource,
"#<anchor>" an anchor of the same page; web links are counted, not followed. Prints the counts
and every link that does not resolve; exit status 1 when there is one."""
import html.parser
import pathlib
import sys


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.anchors, self.title, self._in_title = [], set(), "", False

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name in ("href", "src") and value is not None:
                self.links.append(value)
            if name in ("name", "id") and value is not None:
                self.anchors.add(value)
        self._in_title = tag == "title"

    def handle_endtag(self, tag):
        self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def main():
    folder = pathlib.Path(sys.argv[1])
    resources = {path.name: path for path in folder.iterdir()}
    pages = {}
    for name, path in resources.items():
        data = path.read_bytes()
        if data.lstrip()[:9].upper() in (b"<!DOCTYPE", b"<HTML>"):
            page = Page()
            page.feed(data.decode("utf-8"))
            pages[name] = page
    bad, checked, external = [], 0, 0
    for name, page in sorted(pages.items()):
        for link in page.links:
            if link.startswith(("http://", "https://")):
                external += 1
                continue
            checked += 1
            target, fragment = name, None
            if link.startswith("res:/#"):
                target = link[len("res:/#"):]
            elif link.startswith("res:/"):
                target, _, fragment = link[len("res:/"):].partition("#")
            elif link.startswith("#"):
                fragment = link[1:]
            else:
                target = None
            ok = target in resources and (not fragment or (target in pages and fragment in pages[target].anchors))
            if not ok:
                bad.append("%s: %s" % (name, link))
    for name, page in sorted(pages.items()):
        print("page %s: %s" % (name, page.title.strip()))
    print("checked %d, external %d, unresolved %d" % (checked, external, len(bad)))
    for line in bad:
        print("unresolved", line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
