"""The end of every script of this folder: its output against NAME.expected
beside it."""
import os
import sys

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
