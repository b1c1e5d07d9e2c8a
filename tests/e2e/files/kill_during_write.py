#!/usr/bin/env python3
"""The program killed (SIGKILL) in the middle of a Save As and of an Export
over an existing file, through the real program (vorqel-drive): the old file
stays byte for byte and nothing is left beside it; a later save and export
into the folder work and leave only their files.

The work is held half-way (the answer `Hold at 50% PATH`) and the program
is killed there, once the mark PATH says that the work waits at its hold,
so the kill falls inside the writing on any machine.

usage: kill_during_write.py VORQEL_DRIVE   (exit status 1 on a fault)
"""
import filecmp
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import report  # noqa: E402


def script(work, name, lines):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def held(mark, seconds=60):
    """Waits until the mark of a hold says "held" (the work waits there);
    False when it did not within SECONDS."""
    end = time.time() + seconds
    while time.time() < end:
        try:
            with open(mark) as f:
                if f.read() == "held\n":
                    return True
        except OSError:
            pass
        time.sleep(0.01)
    return False


def main():
    exe = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp()
    faults = []
    # The killed program cannot remove its own scratch folder: it goes into
    # the work folder, removed at the end, not into the system's.
    scratch = os.path.join(work, "tmp")
    os.mkdir(scratch)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=scratch)
    try:
        folder = os.path.join(work, "folder")
        os.mkdir(folder)
        # 40 columns of 3,000 numbers: a sheet written in several pieces.
        with open(os.path.join(work, "block.tsv"), "w") as f:
            f.write("\n".join("\t".join("%d.%03d" % (r, c) for c in range(40)) for r in range(3000)))
        fill = ["paste 1 2 %s/block.tsv" % work]
        made = subprocess.run([exe, script(work, "old.drive", ["cells 1 1 OLD", "answer %s/old.vqr" % folder,
                                                               "menu frmMain mnuFileSaveAs",
                                                               "answer %s/old.xlsx" % folder,
                                                               "menu frmMain mnuFileExportExcel"])],
                              capture_output=True, env=env, timeout=110)
        if made.returncode != 0:
            faults.append("the old files could not be made")
        saved = {n: os.path.join(work, n) for n in ("old.vqr", "old.xlsx")}
        for n, path in saved.items():
            shutil.copy(os.path.join(folder, n), path)

        for what, target, command in (("Save As", "old.vqr", "mnuFileSaveAs"),
                                      ("Export", "old.xlsx", "mnuFileExportExcel")):
            hold = os.path.join(work, "hold")
            drive = subprocess.Popen([exe, script(work, "kill.drive", fill + [
                "answer %s/%s" % (folder, target), "answer Hold at 50%% %s" % hold,
                "menu frmMain %s" % command])], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            if not held(hold):
                faults.append("%s: the work did not reach its hold" % what)
            drive.send_signal(signal.SIGKILL)
            drive.wait()
            os.remove(hold)
            if not filecmp.cmp(os.path.join(folder, target), saved[target], shallow=False):
                faults.append("%s killed: %s changed" % (what, target))
            left = sorted(set(os.listdir(folder)) - set(saved))
            if left:
                faults.append("%s killed: left beside the target: %s" % (what, " ".join(left)))

        # Later work into the folder.
        later = subprocess.run([exe, script(work, "later.drive", fill + [
            "answer %s/new.vqr" % folder, "menu frmMain mnuFileSaveAs",
            "answer %s/new.xlsx" % folder, "menu frmMain mnuFileExportExcel", "messages"])],
            capture_output=True, text=True, env=env, timeout=110)
        if later.stdout != "Result\tExport complete.\n":
            faults.append("the later save and export: %r" % later.stdout)
        files = sorted(os.listdir(folder))
        if files != ["new.vqr", "new.xlsx", "old.vqr", "old.xlsx"]:
            faults.append("the folder holds: %s" % " ".join(files))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return report(faults, "kill during write")


if __name__ == "__main__":
    sys.exit(main())
