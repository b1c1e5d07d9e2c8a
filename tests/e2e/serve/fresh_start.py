#!/usr/bin/env python3
"""Each script that `vorqel-drive --serve` runs starts from the program's
starting state, whatever the script before it left: plant.drive leaves
windows open (results, plots, a dialog with a changed box, the note, the
About box, the help window), a worksheet, a title and decimals typed,
answers queued, prints going to a file and the main window small;
look.drive, run after it in the same process, prints what it prints in a
process of its own, and help.drive finds no help window open. A script that
stops with a status other than 0 ends the server.

usage: fresh_start.py VORQEL_DRIVE   (exit status 0 when all holds, 1 when
not)"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from drivescript import report  # noqa: E402

PLANTED = ["frmMain\tshown", "frmGenStatS\tshown", "frmGenSDisplay\tshown", "frmHistoPlot\tshown",
           "frmAbout\tshown", "frmNote\tshown"]


def alone(exe, work, script):
    p = subprocess.run([exe, script], capture_output=True, text=True, timeout=110, cwd=work)
    return p.returncode, p.stdout, p.stderr


def served(exe, work, scripts):
    """Runs the scripts in one server; returns its statuses, each script's
    (stdout, stderr) and the server's own exit status."""
    requests = "".join("%s\t%s.out\t%s.err\n" % (s, s, s) for s in scripts)
    p = subprocess.run([exe, "--serve"], input=requests, capture_output=True, text=True, timeout=300, cwd=work)
    outputs = []
    for s in scripts:
        texts = []
        for suffix in (".out", ".err"):
            path = os.path.join(work, s + suffix)
            texts.append(open(path).read() if os.path.exists(path) else None)
        outputs.append(tuple(texts))
    return p.stdout.split(), outputs, p.returncode


def main():
    exe = os.path.abspath(sys.argv[1])
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for name in ("plant", "look", "help"):
            shutil.copy(os.path.join(HERE, name + ".drive"), work)
        statuses, outputs, rc = served(exe, work, ["plant.drive", "look.drive", "help.drive", "look.drive"])
        # The plant took: every window it opened is shown, the help window
        # among them (its picture was taken).
        plant_out, plant_err = outputs[0]
        if plant_out is None or plant_out.splitlines() != PLANTED:
            faults.append("plant.drive shows %r, expected %r (%s)" % (plant_out, PLANTED, plant_err))
        if not os.path.exists(os.path.join(work, "help.png")):
            faults.append("plant.drive did not open the help window")
        # The server runs look and help and ends after help's status 2,
        # before the second look.
        if statuses != ["0", "0", "2"] or rc != 0:
            faults.append("the server answered %r and ended with %d, expected ['0', '0', '2'] and 0" % (statuses, rc))
        if os.path.exists(os.path.join(work, "planted.pdf")):
            faults.append("look.drive printed to the file plant.drive named")
        look_rc, look_out, _ = alone(exe, work, "look.drive")
        if look_rc != 0 or not look_out.startswith("frmMain\tshown\nZlstartF\tshown\nfrmGenStatS\tnot loaded\n"):
            faults.append("look.drive alone: exit %d, output %r" % (look_rc, look_out[:200]))
        if outputs[1][0] != look_out:
            faults.append("look.drive after plant.drive prints\n%s\nalone\n%s" % (outputs[1][0], look_out))
        help_rc, _, help_err = alone(exe, work, "help.drive")
        last = "line 2: HelpViewer is not open"
        if help_rc != 2 or help_err.splitlines()[-1:] != [last]:
            faults.append("help.drive alone: exit %d, %r" % (help_rc, help_err))
        if outputs[2][1] is None or outputs[2][1].splitlines()[-1:] != [last]:
            faults.append("help.drive after plant.drive reports %r, expected %r last" % (outputs[2][1], last))
    return report(faults, "fresh start")


if __name__ == "__main__":
    sys.exit(main())
