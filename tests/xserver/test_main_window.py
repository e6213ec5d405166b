#!/usr/bin/python3
# The main window as a person sees it: its title names the open documents and marks
# each that is changed, the amortization's OK says why it made no plan, a plan it
# makes is shown from its first payment, and Toggle On/Off shows its check mark.
import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

from xsession import accelerate, amortize, check, copy_data, nodes, run, start, wait_until  # noqa: E402


def has(node, state):
    return node.get_state_set().contains(state)


def plan_list(main):
    return main.control('Payment plan', 'list')


def plan_lines(main):
    return [node for node in nodes(plan_list(main)) if node.get_role_name() == 'list item']


def toggle_item(program):
    def look():
        for node in nodes(program.app):
            if (node.get_name() or '') == 'Toggle On/Off' and 'menu item' in node.get_role_name():
                return node
        return None
    return wait_until('the menu item Toggle On/Off', look, 5)


def walk():
    program = start(copy_data('sample_debts.dbt'))
    main = program.window('Owezap - sample_debts.dbt')

    main.keys('F5')
    amort = program.window('Amortization')
    amort.click('Evaluate')
    amort.control_starting('Graph of money over time: ', 'label')
    amort.click('OK')
    warning = program.window('Warning')
    said = warning.control_starting('No payment plan was made: ', 'label').get_name()
    check(said.endswith('Run > Acceleration, type the extra amount, Evaluate and OK first.'),
          f'the amortization without an acceleration says {said!r}')
    warning.click('OK')
    program.gone('Warning')
    program.gone('Amortization')
    check(not plan_lines(main), 'a plan was made without an acceleration')

    accelerate(program, '100')
    amortize(program)
    main = program.window('Owezap - new plan *, sample_debts.dbt')

    lines = wait_until('the plan in the main window', lambda: plan_lines(main))
    check(len(lines) > 100, f'the plan has {len(lines)} lines, not the years of payments')
    check(has(lines[0], Atspi.StateType.SELECTED), f'the first line {lines[0].get_name()!r} is not selected')
    check(has(lines[0], Atspi.StateType.SHOWING), f'the first line {lines[0].get_name()!r} is not in view')
    check(not has(lines[-1], Atspi.StateType.SHOWING), f'the last line {lines[-1].get_name()!r} is in view')
    main.shot(keep='new-plan.png')

    main.menu('Help', 'Tutorial')
    check(not has(toggle_item(program), Atspi.StateType.CHECKED), 'Toggle On/Off is ticked before the tutorial')
    main.keys('Escape', 'Escape')
    main.menu('Help', 'Tutorial')
    main._click_at(toggle_item(program))
    main.menu('Help', 'Tutorial')
    wait_until('the tick of Toggle On/Off', lambda: has(toggle_item(program), Atspi.StateType.CHECKED), 5)
    main.shot(keep='tutorial-ticked.png')
    main.keys('Escape', 'Escape')


run(walk)
