#!/usr/bin/python3
"""Parses a multipart/form-data body with Python's email parser.

Usage: multipart_parts.py BODY_FILE CONTENT_TYPE
Prints one line per part: name, file name (or -) and the payload in hex, tab-separated.
"""
import sys
from email.parser import BytesParser

with open(sys.argv[1], "rb") as f:
    body = f.read()
message = BytesParser().parsebytes(b"Content-Type: " + sys.argv[2].encode() + b"\r\n\r\n" + body)
if not message.is_multipart() or message.defects:
    sys.exit("not a well-formed multipart body: %r" % message.defects)
# compat32 keeps the backslash of a quoted file name as it was sent.
for part in message.get_payload():
    name = part.get_param("name", header="content-disposition")
    print("%s\t%s\t%s" % (name, part.get_filename() or "-", part.get_payload(decode=True).hex()))
