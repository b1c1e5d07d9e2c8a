#!/usr/bin/env python3
"""Import -> Export -> Import through the real program (vorqel-drive) of a
workbook whose texts hold what XML cannot carry (as the format's escapes
"_xHHHH_"), what looks like such an escape, identifiers that look like
numbers and texts that are numbers as they are shown; the exported
workbook read by Python's own zip and XML readers as another program reads
it (the escapes decoded as the format defines them: "_x", four hexadecimal
digits, "_").

Expected: both imports and the export complete; the exported sheet is XML
Python parses; every text comes back the same, here and there; identifiers
stay texts, "0.50" and "2" become numbers (0.5 shown with two decimals).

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

# (column 1 text as the workbook holds it, the text it stands for, whether
# the export writes it as a number)
CELLS = [
    ("x_xFFFF_y", "x\uffffy", False),
    ("_xFFFE_", "\ufffe", False),
    ("_x005F_xFFFF_ as typed", "_xFFFF_ as typed", False),
    ("_x005F_x0041__x0001_", "_x0041_\x01", False),
    ("_x005F_x0041_xFFFF_", "_x0041\uffff", False),
    ("_x 41A_ _x+41A_", "_x 41A_ _x+41A_", False),
    ("_xD83D__xDE00_ \ufdd0", "\U0001F600 \ufdd0", False),
    ("000500", "000500", False),
    ("12345678901234567890", "12345678901234567890", False),
    ("+5", "+5", False),
    ("0.50", "0.50", True),
    ("2", "2", True),
]


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_workbook(path):
    """A workbook of one sheet: the texts above as inline texts in column A."""
    rows = "".join('<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c></row>'
                   % (i + 1, i + 1, xml_text(held)) for i, (held, _, _) in enumerate(CELLS))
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
    """Column A of the exported sheet as Python reads it: (text, is a number)
    by row."""
    with zipfile.ZipFile(path) as z:
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    cells = {}
    for c in sheet.iter(NS + "c"):
        row = int(re.sub(r"^[A-Z]+", "", c.get("r")))
        if c.get("t") == "inlineStr":
            cells[row] = (decode("".join(t.text or "" for t in c.iter(NS + "t"))), False)
        else:
            cells[row] = (c.find(NS + "v").text, True)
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
        for i, (_, text, is_number) in enumerate(CELLS):
            row = i + 1
            if elsewhere:
                got = elsewhere.get(row)
                if got is None or got[1] != is_number or (not is_number and got[0] != text):
                    faults.append("row %d: exported as %r, expected %r (%s)"
                                  % (row, got, text, "a number" if is_number else "a text"))
            if is_number:
                continue
            # The drive shows a control character as "\xHH".
            shown = re.sub(r"[\x00-\x1f]", lambda m: "\\x%02x" % ord(m.group()), text)
            if dumped.get(row) != shown:
                faults.append("row %d: imported again as %r, expected %r" % (row, dumped.get(row), text))
        if elsewhere and elsewhere.get(11, ("", False))[0] != "0.5":
            faults.append("0.50 exported as %r, expected the number 0.5" % (elsewhere.get(11),))
    return report(faults, "export read elsewhere")


if __name__ == "__main__":
    sys.exit(main())
