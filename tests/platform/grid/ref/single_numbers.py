# The numbers single-precision cells stand for, for GridClipboardTest and the
# sort tests of WorksheetToolsTest: each value as a single (NumPy float32),
# the shortest decimal text that reads back as that single (what the cell
# shows and the Excel export writes), the single's exact binary value, and
# the seven-digit text the old runtime showed. Run: /usr/bin/python3 single_numbers.py
import numpy as np

for typed in ["10241.925", "123456.79", "16777216", "4567.1235", "9876.5435", "10188.755", "10301.255", "5.35"]:
    f = np.float32(typed)
    shortest = np.format_float_positional(f, unique=True, trim="-")
    print(f"{typed:>10}  stands for {shortest:>10}  held as {float(f):.17g}  seven digits {float(f):.7g}")
