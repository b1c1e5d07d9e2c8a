#!/usr/bin/python3
# Writes sample.xls, the binary-workbook fixture of the Excel import tests,
# with python3-xlwt (Debian package python3-xlwt):
#   /usr/bin/python3 tests/data/excel/make_sample_xls.py
# The values below are what the tests expect back.
import os
import xlwt

here = os.path.dirname(os.path.abspath(__file__))
wb = xlwt.Workbook(encoding="utf-8")

first = wb.add_sheet("Data")
# Row 1: the column names; column C's name is left empty.
first.write(0, 0, "Method A")
first.write(0, 1, " Method B ")
first.write(0, 3, "Glucose \u00b5mol/L")
# Values from row 2 down, with a gap in column B at row 4.
a = [5.1, 0.1 + 0.2, -12.75, 1e-10, 123456789012345.67]
b = [5.3, 42, None, 7]
for i, v in enumerate(a):
    first.write(1 + i, 0, v)
for i, v in enumerate(b):
    if v is not None:
        first.write(1 + i, 1, v)
first.write(1, 3, "007")  # a text that looks like a number stays text
first.write(2, 3, 2.5)
first.write(9, 7, "last")  # H10

second = wb.add_sheet("Other")
second.write(0, 0, "not imported")
second.write(1, 0, 99)

wb.save(os.path.join(here, "sample.xls"))
