#!/usr/bin/env python3
"""Writes the binary workbooks of the .xls import tests for the compound file
around the workbook and for values read otherwise than freexl gives them,
into the folder given (by default this script's own). The expected cells
are those written here.

One field of the Workbook stream's directory entry changed (each refused as
damaged, the strict check of the file never passed over):
entry_size_ffffffff.xls  formula_values.xls with the stream's length 0xFFFFFFFF
entry_name_66.xls        boolerr_values.xls with a name length of 66 bytes
                         (the field holds 64)
chain_cycle_size_ffffffff.xls chain_cycle.xls with the length 0xFFFFFFFF
v4_size_high_bits.xls    sectors_4096.xls with the upper 32 bits of the
                         stream's length 1

Read:
sectors_4096.xls         a version 4 file (4,096-byte sectors): A1 1.5, B1
                         "four", A2 2.5
v3_size_high_bits.xls    formula_values.xls (version 3) with the upper 32 bits
                         of the stream's length set, as older writers leave
                         them: read as formula_values.xls
formula_text_no_option_byte.xls  formula text results run on into CONTINUE
                         records without the byte that says how wide the
                         characters are (as gnumeric writes): A1 "a" * 8300,
                         A2 5,000 CJK characters (two bytes each, one cut
                         between the records), B2 1.5
date_cells.xls           numbers formatted as dates and times (the 1900 date
                         system): A1 40074.5 (date), A2 40074.25 (date and
                         time), A3 0.75 (time), A4 40111 (date, an RK
                         record), B1 2.5 (plain)
date_cells_1904.xls      the same in the 1904 date system (a DATEMODE record)

password_protected.xlsx  an encrypted .xlsx workbook: a compound file with the
                         streams EncryptionInfo and EncryptedPackage

A "Workbook" stream of an embedded object (in the storage "MBD00000001")
listed in the directory before the root's own:
embedded_workbook_first.xls  read: the root's, A1 1.5, B1 "root" (the
                         embedded one holds A1 99, B1 "embedded")
embedded_workbook_only.xls   the same with the root's own stream left out of
                         the root's tree of entries: no workbook
root_tree_circle.xls     the root's tree of entries runs in a circle: damaged
root_tree_outside.xls    a link of the root's tree leads beyond the
                         directory: damaged

    python3 make_container_xls.py --large FOLDER

writes numbers_9M.xls, too large for the repository: a workbook stream of
9 MB (500 columns x 1,000 rows of numbers, cell (c, r) = 1000 r + c + 0.5
for 0-based c and r) in a file whose table of sectors takes 139 sectors,
30 of them listed in a DIFAT sector beyond the header's 109.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_crafted_xls import EOF, HERE, bof, label, number, record, workbook  # noqa: E402
from make_xls_values import (END, FATSECT, FREE, compound, entry, formula, result_number,  # noqa: E402
                             result_special, write)

MAX_RECORD = 8224


def workbook_entry(data, name="Workbook"):
    """The offset of the directory entry named `name` in a compound file."""
    raw = name.encode("utf-16-le") + b"\x00\x00"
    at = data.find(raw.ljust(64, b"\x00") + struct.pack("<H", len(raw)))
    assert at > 0 and at % 128 == 0
    return at


def patched(data, offset, fmt, value):
    out = bytearray(data)
    struct.pack_into(fmt, out, offset, value)
    return bytes(out)


def compound4(stream):
    """A version 4 compound file (4,096-byte sectors) with the one stream,
    of 4,096 bytes or more, in sectors of its own."""
    sector, per = 4096, 1024
    assert len(stream) >= 4096
    n = (len(stream) + sector - 1) // sector
    directory, fat_sector = n, n + 1
    fat = [i + 1 for i in range(n - 1)] + [END, END, FATSECT]
    fat += [FREE] * (per - len(fat))
    head = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(16)
            + struct.pack("<HHHHH", 0x003E, 4, 0xFFFE, 12, 6) + bytes(6)
            + struct.pack("<IIIIIIIII", 1, 1, directory, 0, 4096, END, 0, END, 0)
            + struct.pack("<109I", *([fat_sector] + [FREE] * 108)))

    def entry(name, kind, child, start, size):
        raw = name.encode("utf-16-le") + b"\x00\x00" if name else b""
        return (raw.ljust(64, b"\x00") + struct.pack("<HBB", len(raw), kind, 1 if name else 0)
                + struct.pack("<III", FREE, FREE, child) + bytes(36) + struct.pack("<IQ", start, size))
    names = entry("Root Entry", 5, 1, END, 0) + entry("Workbook", 2, FREE, 0, len(stream))
    names += entry("", 0, FREE, 0, 0) * (sector // 128 - 2)
    return (head.ljust(sector, b"\x00") + stream.ljust(n * sector, b"\x00") + names
            + struct.pack("<%dI" % per, *fat))


def compound_difat(stream):
    """A compound file (version 3, 512-byte sectors) with the one stream in
    sectors of its own, its table as long as it needs: the table's sectors
    beyond the header's 109 listed in DIFAT sectors."""
    sector, per = 512, 128
    n = (len(stream) + sector - 1) // sector
    tables = 1
    while True:
        difats = max(0, (tables - 109 + per - 2) // (per - 1))
        if tables * per >= n + 1 + tables + difats:
            break
        tables += 1
    # Sectors: the stream, the directory, the table, the DIFAT.
    directory = n
    table = list(range(n + 1, n + 1 + tables))
    difat = list(range(n + 1 + tables, n + 1 + tables + difats))
    fat = [i + 1 for i in range(n - 1)] + [END, END] + [FATSECT] * tables + [0xFFFFFFFC] * difats
    fat += [FREE] * (tables * per - len(fat))
    head = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(16)
            + struct.pack("<HHHHH", 0x003E, 3, 0xFFFE, 9, 6) + bytes(6)
            + struct.pack("<IIIIIIIII", 0, tables, directory, 0, 4096, END, 0, difat[0] if difat else END, difats)
            + struct.pack("<109I", *(table[:109] + [FREE] * (109 - len(table[:109])))))
    rest = table[109:]
    difat_bytes = b""
    for i in range(difats):
        listed = rest[i * (per - 1):(i + 1) * (per - 1)]
        listed += [FREE] * (per - 1 - len(listed))
        difat_bytes += struct.pack("<%dI" % per, *(listed + [difat[i + 1] if i + 1 < difats else END]))
    names = entry("Root Entry", 5, 1, END, 0) + entry("Workbook", 2, FREE, 0, len(stream))
    names += entry("", 0, FREE, 0, 0) * 2
    return (head + stream.ljust(n * sector, b"\x00") + names + struct.pack("<%dI" % len(fat), *fat)
            + difat_bytes)


def string_without_option_bytes(text, wide):
    """A STRING record whose characters run on into CONTINUE records as
    gnumeric writes them: cut at the record's length, without a byte of
    flags at the start of each continuation."""
    chars = text.encode("utf-16-le" if wide else "latin-1")
    data = struct.pack("<HB", len(text), 1 if wide else 0) + chars
    out = record(0x0207, data[:MAX_RECORD])
    for at in range(MAX_RECORD, len(data), MAX_RECORD):
        out += record(0x003C, data[at:at + MAX_RECORD])
    return out


def xf(format_index):
    """A cell's XF record (BIFF8) with the number format given."""
    return record(0x00E0, struct.pack("<HHHBBBBIIH", 0, format_index, 0x0001, 0x20, 0, 0, 0, 0, 0, 0x20C0))


def rk(row, col, xf_index, integer):
    return record(0x027E, struct.pack("<HHHI", row, col, xf_index, (integer << 2) | 0x02))


def number_xf(row, col, xf_index, value):
    return record(0x0203, struct.pack("<HHHd", row, col, xf_index, value))


def date_workbook(date1904):
    """Date, date-and-time and time cells: XF 16 the built-in format 14
    (a date), 17 format 22 (date and time), 18 format 21 (a time)."""
    xfs = b"".join(xf(0) for _ in range(16)) + xf(14) + xf(22) + xf(21)
    before = (record(0x0022, struct.pack("<H", 1)) if date1904 else b"") + xfs
    cells = (number_xf(0, 0, 16, 40074.5) + number(0, 1, 2.5) + number_xf(1, 0, 17, 40074.25)
             + number_xf(2, 0, 18, 0.75) + rk(3, 0, 16, 40111))
    return workbook([cells], before=before)


def embedded_first(root_child=2, storage_left=FREE, own_right=3):
    """A compound file whose directory lists an embedded object's storage
    "MBD00000001" holding a "Workbook" stream (entry 1) before the root's
    own "Workbook" (entry 2); the storage is entry 3. The root's tree: its
    child `root_child`, the own stream's right sibling `own_right`, the
    storage's left sibling `storage_left`."""
    embedded = workbook([number(0, 0, 99.0) + label(0, 1, "embedded")])
    own = workbook([number(0, 0, 1.5) + label(0, 1, "root")])
    data = compound([("Workbook", embedded), ("Workbook", own)])
    directory = (struct.unpack_from("<I", data, 0x30)[0] + 1) * 512
    out = bytearray(data)
    out[directory + 3 * 128:directory + 4 * 128] = entry("MBD00000001", 1, 1, 0, 0)
    struct.pack_into("<I", out, directory + 3 * 128 + 0x44, storage_left)
    struct.pack_into("<I", out, directory + 0x4C, root_child)
    struct.pack_into("<I", out, directory + 128 + 0x48, FREE)
    struct.pack_into("<I", out, directory + 2 * 128 + 0x48, own_right)
    return bytes(out)


def main(folder):
    shared_formula = record(0x04BC, bytes(10))
    values = workbook([formula(0, 0, result_number(2.5))
                       + formula(0, 1, result_special(0)) + shared_formula
                       + record(0x0207, struct.pack("<HB", 2, 0) + b"ab")
                       + formula(0, 2, result_special(1, 1)) + formula(0, 3, result_special(2, 0x2A))
                       + formula(0, 4, result_special(3)) + number(0, 5, 7.0)])
    values_file = compound([("Workbook", values)])
    at = workbook_entry(values_file)
    write(folder, "entry_size_ffffffff.xls", patched(values_file, at + 0x78, "<I", 0xFFFFFFFF))
    write(folder, "v3_size_high_bits.xls", patched(values_file, at + 0x7C, "<I", 0xFFFFFFFF))

    with open(os.path.join(HERE, "boolerr_values.xls"), "rb") as f:
        boolerr = f.read()
    write(folder, "entry_name_66.xls", patched(boolerr, workbook_entry(boolerr) + 0x40, "<H", 66))
    with open(os.path.join(HERE, "chain_cycle.xls"), "rb") as f:
        cycle = f.read()
    write(folder, "chain_cycle_size_ffffffff.xls", patched(cycle, workbook_entry(cycle) + 0x78, "<I", 0xFFFFFFFF))

    four = compound4(workbook([number(0, 0, 1.5) + label(0, 1, "four") + number(1, 0, 2.5)]))
    write(folder, "sectors_4096.xls", four)
    write(folder, "v4_size_high_bits.xls", patched(four, workbook_entry(four) + 0x7C, "<I", 1))

    wide = "".join(chr(0x4E00 + i % 200) for i in range(5000))
    texts = (formula(0, 0, result_special(0)) + string_without_option_bytes("a" * 8300, False)
             + formula(1, 0, result_special(0)) + string_without_option_bytes(wide, True)
             + number(1, 1, 1.5))
    write(folder, "formula_text_no_option_byte.xls", compound([("Workbook", workbook([texts]))]))

    write(folder, "date_cells.xls", compound([("Workbook", date_workbook(False))]))
    write(folder, "date_cells_1904.xls", compound([("Workbook", date_workbook(True))]))

    write(folder, "embedded_workbook_first.xls", embedded_first())
    write(folder, "embedded_workbook_only.xls", embedded_first(root_child=3))
    write(folder, "root_tree_circle.xls", embedded_first(storage_left=2))
    write(folder, "root_tree_outside.xls", embedded_first(own_right=40))

    info = struct.pack("<HHI", 4, 4, 0x40) + b"<encryption/>".ljust(5000, b"\x00")
    package = struct.pack("<Q", 6000) + bytes((i * 151 + 7) & 255 for i in range(6000))
    write(folder, "password_protected.xlsx", compound([("EncryptionInfo", info), ("EncryptedPackage", package)]))


def large(folder):
    os.makedirs(folder, exist_ok=True)
    cells = b"".join(number(r, c, 1000 * r + c + 0.5) for r in range(1000) for c in range(500))
    write(folder, "numbers_9M.xls", compound_difat(workbook([cells])))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--large":
        large(sys.argv[2])
    else:
        main(sys.argv[1] if len(sys.argv) > 1 else HERE)
