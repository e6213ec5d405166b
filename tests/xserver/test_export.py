#!/usr/bin/python3
# File > Export... of a debt list opened at start, after Compare Methods' Use this
# method and the amortization's OK: the export dialog names the way chosen, and the
# report's first page names the list's file, that way and its figures.
import os
import subprocess
import unicodedata

from xsession import WORK, amortize, check, copy_data, pause, run, start, wait_until

AVALANCHE = 'Avalanche: highest rate first'


def first_page_text(pdf):
    text = subprocess.run(['pdftotext', '-layout', '-l', '1', pdf, '-'], capture_output=True).stdout.decode()
    # The font sets "fi", "fl" and "ff" as ligatures.
    return ' '.join(unicodedata.normalize('NFKC', text).split())


def export_report():
    debts = copy_data('sample_debts.dbt')
    program = start(debts)
    main = program.main

    main.menu('Run', 'Compare Methods...')
    compare = program.window('Compare Methods')
    compare.fill('Monthly Acceleration Amount', '100')
    compare.click('Evaluate')
    # A row's name is cut at its first tab, as a menu item's shortcut is.
    compare.click(AVALANCHE, 'list item')
    compare.click('Use this method')
    program.gone('Compare Methods')
    amortize(program)

    main.menu('File', 'Export...')
    export = program.window('Export')
    export.control('Way of paying off: ' + AVALANCHE, 'label')
    export.click('Report to a PDF file (.pdf)', 'radio button')
    check(export.text('Extra amount per month for the listing and report: $') == '100.00',
          'the export dialog does not open with the amount kept')
    export.shot(keep='export-dialog.png')
    export.click('OK')
    report = os.path.join(WORK, 'files', 'report.pdf')
    write = program.window('Export to:')
    write.fill('File Name:', report)
    write.click('OK')
    program.gone('Export to:')
    wait_until('the report written', lambda: os.path.exists(report))
    pause(0.5)

    text = first_page_text(report)
    for wanted in ('Debt list: ' + debts, 'Extra per month: $100.00', 'Way of paying off: ' + AVALANCHE,
                   'Total Interest After Acceleration $29063.59'):
        check(wanted in text, f'the report\'s first page does not say {wanted!r}: {text[:400]}')
    subprocess.run(['pdftoppm', '-png', '-r', '60', '-f', '1', '-l', '1', '-singlefile', report,
                    os.path.join(WORK, 'report-page-1')])


run(export_report)
