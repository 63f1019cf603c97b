#!/usr/bin/env python3
"""What only a real display shows, checked under Xvfb with xprop and xdotool: blank titles
on the window, a message box and the balloon, the balloon's fade steps reaching the
window system at their 20 ms ticks, with 2000 ms at full strength, and the balloon of a
calculation with a rest that cannot work standing on the grid."""
import os
import subprocess
import sys
import threading
import time

program = sys.argv[1]
failures = []


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


def run(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def windows(pid):
    return set(run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split())


def wait_for_new_window(pid, known, seconds=5.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        new = windows(pid) - known
        if new:
            return new.pop()
        time.sleep(0.01)
    return None


def titles(window):
    """The window's title properties, each with its quotes taken off."""
    values = {}
    for line in run("xprop", "-id", window, "_NET_WM_NAME", "WM_NAME").splitlines():
        name, _, value = line.partition(" = ")
        values[name.split("(")[0]] = value.strip().strip('"') if value else None
    return values


def blank_titles(window, what):
    shown = titles(window)
    check(all(v is not None and v.strip() == "" for v in shown.values()),
          f"{what}: the title bar is blank ({shown})")


def click(window, x, y):
    run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")


def start():
    return subprocess.Popen([program], env=dict(os.environ, LC_ALL="C.UTF-8",
                                                QT_QPA_PLATFORM="xcb"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def depth(window):
    for line in run("xwininfo", "-id", window).splitlines():
        if "Depth:" in line:
            return int(line.split(":")[1])
    return None


def geometry(window):
    """The window's left, top, width and height on the screen."""
    fields = {}
    for line in run("xwininfo", "-id", window).splitlines():
        name, _, value = line.strip().partition(":")
        fields[name] = value.strip()
    return tuple(int(fields[name]) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def balloon_of(app):
    """Brings up the balloon with a refused key and gives its window."""
    main = wait_for_new_window(app.pid, set(), 10)
    if main is None:
        return None, None
    time.sleep(0.5)
    click(main, 2 + 125 + 48, 47 + 39 + 10)  # the malt temperature takes digits only
    known = windows(app.pid)
    run("xdotool", "type", "x")
    return main, wait_for_new_window(app.pid, known)


def start_compositor():
    """xcompmgr, once it holds the compositor's selection; None if it would not start."""
    compositor = subprocess.Popen(["xcompmgr"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    # It names the window that holds the selection, and takes the selection at once after.
    while not run("xdotool", "search", "--name", "^xcompmgr$").split():
        if compositor.poll() is not None or time.monotonic() >= deadline:
            compositor.kill()
            return None
        time.sleep(0.01)
    time.sleep(0.2)
    return compositor


app = start()
try:
    main, balloon = balloon_of(app)
    check(main is not None, "the window shows")
    if main is None:
        sys.exit(1)
    blank_titles(main, "main window")
    check(balloon is not None, "a refused key shows the balloon")
    if balloon is not None:
        blank_titles(balloon, "balloon")
        check(depth(balloon) == 24, "without a compositor the balloon is opaque, cut by a mask")
        time.sleep(3.0)  # let it go, then watch a whole show from the start

        spy = subprocess.Popen(["xprop", "-spy", "-id", balloon, "_NET_WM_WINDOW_OPACITY"],
                               stdout=subprocess.PIPE, text=True)
        time.sleep(0.3)
        run("xdotool", "type", "x")
        changes = []  # (seconds, opacity), stamped as each line arrives

        def listen():
            for line in spy.stdout:
                value = line.rpartition("=")[2].strip()
                opacity = int(value) / 0xFFFFFFFF if value.isdigit() else 1.0
                changes.append((time.monotonic(), opacity))

        listener = threading.Thread(target=listen, daemon=True)
        listener.start()
        time.sleep(4.0)
        spy.kill()

        levels = [opacity for _, opacity in changes]
        top = levels.index(1.0) if 1.0 in levels else len(levels)
        rising = [v for v in levels[:top] if v > 0]
        falling = [v for v in levels[top + 1:] if v < 1.0]
        check(len(set(rising)) >= 8, f"fade-in steps reach the display ({rising})")
        check(len(set(falling)) >= 8, f"fade-out steps reach the display ({falling})")
        if top < len(levels) and top + 1 < len(levels):
            shown = (changes[top + 1][0] - changes[top][0]) * 1000
            check(1950 <= shown <= 2200, f"full strength for 2000 ms (measured {shown:.0f})")
        else:
            check(False, "the balloon reached full strength and faded out")

    # Calculating with no rest brings a message box.
    known = windows(app.pid)
    click(main, 2 + 280 + 41, 259 + 143 + 14)
    box = wait_for_new_window(app.pid, known)
    check(box is not None, "the calculate command shows its message")
    if box is not None:
        time.sleep(0.3)
        blank_titles(box, "message box")
        run("xdotool", "key", "--window", box, "Return")
        time.sleep(0.3)

    # Rests typed straight after "+", which keeps the focus; the second, below the first,
    # cannot work, and the calculation says so in the balloon, which stands above the grid
    # with its stem on the grid's top edge.
    for rest in ("52", "40", "72"):
        click(main, 2 + 323 + 19, 259 + 14 + 19)
        run("xdotool", "type", "--delay", "50", rest)
        run("xdotool", "key", "Return")
        time.sleep(0.2)
    known = windows(app.pid)
    click(main, 2 + 280 + 41, 259 + 143 + 14)
    warning = wait_for_new_window(app.pid, known)
    check(warning is not None, "a calculation with a rest that cannot work shows the balloon")
    if warning is not None:
        left, top, _, _ = geometry(main)
        x, y, width, height = geometry(warning)
        grid_top, grid_middle = top + 259 + 14, left + 2 + 3 + 319 // 2
        check(y + height == grid_top and x < grid_middle < x + width,
              f"the balloon stands on the grid's top edge ({x},{y} {width}x{height})")
finally:
    app.kill()
    app.wait()

# On a compositing desktop the balloon is see-through at its soft edges: an ARGB window. Qt
# asks once whether a compositor runs, so the program starts after it.
compositor = start_compositor()
check(compositor is not None, "xcompmgr starts")
if compositor is None:
    sys.exit(1)
app = start()
try:
    _, balloon = balloon_of(app)
    check(balloon is not None and depth(balloon) == 32,
          "with a compositor the balloon has an alpha channel")
finally:
    app.kill()
    compositor.kill()

print(f"{len(failures)} failed" if failures else "all window-system checks passed")
sys.exit(1 if failures else 0)
