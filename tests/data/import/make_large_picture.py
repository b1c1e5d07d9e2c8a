#!/usr/bin/env python3
"""Writes picture_6000.vqr beside this script: a project whose cell (2, 2)
holds a valid PNG picture of 6000 x 6000 pixels of one colour (8-bit RGB,
about 100 KB in the file), more than a picture may take in memory when read
(144 MB as 32-bit pixels), and cell (3, 3) the text "after".

    python3 make_large_picture.py [FOLDER]
"""
import base64
import json
import os
import struct
import sys
import zlib

SIDE = 6000


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(side):
    rows = (b"\x00" + b"\x20\x60\xa0" * side) * side  # filter 0, one colour
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main(folder):
    project = {"format": "Vorqel grid", "version": 1, "extra": {"projectNote": "", "projectTitle": "P"},
               "cells": [[2, 2, "", "", {"type": 9, "picture": base64.b64encode(png(SIDE)).decode("ascii")}],
                         [3, 3, "s", "after"]]}
    with open(os.path.join(folder, "picture_6000.vqr"), "w", encoding="ascii") as f:
        f.write(json.dumps(project, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
