"""The end of every script of this folder: its cases in a folder of their own,
their output against NAME.expected beside it."""
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def matches_expected(name, got):
    """Prints the output; 0 when it is NAME's expected output, 1 (with both
    printed) when not."""
    with open(os.path.join(HERE, name)) as f:
        want = f.read()
    if got != want:
        sys.stdout.write("output differs from %s:\n--- got ---\n" % name + got + "--- expected ---\n" + want)
        return 1
    sys.stdout.write(got)
    return 0


def superuser_missing(what):
    """Why a script that runs the program as other users (through setpriv,
    for `what`) cannot run here; None where it can."""
    if os.geteuid() != 0:
        return "skipped: %s needs a superuser" % what
    if shutil.which("setpriv") is None:
        return "skipped: setpriv is not installed"
    return None


def run_cases(cases, name):
    """The main of a script: `cases(program, folder)` in a temporary folder
    of its own (removed after), its output against NAME's expected output."""
    exe = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp()
    try:
        got = cases(exe, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return matches_expected(name, got)
