#!/usr/bin/python3
# The charts reach the screen as soon as Evaluate has worked them out: both pies of
# the acceleration, the amortization's graph and the comparison's chart.
from xsession import check, copy_data, run, start

# A pie and the amortization's areas fill much of their square; the comparison's
# lines are thin.
AREA_PIXELS, LINE_PIXELS = 2000, 300


def acceleration(program):
    program.main.keys('F4')
    accel = program.window('Acceleration Controls')
    accel.fill('Monthly Acceleration Amount Avaliable', '150')
    accel.click('Evaluate')
    before = accel.rect(accel.control_starting('Before: interest ', 'label'))
    after = accel.rect(accel.control_starting('After: interest ', 'label'))
    legend = accel.rect(accel.control_starting('Legend: ', 'label'))
    for name, rect in (('BEFORE', before), ('AFTER', after)):
        count = accel.wait_coloured(rect, AREA_PIXELS, [legend])
        check(count >= AREA_PIXELS, f'after Evaluate the {name} pie shows {count} coloured pixels, '
                                    f'not at least {AREA_PIXELS}')
    accel.click('Cancel')
    program.gone('Acceleration Controls')


def amortization(program):
    program.main.keys('F5')
    amort = program.window('Amortization')
    amort.click('Evaluate')
    graph = amort.rect(amort.control_starting('Graph of money over time: ', 'label'))
    legend = amort.rect(amort.control_starting('Legend: ', 'label'))
    count = amort.wait_coloured(graph, AREA_PIXELS, [legend])
    check(count >= AREA_PIXELS, f'after Evaluate the graph shows {count} coloured pixels, not at least {AREA_PIXELS}')
    amort.click('Cancel')
    program.gone('Amortization')


def comparison(program):
    program.main.menu('Run', 'Compare Methods...')
    compare = program.window('Compare Methods')
    compare.fill('Monthly Acceleration Amount', '150')
    compare.click('Evaluate')
    compare.control_starting('Owezap: ', 'list item')
    chart = compare.rect(compare.control('', 'label'))
    count = compare.wait_coloured(chart, LINE_PIXELS)
    check(count >= LINE_PIXELS, f'after Evaluate the chart shows {count} coloured pixels, not at least {LINE_PIXELS}')
    compare.click('Cancel')
    program.gone('Compare Methods')


def charts():
    program = start(copy_data('sample_debts.dbt'))
    acceleration(program)
    amortization(program)
    comparison(program)


run(charts)
