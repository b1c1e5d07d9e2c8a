#!/usr/bin/env python3
"""Writes the hand-built binary workbooks of the .xls import tests for the
values freexl does not give and the compound files it reads wrong, into
the folder given (by default this script's own). The expected cells are
those written here (see the comments).

formula_values.xls     row 1: A1 the formula result 2.5, B1 the text result
                       "ab" (a STRING record after the formula, behind a
                       SHRFMLA record), C1 TRUE, D1 the error #N/A, E1 the
                       empty text (no cell), F1 the number 7 (a NUMBER record)
formula_long_text.xls  A1 a formula whose text result of 9,000 characters runs
                       on from its STRING record into a CONTINUE record
                       ("x" * 8000 + "y" * 1000)
formula_no_string.xls  B2 a formula whose text result has no STRING record:
                       refused naming B2
boolerr_values.xls     row 1: FALSE, TRUE and the eight error values (#NULL!,
                       #DIV/0!, #VALUE!, #REF!, #NAME?, #NUM!, #N/A,
                       #GETTING_DATA) as BOOLERR records, row 2 the number 1
boolerr_unknown.xls    C1 an error code that is none (0x63): refused naming C1
rstring_cell.xls       A1 "plain" (LABEL), B1 the rich text "rich" (RSTRING)
biff5_nul_label.xls    an Excel 5/95 workbook (BIFF5, code page 1252): A1
                       "Name", A2 "a\\0b\\x07c" (a LABEL with a NUL), B2 1, A3
                       the text "\\xe9t\\xe9" (code page 1252) with a NUL after it
outside_dimensions.xls the sheet declares 10 rows and 4 columns (DIMENSION),
                       A1 1, then cells at A150 (2), E2 (3), and a LABEL "far"
                       at F151: all read
mini_stream.xls        a workbook of under 4,096 bytes, in the mini stream:
                       A1 3.5, A2 "small"
mini_stream_second.xls the same after another stream in the mini stream
                       (where freexl does not look; it reads a copy): read
book_and_workbook.xls  a "Book" stream (first in the directory) with B2 given
                       twice (7, then 99), then a clean "Workbook" stream:
                       refused, B2 given twice (freexl reads "Book")
book_before_workbook.xls the same with a clean "Book" and B2 twice in the
                       "Workbook" after it: B2 = 7 is read
chain_cycle.xls        the Workbook stream's chain of sectors runs back into
                       itself: refused as damaged
chain_to_directory.xls the chain runs into the directory's sector: refused
chain_short.xls        the chain ends two sectors before the stream's length:
                       refused
uncalced_formulas.xls  a sheet saved uncomputed (an UNCALCED record before its
                       cells): A1 the number 1.5, B1 and B2 formulas storing
                       0 and 7.5, C1 a formula storing the text "old" (its
                       STRING record after it), A2 the number 2.5: the
                       formulas hold no value; the second sheet, computed,
                       keeps its formula's 4.5
column_beyond.xls      A1 the number 1, then a NUMBER record in column 65281
                       (0-based 65280), beyond any sheet: refused as damaged
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_crafted_xls import EOF, HERE, bof, label, number, record, workbook  # noqa: E402

FREE, END, FATSECT = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD


def formula(row, col, value8):
    """A FORMULA record with its stored result and an empty expression."""
    return record(0x0006, struct.pack("<HHH", row, col, 15) + value8 + struct.pack("<HIH", 0, 0, 0))


def result_number(x):
    return struct.pack("<d", x)


def result_special(kind, value=0):
    """0 a text (in a STRING record next), 1 a boolean, 2 an error, 3 the empty text."""
    return struct.pack("<BBBBHH", kind, 0, value, 0, 0, 0xFFFF)


def string_record(text):
    return record(0x0207, struct.pack("<HB", len(text), 0) + text.encode("latin-1"))


def boolerr(row, col, value, error):
    return record(0x0205, struct.pack("<HHHBB", row, col, 15, value, 1 if error else 0))


def rstring(row, col, text):
    """BIFF8's rich text cell: the text, then its formatting runs (none)."""
    return record(0x00D6, struct.pack("<HHHHB", row, col, 15, len(text), 0) + text.encode("latin-1")
                  + struct.pack("<H", 0))


def entry(name, kind, child, start, size, right=FREE):
    raw = name.encode("utf-16-le") + b"\x00\x00" if name else b""
    return (raw.ljust(64, b"\x00") + struct.pack("<HBB", len(raw), kind, 1 if name else 0)
            + struct.pack("<III", FREE, right, child) + bytes(16) + bytes(4) + bytes(16)
            + struct.pack("<III", start, size, 0))


def header(fat_sectors, directory, mini_fat=END, mini_fat_count=0):
    difat = list(fat_sectors) + [FREE] * (109 - len(fat_sectors))
    return (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(16)
            + struct.pack("<HHHHH", 0x003E, 3, 0xFFFE, 9, 6) + bytes(6)
            + struct.pack("<IIIIIIIII", 0, len(fat_sectors), directory, 0, 4096, mini_fat, mini_fat_count, END, 0)
            + struct.pack("<109I", *difat))


def compound(streams, edit=None):
    """A compound file (512-byte sectors) holding the streams (name, bytes),
    each of 4,096 bytes or more, in sectors of their own and in the
    directory in the order given. `edit(fat, starts, directory)` may change
    the table of sectors."""
    sector = 512
    body, fat, starts = b"", [], []
    for _, data in streams:
        n = (len(data) + sector - 1) // sector
        starts.append(len(fat))
        fat += [len(fat) + i + 1 for i in range(n - 1)] + [END]
        body += data.ljust(n * sector, b"\x00")
    directory = len(fat)
    fat.append(END)
    fat_sector = len(fat)
    fat.append(FATSECT)
    fat += [FREE] * (128 - len(fat))
    assert len(fat) == 128
    if edit:
        edit(fat, starts, directory)
    names = [entry("Root Entry", 5, 1, END, 0)]
    for i, ((name, data), start) in enumerate(zip(streams, starts)):
        names.append(entry(name, 2, FREE, start, len(data), right=i + 2 if i + 1 < len(streams) else FREE))
    names += [entry("", 0, FREE, 0, 0)] * (4 - len(names))
    assert len(names) == 4
    return header([fat_sector], directory) + body + b"".join(names) + struct.pack("<128I", *fat)


def compound_mini(data, before=b""):
    """A compound file whose workbook stream, under 4,096 bytes, lives in the
    mini stream (the root's stream of 64-byte sectors, chained by the mini
    FAT), after the stream `before` when given."""
    sector, mini = 512, 64
    assert len(data) < 4096
    first = (len(before) + mini - 1) // mini
    minis = first + (len(data) + mini - 1) // mini
    root = before.ljust(first * mini, b"\x00") + data.ljust((minis - first) * mini, b"\x00")
    root_sectors = (len(root) + sector - 1) // sector
    # Sectors: the root's stream, the mini FAT, the directory, the FAT.
    mini_fat_sector = root_sectors
    directory = root_sectors + 1
    fat_sector = root_sectors + 2
    fat = [i + 1 for i in range(root_sectors - 1)] + [END, END, END, FATSECT]
    fat += [FREE] * (128 - len(fat))
    mini_fat = [i + 1 if i + 1 != first else END for i in range(minis - 1)] + [END]
    mini_fat += [FREE] * (128 - len(mini_fat))
    names = entry("Root Entry", 5, 1, 0, len(root)) + entry("Workbook", 2, FREE, first, len(data))
    names += entry("\x05SummaryInformation", 2, FREE, 0, len(before)) if before else entry("", 0, FREE, 0, 0)
    names += entry("", 0, FREE, 0, 0)
    return (header([fat_sector], directory, mini_fat_sector, 1) + root.ljust(root_sectors * sector, b"\x00")
            + struct.pack("<128I", *mini_fat) + names + struct.pack("<128I", *fat))


def small_workbook(cells):
    """A BIFF8 workbook of one sheet without padding."""
    name = b"Sheet1"
    body = bof(True) + record(0x0200, struct.pack("<IIHHH", 0, 100, 0, 10, 0)) + cells + EOF

    def globals_(offset):
        return bof(False) + record(0x0085, struct.pack("<IBBBB", offset, 0, 0, len(name), 0) + name) + EOF
    return globals_(len(globals_(0))) + body


def biff5_workbook(cells):
    """An Excel 5/95 workbook (BIFF5): code page 1252, one sheet."""
    def bof5(kind):
        return record(0x0809, struct.pack("<HHHH", 0x0500, kind, 0x0DBB, 0x07CC))
    filler = record(0x00E1, bytes(4096))
    name = b"Sheet1"
    body = (bof5(0x0010) + record(0x0200, struct.pack("<HHHHH", 0, 100, 0, 10, 0)) + cells + EOF)

    def globals_(offset):
        return (bof5(0x0005) + record(0x0042, struct.pack("<H", 1252)) + filler
                + record(0x0085, struct.pack("<IBBB", offset, 0, 0, len(name)) + name) + EOF)
    size = len(globals_(0))
    return globals_(size) + body


def label5(row, col, raw):
    return record(0x0204, struct.pack("<HHHH", row, col, 15, len(raw)) + raw)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main(folder):
    shared_formula = record(0x04BC, bytes(10))
    values = workbook([formula(0, 0, result_number(2.5))
                       + formula(0, 1, result_special(0)) + shared_formula + string_record("ab")
                       + formula(0, 2, result_special(1, 1)) + formula(0, 3, result_special(2, 0x2A))
                       + formula(0, 4, result_special(3)) + number(0, 5, 7.0)])
    write(folder, "formula_values.xls", compound([("Workbook", values)]))
    long_text = ("x" * 8000 + "y" * 1000).encode("latin-1")
    # The STRING record holds the count, the flags and 8,000 characters; the
    # CONTINUE record a flags byte and the other 1,000.
    string_long = (record(0x0207, struct.pack("<HB", len(long_text), 0) + long_text[:8000])
                   + record(0x003C, b"\x00" + long_text[8000:]))
    write(folder, "formula_long_text.xls",
          compound([("Workbook", workbook([formula(0, 0, result_special(0)) + string_long]))]))
    write(folder, "formula_no_string.xls",
          compound([("Workbook", workbook([number(0, 0, 1.0) + formula(1, 1, result_special(0))
                                           + number(1, 2, 2.0)]))]))
    errors = [0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A, 0x2B]
    cells = boolerr(0, 0, 0, False) + boolerr(0, 1, 1, False)
    for i, code in enumerate(errors):
        cells += boolerr(0, 2 + i, code, True)
    write(folder, "boolerr_values.xls", compound([("Workbook", workbook([cells + number(1, 0, 1.0)]))]))
    write(folder, "boolerr_unknown.xls",
          compound([("Workbook", workbook([number(0, 0, 1.0) + boolerr(0, 2, 0x63, True)]))]))
    write(folder, "rstring_cell.xls",
          compound([("Workbook", workbook([label(0, 0, "plain") + rstring(0, 1, "rich")]))]))
    write(folder, "biff5_nul_label.xls",
          compound([("Workbook", biff5_workbook(label5(0, 0, b"Name") + label5(1, 0, b"a\x00b\x07c")
                                                + number(1, 1, 1.0) + label5(2, 0, b"\xe9t\xe9\x00")))]))
    # workbook() declares rows 0..99 and columns 0..9; this sheet declares less.
    small = workbook([number(0, 0, 1.0) + number(149, 0, 2.0) + number(1, 4, 3.0) + label(150, 5, "far")])
    small = small.replace(struct.pack("<HHIIHHH", 0x0200, 14, 0, 100, 0, 10, 0),
                          struct.pack("<HHIIHHH", 0x0200, 14, 0, 10, 0, 4, 0))
    write(folder, "outside_dimensions.xls", compound([("Workbook", small)]))
    tiny = small_workbook(number(0, 0, 3.5) + label(1, 0, "small"))
    write(folder, "mini_stream.xls", compound_mini(tiny))
    write(folder, "mini_stream_second.xls", compound_mini(tiny, before=bytes(range(100))))
    twice = workbook([number(1, 1, 7.0) + number(1, 1, 99.0)])
    clean = workbook([number(1, 1, 7.0)])
    write(folder, "book_and_workbook.xls", compound([("Book", twice), ("Workbook", clean)]))
    write(folder, "book_before_workbook.xls", compound([("Book", clean), ("Workbook", twice)]))
    base = workbook([b"".join(number(r, 0, r + 0.5) + label(r, 1, "row %d" % r) for r in range(90))])

    def cycle(fat, starts, directory):
        fat[starts[0] + 12] = starts[0] + 3

    def to_directory(fat, starts, directory):
        fat[starts[0] + 10] = directory

    def short(fat, starts, directory):
        n = (len(base) + 511) // 512
        fat[starts[0] + n - 3] = END
    write(folder, "chain_cycle.xls", compound([("Workbook", base)], cycle))
    write(folder, "chain_to_directory.xls", compound([("Workbook", base)], to_directory))
    write(folder, "chain_short.xls", compound([("Workbook", base)], short))
    uncalced = record(0x005E, b"\x00\x00")
    write(folder, "uncalced_formulas.xls",
          compound([("Workbook", workbook([uncalced + number(0, 0, 1.5) + formula(0, 1, result_number(0.0))
                                           + formula(0, 2, result_special(0)) + string_record("old")
                                           + number(1, 0, 2.5) + formula(1, 1, result_number(7.5)),
                                           formula(0, 0, result_number(4.5))]))]))
    write(folder, "column_beyond.xls",
          compound([("Workbook", workbook([number(0, 0, 1.0) + number(1, 65280, 2.0)]))]))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else HERE)
