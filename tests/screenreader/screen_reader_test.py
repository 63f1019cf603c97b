#!/usr/bin/env python3
"""What Orca says of the window, read from the SPEECH OUTPUT lines of its debug log. Orca
runs with preferences of its own, on the accessibility bus of this D-Bus session, its speech
going through speech-dispatcher to no sound device. The window is driven with xdotool the
way a brewer who cannot see it drives it: from the keyboard, and by a click into a field."""
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

program = sys.argv[1]
failures = []
WAIT = 30.0  # seconds for Orca to say something; on a busy machine it lags behind

# Points in the window, as xdotool takes them: the middle of each control.
HOT_WATER = (242 + 48, 86 + 10)
FINAL_VOLUME = (80 + 44, 402 + 10)
GRID = (5 + 100, 273 + 60)
CALCULATE = (282 + 41, 402 + 14)


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


# "SPEECH OUTPUT: 'what is said'" and the voice it is said in, "{'established': True}".
SAID = re.compile(r"SPEECH OUTPUT: '(.*)' ?(\{.*\})?$")


class Speech:
    """What Orca says, line by line, as it writes its log. The log goes to a terminal, which
    Orca writes line by line: a file would hold the last lines back in Orca's buffer."""

    def __init__(self, copy):
        self.lines = []
        self._copy = copy
        self._changed = threading.Condition()
        self._master, slave = pty.openpty()
        tty.setraw(slave)
        self.terminal = os.ttyname(slave)
        self._slave = slave  # kept open so that the terminal stays until Orca opens it
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            if self._copy is not None:
                self._copy.write(chunk)
            *complete, pending = pending.split(b"\n")
            with self._changed:
                for line in complete:
                    said = SAID.search(line.decode("utf-8", "replace").rstrip("\r"))
                    if said:
                        self.lines.append(said.group(1).strip())
                self._changed.notify_all()

    def mark(self):
        with self._changed:
            return len(self.lines)

    def since(self, start):
        with self._changed:
            return self.lines[start:]

    def wait_for(self, heard, start, seconds=WAIT):
        """The first line from `start` on that `heard` accepts, or None after `seconds`."""
        deadline = time.monotonic() + seconds
        with self._changed:
            while True:
                for line in self.lines[start:]:
                    if heard(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._changed.wait(left)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout


def click(window, point):
    xdotool("mousemove", "--window", window, str(point[0]), str(point[1]), "click", "1")


def key(*keys):
    xdotool("key", "--delay", "100", *keys)


def hear(speech, what, heard, start):
    line = speech.wait_for(heard, start)
    check(line is not None, f"{what}: \"{line}\"" if line else what)
    return line


def contains(*words):
    return lambda line: all(word in line for word in words)


def give_focus_back(speech, window):
    """With no window manager, nothing gives the window back its focus when a box closes.
    Orca says the window's blank title as it comes back; a key pressed before Orca has taken
    that in would have Orca find the next box already up and keep quiet about it."""
    start = speech.mark()
    xdotool("windowfocus", "--sync", window)
    hear(speech, "Orca follows the window back", lambda line: line == "", start)


def session_environment(work):
    """A home and runtime folder of the check's own: nothing of the user's is read or written."""
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "runtime")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    # libao's null driver takes what speech-dispatcher plays: no sound device is needed.
    with open(os.path.join(home, ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    return dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_DATA_HOME=os.path.join(home, ".local/share"),
                XDG_CACHE_HOME=os.path.join(home, ".cache"),
                LC_ALL="ru_RU.UTF-8", LANGUAGE="ru")


def start_speech_dispatcher(work, environment):
    config = os.path.join(work, "speechd")
    os.makedirs(config)
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "libao"\n')
    socket = os.path.join(work, "speechd.sock")
    server = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0",
                               "--config-dir", config, "--socket-path", socket],
                              env=environment, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + WAIT
    while not os.path.exists(socket) and time.monotonic() < deadline:
        time.sleep(0.05)
    return server, socket


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    launcher = shutil.which("at-spi-bus-launcher", path="/usr/libexec:/usr/lib/at-spi2-core")
    if launcher is None:
        print("SKIPPED: at-spi-bus-launcher is not installed (scripts/setup.sh installs it)")
        return 77
    work = tempfile.mkdtemp(prefix="quellmaro-orca-")
    environment = session_environment(work)
    processes = [subprocess.Popen([launcher, "--launch-immediately"], env=environment,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    # The whole log, kept where SCREEN_READER_LOG names, shows what Orca made of each event.
    copy_path = os.environ.get("SCREEN_READER_LOG")
    speech = Speech(open(copy_path, "wb") if copy_path else None)
    try:
        server, socket = start_speech_dispatcher(work, environment)
        processes.append(server)
        check(os.path.exists(socket), "speech-dispatcher takes Orca's speech")
        processes.append(subprocess.Popen(
            ["orca", "--debug-file", speech.terminal, "-u", os.path.join(work, "orca")],
            env=dict(environment, SPEECHD_ADDRESS="unix_socket:" + socket),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if hear(speech, "Orca starts", lambda line: line != "", 0) is None:
            return 1
        # No flag turns accessibility on: Qt finds the screen reader on the bus.
        app = subprocess.Popen([program], env=dict(environment, QT_QPA_PLATFORM="xcb"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(app)
        return drive(speech, app)
    finally:
        for process in reversed(processes):
            stop(process)
        print("Orca said:\n    " + "\n    ".join(speech.lines))
        shutil.rmtree(work, ignore_errors=True)


def brew_day(speech, app, main_window):
    """The rests made 52, 63 and 72 and calculated; the brew-day view opened from the grid,
    the strike measured two degrees short: the correction is said where the focus stays, and
    again after the correction went in and the mash was read again."""
    key("6", "3", "Return", "Down", "7", "2", "Return")
    click(main_window, CALCULATE)
    # Orca keeps quiet of the grid taking the focus back here: it never left it for Orca.
    key("Tab")
    start = speech.mark()
    key("ctrl+b")
    found = xdotool("search", "--sync", "--all", "--onlyvisible", "--pid", str(app.pid),
                    "--name", "Ход варки").split()
    check(bool(found), "Ctrl+B opens the brew-day view")
    if not found:
        return
    xdotool("windowfocus", "--sync", found[0])
    # The view opens on the rest to read next: the strike's measurement, said by its name.
    # Now and then Orca takes in the new window after its focus and says only "пустое";
    # out of the entry and back in then says where the focus stood.
    if speech.wait_for(contains("Замер у паузы 52 °C, °C"), start) is None:
        start = speech.mark()
        key("shift+Tab", "Tab")
    hear(speech, "the view opens on the next rest's measurement",
         contains("Замер у паузы 52 °C, °C"), start)
    # The strike read on its rest, the next rest short: that rest's correction is said.
    key("5", "2", "Return")
    start = speech.mark()
    key("Tab", "Tab", "Tab")  # past the next rest's pour and its water
    hear(speech, "Tab reaches the next rest's measurement", contains("Замер у паузы 63 °C"), start)
    later = speech.mark()
    key("6", "1", "Return")
    hear(speech, "the next rest's correction is said",
         re.compile(r"^уведомление Пауза 63 °C: долить еще").search, later)
    # Then the strike's reading changed: its correction is said, once, the focus kept.
    start = speech.mark()
    key("shift+Tab", "shift+Tab", "shift+Tab")
    hear(speech, "Shift+Tab goes back to the strike's measurement",
         contains("Замер у паузы 52 °C"), start)
    key("ctrl+a")
    measured = speech.mark()
    key("5", "0", "Return")
    correction = re.compile(r"^уведомление Пауза 52 °C: долить еще \d+(,\d)? л воды 95 °C")
    hear(speech, "the changed earlier reading's correction is said", correction.search, measured)
    time.sleep(2)  # a second saying would come within this
    check(len([line for line in speech.since(measured) if correction.search(line)]) == 1,
          "the correction is said once")
    check(not any(line.startswith("Ход варки") for line in speech.since(measured)),
          "recording does not say the whole view again")
    # Told that the correction went in, the view works the next reading from it.
    start = speech.mark()
    key("Tab")
    hear(speech, "Tab reaches the button that says the correction went in",
         contains("Долито у паузы 52 °C"), start)
    key("space")
    second = speech.mark()
    key("5", "1", "comma", "5", "Return")
    # Said as the entry's description, the focus kept in it, or as a notification.
    again = re.compile(r"долить еще \d+(,\d)? л воды 95 °C")
    hear(speech, "the correction after a second reading is said", again.search, second)
    # Esc in an entry gives back typing only; from the button beside it, it closes the view.
    key("Tab", "Escape")
    give_focus_back(speech, main_window)


def drive(speech, app):
    found = xdotool("search", "--sync", "--onlyvisible", "--pid", str(app.pid)).split()
    check(bool(found), "the window shows")
    if not found:
        return 1
    main_window = found[0]
    start = speech.mark()
    xdotool("windowfocus", "--sync", main_window)
    hear(speech, "the focus in the window", lambda line: "нажимаемая кнопка" in line, start)

    # A letter typed into the hot water field, which takes digits only.
    # What Orca says of a focus a click brings is left unchecked: when Orca takes the
    # press late, it finds the focus already there and says nothing.
    click(main_window, HOT_WATER)
    refused = speech.mark()
    key("End", "x")
    refusal = "Здесь можно ввести только цифры."
    hear(speech, "the letter is refused aloud", contains(refusal), refused)

    # The heat balance box, its role and its state, and the state as Space ticks it; it
    # comes before the hot water in the order of Tab (the first addition's field between
    # them is off while the calculation goes by the final volume).
    start = speech.mark()
    key("shift+Tab")
    hear(speech, "Shift+Tab reaches the heat balance box, said with its role and state",
         contains("Полный тепловой баланс", "флажок", "не отмечено"), start)
    check(speech.since(refused).count("уведомление " + refusal) == 1,
          "the refusal is said once")
    start = speech.mark()
    key("space")
    hear(speech, "Space ticks the box", lambda line: line == "отмечено", start)
    start = speech.mark()
    key("space")
    hear(speech, "Space clears it again", lambda line: line == "не отмечено", start)

    # Rests typed into the grid, the second below the first; the calculation warns aloud,
    # without the focus moving to the warning.
    click(main_window, GRID)
    key("Down", "5", "2", "Return", "Down", "4", "5", "Return")
    start = speech.mark()
    click(main_window, CALCULATE)
    warning = "Пауза 2 не получится: подробности в подсказке строки"
    hear(speech, "the calculation warns of the rest below the one before",
         contains("уведомление", warning), start)

    # The warned row's reason, as the grid reaches it from the first row.
    start = speech.mark()
    key("Tab")
    hear(speech, "Tab brings the grid back on its first row", contains("Пауза 1 из 3"), start)
    start = speech.mark()
    key("Down")
    hear(speech, "the warned row says why", contains("Объем долива не больше нуля"), start)
    check(speech.since(0).count("уведомление " + warning + ".") == 1,
          "the warning is said once")
    brew_day(speech, app, main_window)

    # A field left empty, then "Рассчет" from the keyboard: the error box says its message.
    click(main_window, HOT_WATER)
    key("End", *["BackSpace"] * 4)
    click(main_window, FINAL_VOLUME)
    start = speech.mark()
    key("Tab")
    hear(speech, "Tab reaches \"Рассчет\"", contains("Рассчет"), start)
    start = speech.mark()
    key("space")
    hear(speech, "the error box says its message",
         contains("Заполните все недостающие \"Начальные данные\" и повторите рассчет."), start)
    key("Return")
    give_focus_back(speech, main_window)

    # The other boxes, from the grid: a paste with nothing to read, the question before a
    # row goes.
    start = speech.mark()
    key("Tab")
    hear(speech, "Tab reaches the grid", contains("таблица"), start)
    start = speech.mark()
    key("ctrl+v")
    hear(speech, "a refused paste says why", contains("В буфере обмена нет ни одной паузы."),
         start)
    key("Return")
    give_focus_back(speech, main_window)
    start = speech.mark()
    key("ctrl+Delete")
    hear(speech, "the question before a row goes is said", contains("Delete record?"), start)
    key("Escape")
    return 1 if failures else 0


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    status = main()
    if status != 77:
        print(f"{len(failures)} failed" if failures else "all screen reader checks passed")
    sys.exit(status)
