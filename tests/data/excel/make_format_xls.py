#!/usr/bin/env python3
"""Writes the hand-built binary workbooks of the .xls import tests for the
number formats that show dates and times, into the folder given (by default
this script's own). Whether each column shows dates is read off its format
code by hand (a d, m, y, h or s outside quotes, brackets and escapes, or a
built-in date format), as the comments say; the values are those written.

unit_formats.xls         BIFF8: row 1 names, rows 2 and 3 values whose number
                         formats carry units of laboratory values, beside
                         dates and times:
  A glucose    0.0\\ \\m\\g\\/\\d\\L   92.5, 101.25       no date
  B creatinine 0.00 "mg/dL"       0.92, 1.05          no date
  C ESR        0.0 "mm/h"         12 (RK), 15.5       no date
  D TSH        0.000\\ \\m\\I\\U\\/\\L  1.234, 2.5          no date
  E drawn      dd.mm.yyyy         45366, 45367 (RK)   date
  F time       built-in 20, h:mm  0.354166..., 0.40625  time
  G elapsed    [mm]:ss            0.01, 0.02          time
  H Hb         0.0" g/dl"         13.4, 14.1 (MULRK)  no date
  I seen       dd.mm.yyyy         45370, 45371 (MULRK beside H)  date
  J computed   built-in 14        45366.5, 45367.5 (formula results)  date
  K crea calc  0.00 "mg/dL"       0.99, 1.01 (formula results)  no date
  L albumin    0.0 "µmol/L"       61.9, 62.5 (the code a UTF-16 string)  no date
  M plain      built-in 2, 0.00   5.1; General 5.2    no date
unit_formats_biff5.xls   the same formats in an Excel 5/95 workbook (BIFF5,
                         code page 1252: "µ" the byte 0xB5), columns A to G
                         and L as above (L in column H here), each a NUMBER

Run: python3 make_format_xls.py [FOLDER]"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_crafted_xls import EOF, HERE, label, record, workbook  # noqa: E402
from make_xls_values import compound, write  # noqa: E402

FORMATS = [
    (164, "0.0\\ \\m\\g\\/\\d\\L"),
    (165, '0.00 "mg/dL"'),
    (166, '0.0 "mm/h"'),
    (167, "0.000\\ \\m\\I\\U\\/\\L"),
    (168, "dd.mm.yyyy"),
    (169, "[mm]:ss"),
    (170, '0.0" g/dl"'),
    (171, '0.0 "\u00b5mol/L"'),
]
# The cell formats after the 16 of the styles, by the number format each
# names: XF 16 onwards.
XF_FORMATS = [164, 165, 166, 167, 168, 20, 169, 170, 14, 171, 2]
XF = {fmt: 16 + i for i, fmt in enumerate(XF_FORMATS)}


def format8(index, code):
    """A BIFF8 FORMAT record: the code as a Unicode string, one byte a
    character where Latin-1 holds it, else two."""
    try:
        raw, wide = code.encode("latin-1"), 0
        if any(ord(c) > 127 for c in code):
            raise UnicodeEncodeError("latin-1", code, 0, 1, "written wide")
    except UnicodeEncodeError:
        raw, wide = code.encode("utf-16-le"), 1
    return record(0x041E, struct.pack("<HHB", index, len(code), wide) + raw)


def format5(index, code):
    """A BIFF5 FORMAT record: the code in code page 1252."""
    raw = code.encode("cp1252")
    return record(0x041E, struct.pack("<HB", index, len(raw)) + raw)


def xf8(format_index):
    return record(0x00E0, struct.pack("<HHHBBBBIIH", 0, format_index, 0x0001, 0x20, 0, 0, 0, 0, 0, 0x20C0))


def xf5(format_index):
    return record(0x00E0, struct.pack("<HHHH", 0, format_index, 0x0001, 0) + bytes(8))


def number(row, col, xf, value):
    return record(0x0203, struct.pack("<HHHd", row, col, xf, value))


def rk(row, col, xf, integer):
    return record(0x027E, struct.pack("<HHHI", row, col, xf, (integer << 2) | 0x02))


def mulrk(row, col, cells):
    """cells: (xf, integer) for the columns from `col` on."""
    data = struct.pack("<HH", row, col)
    for xf, integer in cells:
        data += struct.pack("<HI", xf, (integer << 2) | 0x02)
    return record(0x00BD, data + struct.pack("<H", col + len(cells) - 1))


def formula(row, col, xf, value):
    """A FORMULA record storing the number `value`, with an empty expression."""
    return record(0x0006, struct.pack("<HHHd", row, col, xf, value) + struct.pack("<HIH", 0, 0, 0))


def label5(row, col, text):
    raw = text.encode("cp1252")
    return record(0x0204, struct.pack("<HHHH", row, col, 15, len(raw)) + raw)


def biff8():
    names = ["glucose", "creatinine", "ESR", "TSH", "drawn", "time", "elapsed", "Hb", "seen", "computed",
             "crea calc", "albumin", "plain"]
    cells = b"".join(label(0, c, n) for c, n in enumerate(names))
    cells += (number(1, 0, XF[164], 92.5) + number(1, 1, XF[165], 0.92) + rk(1, 2, XF[166], 12)
              + number(1, 3, XF[167], 1.234) + rk(1, 4, XF[168], 45366) + number(1, 5, XF[20], 8.5 / 24)
              + number(1, 6, XF[169], 0.01) + mulrk(1, 7, [(XF[170], 13), (XF[168], 45370)])
              + formula(1, 9, XF[14], 45366.5) + formula(1, 10, XF[165], 0.99) + number(1, 11, XF[171], 61.9)
              + number(1, 12, XF[2], 5.1))
    cells += (number(2, 0, XF[164], 101.25) + number(2, 1, XF[165], 1.05) + number(2, 2, XF[166], 15.5)
              + number(2, 3, XF[167], 2.5) + rk(2, 4, XF[168], 45367) + number(2, 5, XF[20], 9.75 / 24)
              + number(2, 6, XF[169], 0.02) + mulrk(2, 7, [(XF[170], 14), (XF[168], 45371)])
              + formula(2, 9, XF[14], 45367.5) + formula(2, 10, XF[165], 1.01) + number(2, 11, XF[171], 62.5)
              + number(2, 12, 15, 5.2))
    before = (b"".join(format8(i, c) for i, c in FORMATS) + b"".join(xf8(0) for _ in range(16))
              + b"".join(xf8(f) for f in XF_FORMATS))
    # workbook() declares columns 0..9: these run to 12.
    return workbook([cells], before=before).replace(struct.pack("<HHIIHHH", 0x0200, 14, 0, 100, 0, 10, 0),
                                                    struct.pack("<HHIIHHH", 0x0200, 14, 0, 100, 0, 13, 0))


def biff5():
    def bof5(kind):
        return record(0x0809, struct.pack("<HHHH", 0x0500, kind, 0x0DBB, 0x07CC))
    names = ["glucose", "creatinine", "ESR", "TSH", "drawn", "time", "elapsed", "albumin"]
    cells = b"".join(label5(0, c, n) for c, n in enumerate(names))
    for row, (glucose, crea, esr, tsh, day, time, elapsed, albumin) in enumerate(
            [(92.5, 0.92, 12, 1.234, 45366, 8.5 / 24, 0.01, 61.9),
             (101.25, 1.05, 15.5, 2.5, 45367, 9.75 / 24, 0.02, 62.5)], 1):
        cells += (number(row, 0, XF[164], glucose) + number(row, 1, XF[165], crea) + number(row, 2, XF[166], esr)
                  + number(row, 3, XF[167], tsh) + number(row, 4, XF[168], day) + number(row, 5, XF[20], time)
                  + number(row, 6, XF[169], elapsed) + number(row, 7, XF[171], albumin))
    body = bof5(0x0010) + record(0x0200, struct.pack("<HHHHH", 0, 100, 0, 10, 0)) + cells + EOF
    name = b"Sheet1"

    def globals_(offset):
        return (bof5(0x0005) + record(0x0042, struct.pack("<H", 1252))
                + b"".join(format5(i, c) for i, c in FORMATS) + b"".join(xf5(0) for _ in range(16))
                + b"".join(xf5(f) for f in XF_FORMATS) + record(0x00E1, bytes(4096))
                + record(0x0085, struct.pack("<IBBB", offset, 0, 0, len(name)) + name) + EOF)
    return globals_(len(globals_(0))) + body


def main(folder):
    write(folder, "unit_formats.xls", compound([("Workbook", biff8())]))
    write(folder, "unit_formats_biff5.xls", compound([("Workbook", biff5())]))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else HERE)
