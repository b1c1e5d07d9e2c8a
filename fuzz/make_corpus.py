#!/usr/bin/env python3
"""Seed corpus of the fuzz targets, made from the project's own fixtures.

    python3 fuzz/make_corpus.py OUTDIR XLS_READER

writes OUTDIR/<target>/ for the targets grid_file, xlsx, xml_filter, xls,
xls_stream and tsv. XLS_READER is the built vorqel-xls-reader: its output on
the .xls fixtures seeds the target that checks that output.
"""
import io
import os
import re
import subprocess
import sys
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXCEL = os.path.join(ROOT, "tests", "data", "excel")
IMPORT = os.path.join(ROOT, "tests", "data", "import")
# The longest text a cell holds.
MAX_TEXT = 32767


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def grid_files(out):
    # The example of "Project and results files" in docs/file-formats.md, and
    # one with every kind of attribute and a picture.
    with open(os.path.join(ROOT, "docs", "file-formats.md"), encoding="utf-8") as f:
        formats = f.read()
    example = re.search(r"\n    (\{\n    \"format\".*?\n    \})\n", formats, re.S).group(1)
    example = "\n".join(line[4:] if line.startswith("    ") else line for line in example.split("\n")) + "\n"
    write(out, "readme.vqr", example.encode("utf-8"))
    png = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                        "1f15c4890000000d49444154789c6360f8cfc000000301010018dd8db0"
                        "0000000049454e44ae426082")
    import base64
    attrs = ('{"format":"Vorqel grid","version":1,"maxCols":500,"maxRows":10000,'
             '"extra":{"projectTitle":"T","projectNote":"n","flag":true,"count":3},'
             '"sheet":{"decimals":2},"columns":[{"col":2,"type":13,"bold":true}],'
             '"rows":[{"row":1,"type":1,"back":"#c0c0c0","italic":true}],'
             '"colWidths":[[1,"12.5"],[3,"8"]],"rowHeights":[[2,"20"]],"cells":['
             '[1,1,"s","A \\"quoted\\" \\u00b5 text\\t\\n"],[2,1,"d","-1.7976931348623157e+308"],'
             '[1,2,"f","3.4028235e+38"],[2,2,"d","5e-324",{"type":0,"decimals":15,"back":""}],'
             '[3,3,"","",{"type":9,"picture":"' + base64.b64encode(png).decode() + '"}]]}\n')
    write(out, "attributes.vqr", attrs.encode("utf-8"))
    # A text as long as a cell holds, and the refused file with a bad number.
    head = '{"format":"Vorqel grid","version":1,"cells":[[2,1,"s","'
    write(out, "longest-text.vqr", (head + "x" * MAX_TEXT + '"]]}\n').encode("utf-8"))
    with open(os.path.join(IMPORT, "bad_number.vqr"), "rb") as f:
        write(out, "bad_number.vqr", f.read())


def xlsx_parts(shared, sheet):
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
        "_rels/.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                       '<Relationship Id="rId1" Type="' + rel + '/officeDocument" Target="xl/workbook.xml"/>'
                       '</Relationships>',
        "xl/workbook.xml": '<workbook ' + ns + ' xmlns:r="' + rel + '"><sheets>'
                           '<sheet name="First" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                                      '<Relationship Id="rId1" Type="' + rel + '/worksheet" Target="worksheets/data.xml"/>'
                                      '<Relationship Id="rId2" Type="' + rel + '/sharedStrings" Target="sharedStrings.xml"/>'
                                      '</Relationships>',
        "xl/worksheets/data.xml": '<worksheet ' + ns + '><sheetData>' + sheet + '</sheetData></worksheet>',
        "xl/sharedStrings.xml": '<sst ' + ns + '>' + shared + '</sst>',
    }
    return parts


def write_xlsx(out, name, parts, method):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", method) as z:
        for part, text in parts.items():
            info = zipfile.ZipInfo(part, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, text)
    write(out, name, buf.getvalue())


def xlsx(out):
    # A minimal workbook of the kinds of cell the reader knows.
    shared = ('<si><t>Name</t></si><si><r><t>Bo</t></r><r><t xml:space="preserve">ld </t></r>'
              '<rPh><t>x</t></rPh></si><si><t>tab_x0009_</t></si>')
    sheet = ('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
             '<c r="C1" t="inlineStr"><is><t>inline</t></is></c><c r="D1" t="s"><v>2</v></c></row>'
             '<row r="2"><c r="A2"><f>1/3</f><v>0.33333333333333331</v></c><c r="B2" t="str"><v>ab</v></c>'
             '<c r="C2" t="b"><v>1</v></c><c r="D2" t="e"><v>#DIV/0!</v></c></row>'
             '<row><c><v>1.5E+20</v></c><c s="3"/><c t="n"><v> -2.5e-3 </v></c></row>')
    parts = xlsx_parts(shared, sheet)
    for name, method in (("stored.xlsx", zipfile.ZIP_STORED), ("deflated.xlsx", zipfile.ZIP_DEFLATED)):
        write_xlsx(out, name, parts, method)
    # At the limits the fuzz target sets (texts of 64 characters nested 8
    # deep): runs nested to the limit, a text as long as a cell holds, also
    # in escapes, half a surrogate pair, a formula without its value; then
    # each limit passed by one: a deeper run, a longer text, a cell given
    # twice.
    def limits(depth, length, twice):
        nested = "<r>" * (depth - 1) + "<t>deep</t>" + "</r>" * (depth - 1)
        shared = "<si>" + nested + "</si><si><t>" + "x" * 64 + "</t></si><si><t>" + "_x0041_" * length + "</t></si>"
        sheet = ('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
                 '<c r="C1" t="inlineStr"><is><t>a_xD800_b_xD83D__xDE00_</t></is></c></row>'
                 '<row r="2"><c r="A2"><f>B2+1</f></c><c r="B2"><v>1</v></c><c r="C2" t="s"><v>2</v></c></row>'
                 '<row r="3"><c r="A3"><v>1</v></c>' + ('<c r="A3"><v>2</v></c>' if twice else '') + '</row>')
        return xlsx_parts(shared, sheet)
    write_xlsx(out, "limits.xlsx", limits(8, 64, False), zipfile.ZIP_STORED)
    write_xlsx(out, "too-deep.xlsx", limits(9, 64, False), zipfile.ZIP_STORED)
    write_xlsx(out, "too-long.xlsx", limits(8, 65, False), zipfile.ZIP_STORED)
    write_xlsx(out, "twice.xlsx", limits(8, 64, True), zipfile.ZIP_STORED)
    # A document type declaration with an entity, used in a value, an
    # inline text and a skipped formula; the same in the shared texts; a
    # value padded beyond a text run at the target's limits (64 x 32 bytes)
    # and one padded within it.
    doctype = '<!DOCTYPE x [<!ENTITY a "' + "A" * 100 + '">]>'
    uses = "&a;" * 50
    parts = limits(8, 64, False)
    parts["xl/worksheets/data.xml"] = doctype + xlsx_parts("", (
        '<row r="1"><c r="A1"><v>' + uses + '</v></c><c r="B1" t="inlineStr"><is><t>' + uses + '</t></is></c>'
        '<c r="C1"><f>' + uses + '</f><v>1</v></c></row>'))["xl/worksheets/data.xml"]
    write_xlsx(out, "doctype.xlsx", parts, zipfile.ZIP_STORED)
    parts = limits(8, 64, False)
    parts["xl/sharedStrings.xml"] = doctype + parts["xl/sharedStrings.xml"].replace("deep", "&a;")
    write_xlsx(out, "doctype-shared.xlsx", parts, zipfile.ZIP_STORED)
    for name, pad in (("padded-value.xlsx", 3000), ("padded-within.xlsx", 1000)):
        sheet = ('<row r="1"><c r="A1"><v>' + " " * pad + '7</v></c><c r="B1" t="s"><v>' + "0" * pad + '1</v></c>'
                 '<c r="C1" t="str"><v>' + " " * pad + 'x</v></c></row>')
        write_xlsx(out, name, xlsx_parts("<si><t>a</t></si><si><t>b</t></si>", sheet), zipfile.ZIP_STORED)
    # What the filter of every part meets: a byte-order mark, a part in
    # UTF-16, comments and instructions longer than a run (64 x 32 bytes at
    # the target's limits), padded character references, a value twice in a
    # cell, an inline text without its type, elements nested deep outside
    # any text, and a declaration in a part never read otherwise.
    parts = limits(8, 64, False)
    parts["xl/sharedStrings.xml"] = "\ufeff" + parts["xl/sharedStrings.xml"]
    parts["xl/worksheets/data.xml"] = "\ufeff" + parts["xl/worksheets/data.xml"]
    write_xlsx(out, "bom.xlsx", parts, zipfile.ZIP_STORED)
    parts = limits(8, 64, False)
    utf16 = ('<?xml version="1.0" encoding="UTF-16"?>' + parts["xl/worksheets/data.xml"]).encode("utf-16")
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
        for part, text in parts.items():
            z.writestr(zipfile.ZipInfo(part, date_time=(2024, 1, 1, 0, 0, 0)),
                       utf16 if part == "xl/worksheets/data.xml" else text)
    write(out, "utf16.xlsx", buf.getvalue())
    runs = ('<row r="1"><c r="A1"><v>1</v></c></row><!--' + "c" * 3000 + '--><row r="2"><c r="A2"><v>2</v></c></row>'
            '<?pi ' + "p" * 3000 + ' --> ?><row r="3"><c r="A3" t="inlineStr"><is><t>&#' + "0" * 3000 + '65;</t></is>'
            '</c><c r="B3" t="inlineStr" x="' + "q" * 3000 + '"><is><t>b</t></is></c></row>')
    write_xlsx(out, "long-runs.xlsx", xlsx_parts("", runs), zipfile.ZIP_STORED)
    twice = ('<row r="1"><c r="A1"><v>1</v><v>2</v></c></row><row r="2"><c r="B2"><is><t>no type</t></is></c>'
             '<c r="C2"><f>1</f></c><c r="C2"><v>3</v></c></row>')
    write_xlsx(out, "twice-in-cell.xlsx", xlsx_parts("", twice), zipfile.ZIP_STORED)
    deep = '<row r="1"><c r="A1"><v>1</v></c>' + "<x>" * 30 + "</x>" * 30 + "</row>"
    write_xlsx(out, "deep-elements.xlsx", xlsx_parts("", deep), zipfile.ZIP_STORED)
    parts = limits(8, 64, False)
    parts["[Content_Types].xml"] = doctype + parts["[Content_Types].xml"]
    write_xlsx(out, "doctype-content-types.xlsx", parts, zipfile.ZIP_STORED)
    # The refused and the odd workbooks of the import tests.
    for name in sorted(os.listdir(IMPORT)):
        if name.endswith(".xlsx"):
            with open(os.path.join(IMPORT, name), "rb") as f:
                write(out, name, f.read())


def xml_filter(out, xlsx_out):
    # The filter's input: two bytes of bounds (runs of 16 + 48 = 64 bytes,
    # depth 8), one of block sizes, then an XML part: every part of the
    # xlsx seeds, and the same parts in UTF-16 and UTF-32.
    head = bytes([48, 7, 5])
    for name in sorted(os.listdir(xlsx_out)):
        try:
            with zipfile.ZipFile(os.path.join(xlsx_out, name)) as z:
                parts = [(i.filename, z.read(i)) for i in z.infolist() if i.filename.endswith(".xml")]
        except (zipfile.BadZipFile, OSError, RuntimeError, NotImplementedError):
            continue
        for part, data in parts:
            if len(data) <= 65536:  # the large parts of the import tests add nothing here but time
                write(out, name + "-" + part.replace("/", "_"), head + data)
    text = '<?xml version="1.0" encoding="UTF-16"?><si><t>' + "\u00e9\u4e2d\U0001f600" * 30 + "</t></si>"
    for codec in ("utf-16", "utf-16-be", "utf-32", "utf-32-le"):
        write(out, "texts-" + codec, head + text.encode(codec))
    # A document type declaration, then half a surrogate pair.
    write(out, "doctype-then-half-pair", head + "<!DOCTYPE x>".encode("utf-16-le") + b"\x00\xd8<\x00")


def xls(out, stream_out, reader):
    # Every binary workbook of the tests: the sample, the damaged ones, and
    # the crafted ones (a password, texts too long for the reader, a NUL in
    # a text, a record past the end, a cell given twice, a chart in a sheet).
    for name in sorted(n for n in os.listdir(EXCEL) if n.endswith(".xls")):
        with open(os.path.join(EXCEL, name), "rb") as f:
            data = f.read()
        write(out, name, data)
        result = subprocess.run([reader, os.path.join(EXCEL, name), "500", "10000"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
        write(stream_out, name + ".out", result.stdout)
    # The sample cut off by small limits.
    result = subprocess.run([reader, os.path.join(EXCEL, "sample.xls"), "3", "4"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    write(stream_out, "sample-limited.out", result.stdout)


def tsv(out):
    folder = os.path.join(ROOT, "tests", "e2e")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".tsv"):
            with open(os.path.join(folder, name), "rb") as f:
                write(out, name, f.read())
    write(out, "quoted.tsv", b'"a\tb"\t"say ""hi"""\r\n"two\nlines"\t\t\xc2\xb5\n')
    # Rows ended by a carriage return alone, also after a quoted cell; lines
    # separated by commas and by semicolons.
    write(out, "cr-only.tsv", b'ID\tGlucose\rP1\t5.1\r"x\ry"z\t2\r\r')
    write(out, "commas.tsv", b"ID,Glucose,Lactate\nP1,5.1,1.2\n5,1\n")
    write(out, "semicolons.tsv", b"x;y\r\n1,5;2,5\r\n")
    # A text one character longer than a cell holds.
    write(out, "too-long.tsv", b"1\t" + b"x" * (MAX_TEXT + 1) + b"\n2\t3\n")


def main():
    out, reader = sys.argv[1], sys.argv[2]
    grid_files(os.path.join(out, "grid_file"))
    xlsx(os.path.join(out, "xlsx"))
    xml_filter(os.path.join(out, "xml_filter"), os.path.join(out, "xlsx"))
    xls(os.path.join(out, "xls"), os.path.join(out, "xls_stream"), reader)
    tsv(os.path.join(out, "tsv"))


if __name__ == "__main__":
    main()
