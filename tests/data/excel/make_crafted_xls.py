#!/usr/bin/env python3
"""Writes the hand-built binary workbooks (BIFF8 in a compound file) of the
.xls import tests into the folder given (by default this script's own):

password.xls            the workbook is encrypted (a FILEPASS record)
text_16000_chars.xls    A1 a shared text of 16,000 characters over two records
                        (read whole), A2 the number 2.5
long_text_sheet2.xls    the first sheet is fine; the second shows a shared text
                        of 20,000 characters over three records
nul_in_label.xls        B1 an inline text (LABEL) "x\\0y" with a NUL in it
chart_in_sheet.xls      a chart's records (BOF ... EOF) inside the first sheet,
                        between its cells
hidden_first_sheet.xls  the first sheet hidden (A1 999), the second visible
                        (A1 1.5)
chart_sheet_first.xls   a chart sheet first, a worksheet second (A1 1.5)

Only the standard library: the records, the shared texts split into
CONTINUE records as the format prescribes, and a compound file of 512-byte
sectors holding the "Workbook" stream (padded to 4,096 bytes or more, so
that it lives in the file's sectors, not in its mini stream)."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_RECORD = 8224


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def bof(sheet):
    # BIFF8, globals (0x0005) or a worksheet (0x0010)
    return record(0x0809, struct.pack("<HHHHII", 0x0600, 0x0010 if sheet else 0x0005, 0x0DBB, 0x07CC, 0, 6))


EOF = record(0x000A)


def number(row, col, value):
    return record(0x0203, struct.pack("<HHHd", row, col, 15, value))


def label_sst(row, col, index):
    return record(0x00FD, struct.pack("<HHHI", row, col, 15, index))


def label(row, col, text):
    return record(0x0204, struct.pack("<HHHHB", row, col, 15, len(text), 0) + text.encode("latin-1"))


def sst(strings):
    """The SST record and its CONTINUE records: a string's characters that
    do not fit go on in the next record, which starts with their flags."""
    records = [bytearray(struct.pack("<II", len(strings), len(strings)))]
    for s in strings:
        if len(records[-1]) + 3 > MAX_RECORD:
            records.append(bytearray())
        records[-1] += struct.pack("<HB", len(s), 0)
        chars = s.encode("latin-1")
        while chars:
            room = MAX_RECORD - len(records[-1])
            if room == 0:
                records.append(bytearray(b"\x00"))
                room = MAX_RECORD - 1
            records[-1] += chars[:room]
            chars = chars[room:]
    return record(0x00FC, bytes(records[0])) + b"".join(record(0x003C, bytes(r)) for r in records[1:])


def workbook(sheets, shared=None, before=b"", states=None, kinds=None):
    """sheets: the cell records of each sheet (bytes). The BOUNDSHEET offsets
    are filled in once the globals' length is known. states: each sheet's
    visibility (0 visible, 1 hidden); kinds: each sheet's kind (0 a worksheet,
    2 a chart sheet, whose records are a chart's substream)."""
    states = states or [0] * len(sheets)
    kinds = kinds or [0] * len(sheets)
    filler = record(0x00E1, bytes(4096))  # an unknown record: read past
    names = [("Sheet%d" % (i + 1)).encode("latin-1") for i in range(len(sheets))]

    def globals_(offsets):
        out = bof(False) + before + filler
        for off, name, state, kind in zip(offsets, names, states, kinds):
            out += record(0x0085, struct.pack("<IBBBB", off, state, kind, len(name), 0) + name)
        if shared is not None:
            out += sst(shared)
        return out + EOF

    size = len(globals_([0] * len(sheets)))
    offsets, at = [], size
    chart = bof(False)[:6] + b"\x20\x00" + bof(False)[8:]  # a chart substream (0x0020)
    bodies = [(chart if kind == 2 else bof(True) + record(0x0200, struct.pack("<IIHHH", 0, 100, 0, 10, 0)))
              + s + EOF for s, kind in zip(sheets, kinds)]
    for body in bodies:
        offsets.append(at)
        at += len(body)
    return globals_(offsets) + b"".join(bodies)


def compound(stream):
    """A compound file (version 3, 512-byte sectors) with the one stream."""
    sector = 512
    if len(stream) < 4096:
        raise ValueError("the stream would go to the mini stream")
    n = (len(stream) + sector - 1) // sector
    fat_sectors = 1
    while (n + 1 + fat_sectors) > fat_sectors * 128:
        fat_sectors += 1
    directory = n
    fat = [0xFFFFFFFF] * (fat_sectors * 128)
    for i in range(n - 1):
        fat[i] = i + 1
    fat[n - 1] = 0xFFFFFFFE
    fat[directory] = 0xFFFFFFFE
    for k in range(fat_sectors):
        fat[directory + 1 + k] = 0xFFFFFFFD
    difat = [directory + 1 + k for k in range(fat_sectors)] + [0xFFFFFFFF] * (109 - fat_sectors)
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(16)
              + struct.pack("<HHHHH", 0x003E, 3, 0xFFFE, 9, 6) + bytes(6)
              + struct.pack("<IIIIIIIII", 0, fat_sectors, directory, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
              + struct.pack("<109I", *difat))

    def entry(name, kind, child, start, size):
        raw = name.encode("utf-16-le") + b"\x00\x00" if name else b""
        return (raw.ljust(64, b"\x00") + struct.pack("<HBB", len(raw), kind, 1 if name else 0)
                + struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + bytes(16) + bytes(4) + bytes(16)
                + struct.pack("<III", start, size, 0))

    dirs = (entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry("Workbook", 2, 0xFFFFFFFF, 0, len(stream))
            + entry("", 0, 0xFFFFFFFF, 0, 0) * 2)
    body = stream.ljust(n * sector, b"\x00") + dirs + struct.pack("<%dI" % len(fat), *fat)
    return header + body


def write(folder, name, stream):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(compound(stream))


def main(folder):
    # RC4 encryption header of a FILEPASS record: what follows would be
    # encrypted; the reading stops at the record.
    filepass = record(0x002F, struct.pack("<HHH", 1, 1, 1) + bytes(48))
    write(folder, "password.xls", workbook([number(0, 0, 1.5)], before=filepass))
    write(folder, "text_16000_chars.xls",
          workbook([label_sst(0, 0, 0) + number(1, 0, 2.5)], ["t" * 16000]))
    write(folder, "long_text_sheet2.xls",
          workbook([label_sst(0, 0, 0) + number(1, 0, 2.5), label_sst(0, 0, 1)], ["ok", "z" * 20000]))
    write(folder, "nul_in_label.xls", workbook([number(0, 0, 1.0) + label(0, 1, "x\x00y")]))
    chart = bof(False)[:6] + b"\x20\x00" + bof(False)[8:]  # a chart substream (0x0020)
    write(folder, "chart_in_sheet.xls",
          workbook([number(0, 0, 1.0) + chart + EOF + number(1, 0, 2.0)]))
    write(folder, "hidden_first_sheet.xls",
          workbook([number(0, 0, 999.0), number(0, 0, 1.5)], states=[1, 0]))
    write(folder, "chart_sheet_first.xls", workbook([b"", number(0, 0, 1.5)], kinds=[2, 0]))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else HERE)
