#!/usr/bin/env python3
"""Damaged copies of sample.xls, made by deterministic mutation.

    python3 make_damaged_xls.py OUTDIR [FIRST [COUNT]]

writes mutant-N.xls for N = FIRST .. FIRST+COUNT-1. Mutant N depends only on
N and sample.xls: a small generator seeded with N changes a few bytes, cuts
the file short or inserts bytes, as a fuzzer does. The fixtures
damaged-1.xls and damaged-2.xls beside this script are mutants 36 and 167:
freexl reads past a buffer of its own on them (a text length taken from the
file is handed on with a shorter buffer). damaged-3.xls is sample.xls with
three bytes changed, as the fuzz target's mutation loop changed them: freexl
dies of a segmentation fault on it. damaged-4.xls (not made here) is a
fuzzer's mutant of sample.xls, its changes reduced to 163 bytes: it names a
cell beyond the columns of any sheet, and freexl cannot open it.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = {"damaged-1.xls": 36, "damaged-2.xls": 167}
PATCHED = {"damaged-3.xls": {927: 0xFF, 1958: 0xFF, 1959: 0x00}}


class Generator:
    """xorshift64*: the same numbers on every machine and Python."""

    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 1) & 0xFFFFFFFFFFFFFFFF

    def next(self):
        x = self.state
        x ^= x >> 12
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= x >> 27
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        return self.next() % n


def mutant(data, n):
    g = Generator(n)
    b = bytearray(data)
    for _ in range(1 + g.below(8)):
        what = g.below(10)
        if what < 6:  # change a byte, keeping the 512-byte header intact
            at = 512 + g.below(len(b) - 512)
            b[at] = g.below(256)
        elif what < 8:  # set a 16-bit field to a large value
            at = 512 + g.below(len(b) - 513)
            b[at] = 0xFF
            b[at + 1] = g.below(256)
        elif what < 9:  # insert bytes
            at = 512 + g.below(len(b) - 512)
            b[at:at] = bytes(g.below(256) for _ in range(1 + g.below(16)))
        else:  # cut the file short
            b = b[: 512 + g.below(len(b) - 512)]
    return bytes(b)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    with open(os.path.join(HERE, "sample.xls"), "rb") as f:
        data = f.read()
    os.makedirs(out, exist_ok=True)
    if len(sys.argv) <= 2:
        for name, n in FIXTURES.items():
            with open(os.path.join(out, name), "wb") as f:
                f.write(mutant(data, n))
        for name, changes in PATCHED.items():
            b = bytearray(data)
            for at, value in changes.items():
                b[at] = value
            with open(os.path.join(out, name), "wb") as f:
                f.write(bytes(b))
        return
    first = int(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    for n in range(first, first + count):
        with open(os.path.join(out, "mutant-%d.xls" % n), "wb") as f:
            f.write(mutant(data, n))


if __name__ == "__main__":
    main()
