"""A person at a real X display, for the tests run by run_xserver_test.sh.

Interface (kept stable; tests only use these):
  start(*args) -> Program      starts OWEZAP_PROGRAM with args (a file to open...),
                               answers the start-up "Tutorial" box; program.main is
                               the main window (its title names the file)
  program.window(title)        waits for a shown top-level window -> Window
  program.window(None, role=)  the same by AT-SPI role ('frame', 'dialog', 'alert')
  program.gone(title)          waits until no window of that title shows
  program.close()              ends the program (also done at exit)
  Window: .xid (X window id), .node (AT-SPI accessible), .title
    keys(*names)               focuses it and presses xdotool key names ("F4", "alt+f")
    type(text)                 focuses it and types text key by key
    click(name, role)          clicks a control by its accessible name with the mouse
    menu(*path)                clicks through the menu bar: menu("File", "Save As...")
    fill(label, text)          clicks into an edit by its label, replaces its text by typing
    text(label)                the text of an edit by its label (accessible name)
    control(name, role)        waits for a shown control -> AT-SPI accessible
    control_starting(start, role)   the same, by the start of its name
    rect(node)                 a control's (x, y, width, height) in the window
    shot(keep=None)            a Picture of the window as it is on the screen now
    wait_coloured(rect, at_least, excluding=(), timeout=3, keep=None)
                               screenshots until rect holds that many coloured pixels
                               (outside the excluded rects); returns the last count
  Picture: .width, .height, .pixel(x, y) -> (r, g, b)
    coloured(rect, excluding=())  how many pixels in rect (and in none of the excluded
                               rects) are neither grey, black nor white
  nodes(node)                  the accessible and every one below it
  accelerate(program, amount)  F4, the amount typed, Evaluate, OK
  amortize(program)            F5, Evaluate, OK
  wait_until(what, test, timeout)  polls test() until true, else fails with what
  pause(seconds)               sleeps (safe under libfaketime)
  fail(message) / check(condition, message) / finish() -> exit status
  DATA                         the folder tests/data;  WORK: the script's scratch folder
"""
import atexit
import os
import select
import shutil
import subprocess
import sys
import time

import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
WORK = os.environ.get('OWEZAP_WORK', '/tmp')
WINDOW_MANAGER = os.environ.get('OWEZAP_WINDOW_MANAGER', 'none')

_failures = []
_programs = []


def pause(seconds):
    # time.sleep fails with EINVAL under libfaketime; select's timeout does not.
    select.select([], [], [], seconds)


def fail(message):
    _failures.append(message)
    print('FAIL:', message, flush=True)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def finish():
    """The script's exit status: 0 when nothing failed."""
    for program in list(_programs):
        program.close()
    if _failures:
        print(f'{len(_failures)} faults', flush=True)
        return 1
    print('passed', flush=True)
    return 0


class Fatal(Exception):
    pass


def wait_until(what, test, timeout=15):
    end = time.monotonic() + timeout
    while True:
        found = test()
        if found:
            return found
        if time.monotonic() > end:
            raise Fatal(f'{what} never happened')
        pause(0.1)


def _xdotool(*args):
    done = subprocess.run(['xdotool', *args], capture_output=True, text=True)
    return done.stdout.strip()


def nodes(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from nodes(child)


def _showing(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING)


def _name(node):
    # Menu items carry their shortcut after a tab.
    return (node.get_name() or '').split('\t')[0]


def _settle():
    # Lets the program handle what was sent before the next look.
    pause(0.3)


class Picture:
    def __init__(self, data):
        # A binary PPM: P6, width, height, maximum, then RGB bytes.
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        if fields[0] != b'P6' or fields[3] != b'255':
            raise Fatal(f'a screenshot is no 8-bit PPM: {fields}')
        self.width, self.height = int(fields[1]), int(fields[2])
        self._rgb = data[at + 1:]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self._rgb[at:at + 3])

    def coloured(self, rect, excluding=()):
        x0, y0, w, h = rect

        def excluded(x, y):
            return any(ex <= x < ex + ew and ey <= y < ey + eh for ex, ey, ew, eh in excluding)
        count = 0
        for y in range(max(0, y0), min(self.height, y0 + h)):
            for x in range(max(0, x0), min(self.width, x0 + w)):
                r, g, b = self.pixel(x, y)
                if max(r, g, b) - min(r, g, b) > 40 and not excluded(x, y):
                    count += 1
        return count


class Window:
    def __init__(self, program, title, xid, node):
        self.program, self.title, self.xid, self.node = program, title, xid, node

    def focus(self):
        if WINDOW_MANAGER == 'none':
            _xdotool('windowfocus', self.xid)
        else:
            _xdotool('windowactivate', self.xid)
        wait_until(f'the focus on {self.title!r}', lambda: _xdotool('getwindowfocus') == self.xid, 5)

    def keys(self, *names):
        self.focus()
        for name in names:
            _xdotool('key', '--clearmodifiers', name)
            _settle()

    def type(self, text):
        self.focus()
        _xdotool('type', '--delay', '30', text)
        _settle()

    def control(self, name, role=None):
        def look():
            for node in nodes(self.node):
                if _name(node) == name and (role is None or node.get_role_name() == role) and _showing(node):
                    return node
            return None
        return wait_until(f'{role or "control"} {name!r} in {self.title!r}', look)

    def control_starting(self, start, role=None):
        def look():
            for node in nodes(self.node):
                if _name(node).startswith(start) and (role is None or node.get_role_name() == role) \
                        and _showing(node):
                    return node
            return None
        return wait_until(f'{role or "control"} {start!r}... in {self.title!r}', look)

    def _screen_point(self, node):
        box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
        return box.x + box.width // 2, box.y + box.height // 2

    def _click_at(self, node):
        x, y = self._screen_point(node)
        _xdotool('mousemove', '--sync', str(x), str(y))
        _xdotool('click', '1')
        _settle()

    def click(self, name, role='push button'):
        self.focus()
        self._click_at(self.control(name, role))

    def menu(self, *path):
        self.focus()
        self._click_at(self.control(path[0], 'menu item'))
        for item in path[1:]:
            def look():
                for node in nodes(self.program.app):
                    if node.get_role_name() in ('menu item', 'menu') and _name(node) == item and _showing(node):
                        return node
                return None
            self._click_at(wait_until(f'the menu item {item!r}', look, 5))

    def fill(self, label, text):
        """Clicks into the edit of that label, selects what it holds and types text."""
        self.focus()
        self._click_at(self.control(label, 'text'))
        _xdotool('key', '--clearmodifiers', 'ctrl+a')
        _xdotool('type', '--delay', '30', text)
        _settle()
        wait_until(f'{text!r} in {label!r} of {self.title!r}', lambda: self.text(label) == text, 5)

    def text(self, label):
        field = self.control(label, 'text')
        return Atspi.Text.get_text(field, 0, Atspi.Text.get_character_count(field))

    def origin(self):
        shown = _xdotool('getwindowgeometry', self.xid)
        for line in shown.splitlines():
            if 'Position:' in line:
                x, y = line.split('Position:')[1].split()[0].split(',')
                return int(x), int(y)
        raise Fatal(f'no position of {self.title!r}: {shown}')

    def rect(self, node):
        box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
        x, y = self.origin()
        return box.x - x, box.y - y, box.width, box.height

    def shot(self, keep=None):
        """The window's pixels as on the screen; keep names a PNG to save in WORK."""
        data = subprocess.run(['import', '-window', self.xid, '-depth', '8', 'ppm:-'], capture_output=True).stdout
        if keep:
            subprocess.run(['import', '-window', self.xid, os.path.join(WORK, keep)])
        return Picture(data)

    def wait_coloured(self, rect, at_least, excluding=(), timeout=3, keep=None):
        """Screenshots until rect holds at least that many coloured pixels, or the
        timeout passes; the last count (keep: the last picture's PNG in WORK)."""
        end = time.monotonic() + timeout
        while True:
            count = self.shot().coloured(rect, excluding)
            if count >= at_least or time.monotonic() > end:
                if keep:
                    self.shot(keep)
                return count
            pause(0.2)


class Program:
    def __init__(self, args):
        env = dict(os.environ)
        preload = env.pop('OWEZAP_PROGRAM_PRELOAD', '')
        if preload:
            env['LD_PRELOAD'] = preload
        self.log = os.path.join(WORK, f'program{len(_programs)}.log')
        with open(self.log, 'w') as log:
            self.process = subprocess.Popen([os.environ['OWEZAP_PROGRAM'], *args], env=env,
                                            stdout=log, stderr=subprocess.STDOUT)
        _programs.append(self)
        self.app = wait_until('the program on the accessibility bus', self._find_app, 30)

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _shown(self, title, role=None):
        for i in range(self.app.get_child_count()):
            top = self.app.get_child_at_index(i)
            if top is not None and (title is None or top.get_name() == title) and \
                    (role is None or top.get_role_name() == role) and _showing(top):
                return top
        return None

    def window(self, title, timeout=15, role=None):
        """A shown top-level window of this title (any title when None) and role."""
        node = wait_until(f'the window {title or role!r}', lambda: self._shown(title, role), timeout)
        title = node.get_name()
        pattern = '^' + ''.join('\\' + c if c in '.[]()*+?{}|^$\\' else c for c in title) + '$'
        pid = str(self.process.pid)

        def xid():
            found = _xdotool('search', '--all', '--onlyvisible', '--pid', pid, '--name', pattern)
            return found.splitlines()[-1] if found else None
        return Window(self, title, wait_until(f'the X window {title!r}', xid, 15), node)

    def gone(self, title, timeout=10):
        wait_until(f'the window {title!r} to close', lambda: self._shown(title) is None, timeout)

    def close(self):
        if self in _programs:
            _programs.remove(self)
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def start(*args):
    program = Program(args)
    # The start-up script of the tutorial is always shown first.
    program.window('Tutorial').click('OK')
    program.gone('Tutorial')
    program.main = program.window(None, role='frame')
    return program


def accelerate(program, amount):
    """Run > Acceleration by its key: the amount, Evaluate, and OK once the pies are drawn."""
    program.main.keys('F4')
    accel = program.window('Acceleration Controls')
    accel.fill('Monthly Acceleration Amount Avaliable', amount)
    accel.click('Evaluate')
    accel.control_starting('After: interest ', 'label')
    accel.click('OK')
    program.gone('Acceleration Controls')


def amortize(program):
    """Run > Amortization by its key: Evaluate, and OK once the graph is drawn."""
    program.main.keys('F5')
    amort = program.window('Amortization')
    amort.click('Evaluate')
    amort.control_starting('Graph of money over time: ', 'label')
    amort.click('OK')
    program.gone('Amortization')


def copy_data(name):
    """A copy of a file of tests/data in WORK, so a test may change it."""
    target = os.path.join(WORK, 'files', name)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(os.path.join(DATA, name), target)
    return target


def run(test):
    """Runs test() and exits with its status; a Fatal ends the test as a fault."""
    try:
        test()
    except Fatal as fault:
        fail(str(fault))
    sys.exit(finish())


atexit.register(lambda: [program.close() for program in list(_programs)])
