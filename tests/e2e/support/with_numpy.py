"""NumPy for the tables that compare the program's figures with it."""
import os
import sys

DEBIAN_PYTHON = "/usr/bin/python3"


def numpy_or_none(rerun=True):
    """NumPy, or None where no interpreter here has it. Where this
    interpreter has none and Debian's python3 is another one (which has
    python3-numpy where the set-up installed it), the running script is run
    again under it from the start (RERUN False: not, for a call that needs
    no NumPy)."""
    try:
        import numpy
        return numpy
    except ImportError:
        if rerun and sys.executable != DEBIAN_PYTHON and os.path.exists(DEBIAN_PYTHON):
            os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
        return None
