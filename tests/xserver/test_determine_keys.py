#!/usr/bin/python3
# The Determine dialog as a person uses it on X: it opens on the term the fields leave
# empty, Enter works it out (and answers the rounded payment's warning), and Escape
# cancels: nothing is worked out and the fields and the totals shown stay as they
# were. Escape in the entry dialog is its Cancel.
from xsession import Atspi, check, run, start, wait_until


def checked(window, name):
    radio = window.control(name, 'radio button')
    return radio.get_state_set().contains(Atspi.StateType.CHECKED)


def determine(program, entry, expected_choice, key):
    entry.click('Evaluate...')
    dialog = program.window('Determine')
    check(checked(dialog, expected_choice), f'the Determine dialog did not open on {expected_choice!r}')
    dialog.keys(key)
    program.gone('Determine')


def empty(window, label):
    window.click(label, 'text')
    window.keys('ctrl+a', 'BackSpace')
    wait_until(f'{label!r} empty', lambda: window.text(label) == '', 5)


def walk():
    program = start()
    main = program.main

    main.keys('F2')
    entry = program.window('Owezap Information Entry')
    entry.fill('Principle Balance', '60000')
    entry.fill('Annual Interest Rate', '10')
    entry.fill('Number of Payments', '360')
    determine(program, entry, 'Payment', 'Return')
    # The payment as shown, to the cent, leaves a rest: a warning says what the listing adds.
    warning = program.window('Warning')
    said = warning.control_starting('526.54 \u00d7 360 at 10.00 % leaves ', 'label').get_name()
    check(said.endswith('6.65 owed after the last payment; the listing adds a payment of 6.71.'),
          f'the evaluated payment warns {said!r}')
    warning.keys('Return')
    program.gone('Warning')
    wait_until('the interest of the evaluation', lambda: entry.text('Interest') == '129555.46', 5)
    entry.fill('Amount of Payment', '700')
    determine(program, entry, 'Totals Only', 'Escape')
    check(entry.text('Interest') == '129555.46' and entry.text('Amount of Payment') == '700',
          f'Escape in Determine changed the fields: interest {entry.text("Interest")!r}, '
          f'payment {entry.text("Amount of Payment")!r}')
    empty(entry, 'Number of Payments')
    determine(program, entry, 'Number of Payments', 'Escape')
    entry.fill('Number of Payments', '360')
    empty(entry, 'Principle Balance')
    determine(program, entry, 'Amount of Principle', 'Escape')
    check(entry.text('Principle Balance') == '', 'Escape in Determine worked out the principal')
    entry.keys('Escape')
    program.gone('Owezap Information Entry')


run(walk)
