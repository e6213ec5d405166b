#!/usr/bin/python3
# Enter and Escape as a person presses them on X. Enter in a changed acceleration
# amount evaluates it, and only the next Enter keeps it; the next opening, and Compare
# Methods, start from the amount kept. Escape is Cancel in every dialog that has one;
# Select File Type and the About screen, which have none, close as their OK would.
from xsession import check, copy_data, run, start, wait_until


def still_open(program, title):
    return program._shown(title) is not None


def walk():
    program = start(copy_data('sample_debts.dbt'))
    main = program.main

    main.keys('F4')
    accel = program.window('Acceleration Controls')
    accel.fill('Monthly Acceleration Amount Avaliable', '150')
    accel.keys('Return')
    accel.control_starting('After: interest ', 'label')
    check(still_open(program, 'Acceleration Controls'), 'Enter in the changed amount closed the dialog')
    accel.shot('acceleration-after-enter.png')
    accel.keys('Return')
    program.gone('Acceleration Controls')
    main.keys('F4')
    accel = program.window('Acceleration Controls')
    check(accel.text('Monthly Acceleration Amount Avaliable') == '150.00',
          f'the acceleration opened with {accel.text("Monthly Acceleration Amount Avaliable")!r}, not 150.00')
    accel.keys('Escape')
    program.gone('Acceleration Controls')

    main.menu('Run', 'Compare Methods...')
    compare = program.window('Compare Methods')
    check(compare.text('Monthly Acceleration Amount') == '150.00',
          f'Compare Methods opened with {compare.text("Monthly Acceleration Amount")!r}, not 150.00')
    compare.fill('Monthly Acceleration Amount', '100')
    compare.keys('Return')
    table = compare.control('Ways of Paying Off', 'list')
    wait_until('the table after Enter', lambda: table.get_child_count() == 4, 10)
    check(still_open(program, 'Compare Methods'), 'Enter in the changed amount closed Compare Methods')
    compare.keys('Escape')
    program.gone('Compare Methods')

    for keys, title in [(['F5'], 'Amortization'), (None, 'Export'), (None, 'Read from:')]:
        if keys:
            main.keys(*keys)
        elif title == 'Export':
            main.menu('File', 'Export...')
        else:
            main.menu('File', 'Open...')
        program.window(title).keys('Escape')
        program.gone(title)

    main.menu('File', 'Select type...')
    types = program.window('Select File Type')
    types.click('Payment Plan', 'radio button')
    types.keys('Escape')
    program.gone('Select File Type')
    main.menu('File', 'Open...')
    opened = program.window('Read from:')
    check(opened.text('File Name:') == '*.pln', f'Escape did not keep Payment Plan: the pattern is {opened.text("File Name:")!r}')
    opened.keys('Escape')
    program.gone('Read from:')

    main.menu('Help', 'About Owezap')
    about = program.window(None, role='dialog')
    about.keys('Escape')
    wait_until('the About screen to close', lambda: program._shown(None, 'dialog') is None, 10)


run(walk)
