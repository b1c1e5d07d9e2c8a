#!/usr/bin/env python3
"""Import -> Export -> Import through the real program (vorqel-drive) of a
workbook whose texts hold what XML cannot carry (as the format's escapes
"_xHHHH_"), what looks like such an escape, identifiers that look like
numbers and texts that are numbers as they are shown; the exported
workbook read by Python's own zip and XML readers as another program reads
it (the escapes decoded as the format defines them: "_x", four hexadecimal
digits, "_").

Expected: both imports and the export complete; the exported sheet is XML
Python parses; every text comes back the same, here and there; a text the
analyses read as a number ("2.5e-3", ".75", "+5", " 5", "0.50") is exported
as that number, with a number format of the decimals it showed, and comes
back showing them; identifiers with leading zeros, barcodes and numbers
that even double precision cannot hold ("1e-400") stay texts.

usage: export_read_elsewhere.py VORQEL_DRIVE   (exit status 1 on a fault)
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import report  # noqa: E402

NS = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"

# (column 1 text as the workbook holds it, the text it stands for, the
# number the export writes (None: a text), its number format there, and
# what the worksheet shows after the second import). The numbers and
# formats are what the typed texts mean, worked out by hand.
CELLS = [
    ("x_xFFFF_y", "x\uffffy", None, None, "x\uffffy"),
    ("_xFFFE_", "\ufffe", None, None, "\ufffe"),
    ("_x005F_xFFFF_ as typed", "_xFFFF_ as typed", None, None, "_xFFFF_ as typed"),
    ("_x005F_x0041__x0001_", "_x0041_\x01", None, None, "_x0041_\x01"),
    ("_x005F_x0041_xFFFF_", "_x0041\uffff", None, None, "_x0041\uffff"),
    ("_x 41A_ _x+41A_", "_x 41A_ _x+41A_", None, None, "_x 41A_ _x+41A_"),
    ("_xD83D__xDE00_ \ufdd0", "\U0001F600 \ufdd0", None, None, "\U0001F600 \ufdd0"),
    ("000500", "000500", None, None, "000500"),
    ("12345678901234567890", "12345678901234567890", None, None, "12345678901234567890"),
    ("1e-400", "1e-400", None, None, "1e-400"),
    ("0.50", "0.50", 0.5, "0.00", "0.50"),
    ("2", "2", 2.0, "0", "2"),
    ("+5", "+5", 5.0, "0", "5"),
    (" 5", " 5", 5.0, "0", "5"),
    ("12\u202f", "12\u202f", 12.0, "0", "12"),
    (".75", ".75", 0.75, "0.00", "0.75"),
    ("-.25", "-.25", -0.25, "0.00", "-0.25"),
    ("5.", "5.", 5.0, "0", "5"),
    ("2.5e-3", "2.5e-3", 0.0025, "General", "0.0025"),
    ("7.5E-4", "7.5E-4", 0.00075, "General", "0.00075"),
    ("3.2e+1", "3.2e+1", 32.0, "General", "32"),
    ("6.02e23", "6.02e23", 6.02e23, "General", "6.02E+23"),
    ("1e2", "1e2", 100.0, "General", "100"),
]


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_workbook(path):
    """A workbook of one sheet: the texts above as inline texts in column A."""
    rows = "".join('<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c></row>'
                   % (i + 1, i + 1, xml_text(held)) for i, (held, *_) in enumerate(CELLS))
    parts = {
        "[Content_Types].xml":
            '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
            'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
            'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/'
            'workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.worksheet+xml"/></Types>',
        "_rels/.rels":
            '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/'
            '2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
            'relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml":
            '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/'
            '2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
            '<sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/'
            '2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
            'relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml":
            '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/'
            'spreadsheetml/2006/main"><sheetData>' + rows + '</sheetData></worksheet>',
    }
    with zipfile.ZipFile(path, "w") as z:
        for name, text in parts.items():
            z.writestr(name, text.encode("utf-8"))


def decode(text):
    """The format's escapes decoded, a surrogate pair into its character."""
    units = re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)
    return units.encode("utf-16-le", "surrogatepass").decode("utf-16-le")


def exported_cells(path):
    """Column A of the exported sheet as Python reads it: (text, is a number,
    number format code) by row."""
    with zipfile.ZipFile(path) as z:
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
        styles = ET.fromstring(z.read("xl/styles.xml"))
    codes = {0: "General", 1: "0", 2: "0.00"}
    for f in styles.iter(NS + "numFmt"):
        codes[int(f.get("numFmtId"))] = f.get("formatCode")
    xfs = styles.find(NS + "cellXfs")
    formats = [codes.get(int(xf.get("numFmtId", "0")), "?") for xf in xfs.iter(NS + "xf")] if xfs is not None else []
    cells = {}
    for c in sheet.iter(NS + "c"):
        row = int(re.sub(r"^[A-Z]+", "", c.get("r")))
        if c.get("t") == "inlineStr":
            cells[row] = (decode("".join(t.text or "" for t in c.iter(NS + "t"))), False, None)
        else:
            style = int(c.get("s", "0"))
            cells[row] = (c.find(NS + "v").text, True, formats[style] if style < len(formats) else "?")
    return cells


def run(exe, work, lines):
    path = os.path.join(work, "run.drive")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([exe, path], capture_output=True, env=env, timeout=110)
    return done.returncode, done.stdout.decode("utf-8", "surrogatepass")


def main():
    exe = os.path.abspath(sys.argv[1])
    faults = []
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "source.xlsx")
        exported = os.path.join(work, "exported.xlsx")
        write_workbook(source)
        status, out = run(exe, work, ["answer " + source, "menu frmMain mnuFileImportExcel",
                                      "answer " + exported, "menu frmMain mnuFileExportExcel",
                                      "answer Yes", "answer " + exported, "menu frmMain mnuFileImportExcel",
                                      "messages", "dump frmMain"])
        if status != 0:
            faults.append("vorqel-drive ended with status %d" % status)
        messages = [line.split("\t", 1)[1] for line in out.splitlines() if line.startswith("Result\t")]
        if messages != ["Import complete.", "Export complete.", "Import complete."]:
            faults.append("the messages: %r" % messages)
        try:
            elsewhere = exported_cells(exported)
        except (OSError, KeyError, zipfile.BadZipFile, ET.ParseError) as e:
            faults.append("Python cannot read the exported workbook: %s" % e)
            elsewhere = {}
        # The worksheet after the second import, as the drive dumps it (row,
        # column, text), one cell a line: no text here holds a line break.
        dumped = {}
        for line in out.splitlines():
            fields = line.split("\t", 2)
            if len(fields) == 3 and fields[0].isdigit() and fields[1] == "1":
                dumped[int(fields[0])] = fields[2]
        for i, (_, text, number, code, shown) in enumerate(CELLS):
            row = i + 1
            if elsewhere:
                got = elsewhere.get(row)
                if number is None:
                    if got is None or got[1] or got[0] != text:
                        faults.append("row %d: exported as %r, expected the text %r" % (row, got, text))
                elif got is None or not got[1] or float(got[0]) != number or got[2] != code:
                    faults.append("row %d: exported as %r, expected the number %r in the format %r"
                                  % (row, got, number, code))
            # The drive shows a control character as "\xHH".
            shown = re.sub(r"[\x00-\x1f]", lambda m: "\\x%02x" % ord(m.group()), shown)
            if dumped.get(row) != shown:
                faults.append("row %d: imported again as %r, expected %r" % (row, dumped.get(row), shown))
    return report(faults, "export read elsewhere")


if __name__ == "__main__":
    sys.exit(main())
