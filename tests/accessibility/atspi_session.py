#!/usr/bin/python3
# A person with a screen reader uses Owezap through the real accessibility bus
# (AT-SPI): finds the fields of the entry dialog by their names, types a mortgage,
# has its payment worked out and hears it; and in every window and dialog, every
# control is announced with a role and a name. Run by run_atspi_test.sh, which starts
# the X server, the private session bus and the program.
import re
import subprocess
import sys
import time

import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi

failures = []

# Containers and parts of content, not controls: the window's client area, the
# button row of a message box, separators and the lines of a list.
NOT_CONTROLS = {'filler', 'panel', 'separator', 'list item', 'table cell'}


def fail(message):
    failures.append(message)
    print('FAIL:', message, flush=True)


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def wait(what, find, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    raise SystemExit(f'FAIL: {what} never appeared')


def find_app(name):
    def look():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        return None
    return wait(f'the application {name!r} on the accessibility bus', look, 30)


def window(app, role, name):
    def look():
        for i in range(app.get_child_count()):
            top = app.get_child_at_index(i)
            if top is not None and top.get_role_name() == role and top.get_name() == name and showing(top):
                return top
        return None
    return wait(f'{role} {name!r}', look)


def control(root, role, name):
    def look():
        for node in walk(root):
            if node.get_role_name() == role and node.get_name() == name and showing(node):
                return node
        return None
    return wait(f'{role} {name!r} in {root.get_name()!r}', look)


def control_starting(root, role, start):
    def look():
        for node in walk(root):
            if node.get_role_name() == role and node.get_name().startswith(start) and showing(node):
                return node
        return None
    return wait(f'{role} {start!r}... in {root.get_name()!r}', look)


def press(root, name, role='push button'):
    control(root, role, name).do_action(0)
    time.sleep(0.3)


# The rounded payment of the manual's mortgage leaves a rest, which a warning tells
# as Evaluate and Add do their work; it is read and answered as a person would.
MORTGAGE_WARNING = ('526.54 \u00d7 360 at 10.00 % leaves 6.65 owed after the last payment; '
                    'the listing adds a payment of 6.71.')


def answer_mortgage_warning(app, after):
    warning = window(app, 'alert', 'Warning')
    said = control_starting(warning, 'label', '526.54 ').get_name()
    if said != MORTGAGE_WARNING:
        fail(f'{after} warns {said!r}')
    press(warning, 'OK')


def choose(app, item):
    for node in walk(app):
        if node.get_role_name() == 'menu item' and node.get_name().split('\t')[0] == item:
            node.do_action(0)
            time.sleep(0.5)
            return
    fail(f'no menu item {item!r}')


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def type_into(root, name, typed):
    field = control(root, 'text', name)
    Atspi.Component.grab_focus(field)
    time.sleep(0.2)
    # Key by key, as a person types (X keysyms of ASCII are its codes).
    for character in typed:
        Atspi.generate_keyboard_event(ord(character), None, Atspi.KeySynthType.SYM)
        time.sleep(0.02)
    end = time.time() + 5
    while time.time() < end and text_of(field) != typed:
        time.sleep(0.1)
    if text_of(field) != typed:
        fail(f'typed {typed!r} into {name!r}, which shows {text_of(field)!r}')


MOTIF_RESIZE, MOTIF_MINIMIZE, MOTIF_MAXIMIZE = 2, 8, 16              # functions
MOTIF_RESIZE_HANDLES, MOTIF_MINIMIZE_BOX, MOTIF_MAXIMIZE_BOX = 4, 32, 64  # decorations


def check_fixed_dialog(title):
    """A dialog with a modal frame asks the window manager for no resizing, no
    maximize and no minimize (its _MOTIF_WM_HINTS, read with xprop)."""
    tree = subprocess.run(['xwininfo', '-root', '-tree'], capture_output=True, text=True).stdout
    windows = [line.split()[0] for line in tree.splitlines() if f'"{title}"' in line]
    if not windows:
        fail(f'no X window for the dialog {title!r}')
    for window in windows:
        shown = subprocess.run(['xprop', '-id', window, '_MOTIF_WM_HINTS'], capture_output=True, text=True).stdout
        numbers = [int(n, 16) for n in re.findall(r'0x[0-9a-f]+', shown)]
        if len(numbers) < 3:
            fail(f'the dialog {title!r} gives the window manager no Motif hints: {shown.strip()}')
            continue
        given, functions, decorations = numbers[:3]
        if given & 3 != 3 or functions & (MOTIF_RESIZE | MOTIF_MINIMIZE | MOTIF_MAXIMIZE) or \
                decorations & (MOTIF_RESIZE_HANDLES | MOTIF_MINIMIZE_BOX | MOTIF_MAXIMIZE_BOX):
            fail(f'the dialog {title!r} lets the window manager resize, maximize or minimize it: {shown.strip()}')


def check_every_control_named(top):
    checked = 0
    for node in walk(top):
        if not showing(node):
            continue
        role = node.get_role_name()
        if role in ('', 'invalid', 'unknown'):
            fail(f'a control with no role in {top.get_name()!r}')
        if role == 'radio button':
            group = node.get_parent()
            if group is None or group.get_role_name() != 'panel' or not group.get_name():
                fail(f'radio button {node.get_name()!r} in {top.get_name()!r} is in no named group')
        if role in NOT_CONTROLS or node == top:
            continue
        checked += 1
        if not node.get_name():
            fail(f'a {role} without a name in {top.get_role_name()} {top.get_name()!r}')
    if not top.get_name():
        fail(f'a {top.get_role_name()} without a name')
    if top.get_role_name() == 'dialog' and top.get_name() != 'About Owezap':
        check_fixed_dialog(top.get_name())
    print(f'{top.get_role_name()} {top.get_name()!r}: {checked} controls named', flush=True)


def main():
    app = find_app(sys.argv[1] if len(sys.argv) > 1 else 'owezap')

    welcome = window(app, 'alert', 'Tutorial')
    check_every_control_named(welcome)
    press(welcome, 'OK')

    frame = window(app, 'frame', 'Owezap')
    check_every_control_named(frame)

    choose(app, 'Select type...')
    types = window(app, 'dialog', 'Select File Type')
    check_every_control_named(types)
    if control(types, 'radio button', 'Debt List').get_parent().get_name() != 'Select File Type':
        fail('the file types are not announced as the group "Select File Type"')
    press(types, 'Debt List', 'radio button')
    press(types, 'OK')

    choose(app, 'Open...')
    check_every_control_named(window(app, 'dialog', 'Read from:'))
    press(window(app, 'dialog', 'Read from:'), 'Cancel')

    choose(app, 'Insert Plan Entry...')
    todo = window(app, 'dialog', 'To Do')
    check_every_control_named(todo)
    press(todo, 'Cancel')

    choose(app, 'About Owezap')
    about = window(app, 'dialog', 'About Owezap')
    check_every_control_named(about)
    press(about, 'OK')

    # The mortgage of the manual: 60000 at 10 % over 360 monthly payments.
    choose(app, 'Information Entry...')
    entry = window(app, 'dialog', 'Owezap Information Entry')
    check_every_control_named(entry)
    if control(entry, 'radio button', 'Fixed Monthly Payments').get_parent().get_name() != 'Terms':
        fail('the debt types are not announced as the group "Terms"')
    type_into(entry, 'Name of Debt', 'Home Mortgage')
    type_into(entry, 'Principle Balance', '60000')
    type_into(entry, 'Annual Interest Rate', '10')
    type_into(entry, 'Number of Payments', '360')
    press(entry, 'Evaluate...')
    determine = window(app, 'dialog', 'Determine')
    check_every_control_named(determine)
    press(determine, 'Payment', 'radio button')
    press(determine, 'OK')
    answer_mortgage_warning(app, 'Evaluate')
    payment = text_of(control(entry, 'text', 'Amount of Payment'))
    print(f'Amount of Payment: {payment}', flush=True)
    if payment != '526.54':
        fail(f'the payment reads {payment!r}, not 526.54')
    press(entry, 'Add')
    answer_mortgage_warning(app, 'Add')
    check_every_control_named(entry)
    press(entry, 'OK')

    choose(app, 'Acceleration...')
    accel = window(app, 'dialog', 'Acceleration Controls')
    type_into(accel, 'Monthly Acceleration Amount Avaliable', '100')
    press(accel, 'Evaluate')
    check_every_control_named(accel)
    print('the pies:', control_starting(accel, 'label', 'Before: interest ').get_name(), '/',
          control_starting(accel, 'label', 'After: interest ').get_name(), flush=True)
    press(accel, 'Show Plan')
    control(accel, 'push button', 'Show Pie')
    check_every_control_named(accel)
    press(accel, 'OK')

    choose(app, 'Amortization...')
    amort = window(app, 'dialog', 'Amortization')
    press(amort, 'Evaluate')
    check_every_control_named(amort)
    print('the graph:', control_starting(amort, 'label', 'Graph of money over time: ').get_name(), flush=True)
    press(amort, 'Show List')
    control(amort, 'push button', 'Show Graph')
    check_every_control_named(amort)
    press(amort, 'Cancel')

    if failures:
        print(f'{len(failures)} faults', flush=True)
        return 1
    print('every control is named; the payment is 526.54', flush=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
