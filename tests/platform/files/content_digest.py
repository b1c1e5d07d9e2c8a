#!/usr/bin/env python3
"""The checksums ContentDigestTest.cpp and GridFileTest.cpp expect, computed
here from the definition alone (src/platform/files/ContentDigest.h), with
Python's own MD5:

- of any content: its last 51 bytes kept as they are (all of a shorter
  one), the rest through MD5 with the 32 bytes from byte 51 on read as the
  digit 0 (and kept as they are); the checksum is the MD5 of the first
  MD5's 32 hexadecimal digits, the bytes kept from byte 51 on, and the
  last 51 bytes;
- of a project file: the same MD5 of all but its last 51 bytes (the place
  of its "check" read as zeros), written as "check" after the version and
  as "checkAtEnd" in the file's last 51 bytes.

usage: content_digest.py   (prints the figures the tests hold)
"""
import hashlib

MARK_AT, MARK_BYTES, TAIL = 51, 32, 51


def parts(data):
    cut = max(0, len(data) - TAIL)
    head, tail = bytearray(data[:cut]), data[cut:]
    mark = bytes(head[MARK_AT:MARK_AT + MARK_BYTES])
    head[MARK_AT:MARK_AT + len(mark)] = b"0" * len(mark)
    return hashlib.md5(bytes(head)).hexdigest().encode(), mark, tail


def digest(data):
    body, mark, tail = parts(data)
    return hashlib.md5(body + mark + tail).hexdigest()


def project(cells, version=1, cols=10, rows=10):
    """The project file the program writes of `cells` ([col, row, text])
    and nothing else."""
    zeros = "0" * MARK_BYTES
    text = ('{\n"format": "Vorqel grid",\n"version": %d,\n"check": "%s",\n"maxCols": %d,\n"maxRows": %d,\n'
            '"extra": {},\n"sheet": {},\n"columns": [],\n"rows": [],\n"colWidths": [],\n"rowHeights": [],\n'
            '"cells": [' % (version, zeros, cols, rows))
    text += ",".join('\n[%d,%d,"s","%s"]' % tuple(c) for c in cells) + "\n],\n"
    body = text.encode()
    sealed = hashlib.md5(body).hexdigest()  # the mark's place holds zeros
    assert body[MARK_AT:MARK_AT + MARK_BYTES] == zeros.encode()
    body = body[:MARK_AT] + sealed.encode() + body[MARK_AT + MARK_BYTES:]
    whole = body + ('"checkAtEnd": "%s"\n}\n' % sealed).encode()
    assert len(whole) - len(body) == TAIL
    return whole, sealed


if __name__ == "__main__":
    large = bytes(i * 7 % 251 for i in range(10_000_000))
    marked = bytearray(b"x" * 300)
    marked[51:83] = b"m" * 32
    marked[280:285] = b"tail!"
    for name, data in [("empty", b""), ("abc", b"abc"), ("0 to 199", bytes(range(200))),
                       ("300 x", b"x" * 300), ("marked", bytes(marked)),
                       ("10 MB of i x 7 mod 251", large)]:
        print("%-10s %s" % (name, digest(data)))
    filled = bytearray(large)
    filled[MARK_AT:MARK_AT + MARK_BYTES] = b"m" * MARK_BYTES
    print("10 MB, its mark m: checksum %s, MD5 part %s" % (digest(bytes(filled)), parts(bytes(filled))[0].decode()))
    whole, sealed = project([(1, 1, "x"), (2, 3, "y")])
    print("project   check %s, checksum %s, %d bytes" % (sealed, digest(whole), len(whole)))
