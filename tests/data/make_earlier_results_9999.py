#!/usr/bin/python3
"""The results file of the release before (commit f428bb39), cut short:
earlier_results_9999.vqr.

That release listed every point of a residual table one a row, past the
grid's 10000 rows. Its vorqel-drive ran OLS with the residual table on 9,999
pairs (x 2-400 with one decimal, y = 1.02 x with an error of 3, seeded 5) and
saved the results window (File > Save):

    cells 1 1 ID x y
    paste 1 2 d.tsv
    menu frmMain mnuStatOLR
    set ZelmarF1so CheckResiduals 1
    click ZelmarF1so Command1
    answer old.vqr
    menu ZelmarF1s mnuDeming_2

with d.tsv made by
    r = random.Random(5)
    for i in range(9999):
        x = round(r.uniform(2, 400), 1); print(i + 1, x, round(x * 1.02 + r.gauss(0, 3), 1), sep="\t")

Its file (2.7 MB) holds cells down to row 10,056 (the listing to row 10,054,
the two marker rows below). This script keeps its header rows (1-40) and its
last rows (9,990 on), and leaves out its checksum lines, which no longer fit
what is kept (a file without them is read as an earlier version's).

Usage: make_earlier_results_9999.py OLD.vqr > earlier_results_9999.vqr
"""
import sys

lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
out = []
for line in lines:
    if line.startswith('"check'):
        continue
    if line.startswith("[") and not line.startswith("[["):
        row = int(line[1:].split(",")[1])
        if 40 < row < 9990:
            continue
    out.append(line)
text = "\n".join(out)
# The last cell kept ends the list without a comma.
text = text.replace("],\n}", "]\n}")
sys.stdout.write(text)
