"""A stand-in for `vorqel-drive --serve`: for each line "SCRIPT\tOUT\tERR"
it writes its process id to OUT and answers 0, or, where the script reads
"end", answers 1 and ends (as the drive does after a failed script)."""
import os
import sys

for line in sys.stdin:
    script, out, err = line.rstrip("\n").split("\t")
    with open(script) as f:
        text = f.read()
    with open(out, "w") as f:
        f.write("%d\n" % os.getpid())
    open(err, "w").close()
    if text.strip() == "end":
        print(1, flush=True)
        sys.exit(0)
    print(0, flush=True)
