#!/usr/bin/env python3
"""End-to-end scripts under a locale whose decimal point is a comma (German,
made with localedef into a temporary folder for LOCPATH): each prints
exactly what its NAME.expected holds, as it does in the C locale. Numbers
the program writes for its own reading (a single-precision cell read by an
analysis, a project read back) and for its messages and results take the
point whatever the locale.

usage: decimal_comma.py VORQEL_DRIVE   (exit status 0 when every script
printed what it is expected to, 1 when not, 77 when no such locale can be
made here)"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(E2E, "support"))

# A project of single-precision cells of 8 digits, a paired ROC comparison
# whose note gives two means with decimals, Anderson-Darling P texts, a
# reference interval, a regression, an .xls import of numbers and the
# worksheet's own cells.
SCRIPTS = ["locale_single_cells", "diagnostic_stops", "genstat_one_sample", "refint_direct", "ols_single",
           "xls_values", "worksheet_cells"]
LOCALE = "de_DE.UTF-8"


def comma_locale(folder):
    """Makes the locale in FOLDER; the reason it cannot be had, or ""."""
    try:
        made = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, LOCALE)],
                              capture_output=True, text=True, timeout=120)
    except FileNotFoundError:
        return "localedef is not installed"
    if made.returncode not in (0, 1):  # 1: made, with warnings
        return "localedef could not make %s: %s" % (LOCALE, made.stderr.strip()[-200:])
    point = subprocess.run(["locale", "decimal_point"], capture_output=True, text=True,
                           env=dict(os.environ, LOCPATH=folder, LC_ALL=LOCALE))
    if point.stdout.strip() != ",":
        return "the locale made has no decimal comma (%r)" % point.stdout.strip()
    return ""


def main():
    exe = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        why = comma_locale(folder)
        if why:
            print("skipped: " + why)
            return 77
        os.environ.update(LOCPATH=folder, LC_ALL=LOCALE, QT_QPA_PLATFORM="offscreen")
        from run_scripts import check  # noqa: E402
        from drivescript import close_servers, report  # noqa: E402
        faults = []
        try:
            for name in SCRIPTS:
                faults += check(exe, os.path.join(E2E, name + ".drive"))
        finally:
            close_servers()
        return report(faults, "%d scripts under %s" % (len(SCRIPTS), LOCALE))


if __name__ == "__main__":
    sys.exit(main())
