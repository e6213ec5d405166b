#!/usr/bin/python3
# The debts a person enters after an acceleration and an amortization are the ones
# that Modify shows and Save As writes, with their real balances.
import os

from xsession import DATA, WORK, accelerate, amortize, check, copy_data, run, start


def walk():
    program = start(copy_data('sample_debts.dbt'))
    main = program.main

    accelerate(program, '150')
    amortize(program)

    main.keys('F2')
    entry = program.window('Owezap Information Entry')
    entry.fill('Name of Debt', 'Dentist')
    entry.fill('Principle Balance', '1200')
    entry.fill('Annual Interest Rate', '0')
    entry.fill('Amount of Payment', '100')
    entry.fill('Number of Payments', '12')
    entry.click('Add')
    entry.click('OK')
    program.gone('Owezap Information Entry')

    main.keys('F3')
    modify = program.window('Owezap Information Entry')
    check(modify.text('Name of Debt') == 'Dentist', f'Modify shows {modify.text("Name of Debt")!r}, not the Dentist')
    check(modify.text('Principle Balance') == '1200.00',
          f'Modify shows the balance {modify.text("Principle Balance")!r}, not 1200.00')
    modify.click('Cancel')
    program.gone('Owezap Information Entry')

    main.menu('File', 'Select type...')
    types = program.window('Select File Type')
    types.click('Debt List', 'radio button')
    types.click('OK')
    program.gone('Select File Type')

    saved = os.path.join(WORK, 'files', 'walked.dbt')
    main.menu('File', 'Save As...')
    write = program.window('Write to:')
    write.fill('File Name:', saved)
    write.click('OK')
    program.gone('Write to:')

    text = open(saved, encoding='utf-8').read() if os.path.exists(saved) else ''
    check(text, f'Save As wrote no {saved}')
    names = [line.split(None, 1)[1] for line in text.splitlines() if line.strip().startswith('Name_of_Debt')]
    balances = [line.split()[1] for line in text.splitlines() if line.strip().startswith('Principle_Balance')]
    check(names == ['Dentist'] and balances == ['1200.00'],
          f'the saved list holds {list(zip(names, balances))}, not the Dentist with 1200.00')


run(walk)
