#!/usr/bin/python3
# Alt with a letter, as a person presses it on X: the mnemonic presses its control and
# never types its letter into the field that has the focus; a letter that no control
# has does nothing.
import os
import string

from xsession import WORK, Atspi, check, run, start, wait_until

DETAILS = [('Name:', 'Ann Smith'), ('Street address:', '12 Elm Road'), ('City:', 'Dayton'),
           ('State or province:', 'OH'), ('ZIP or postal code:', '45402'),
           ('Telephone:', '(937) 555-0100'), ('E-mail:', 'ann@example.com')]


def heading(survey):
    return survey.control_starting('Page ', 'label').get_name()


def walk():
    program = start()
    main = program.main

    # The entry dialog has no mnemonics: no Alt+letter types anything.
    main.keys('F2')
    entry = program.window('Owezap Information Entry')
    entry.fill('Name of Debt', 'Loan')
    entry.keys(*[f'alt+{letter}' for letter in string.ascii_lowercase])
    check(entry.text('Name of Debt') == 'Loan', f'the name became {entry.text("Name of Debt")!r} after Alt+A to Z')
    entry.fill('Principle Balance', '1200')
    entry.keys('alt+z', 'alt+q', 'alt+n')
    check(entry.text('Principle Balance') == '1200', f'the balance became {entry.text("Principle Balance")!r}')
    entry.click('Cancel')
    program.gone('Owezap Information Entry')

    # The order form: each label's letter goes to its field, Alt+N is Next.
    main.menu('Order')
    form = program.window('Order Owezap')
    for label, text in DETAILS:
        form.fill(label, text)
    for letter, label in [('c', 'Company:'), ('m', 'Name:'), ('b', 'Number of copies:'), ('e', 'E-mail:')]:
        form.keys(f'alt+{letter}')
        field = form.control(label, 'text')
        wait_until(f'the focus in {label!r} after Alt+{letter.upper()}',
                   lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED), 5)
    form.keys('alt+q', 'alt+x')
    for label, text in DETAILS:
        check(form.text(label) == text, f'{label} became {form.text(label)!r}')
    check(form.text('Number of copies:') == '1', f'the copies became {form.text("Number of copies:")!r}')
    form.keys('alt+n')
    program.gone('Order Owezap')

    survey = program.window('Owezap Customer Survey')
    check(heading(survey).startswith('Page 1 of 12'), f'the survey opened on {heading(survey)!r}')
    survey.fill('Answer:', 'Cards')
    survey.keys('alt+n')
    wait_until('page 2 after Alt+N', lambda: heading(survey).startswith('Page 2 of 12'), 5)
    survey.keys('alt+b')
    wait_until('page 1 after Alt+B', lambda: heading(survey).startswith('Page 1 of 12'), 5)
    check(survey.text('Answer:') == 'Cards', f'the answer became {survey.text("Answer:")!r}')
    survey.keys(*['alt+n'] * 11)
    wait_until('the last page', lambda: heading(survey).startswith('Page 12 of 12'), 5)
    survey.fill('Answer:', 'Keep')
    survey.keys('alt+n', 'alt+q')
    check(survey.text('Answer:') == 'Keep', f'the last answer became {survey.text("Answer:")!r} after Alt+N, Alt+Q')
    survey.shot('survey-last-page.png')
    survey.keys('alt+f')

    written = os.path.join(WORK, 'files', 'order.txt')
    write = program.window('Write to:')
    write.fill('File Name:', written)
    write.click('OK')
    program.gone('Write to:')
    program.window(None, role='alert').keys('Return')
    text = wait_until('the order written', lambda: os.path.exists(written) and open(written, encoding='utf-8', newline='').read())
    check('        Cards\r\n' in text and '        Keep\r\n' in text,
          f'the order holds the answers as typed:\n{text}')


run(walk)
