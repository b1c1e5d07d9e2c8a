"""What the table-driven end-to-end scripts share: running a vorqel-drive
script, splitting its output at markers, and running a table's checks.

A marker is the command MARK, whose output line MARK_LINE separates the
outputs of the commands between two markers.

Scripts run in `vorqel-drive --serve` processes, as many (for each
environment) as threads run scripts at once, each script from the program's
starting state as if the program had just started; VORQEL_DRIVE_SERVE=0
runs each script in a process of its own instead (to tell a fault that one
script leaves for the next from a fault of the script itself). The servers
end with close_servers(); after keep_servers() they serve the tables run
one after another in this process (support/run_parts.py) and end with the
process."""
import atexit
import os
import re
import select
import subprocess
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

MARK = "windows frmMain"
MARK_LINE = "frmMain\tshown"


class DriveServer:
    """A `vorqel-drive --serve` process: it runs the scripts it is sent one
    after another, writes what each prints and what it reports on stderr to
    files of the server's folder, and answers with the script's exit status. It
    ends after a script whose status is not 0; 3 in place of the status: the
    program could not be brought back to its starting state after the
    script (the reason on the server's stderr)."""

    def __init__(self, exe, env):
        self.log = tempfile.TemporaryFile()
        self.folder = tempfile.TemporaryDirectory(prefix="drive_")
        self.proc = subprocess.Popen([exe, "--serve"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.log, env=env)
        self.pending = b""

    def alive(self):
        return self.proc.poll() is None

    def _status_line(self, timeout):
        end = time.time() + timeout
        while b"\n" not in self.pending:
            left = end - time.time()
            if left <= 0:
                return None, True
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 4096)
                if not chunk:
                    return None, False
                self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line, False

    def run(self, path, timeout):
        """Runs the script at PATH; returns (status, stdout, stderr)."""
        outputs = [os.path.join(self.folder.name, "script" + suffix) for suffix in (".out", ".err")]
        for output in outputs:
            if os.path.exists(output):
                os.remove(output)
        try:
            self.proc.stdin.write(os.fsencode("\t".join([path] + outputs)) + b"\n")
            self.proc.stdin.flush()
            line, timed_out = self._status_line(timeout)
        except BrokenPipeError:
            line, timed_out = None, False
        if timed_out:
            self.proc.kill()
            self.proc.wait()
            raise subprocess.TimeoutExpired([self.proc.args[0], path], timeout)
        out, err = read_text(outputs[0]), read_text(outputs[1])
        if line is None:
            # The program ended in the middle of the script (a crash).
            return self.proc.wait(), out, err
        status = int(line)
        if status != 0:
            # The server ends after it.
            self.proc.wait()
        if status == 3:
            # The script ran, but what it left cannot be undone (a window
            # that will not unload, a fault as the windows unload).
            self.log.seek(0)
            err += self.log.read().decode(errors="replace")
        return status, out, err

    def close(self):
        if self.alive():
            self.proc.stdin.close()
            try:
                self.proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        self.folder.cleanup()


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="surrogateescape") as f:
            return f.read()
    except FileNotFoundError:
        return ""


# The servers no thread is running a script in, by executable and
# environment, and every server started.
_idle_servers = {}
_every_server = []
_every_server_lock = threading.Lock()
_kept = False


def keep_servers():
    """Keeps the servers running when a table is done, for the next table
    run in this process; they end as the process ends."""
    global _kept
    _kept = True


def close_servers(at_exit=False):
    """Ends every server (each ends once it has read the end of its input),
    unless keep_servers() was called."""
    if _kept and not at_exit:
        return
    with _every_server_lock:
        for server in _every_server:
            server.close()
        _every_server.clear()
        _idle_servers.clear()


atexit.register(close_servers, at_exit=True)


def run_script(exe, path, timeout=110, env=None):
    """Runs the vorqel-drive script at PATH (in a server for EXE and ENV
    that no other thread is using, started when there is none); returns
    (status, stdout, stderr). Raises subprocess.TimeoutExpired after TIMEOUT
    seconds (a hang)."""
    if os.environ.get("VORQEL_DRIVE_SERVE", "1") == "0":
        p = subprocess.run([exe, path], capture_output=True, text=True, timeout=timeout, env=env)
        return p.returncode, p.stdout, p.stderr
    key = (exe, tuple(sorted(env.items())) if env is not None else None)
    with _every_server_lock:
        idle = _idle_servers.get(key)
        server = idle.pop() if idle else None
    if server is not None and not server.alive():
        with _every_server_lock:
            if server in _every_server:
                _every_server.remove(server)
        server.close()
        server = None
    if server is None:
        server = DriveServer(exe, env)
        with _every_server_lock:
            _every_server.append(server)
    try:
        return server.run(os.path.abspath(path), timeout)
    finally:
        # A server that ended (after a script whose status is not 0, a
        # crash, a hang) serves no more.
        with _every_server_lock:
            if server.alive():
                _idle_servers.setdefault(key, []).append(server)
            elif server in _every_server:
                _every_server.remove(server)
                server.close()


def drive(exe, script_lines, tmp, name):
    """Runs the script (written to TMP/NAME.drive); returns (status, stdout,
    stderr)."""
    path = os.path.join(tmp, re.sub(r"[^A-Za-z0-9_]", "_", name) + ".drive")
    with open(path, "w") as f:
        f.write("\n".join(script_lines) + "\n")
    return run_script(exe, path)


def sections(out):
    """Splits the output at the markers; returns the sections after the first."""
    parts, cur = [], []
    for line in out.splitlines():
        if line == MARK_LINE:
            parts.append(cur)
            cur = []
        else:
            cur.append(line)
    parts.append(cur)
    return parts[1:]


def states(lines):
    """The lines of a `windows` command as {window: state}."""
    return dict(line.split("\t", 1) for line in lines if "\t" in line)


# A figure shows 15 significant digits at most.
MOST_DIGITS = 15


def digits(text):
    """The significant digits a number's text shows (None: no number): those
    of the scientific form's mantissa, or those of the fixed form from its
    first digit that is not 0; MOST_DIGITS at most."""
    text = text.strip()
    try:
        float(text)
    except ValueError:
        return None
    mantissa, scientific, _ = text.upper().partition("E")
    shown = mantissa.lstrip("+-").replace(".", "")
    if not scientific:
        shown = shown.lstrip("0")
    return min(len(shown), MOST_DIGITS)


def grid_of(lines):
    """The lines of a `dump` command as {(row, col): text}."""
    grid = {}
    for line in lines:
        parts = line.split("\t")
        if len(parts) == 3 and parts[0].isdigit() and parts[1].isdigit():
            grid[(int(parts[0]), int(parts[1]))] = parts[2]
    return grid


def run_grids(exe, name, script, runs):
    """Runs SCRIPT, in which each of RUNS ends in MARK and a `dump`, then the
    boxes it showed; returns ({run: grid of its dump}, the faults of the
    run itself: a status not 0, outputs missing, a box shown)."""
    with tempfile.TemporaryDirectory() as tmp:
        status, out, err = drive(exe, list(script) + [MARK, "messages"], tmp, name)
    parts = sections(out)
    faults = []
    if status != 0:
        faults.append("%s: vorqel-drive ended with status %d: %s" % (name, status, err.strip()[-400:]))
    if len(parts) != len(runs) + 1:
        faults.append("%s: %d outputs for %d runs" % (name, len(parts) - 1, len(runs)))
        return {}, faults
    if any(line.strip() for line in parts[-1]):
        faults.append("%s: boxes shown: %r" % (name, parts[-1]))
    return {run: grid_of(lines) for run, lines in zip(runs, parts)}, faults


def fewer_digits(at, grids, decimals):
    """The faults of figures that show fewer significant digits at d + 1
    decimals than at d: GRIDS {d: grid} for each d of DECIMALS (a range)."""
    faults = []
    for d in decimals[:-1]:
        now, more = grids[d], grids[d + 1]
        for cell in sorted(now.keys() & more.keys()):
            a, b = digits(now[cell]), digits(more[cell])
            if a is not None and b is not None and b < a:
                faults.append("%s: row %d col %d shows %r (%d digits) at %d decimals, %r (%d) at %d" %
                              (at, cell[0], cell[1], now[cell], a, d, more[cell], b, d + 1))
    return faults


def parts_main(argv, names, check, what, skipped=None):
    """The main program of a table of parts: `--names` lists NAMES; else
    argv[1] is vorqel-drive and the rest the parts to run (all where none
    are named), each by check(exe, name) giving its faults. SKIPPED: why
    the table cannot run here (exit status 77)."""
    if argv[1:] == ["--names"]:
        print("\n".join(names))
        return 0
    if skipped:
        print(skipped)
        return 77
    exe = argv[1]
    return report([f for n in argv[2:] or list(names) for f in check(exe, n)], what)


def run_checks(submit, jobs_variable, what):
    """Runs a table's checks: submit(pool, tmp) submits them to a pool of
    $JOBS_VARIABLE threads (4 when unset), each giving a list of faults, and
    returns their futures; tmp is a temporary folder for the scripts. Prints
    every fault and "N WHAT, M faults"; returns the exit status (1 on a
    fault)."""
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(int(os.environ.get(jobs_variable, "4"))) as pool:
        jobs = submit(pool, tmp)
        try:
            faults = [f for j in jobs for f in j.result()]
        finally:
            close_servers()
    for f in faults:
        print(f)
    print("%d %s, %d faults" % (len(jobs), what, len(faults)))
    return 1 if faults else 0


def wait_for_file(path, present=True, seconds=60):
    """Waits until the file PATH exists (or, with present False, is gone);
    False when it did not within SECONDS."""
    end = time.time() + seconds
    while os.path.exists(path) != present:
        if time.time() > end:
            return False
        time.sleep(0.01)
    return True


def report(faults, what):
    """Prints every fault and "WHAT: N faults"; returns the exit status."""
    for fault in faults:
        print(fault)
    print("%s: %d faults" % (what, len(faults)))
    return 1 if faults else 0
