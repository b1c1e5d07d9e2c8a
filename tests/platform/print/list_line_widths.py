#!/usr/bin/python3
# Widths, in widths of the digit "0", of the pieces of the printed lists in
# PrintWorksheetTest's FigureTextsPrintOnOneLineAndWordsWrap, read from the
# advance widths of DejaVu Sans (the cells' face) in the font file itself:
# which pieces fit one line of a column so many characters wide (its room,
# inside the cell's padding, is that many "0"s; the worksheet's default
# column is 8), and which fit it only in small print: shrunk from the
# worksheet's 9 points to the least 5, a line may be 1.8 times as wide
# (1.764 where a wrap keeps a figure with its unit, 2 % kept for the
# rounding of small print). "1234.5678 mmol/L", 14.86 "0"s, is wider than
# 1.8 x 8 = 14.4.
# Usage: list_line_widths.py [FONT.ttf]
import struct, sys

path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
data = open(path, "rb").read()
tables = {}
for i in range(struct.unpack(">H", data[4:6])[0]):
    tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
    tables[tag.decode()] = (offset, length)


def table(tag):
    offset, length = tables[tag]
    return data[offset: offset + length]


glyphs_with_metrics = struct.unpack(">H", table("hhea")[34:36])[0]
hmtx = table("hmtx")
advances = [struct.unpack(">H", hmtx[4 * i: 4 * i + 2])[0] for i in range(glyphs_with_metrics)]

# The character map: the Unicode BMP subtable of format 4.
cmap = table("cmap")
glyph_of = {}
for i in range(struct.unpack(">H", cmap[2:4])[0]):
    platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i: 12 + 8 * i])
    if struct.unpack(">H", cmap[offset: offset + 2])[0] != 4 or (platform, encoding) not in ((3, 1), (0, 3)):
        continue
    segments = struct.unpack(">H", cmap[offset + 6: offset + 8])[0] // 2
    at = offset + 14
    ends = struct.unpack(">%dH" % segments, cmap[at: at + 2 * segments])
    at += 2 * segments + 2
    starts = struct.unpack(">%dH" % segments, cmap[at: at + 2 * segments])
    at += 2 * segments
    deltas = struct.unpack(">%dh" % segments, cmap[at: at + 2 * segments])
    at += 2 * segments
    range_offsets_at = at
    range_offsets = struct.unpack(">%dH" % segments, cmap[at: at + 2 * segments])
    for s in range(segments):
        for c in range(starts[s], ends[s] + 1):
            if c == 0xFFFF:
                continue
            if range_offsets[s] == 0:
                glyph = (c + deltas[s]) & 0xFFFF
            else:
                where = range_offsets_at + 2 * s + range_offsets[s] + 2 * (c - starts[s])
                glyph = struct.unpack(">H", cmap[where: where + 2])[0]
                glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
            glyph_of[c] = glyph
    break


def width(text):
    return sum(advances[min(glyph_of.get(ord(ch), 0), len(advances) - 1)] for ch in text)


digit = width("0")
pieces = [
    "Run 1", "Run 1 4.1", "Run 1 4.1 mmol/L", "4.1 mmol/L",
    "123 456", "123 456 789", "901.5", "123 456 789 012 345 678 901.5",
    "Repeats", "Repeats 5.1", "5.1 5.3 5.2 5.4", "4.4 4.6 4.5 4.7 4.3 4.5 4.4 4.9",
    "Repeats 5.1 5.3 5.2 5.4 5.0 5.2 5.1 5.6 mmol/L", "5.6 mmol/L",
    "3 4 3 5 4 4 3 5 2 4 3 4 5 3 4 4", "Score",
    "12 13 14 12 13 15 14 13 12 14", "Hb 12",
    "250 262 248 255 251 249 260 258", "PLT", "250 262", "258 G/L", "1234.5678 mmol/L",
    # Grouped by no-break and narrow no-break blanks.
    "250\u00A0262", "250\u00A0262\u00A0248", "250\u00A0262\u00A0248\u00A0255\u00A0251\u00A0249\u00A0260\u00A0258",
    "123\u202F456", "123\u202F456\u202F789", "123\u202F456\u202F789\u202F012\u202F345\u202F678\u202F901.5",
    # A range written with blanks round its dash.
    "Ref 3.5 -", "Ref 3.5 - 5.1", "5.1 mmol/L", "3.5 - 5.1 mmol/L",
]
for piece in pieces:
    print("%-48s %6.2f" % (piece.encode("unicode_escape").decode(), width(piece) / digit))
