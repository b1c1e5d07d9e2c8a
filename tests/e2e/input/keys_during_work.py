#!/usr/bin/env python3
"""Key shortcuts sent through the X window system to the main window while
long work runs start no command: the real program (vorqel-drive on the xcb
platform) on a virtual X screen (Xvfb, with openbox where it is installed),
the keys sent as X key events (libX11's XSendEvent, as xdotool sends them to
a window).

First, with the program idle (the drive's `wait`), Ctrl+N reaches the main
window: New asks "Notice that existing project data ... Still proceed?"
(answered No), which shows that the keys arrive and act. Then an Export is
held at its first report of progress (the answer `Hold PATH`) and Ctrl+N and
Ctrl+V are sent twice: at once (within the first half second, before a
progress dialog would show) and 0.7 s later. Neither New nor Paste ("The
clipboard holds no text to paste.") may act: the messages are the question
of the idle phase and "Export complete." only, and the worksheet is as it
was. Before the idle phase ends and before the export is let go, the test
waits for the program's answer to a window manager's ping (_NET_WM_PING):
the program reads its X events in order, so the keys sent before it have
reached it.

usage: keys_during_work.py VORQEL_DRIVE   (exit status 0 when the program
did as expected, 1 when not, 77 when no X screen can be had here)
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import report, wait_for_file  # noqa: E402

SKIP = 77
KEY_PRESS, KEY_RELEASE = 2, 3
KEY_PRESS_MASK, KEY_RELEASE_MASK = 1 << 0, 1 << 1
CLIENT_MESSAGE, STRUCTURE_NOTIFY_MASK, SUBSTRUCTURE_NOTIFY_MASK = 33, 1 << 17, 1 << 19
CONTROL_MASK = 1 << 2


class XKeyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("x_root", ctypes.c_int), ("y_root", ctypes.c_int), ("state", ctypes.c_uint),
                ("keycode", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xkey", XKeyEvent), ("xclient", XClientMessageEvent),
                ("pad", ctypes.c_long * 24)]


class X:
    """The few libX11 calls the test needs."""

    def __init__(self, lib, display):
        self.x = lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        lib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        lib.XStringToKeysym.restype = ctypes.c_ulong
        lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        lib.XKeysymToKeycode.restype = ctypes.c_ubyte
        lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(XEvent)]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        lib.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int)]
        lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.dpy = lib.XOpenDisplay(display.encode())
        self.pings = 0

    def served(self, window, seconds=20):
        """Asks the program that owns `window` for an answer (the window
        manager's ping, _NET_WM_PING) and waits for it: the program reads
        its X events in order, so every key sent before has reached it.
        False when no answer came within SECONDS."""
        root = self.x.XDefaultRootWindow(self.dpy)
        # The answer goes to the root window for those that listen to it
        # (with one mask or the other, as toolkits differ).
        self.x.XSelectInput(self.dpy, root, STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
        protocols = self.x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        ping = self.x.XInternAtom(self.dpy, b"_NET_WM_PING", 0)
        self.pings += 1
        ev = XEvent()
        m = ev.xclient
        m.type, m.send_event, m.display, m.window = CLIENT_MESSAGE, 1, self.dpy, window
        m.message_type, m.format = protocols, 32
        m.l[0], m.l[1], m.l[2] = ping, self.pings, window
        self.x.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(ev))
        self.x.XSync(self.dpy, 0)
        end = time.time() + seconds
        while time.time() < end:
            while self.x.XPending(self.dpy):
                got = XEvent()
                self.x.XNextEvent(self.dpy, ctypes.byref(got))
                c = got.xclient
                if got.type == CLIENT_MESSAGE and c.message_type == protocols and c.l[0] == ping and \
                        c.l[1] == self.pings:
                    return True
            time.sleep(0.005)
        return False

    def window_manager_ready(self):
        """Whether a window manager runs on the screen (it names its check
        window on the root window, as it starts to manage windows)."""
        atom = self.x.XInternAtom(self.dpy, b"_NET_SUPPORTING_WM_CHECK", 1)
        if not atom:
            return False
        kind, form, items, after, data = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(),
                                          ctypes.c_void_p())
        if self.x.XGetWindowProperty(self.dpy, self.x.XDefaultRootWindow(self.dpy), atom, 0, 1, 0, 0,
                                     ctypes.byref(kind), ctypes.byref(form), ctypes.byref(items),
                                     ctypes.byref(after), ctypes.byref(data)) != 0:
            return False
        if data:
            self.x.XFree(data)
        return items.value > 0

    def has_keyboard(self, window):
        """Whether the keyboard's focus is in `window` (or a window in it)."""
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x.XGetInputFocus(self.dpy, ctypes.byref(focus), ctypes.byref(revert))
        at = focus.value
        root = self.x.XDefaultRootWindow(self.dpy)
        while at and at != root:
            if at == window:
                return True
            top, parent = ctypes.c_ulong(), ctypes.c_ulong()
            children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
            if not self.x.XQueryTree(self.dpy, at, ctypes.byref(top), ctypes.byref(parent), ctypes.byref(children),
                                     ctypes.byref(count)):
                return False
            if children:
                self.x.XFree(children)
            at = parent.value
        return False

    def find(self, title_part, window=None):
        """The first window whose name holds `title_part`."""
        window = window or self.x.XDefaultRootWindow(self.dpy)
        name = ctypes.c_char_p()
        if self.x.XFetchName(self.dpy, window, ctypes.byref(name)) and name.value:
            found = title_part.encode() in name.value
            if found:
                return window
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                                 ctypes.byref(count)):
            return None
        kids = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        for kid in kids:
            hit = self.find(title_part, kid)
            if hit:
                return hit
        return None

    def ctrl_key(self, window, letter):
        code = self.x.XKeysymToKeycode(self.dpy, self.x.XStringToKeysym(letter.encode()))
        for kind, mask in ((KEY_PRESS, KEY_PRESS_MASK), (KEY_RELEASE, KEY_RELEASE_MASK)):
            ev = XEvent()
            k = ev.xkey
            k.type, k.send_event, k.display, k.window = kind, 1, self.dpy, window
            k.root = self.x.XDefaultRootWindow(self.dpy)
            k.x = k.y = k.x_root = k.y_root = 1
            k.state, k.keycode, k.same_screen = CONTROL_MASK, code, 1
            self.x.XSendEvent(self.dpy, window, 1, mask, ctypes.byref(ev))
        self.x.XSync(self.dpy, 0)


def start_screen():
    """A virtual X screen; (display, processes) or (None, reason)."""
    if not shutil.which("Xvfb"):
        return None, "no Xvfb"
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    end = time.time() + 20
    while not number.endswith(b"\n") and time.time() < end:
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        xvfb.kill()
        return None, "Xvfb did not start"
    display = ":" + number.decode().strip()
    processes = [xvfb]
    if shutil.which("openbox"):
        processes.append(subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    return display, processes


def until(condition, seconds):
    """Polls `condition` until it holds (True) or SECONDS have passed."""
    end = time.time() + seconds
    while not condition():
        if time.time() > end:
            return False
        time.sleep(0.01)
    return True


def main():
    exe = os.path.abspath(sys.argv[1])
    lib_name = ctypes.util.find_library("X11")
    if not lib_name:
        print("skipped: no libX11 to send key events with")
        return SKIP
    display, processes = start_screen()
    if display is None:
        print("skipped: no virtual X screen here (%s)" % processes)
        return SKIP
    work = tempfile.mkdtemp()
    try:
        x = X(ctypes.CDLL(lib_name), display)
        if len(processes) > 1 and not until(x.window_manager_ready, 20):
            print("skipped: the window manager did not start")
            return SKIP
        return run(exe, x, display, work)
    finally:
        for p in reversed(processes):
            p.kill()
            p.wait()
        shutil.rmtree(work, ignore_errors=True)


def run(exe, x, display, work):
    idle, held = os.path.join(work, "idle.wait"), os.path.join(work, "export.hold")
    script = os.path.join(work, "keys.drive")
    with open(script, "w") as f:
        f.write("\n".join([
            "cells 1 1 AAA BBB", "cells 2 1 1 2",
            "answer No", "wait %s" % idle,
            "answer %s/out.xlsx" % work, "answer Hold %s" % held, "menu frmMain mnuFileExportExcel",
            "messages", "progress", "dump frmMain"]) + "\n")
    drive = subprocess.Popen([exe, script], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="xcb", DISPLAY=display))
    faults = []
    try:
        if not wait_for_file(idle, True):
            faults.append("the program did not start")
        else:
            main = None
            end = time.time() + 20
            while not main and time.time() < end:
                main = x.find("Main Menu")
                time.sleep(0.01)
            if not main:
                faults.append("no main window on the screen")
            elif not until(lambda: x.has_keyboard(main), 20):
                faults.append("the main window was not given the keyboard")
            else:
                x.ctrl_key(main, "n")
                if not x.served(main):
                    faults.append("the program did not answer while idle")
                os.remove(idle)
                if not wait_for_file(held, True):
                    faults.append("the export did not begin")
                else:
                    x.ctrl_key(main, "n")
                    x.ctrl_key(main, "v")
                    time.sleep(0.7)
                    x.ctrl_key(main, "n")
                    x.ctrl_key(main, "v")
                    if not x.served(main):
                        faults.append("the program did not answer during the work")
                    os.remove(held)
        out, err = drive.communicate(timeout=120)
    except Exception:
        drive.kill()
        raise
    want = ("Vorqel5\tNotice that existing project data and results are lost, Still proceed?\n"
            "Result\tExport complete.\n"
            "Vorqel5\tExporting the worksheet to out.xlsx...\tcompleted\n"
            "1\t1\tAAA\n1\t2\t1\n2\t1\tBBB\n2\t2\t2\n")
    if drive.returncode != 0:
        faults.append("vorqel-drive exited with %d: %s" % (drive.returncode, err[-2000:]))
    if out != want:
        faults.append("output differs:\n--- got ---\n%s--- expected ---\n%s" % (out, want))
    return report(faults, "keys during work")


if __name__ == "__main__":
    sys.exit(main())
