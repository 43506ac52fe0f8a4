#!/usr/bin/python3
"""The browser edition in Chromium, Firefox ESR or WebKitGTK, one case per run.
usage: page_test.py --engine ENGINE --site DIR --checker PROOF_TRANSCRIPT_CHECK --shots DIR CASE, or --list for the cases
Exit status 0 on success, 1 on a failure, 77 when the engine cannot carry the
case (Skips says which and why) or the page cannot be shown here."""
import argparse
import base64
import functools
import gzip
import hashlib
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium.webdriver.common.keys import Keys

from page_lib import Columns, Deadline, Engines, Failure, FixedClock, Rows, open_page, png_pixels, site_copy

Frame, Title, Voice, Heading, User, Grey = 12, 13, 14, 9, 10, 7
Stars = b'*' * 80
Greeting = 'HELLO I AM VOLMI.  WHO AM I TALKING TO?'
Continue = 'Press enter/return to continue.'
Offer = 'Do you want and/or need instructions?'


def expect(condition, what):
    if not condition:
        raise Failure(what)


def golden_cells(name):
    """Each row of tests/screens/NAME.screen as (text, colour of each cell;
    None for a blank): the golden screens that every kind of test reads."""
    path = pathlib.Path(__file__).resolve().parent.parent / 'screens' / f'{name}.screen'
    lines = [line for line in path.read_text(encoding='utf-8').split('\n') if not line.startswith('#')]
    split = lines.index('--- colours')
    texts, colours = lines[:split], lines[split + 1:split + 1 + Rows]
    rows = []
    for text, digits in zip(texts, colours):
        text = text.ljust(Columns)
        digits = digits.ljust(Columns)
        rows.append([(ch, None if digit == ' ' else int(digit, 16)) for ch, digit in zip(text, digits)])
    return rows


def check_cells(screen, expected, mono=False):
    for number, ((text, colours, _), want) in enumerate(zip(screen, expected), start=1):
        want_text = ''.join(ch for ch, _ in want)
        expect(len(text) == Columns, f'row {number} has {len(text)} characters, not 80')
        expect(text == want_text, f'row {number} reads {text!r}, not {want_text!r}')
        for column, ((_, want_colour), colour) in enumerate(zip(want, colours), start=1):
            if want_colour is not None:
                want_colour = Grey if mono else want_colour
                expect(colour == want_colour, f'row {number} column {column} in colour {colour}, not {want_colour}')


def to_title(page):
    return page.wait_for_row(20, Continue)


def to_name(page, instructions=False):
    to_title(page)
    page.keys(Keys.ENTER)
    page.wait_for_row(20, Offer)
    page.keys('y' if instructions else 'n')
    return page.wait_for_row(3, Greeting)


def to_first_turn(page, name='Ann'):
    to_name(page)
    page.line(name)
    return page.wait_for_row(2, f'HELLO {name.upper()}.  WHAT CAN I HELP YOU WITH TODAY?')


def expect_idle(page, what):
    """The page runs no timer, no animation frame and (where Chromium's
    metrics show it) next to no script while it waits."""
    before_calls = page.timer_calls()
    if page.engine != 'chromium':
        time.sleep(1.5)  # a span to watch, not a wait for a state
        expect(page.timer_calls() == before_calls, f'timers or animation frames asked for while waiting at {what}')
        return
    page.driver.execute_cdp_cmd('Performance.enable', {})
    before_busy = page.driver.execute_cdp_cmd('Performance.getMetrics', {})
    time.sleep(1.5)  # a span to watch, not a wait for a state
    after_busy = page.driver.execute_cdp_cmd('Performance.getMetrics', {})
    expect(page.timer_calls() == before_calls, f'timers or animation frames asked for while waiting at {what}')

    def task_seconds(metrics):
        return next(m['value'] for m in metrics['metrics'] if m['name'] == 'TaskDuration')

    busy = task_seconds(after_busy) - task_seconds(before_busy)
    expect(busy < 0.5, f'the page was busy {busy:.2f} s of 1.5 s while waiting at {what}')


def expect_frame_joins(page):
    """The title box's frame is drawn without gaps: some pixel column of the
    left edge (║, column 21) is lit from row 5 to row 11, and some pixel row
    of the top edge (═, row 4) from column 22 to column 63."""
    box = page.driver.execute_script("""
        const rows = document.querySelectorAll('#screen > .row');
        const first = rows[0].getBoundingClientRect(), screen = document.getElementById('screen').getBoundingClientRect();
        return [first.left, first.top, first.width / 80, first.height, devicePixelRatio];""")
    left, top, cell_width, cell_height, ratio = box
    width, height, pixels, step = png_pixels(page.driver.get_screenshot_as_png())

    def lit(x, y):
        return pixels[int(y * ratio)][int(x * ratio) * step] > 100  # the frame is light red

    column_x = [left + 20 * cell_width + i * cell_width / 20 for i in range(20)]
    rows_y = [top + 4 * cell_height + j for j in range(int(7 * cell_height))]
    expect(any(all(lit(x, y) for y in rows_y) for x in column_x), 'the frame\'s left edge has gaps between rows')
    row_y = [top + 3 * cell_height + j * cell_height / 20 for j in range(20)]
    columns_x = [left + 21 * cell_width + i for i in range(int(42 * cell_width))]
    expect(any(all(lit(x, y) for x in columns_x) for y in row_y), 'the frame\'s top edge has gaps between cells')


def wait_ended(page, status):
    got = page.wait_for_script('#ended to show', "return !document.getElementById('ended').hidden && "
                               "(document.body.dataset.status || 'shown')")
    expect(got == str(status), f'the run ended with status {got}, not {status}')


def transcript_lines(page):
    data = page.transcript()
    expect(data.endswith(b'\r\n'), f'transcript does not end in CR LF: {data[-20:]!r}')
    return data[:-2].split(b'\r\n')


# --- cases ----------------------------------------------------------------

def case_title(page, args):
    screen = to_title(page)
    check_cells(screen, golden_cells('title'))
    expect(all(cursor == 0 for _, _, cursor in screen), 'a cursor shows on the title screen')
    page.screenshot(os.path.join(args.shots, 'title.png'))
    expect_frame_joins(page)
    expect_idle(page, 'the title screen')
    # The grid keeps its 80 x 25 shape whatever the window.
    shapes = []
    for width, height in ((1400, 900), (700, 900), (1400, 420)):
        before = page.driver.execute_script('return [innerWidth, innerHeight];')
        page.driver.set_window_size(width, height)
        # The window has taken its new size once its inner size has changed
        # (or it had that size already); only then is the screen's box new.
        box = page.wait_for_script('the new size', f"""
            const resized = innerWidth != {before[0]} || innerHeight != {before[1]} ||
                            (outerWidth == {width} && outerHeight == {height});
            const box = document.getElementById('screen').getBoundingClientRect();
            return resized && box.width > 0 && [box.width, box.height, innerWidth, innerHeight];""")
        shapes.append((box[0], box[0] / box[1]))
    expect(max(r for _, r in shapes) < min(r for _, r in shapes) * 1.05, f'the screen changed its shape: {shapes}')
    # Nothing but the page's own files was asked for.
    requested = page.driver.execute_script(
        "return performance.getEntriesByType('resource').map((e) => e.name)")
    site = pathlib.Path(args.served).resolve().as_uri()
    strays = [url for url in requested if not url.startswith(site + '/')]
    expect(not strays, f'requests beyond the site: {strays}')


def case_monochrome(page, args):
    check_cells(to_title(page), golden_cells('title'), mono=True)
    page.keys(Keys.ENTER)
    screen = page.wait_for_row(20, Offer)
    expect(set(screen[19][1][:len(Offer)]) == {Grey}, 'the offer is not light grey')
    page.keys('y')
    screen = page.wait_for_row(3, '                            I N S T R U C T I O N S')
    expect(all(set(c for ch, c in zip(t, cs) if ch != ' ') <= {Grey} for t, cs, _ in screen), 'a colour in /M')


def case_instructions(page, args):
    to_title(page)
    # Letters, cursor keys, function keys and Ctrl+C are dropped by the title's wait.
    page.keys('y', 'n', Keys.LEFT, Keys.F1, Keys.ESCAPE, '5')
    page.ctrl('c')
    page.keys(Keys.ENTER)
    screen = page.wait_for_row(20, Offer)
    expect(all(text.strip() == '' for i, (text, _, _) in enumerate(screen) if i != 19), 'the offer is not alone')
    expect(set(screen[19][1][:len(Offer)]) == {Voice}, 'the offer is not in the colour of the program')
    page.keys('x', Keys.ENTER, Keys.DOWN, 'Y')
    check_cells(page.wait_for_row(20, Continue), golden_cells('instructions'))
    page.keys('q', Keys.ENTER)
    screen = page.wait_for_row(3, Greeting)
    expect(screen[19][0].strip() == '', 'the instructions page was not cleared')
    page.line('quit')
    wait_ended(page, 0)


def case_names(page, args):
    to_name(page)
    question = ' '.join(Greeting.split())

    def times_asked():
        return sum(question in text for text in spoken(page))

    page.wait_for_script('the question said', f'return window.volmiSpoken.some((t) => t.includes({question!r}))')
    asked = times_asked()
    # Each refused name asks again on a cleared screen, and a screen reader
    # hears the same question again each time.
    for refused in ('Q', ' Bob', "O'Brien", 'R2D2', ''):
        page.line(refused)
        page.wait_for(f'the question again after {refused!r}',
                      lambda s: s[2][0].rstrip() == Greeting and s[3][0].strip() == '')
        asked += 1
        page.wait_for_script(f'the question said again after {refused!r}',
                             f'return window.volmiSpoken.filter((t) => t.includes({question!r})).length >= {asked}')
    expect(times_asked() == asked, f'the question was said {times_asked()} times, not {asked}')
    page.keys('john smith')
    screen = page.wait_for_row(4, 'john smith')
    expect(set(screen[3][1][:10]) == {User}, 'the name is not typed in the user colour')
    expect(screen[3][2] == 11, f'the cursor is at column {screen[3][2]}, not 11 behind the name')
    page.keys(Keys.ENTER)
    screen = page.wait_for_row(2, 'HELLO JOHN.  WHAT CAN I HELP YOU WITH TODAY?')
    expect(set(screen[1][1][:5]) == {Voice}, 'the reply is not in the colour of the program')
    so_far = transcript_lines(page)
    expect(so_far == [Stars, b'C> 12-21-2024 10:35:42 PROGRAM VOLMI STARTED BY JOHN'], f'transcript so far: {so_far}')
    page.line('quit')
    wait_ended(page, 0)
    expect(transcript_lines(page) == [Stars, b'C> 12-21-2024 10:35:42 PROGRAM VOLMI STARTED BY JOHN',
                                      b'S> HELLO JOHN.  WHAT CAN I HELP YOU WITH TODAY?', b'U> QUIT'],
           f'transcript: {transcript_lines(page)}')


# Lines that reach every kind of reply: generic before anything is kept,
# an echo that keeps a memory phrase, an empty line, a repeat, a fixed reply,
# then lines without a keyword, which bring the memory phrase back or not.
ConversationLines = [
    'It rains.', 'My dog is sick.', '', 'I need a rest.', 'I need a rest.', 'My mother hates me.',
    'Trees grow slowly.', 'Birds sing at dawn.', 'Water runs downhill.', 'Bread tastes good.',
    'Snow fell last night.', 'Cars drive past.', 'Stones sink.', 'Music plays softly.', 'Grass grows green.',
    'Rivers flow to the sea.', 'Clouds drift by.', 'Leaves fall in autumn.', 'Owls hunt at night.',
    'Fish swim.', 'Wind blows cold.', 'Rain falls.', 'quit',
]


def case_conversation(page, args):
    to_first_turn(page)
    for number, line in enumerate(ConversationLines):
        page.keys(line)
        screen = page.wait_for_row(4, line)
        if number == 1:
            expect(set(screen[3][1][:len(line)]) == {User}, 'the typed line is not in the user colour')
            expect(screen[3][2] == len(line) + 1, 'the cursor is not behind the typed line')
            expect_idle(page, 'a turn prompt')
        page.keys(Keys.ENTER)
        if line != 'quit':
            page.wait_for(f'the reply to {line!r}', lambda s: s[3][0].strip() == '' and s[1][0].strip() != '')
        if number == 1:
            screen = page.wait_for_row(2, 'YOUR DOG IS SICK.')
            expect(set(screen[1][1][:17]) == {Voice}, 'the reply is not in the colour of the program')
            page.keys('Birds fly south.')
            page.wait_for_row(4, 'Birds fly south.')
            page.screenshot(os.path.join(args.shots, 'turn.png'))
            page.ctrl('u')
            page.wait_for_row(4, '')
    wait_ended(page, 0)
    with tempfile.TemporaryDirectory() as folder:
        lines = pathlib.Path(folder, 'lines')
        lines.write_text(''.join(line + '\n' for line in ConversationLines))
        out = pathlib.Path(folder, 'VOLMI.OUT')
        out.write_bytes(page.transcript())
        check = subprocess.run([args.checker, str(lines), str(out)], capture_output=True, text=True)
        expect(check.returncode == 0, f'transcript check: {check.stderr}')
        print(check.stdout.strip())

    # A second run in place: the title again, and VOLMI.OUT written anew.
    page.driver.find_element('id', 'again').click()
    to_name(page)
    page.line('QUIT')
    wait_ended(page, 0)
    expect(transcript_lines(page) == [Stars], 'the second run did not write VOLMI.OUT anew')


def case_editing(page, args):
    to_first_turn(page)

    def typed(text, cursor):
        return page.wait_for(f'the line {text!r} with the cursor at {cursor}',
                             lambda s: s[3][0].rstrip() == text and s[3][2] == cursor)

    page.keys('abc', Keys.LEFT, Keys.LEFT, 'X')
    typed('aXbc', 3)
    page.keys(Keys.HOME, 'Y')
    typed('YaXbc', 2)
    page.keys(Keys.END, Keys.BACKSPACE)
    typed('YaXb', 5)
    page.keys(Keys.HOME, Keys.DELETE, Keys.RIGHT, Keys.DELETE)
    typed('ab', 2)
    page.ctrl('u')
    typed('', 1)
    # A click on the screen focuses the hidden input; a phone's keyboard's
    # text comes to it as input events, without key names (where the engine's
    # driver can type as one does).
    page.driver.find_element('id', 'screen').click()
    expect(page.driver.execute_script('return document.activeElement.id') == 'keys', 'a click did not focus the keys')
    if hasattr(page, 'insert_text'):
        page.insert_text('tap é')
        typed('tap é', 6)
        page.ctrl('u')
        typed('', 1)
    # An autocorrection that rewrites a word before the caret, told by an
    # input event alone: the program's line becomes the input's.
    page.keys('teh cat')
    typed('teh cat', 8)
    page.driver.execute_script("""
        const keys = document.getElementById('keys');
        keys.value = keys.value.replace('teh', 'the');
        keys.setSelectionRange(keys.value.length, keys.value.length);
        keys.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));""")
    typed('the cat', 8)
    page.ctrl('u')
    typed('', 1)
    beeps = page.beeps()
    page.keys('café', '€', '.')  # é has a code page 437 byte; € has none
    typed('café.', 6)
    expect(page.beeps() == beeps + 1, 'the euro sign was not refused with a beep')
    page.keys(Keys.ENTER)
    page.wait_for_row(4, '')
    # Up and Down recall the lines typed in this run, the name among them.
    page.keys(Keys.UP)
    typed('café.', 6)
    page.keys(Keys.UP)
    typed('Ann', 4)
    beeps = page.beeps()
    page.keys(Keys.UP)
    page.wait_for_script('a beep at the oldest line', f'return Number(document.body.dataset.beeps) > {beeps}')
    page.keys(Keys.DOWN, Keys.DOWN)
    typed('', 1)
    # 255 characters and no more: each further key is refused with a beep.
    beeps = page.beeps()
    page.keys('a' * 250, 'bcdefghij')
    screen = page.wait_for('255 characters over rows 4 to 7',
                           lambda s: (s[3][0] + s[4][0] + s[5][0] + s[6][0]).rstrip() == 'a' * 250 + 'bcdef')
    expect(page.beeps() == beeps + 4, f'{page.beeps() - beeps} beeps for 4 refused keys')
    expect(screen[6][2] == 256 - 240, 'the cursor is not behind the 255th character')
    page.keys(Keys.ENTER)
    page.wait_for_row(4, '')
    page.line('quit')
    wait_ended(page, 0)
    lines = transcript_lines(page)
    expect(lines[3] == b'U> CAF\x82.', f'the line with é: {lines[3]!r}')
    expect(lines[5] == b'U> ' + b'A' * 250 + b'BCDEF', f'the long line: {lines[5][:20]!r}... ({len(lines[5])})')
    expect(lines[-1] == b'U> QUIT', 'not ended by QUIT')


def case_break(page, args):
    to_first_turn(page)
    page.keys('half a line')
    page.wait_for_row(4, 'half a line')
    page.ctrl('c')
    screen = page.wait_for_row(6, 'Hit any key to return to system')
    expect(screen[4][0].rstrip() == '*Break*', f'row 5: {screen[4][0].rstrip()!r}')
    expect(not page.ended(), 'the run ended before the closing pause took its key')
    page.keys('z')
    wait_ended(page, 130)
    expect(page.row(4).rstrip() == 'half a line', 'the last screen did not stay')
    expect(transcript_lines(page)[0] == Stars and len(transcript_lines(page)) == 2, 'transcript after the break')


def case_failure(page, args):
    # The page's room for VOLMI.OUT holds the separator and the start line only.
    to_first_turn(page)
    page.line('Hello.')
    screen = page.wait_for_row(6, 'Hit any key to return to system')
    expect(screen[4][0].rstrip() == 'Disk full while writing VOLMI.OUT', f'the report: {screen[4][0].rstrip()!r}')
    page.keys(Keys.ENTER)
    wait_ended(page, 1)


def case_server(page, args):
    screen = to_title(page)
    check_cells(screen, golden_cells('title'))
    page.keys(Keys.ENTER, 'n', 'Ann', Keys.ENTER)
    page.wait_for_row(2, 'HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?')
    page.line('quit')
    wait_ended(page, 0)
    expect(args.requested, 'the server saw no request')
    site_files = {'/'} | {'/' + p.name for p in pathlib.Path(args.served).iterdir()}
    strays = [path for path in args.requested if path not in site_files]
    expect(not strays, f'requests beyond the site: {strays}')


def case_missing(page, args):
    """The program's files missing: a message in plain words, wrapped at its
    blanks, and a button that reloads the page, which fails the same way."""
    def failure_shown():
        screen = page.wait_for('the failure on the screen', lambda s: any('did not load' in t for t, _, _ in s))
        message = page.wait_for_script('the failure said', "return document.getElementById('spoken').textContent")
        message = message.replace('\u00a0', '').strip()
        shown = ' '.join(t.strip() for t, _, _ in screen if t.strip())
        expect(shown == message, f'the message on the screen is cut or wrapped inside a word: {shown!r}, not {message!r}')
        expect('volmi-program.js' in message and not re.search(r'Error|undefined|null', message),
               f'the message: {message!r}')
        page.wait_for_script('#ended to show', "return !document.getElementById('ended').hidden")
        button = page.driver.find_element('id', 'again')
        expect(button.text == 'Reload the page', f'the failure offers {button.text!r}')
        return button

    page.driver.execute_script('window.volmiBeforeReload = true;')
    failure_shown().click()
    page.wait_for_script('the reload', 'return window.volmiBeforeReload === undefined')
    failure_shown()


# --- phones, input methods, screen readers, storage, operators ------------

Phone = (390, 844)
SiteBudget = 100_000  # bytes, the whole site gzipped, its font included

# Runs before the page's scripts: counts clicks (the last event a browser
# makes of a tap) and notes each text the live region holds, in order.
Watch = """
window.volmiClicks = 0;
document.addEventListener('click', () => { window.volmiClicks++; }, true);
window.volmiSpoken = [];
(() => {
  let last = null;
  new MutationObserver(() => {
    const region = document.getElementById('spoken');
    if (region && region.textContent !== last) { last = region.textContent; window.volmiSpoken.push(last); }
  }).observe(document, { subtree: true, childList: true, characterData: true });
})();
window.volmiViolations = [];
document.addEventListener('copy', () => { window.volmiCopied = String(getSelection()); });
document.addEventListener('securitypolicyviolation', (e) => window.volmiViolations.push(e.violatedDirective + ' ' + e.blockedURI));
"""


def focused(page):
    return page.driver.execute_script('return document.activeElement && document.activeElement.id')


def tap(page, x, y, where):
    """A tap at (x, y) on a page whose focus was elsewhere: the keys' input has
    the focus after the browser's own mouse events and click."""
    page.driver.execute_script('document.activeElement.blur()')
    clicks = page.driver.execute_script('return window.volmiClicks')
    page.tap(x, y)
    page.wait_for_script(f'the click of a tap on {where}', f'return window.volmiClicks > {clicks}')
    expect(focused(page) == 'keys', f'a tap on {where} left the focus on {focused(page)!r}')


def cursor_in_view(page):
    """The cursor's cell is inside the panned screen and the phone's visible part of the page."""
    return page.driver.execute_script("""
        const cursor = document.querySelector('#screen .cursor');
        if (!cursor) return false;
        const cell = cursor.getBoundingClientRect(), view = document.getElementById('view').getBoundingClientRect();
        return cell.left >= view.left && cell.right <= view.right && cell.left >= 0 &&
               cell.right <= visualViewport.width && cell.top >= 0 && cell.bottom <= visualViewport.height;""")


def screen_box(page):
    return page.driver.execute_script("""
        const box = document.getElementById('screen').getBoundingClientRect();
        return [box.left, box.top, box.width, box.height, innerWidth, innerHeight,
                parseFloat(getComputedStyle(document.getElementById('screen')).fontSize)];""")


def reply_after(page, line):
    page.wait_for(f'the reply to {line!r}', lambda s: s[3][0].strip() == '' and s[1][0].strip() != '')


def case_phone(page, args):
    to_title(page)
    left, top, width, height, _, inner_height, _ = screen_box(page)
    tap(page, left + width / 2, top + height / 2, 'the screen')
    below = page.driver.execute_script("""
        const footer = document.querySelector('footer').getBoundingClientRect();
        return (footer.bottom + innerHeight) / 2;""")
    expect(below < inner_height - 10, 'no black area below the page to tap on')
    tap(page, 40, below, 'the black area')
    page.virtual_key('Enter', 'Enter', 13)
    page.wait_for_row(20, Offer)
    page.insert_text('n')
    page.wait_for_row(3, Greeting)
    page.insert_text('Ann')
    page.wait_for_row(4, 'Ann')
    page.virtual_key('Enter', 'Enter', 229)  # a phone's Enter that comes without its key code
    page.wait_for_row(2, 'HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?')
    # Upright: readable text, and the screen pans to keep the cursor in view.
    size = screen_box(page)[6]
    expect(size >= 11, f'the text is {size} px on an upright phone')
    line = 'My dog is sick and the vet is far away, so I wait at home all day long.'
    page.insert_text(line)
    page.wait_for_row(4, line)
    expect(cursor_in_view(page), 'the cursor at the end of a long line is out of view')
    # A phone keyboard's Backspace that sends no key event, only the deletion.
    page.driver.execute_script("document.execCommand('delete')")
    page.wait_for_row(4, line[:-1])
    page.insert_text('!')
    page.wait_for_row(4, line[:-1] + '!')
    page.virtual_key('Enter', 'Enter', 13)
    reply_after(page, line)
    # The reply, wrapped under the screen, reads whole without panning; the
    # screen keeps its 80 columns.
    expect(all(len(text) == Columns for text, _, _ in page.screen()), 'the screen lost its 80 columns')
    shown = page.wait_for_script('the reply under the screen', """
        const reply = document.getElementById('reply'), box = reply.getBoundingClientRect();
        const said = document.getElementById('spoken').textContent.replace('\\u00a0', '');
        return reply.textContent === said && said.startsWith('YOUR DOG') && getComputedStyle(reply).display !== 'none' &&
               [box.left, box.right, innerWidth, parseFloat(getComputedStyle(reply).fontSize), reply.scrollWidth <= reply.clientWidth];""")
    expect(shown[0] >= 0 and shown[1] <= shown[2] and shown[4], f'the reply under the screen runs off the window: {shown}')
    expect(shown[3] >= 14, f'the reply under the screen is {shown[3]} px')
    page.insert_text('I need a rest.')
    page.wait_for_row(4, 'I need a rest.')
    expect(cursor_in_view(page), 'the cursor is out of view after a reply')
    page.screenshot(os.path.join(args.shots, 'phone-portrait.png'))
    # Sideways: the whole 80 columns fit.
    page.hold_phone(Phone[1], Phone[0])
    box = page.wait_for_script('the phone held sideways', """
        const box = document.getElementById('screen').getBoundingClientRect();
        return innerWidth > innerHeight && [box.width, innerWidth];""")
    expect(box[0] <= box[1], f'80 columns ({box[0]} px) do not fit a phone held sideways ({box[1]} px)')
    expect(cursor_in_view(page), 'the cursor is out of view on a phone held sideways')
    page.screenshot(os.path.join(args.shots, 'phone-landscape.png'))
    page.virtual_key('Enter', 'Enter', 13)
    reply_after(page, 'I need a rest.')
    page.insert_text('quit')
    page.virtual_key('Enter', 'Enter', 13)
    wait_ended(page, 0)
    lines = transcript_lines(page)
    expect(lines[3] == b'U> ' + line[:-1].upper().encode() + b'!', f'the phone\'s line: {lines[3]!r}')


def compose(page, steps, commit):
    """An input method composing: each step shown as it is built, then the commit."""
    for text in steps:
        page.driver.execute_cdp_cmd('Input.imeSetComposition',
                                    {'text': text, 'selectionStart': len(text), 'selectionEnd': len(text)})
    if commit is not None:
        page.insert_text(commit)


def case_composition(page, args):
    # At the instructions question a composed "y" answers as it shows; its
    # commit and the Enter after it go on from the page it brought.
    to_title(page)
    page.keys(Keys.ENTER)
    page.wait_for_row(20, Offer)
    compose(page, ['y'], None)
    page.wait_for_row(3, '                            I N S T R U C T I O N S')
    page.insert_text('y')
    page.virtual_key('Enter', 'Enter', 13)
    screen = page.wait_for_row(3, Greeting)
    expect(screen[3][0].strip() == '', f'the composed "y" came again into the name: {screen[3][0].strip()!r}')
    # A phone's keyboard builds the word letter by letter, shown at the
    # cursor as it grows, then commits it: taken into the line once.
    compose(page, ['G', 'Gr', 'Gra'], None)
    shown = page.wait_for_script('the composed text at the cursor', """
        const composed = document.getElementById('composed'), cursor = document.querySelector('#screen .cursor');
        if (composed.hidden || !cursor) return null;
        const at = composed.getBoundingClientRect(), cell = cursor.getBoundingClientRect();
        return [composed.textContent, Math.abs(at.left - cell.left) < 1 && Math.abs(at.top - cell.top) < 1,
                getComputedStyle(composed).display !== 'none'];""")
    expect(shown == ['Gra', True, True], f'the composed text: {shown}')
    expect(page.row(4).strip() == '', f'taken into the line before its commit: {page.row(4).strip()!r}')
    compose(page, ['Grac', 'Grace'], 'Grace')
    page.wait_for_row(4, 'Grace')
    expect(page.driver.execute_script("return document.getElementById('composed').hidden"),
           'the composed text still shows after its commit')
    page.keys(Keys.ENTER)
    page.wait_for_row(2, 'HELLO GRACE.  WHAT CAN I HELP YOU WITH TODAY?')
    # A desktop's dead key: the accent composed, then the accented letter.
    page.keys('caf')
    compose(page, ['\u00b4'], '\u00e9')
    page.wait_for_row(4, 'caf\u00e9')
    page.keys(Keys.ENTER)
    page.wait_for_row(4, '')
    page.line('quit')
    wait_ended(page, 0)
    lines = transcript_lines(page)
    expect(lines[1].endswith(b'STARTED BY GRACE') and lines[3] == b'U> CAF\x82', f'transcript: {lines}')


def spoken(page):
    return page.driver.execute_script('return window.volmiSpoken')


def case_speech(page, args):
    roles = page.driver.execute_script("""
        const keys = document.getElementById('keys'), region = document.getElementById('spoken');
        return [document.getElementById('screen').getAttribute('aria-hidden'), document.querySelector('h1').textContent,
                keys.labels.length ? keys.labels[0].textContent : '', region.getAttribute('aria-live')];""")
    expect(roles[0] == 'true', 'the screen is not hidden from screen readers')
    expect('VOLMI' in roles[1], f'the heading: {roles[1]!r}')
    expect('type' in roles[2] and 'Enter' in roles[2], f'the input\'s label: {roles[2]!r}')
    expect(roles[3] == 'polite', f'the live region is {roles[3]!r}')
    to_title(page)
    title = page.wait_for_script('the title said', "return window.volmiSpoken.find((t) => t.includes('Press enter'))")
    expect('VOLMI12R' in title and not any('\u2500' <= ch <= '\u259f' for ch in title), f'the title said: {title!r}')
    to_first_turn(page)
    page.wait_for_script('the greeting said', "return window.volmiSpoken.some((t) => t.includes('WHAT CAN I HELP YOU'))")
    before = len(spoken(page))
    typed = ''
    for character in 'I am sad.':
        typed += character
        page.keys(character)
        page.wait_for_row(4, typed.rstrip())
    expect(len(spoken(page)) == before, f'the live region changed as a line was typed: {spoken(page)[before:]}')
    # The input holds the line and its cursor, where a screen reader reads them.
    page.keys(Keys.LEFT, Keys.LEFT, Keys.LEFT)
    page.wait_for(f'the cursor moved back in {typed!r}', lambda s: s[3][2] == len(typed) - 2)
    field = page.wait_for_script('the line in the input', f"""
        const keys = document.getElementById('keys');
        return keys.value.trim() === {typed!r} && [keys.value, keys.selectionStart, keys.selectionEnd];""")
    caret = len(field[0]) - 3
    expect(field[1:] == [caret, caret], f'the input\'s caret {field[1:]} is not at the cursor ({caret})')
    if hasattr(page, 'accessibility_tree'):
        values = [node.get('value', {}).get('value') for node in page.accessibility_tree()
                  if node.get('role', {}).get('value') == 'textbox' and not node.get('ignored')]
        expect(any(value and value.strip() == typed for value in values), f'the accessibility tree\'s input holds {values}')
    page.keys(Keys.END)
    expect(len(spoken(page)) == before, 'the live region changed as the cursor moved')
    page.keys(Keys.ENTER)
    reply_after(page, typed)
    reply = ' '.join(page.row(2).split())
    said = page.wait_for_script('the reply said', f"return window.volmiSpoken.length > {before} && "
                                f"document.getElementById('spoken').textContent.includes({reply!r}) && window.volmiSpoken")
    expect(len(said) - before <= 2, f'the live region changed {len(said) - before} times over a turn: {said[before:]}')
    # Tab is not the program's: it moves the focus on to the links and back.
    beeps = page.beeps()
    page.keys(Keys.TAB)
    expect(focused(page) == 'transcript', f'Tab moved the focus to {focused(page)!r}, not the VOLMI.OUT link')
    page.chord(Keys.SHIFT, Keys.TAB)
    expect(focused(page) == 'keys', f'Shift+Tab moved the focus to {focused(page)!r}')
    expect(page.beeps() == beeps, 'Tab was refused by the program with a beep')
    # Tab, F5 (reload), F6 (the address bar), F11 (full screen) and F12 (the
    # tools) are left to the browser; F1 and F7 are the program's.
    keys = ['Tab', 'F5', 'F6', 'F11', 'F12', 'F1', 'F7']
    taken = page.driver.execute_script("""
        return arguments[0].map((key) => {
          const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
          document.getElementById('keys').dispatchEvent(event);
          return event.defaultPrevented;
        });""", keys)
    expect(taken == [False] * 5 + [True] * 2, f'keys taken from the browser: {dict(zip(keys, taken))}')
    # A reply longer than a row is said whole, the word cut at column 80 too.
    line = 'My boat and the nets and the ropes and the sails are old and worn by the sea and wind.'
    page.line(line)
    screen = page.wait_for('the long reply', lambda s: s[3][0].strip() == '' and s[2][0].strip() != '')
    cut = re.search(r'(\w+)$', screen[1][0]), re.match(r'\w+', screen[2][0])
    expect(cut[0] and cut[1], f'the reply is not cut inside a word at column 80: {screen[1][0]!r} / {screen[2][0]!r}')
    word = cut[0][1] + cut[1][0]
    said = page.wait_for_script('the long reply said', f"""
        const text = document.getElementById('spoken').textContent;
        return text.includes({cut[1][0]!r}) && text;""")
    words = said.replace('\u00a0', ' ').split()
    expect(word in words and ' '.join(words) == ' '.join((screen[1][0] + screen[2][0]).split()),
           f'the long reply was said as {said!r}')
    page.line('quit')
    wait_ended(page, 0)


def link_bytes(page, link):
    values = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        fetch(document.getElementById(arguments[0]).href)
          .then((r) => r.arrayBuffer()).then((b) => done(Array.from(new Uint8Array(b))));""", link)
    return bytes(values)


def asks_before_leaving(page):
    return page.driver.execute_script("""
        const event = new Event('beforeunload', { cancelable: true });
        window.dispatchEvent(event);
        return event.defaultPrevented;""")


def case_reload(page, args):
    expect(page.driver.execute_script("return document.getElementById('previous').hidden"),
           'a previous transcript offered on the first visit')
    to_first_turn(page)
    page.line('My dog is sick.')
    reply_after(page, 'My dog is sick.')
    expect(asks_before_leaving(page), 'the page does not ask before it is left during a run')
    kept = page.transcript()
    expect(kept.count(b'\r\n') == 4, f'the transcript so far: {kept!r}')
    page.driver.refresh()  # the page's question before it goes is answered by the driver
    to_title(page)
    shown = page.driver.execute_script("""
        const link = document.getElementById('previous');
        return !link.hidden && link.getAttribute('download') === 'VOLMI.OUT' && link.textContent;""")
    expect(shown and 'previous' in shown, 'no previous VOLMI.OUT offered after a reload')
    expect(link_bytes(page, 'previous') == kept, f'the previous transcript: {link_bytes(page, "previous")!r}')
    # A new run in the page: the run that ended is the previous one.
    page.keys(Keys.ENTER, 'n')
    page.wait_for_row(3, Greeting)
    page.line('Bob')
    page.wait_for_row(2, 'HELLO BOB.  WHAT CAN I HELP YOU WITH TODAY?')
    page.line('quit')
    wait_ended(page, 0)
    expect(not asks_before_leaving(page), 'the page asks before it is left with no run under way')
    bob = page.transcript()
    page.driver.find_element('id', 'again').click()
    to_title(page)
    page.keys(Keys.ENTER, 'n')
    page.wait_for_row(3, Greeting)
    page.line('Cy')
    page.wait_for_row(2, 'HELLO CY.  WHAT CAN I HELP YOU WITH TODAY?')
    expect(link_bytes(page, 'previous') == bob, 'Start again did not offer the run that ended')
    expect(b'STARTED BY CY' in page.transcript(), 'the new run\'s transcript')
    # "Forget this conversation" empties the storage, and the run under way
    # is not kept from then on; its VOLMI.OUT is still offered.
    page.driver.find_element('id', 'forget').click()
    page.wait_for_script('the storage emptied', 'return document.body.dataset.forgotten && localStorage.length === 0')
    expect(page.driver.execute_script("return document.getElementById('previous').hidden"), 'the previous run still offered')
    expect(focused(page) == 'keys', f'the focus stayed on {focused(page)!r} after Forget')
    page.line('My dog is sick.')
    reply_after(page, 'My dog is sick.')
    expect(page.driver.execute_script('return localStorage.length') == 0, 'the forgotten run is kept again')
    expect(b'U> MY DOG IS SICK.' in page.transcript(), 'the VOLMI.OUT link lost the run under way')
    page.driver.refresh()
    to_title(page)
    expect(page.driver.execute_script("return document.getElementById('previous').hidden"),
           'a forgotten run offered after a reload')


def case_size(page, args):
    files = [p for p in pathlib.Path(args.site).iterdir() if p.is_file()]
    packed = {p.name: len(gzip.compress(p.read_bytes(), 9)) for p in files}
    total = sum(packed.values())
    print(f'site: {len(files)} files, {total} bytes gzipped: {packed}')
    expect(total <= SiteBudget, f'the site is {total} bytes gzipped, over {SiteBudget}')
    expect(any(name.startswith('volmi-mono.woff') for name in packed), 'no font in the site')


def case_operators(page, args):
    # Under the strict policy: the title, a turn, a new run; no violation.
    to_first_turn(page)
    page.line('I need a rest.')
    reply_after(page, 'I need a rest.')
    page.line('quit')
    wait_ended(page, 0)
    page.driver.find_element('id', 'again').click()
    to_title(page)
    violations = page.driver.execute_script('return window.volmiViolations')
    expect(not violations, f'Content-Security-Policy violations: {violations}')
    expect(PolicyHandler.policy_seen, 'the server did not send the policy')
    # Installable, and offline after one visit: the worker has the site.
    page.wait_for_script('the service worker', 'return navigator.serviceWorker.controller !== null', deadline=60)
    if page.engine == 'chromium':
        errors = page.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {}).get('installabilityErrors', [])
        expect(not errors, f'not installable: {errors}')
    args.server.shutdown()
    args.server.server_close()
    page.driver.refresh()
    to_title(page)
    page.keys(Keys.ENTER, 'n')
    page.wait_for_row(3, Greeting)


def case_forced(page, args):
    contrast = page.driver.execute_script("""
        const parse = (c) => c.match(/\\d+/g).slice(0, 3).map(Number);
        const light = (c) => { const [r, g, b] = parse(c).map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; });
                               return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
        const link = light(getComputedStyle(document.getElementById('transcript')).color);
        const ground = light(getComputedStyle(document.body).backgroundColor);
        return (Math.max(link, ground) + 0.05) / (Math.min(link, ground) + 0.05);""")
    expect(contrast >= 4.5, f'the links\' contrast on black is {contrast:.2f}:1')
    page.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': [{'name': 'forced-colors', 'value': 'active'}]})
    to_first_turn(page)
    page.keys('abc')
    page.wait_for_row(4, 'abc')
    # The cursor's cell (column 4, blank) shows; the blank cell after it does not.
    box = page.driver.execute_script("""
        const cursor = document.querySelector('#screen .cursor').getBoundingClientRect();
        return [cursor.left, cursor.top, cursor.width, cursor.height, devicePixelRatio];""")
    left, top, width, height, ratio = box
    _, _, pixels, step = png_pixels(page.driver.get_screenshot_as_png())

    def colours_in(x0):
        return {bytes(pixels[y][x * step:x * step + 3])
                for y in range(int((top + 1) * ratio), int((top + height - 1) * ratio))
                for x in range(int((x0 + 1) * ratio), int((x0 + width - 1) * ratio))}

    blank = colours_in(left + width)
    page.screenshot(os.path.join(args.shots, 'forced.png'))
    expect(len(blank) == 1 and colours_in(left) - blank, 'the cursor does not show in forced colours')
    page.ctrl('u')
    page.line('quit')
    wait_ended(page, 0)


def case_cursor(page, args):
    """One cursor cell on the screen at a time: the row the cursor left shows none."""
    to_first_turn(page)

    def one_cursor_at(row, column):
        def check(screen):
            cells = [(number, cursor) for number, (_, _, cursor) in enumerate(screen, start=1) if cursor]
            return cells == [(row, column)]
        page.wait_for(f'the one cursor cell at row {row} column {column}', check)

    one_cursor_at(4, 1)
    page.keys('x' * 85)
    one_cursor_at(5, 6)
    page.keys(*[Keys.BACKSPACE] * 6)
    one_cursor_at(4, 80)
    page.keys(Keys.HOME)
    one_cursor_at(4, 1)
    page.keys(Keys.END, 'y' * 6)
    one_cursor_at(5, 6)
    page.keys(Keys.ENTER)
    reply_after(page, 'x')
    one_cursor_at(4, 1)
    page.line('quit')
    wait_ended(page, 0)



# --- tabs, new builds, no scripts, zoom, focus ------------------------------

def kept_in_storage(page):
    return page.driver.execute_script(
        'return Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)]))')


def expect_no_orphans(page, tabs):
    """Every run kept is named by a tab's record, and every run named is kept."""
    kept = kept_in_storage(page)
    records = {key: json.loads(value) for key, value in kept.items() if key.startswith('volmi.tab.')}
    expect(len(records) == tabs, f'{len(records)} tabs\' runs kept, not {tabs}: {sorted(records)}')
    named = {run for record in records.values() for run in (record['current'], record['previous']) if run}
    runs = {key.split('.')[1] for key in kept if not key.startswith('volmi.tab.')}
    expect(runs == named, f'runs kept that no tab names: {runs - named}; named and not kept: {named - runs}')


def case_tabs(page, args):
    """Two tabs of one browser, each reloaded in turn, in both orders: each
    offers its own previous run; a closed tab's runs go at the next load."""
    url = page.driver.current_url
    first = page.driver.current_window_handle
    page.driver.switch_to.new_window('tab')
    second = page.driver.current_window_handle
    page.driver.get(url)

    def talk(tab, name, line):
        page.driver.switch_to.window(tab)
        to_first_turn(page, name)
        page.line(line)
        reply_after(page, line)
        return page.transcript()

    def reload_offers(tab, kept, who):
        page.driver.switch_to.window(tab)
        page.driver.refresh()
        to_title(page)
        page.wait_for_script(f'{who}\'s previous run offered', "return !document.getElementById('previous').hidden")
        got = link_bytes(page, 'previous')
        expect(got == kept, f'{who} offers another run after its reload: {got[-60:]!r}')

    for order in ((first, second), (second, first)):
        kept = {first: talk(first, 'Ann', 'My dog is sick.'), second: talk(second, 'Bob', 'I need a rest.')}
        for tab in order:
            reload_offers(tab, kept[tab], 'the first tab' if tab == first else 'the second tab')
        expect_no_orphans(page, 2)
    # The second tab ends its run and is closed; the first one's next load
    # clears what only the second could reach.
    page.driver.switch_to.window(second)
    page.keys(Keys.ENTER, 'n')
    page.wait_for_row(3, Greeting)
    page.line('quit')
    wait_ended(page, 0)
    page.driver.close()
    page.driver.switch_to.window(first)
    page.driver.refresh()
    to_title(page)
    page.wait_for_script('the closed tab\'s runs cleared',
                         "return Object.keys(localStorage).filter((k) => k.startsWith('volmi.tab.')).length === 1")
    expect_no_orphans(page, 1)


def build_of(site):
    """The build a site's worker caches, by its version."""
    return re.search(r"CacheName = CachePrefix \+ '([0-9a-f]+)'", (site / 'sw.js').read_text())[1]


def case_update(page, args):
    """A new build on a plain static server (Last-Modified, no Cache-Control),
    uploaded file by file: while half of it is there the old build stays,
    whole; once all of it is, the first visit after shows the old build and
    the second the new one, every file of it."""
    served = pathlib.Path(args.served)
    url = page.driver.current_url
    to_title(page)
    page.wait_for_script('the service worker', 'return navigator.serviceWorker.controller !== null', deadline=60)
    old_version = build_of(served)
    old_script = (served / 'page.js').read_bytes()
    source = pathlib.Path(__file__).resolve().parent.parent.parent
    with tempfile.TemporaryDirectory() as folder:
        page_files = pathlib.Path(folder, 'page')
        shutil.copytree(source / 'web' / 'page', page_files)
        index = page_files / 'index.html'
        index.write_text(index.read_text().replace('VOLMI talks with you', 'VOLMI, built anew, talks with you'))
        for name in ('page.js', 'volmi.css'):
            (page_files / name).write_text((page_files / name).read_text() + '/* built anew */\n')
        subprocess.run([sys.executable, str(source / 'web' / 'make_site.py'), str(pathlib.Path(args.site).parent / 'program'),
                        str(page_files), str(pathlib.Path(args.site).parent / 'glyphs.txt'),
                        '/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf', str(served)], check=True)
    version = build_of(served)
    new_script = (served / 'page.js').read_bytes()

    def about():
        return page.driver.find_element('id', 'about').text

    def visit():
        page.driver.get('about:blank')  # a visit, not a reload of the page
        page.driver.get(url)
        to_title(page)

    # Half uploaded: the new worker, the old page.js.
    (served / 'page.js').write_bytes(old_script)
    visit()
    # The new worker's install, watched to its end (asked for again, if it
    # ended before the page could watch it).
    outcome = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.getRegistration().then((r) => {
          const watch = (w) => w.addEventListener('statechange', () => {
            if (w.state === 'redundant' || w.state === 'activated') done(w.state);
          });
          r.addEventListener('updatefound', () => watch(r.installing));
          if (r.installing) watch(r.installing);
          else r.update().catch((e) => done(String(e)));
        });""")
    expect(outcome == 'redundant', f'a half-uploaded build was taken by the worker: {outcome}')
    kept = page.driver.execute_script('return caches.keys()')
    expect([name.split(' ')[-1] for name in kept] == [old_version], f'a half-uploaded build was cached: {kept}')
    (served / 'page.js').write_bytes(new_script)

    visit()
    expect('built anew' not in about(), 'the new build showed on the first visit after it')
    page.wait_for_script('the new build in the worker\'s cache',
                         f"return caches.keys().then((names) => names.length === 1 && names[0].endsWith(' {version}'))", deadline=60)
    visit()
    expect('built anew' in about(), f'the second visit after a new build shows the old one: {about()!r}')
    # Each file, as the page gets it through the worker, is the new build's.
    names = sorted(p.name for p in served.iterdir() if p.is_file())
    got = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        Promise.all(arguments[0].map((name) => fetch(name).then((r) => r.arrayBuffer())
          .then((b) => crypto.subtle.digest('SHA-256', b))
          .then((d) => Array.from(new Uint8Array(d), (x) => x.toString(16).padStart(2, '0')).join(''))))
          .then(done, (e) => done(String(e)));""", names)
    want = [hashlib.sha256((served / name).read_bytes()).hexdigest() for name in names]
    mixed = [name for name, a, b in zip(names, got, want) if a != b]
    expect(not mixed, f'files of another build: {mixed}')


def case_noscript(page, args):
    """JavaScript off: the message where a screen reader reads it, no loading text shown."""
    nodes = [node for node in page.accessibility_tree() if not node.get('ignored')]
    texts = [node.get('name', {}).get('value', '') for node in nodes]
    expect(any('needs JavaScript' in text for text in texts), f'no message in the accessibility tree: {texts}')
    shown = page.driver.execute_cdp_cmd('Runtime.evaluate', {'expression': """
        [getComputedStyle(document.getElementById('view')).display,
         document.getElementById('noscript') && document.getElementById('noscript').getBoundingClientRect().height]""",
        'returnByValue': True})['result']['value']
    expect(shown[0] == 'none' and shown[1] > 0, f'the screen (display {shown[0]}) or the message (height {shown[1]})')


def case_zoom(page, args):
    """The browser's zoom at 200 % and 400 % on a 1280 x 800 window: the text
    grows with it; once the screen no longer fits, it pans both ways, to the cursor."""
    to_first_turn(page)

    def zoomed(factor):
        page.zoom(1280, 800, factor)
        return page.wait_for_script(f'the page at {factor * 100:.0f} %', f"""
            if (Math.abs(devicePixelRatio - {factor}) > 0.01 || innerWidth !== {int(1280 / factor)}) return null;
            const view = document.getElementById('view'), row = document.querySelector('#screen > .row');
            const page = document.scrollingElement;
            return [row.getBoundingClientRect().height * devicePixelRatio, view.scrollWidth > view.clientWidth,
                    page.scrollHeight > innerHeight];""")

    cell, sideways, upright = zoomed(1)
    expect(not sideways and not upright, 'the screen does not fit a 1280 x 800 window at 100 %')
    for factor in (2, 4):
        height, sideways, upright = zoomed(factor)
        expect(height >= 0.9 * factor * cell, f'a row is {height:.1f} device px at {factor * 100} %, {cell:.1f} at 100 %')
        expect(sideways and upright, f'the screen does not pan both ways at {factor * 100} %')
        page.keys('x' * 10 * factor)
        page.wait_for_row(4, 'x' * 10 * factor)
        page.wait_for_script('the cursor in view', """
            const cell = document.querySelector('#screen .cursor').getBoundingClientRect();
            return cell.left >= 0 && cell.right <= innerWidth && cell.top >= 0 && cell.bottom <= innerHeight;""")
        page.ctrl('u')


def case_focus(page, args):
    """A selection keeps its keys for copying, then gives the focus back to
    the input at the next key; so does a link's use."""
    to_first_turn(page)
    page.keys('abc')
    page.wait_for_row(4, 'abc')
    row = page.driver.find_elements('css selector', '#screen > .row')[1]
    page.drag(row, 2, 152)
    selected = page.driver.execute_script('return String(getSelection())')
    expect(selected.strip() and 'HELLO' in selected, f'the drag selected {selected!r}')
    expect(focused(page) != 'keys', 'the selection left the focus on the input')
    # Ctrl+C copies the selection and is no break.
    page.ctrl('c')
    copied = page.wait_for_script('the copy', 'return window.volmiCopied')
    expect(copied == selected, f'copied {copied!r}, not the selection {selected!r}')
    expect(page.row(5).strip() == '' and not page.ended(), 'Ctrl+C with text selected was a break')
    page.keys('d')
    page.wait_for_row(4, 'abcd')
    expect(focused(page) == 'keys', f'the focus is on {focused(page)!r} after a key, not the input')
    page.driver.find_element('id', 'transcript').click()
    expect(focused(page) == 'keys', f'the focus is on {focused(page)!r} after the link\'s use')
    page.keys('e')
    page.wait_for_row(4, 'abcde')
    page.ctrl('u')
    page.line('quit')
    wait_ended(page, 0)

# --- what a host or a browser may take away ------------------------------

def expect_failure_shown(page, words, deadline=Deadline):
    """A failure message with WORDS in it on the screen, said too, and the
    button that reloads the page."""
    def shown(screen):
        return words in ' '.join(text.strip() for text, _, _ in screen if text.strip())
    page.wait_for(f'a message with {words!r} on the screen', shown, deadline)
    page.wait_for_script('#ended to show', "return !document.getElementById('ended').hidden")
    button = page.driver.find_element('id', 'again')
    expect(button.text == 'Reload the page', f'the failure offers {button.text!r}')
    said = page.driver.execute_script("return document.getElementById('spoken').textContent")
    expect(words in said, f'the failure said: {said!r}')


def case_sandboxed(page, args):
    """Served with a sandbox policy (an opaque origin: storage, the service
    worker and Web Locks refused): the title, and a conversation to its end."""
    expect(page.driver.execute_script('return origin') == 'null', 'the page is not in a sandbox')
    check_cells(to_title(page), golden_cells('title'))
    to_name_from_title(page)
    page.line('Ann')
    page.wait_for_row(2, 'HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?')
    page.line('quit')
    wait_ended(page, 0)
    expect(transcript_lines(page)[-1] == b'U> QUIT', 'VOLMI.OUT in the sandbox')


def to_name_from_title(page):
    page.keys(Keys.ENTER)
    page.wait_for_row(20, Offer)
    page.keys('n')
    page.wait_for_row(3, Greeting)


def case_no_wasm(page, args):
    """WebAssembly turned off (a hardened mode, a setting): the page says that
    this browser cannot run VOLMI."""
    expect(page.driver.execute_script('return typeof WebAssembly') == 'undefined', 'WebAssembly is still on')
    expect_failure_shown(page, 'this browser cannot run it')


def case_script_missing(page, args):
    """page.js missing on the server: the failure at once, naming it."""
    expect_failure_shown(page, 'a part of this page (page.js) did not load')


def case_script_refused(page, args):
    """Every script refused (served as text/plain under nosniff): index.html's
    own message takes the screen's place after a while, with a reload link."""
    shown = page.wait_for_script('the page\'s own message', """
        const stalled = document.getElementById('stalled');
        return stalled && getComputedStyle(stalled).visibility === 'visible' && stalled.innerText;""", deadline=120)
    expect('could not start' in shown and 'Reload the page' in shown, f'the message: {shown!r}')
    href, here = page.driver.execute_script("return [document.querySelector('#stalled a').href, location.href]")
    expect(href == here, f'the message\'s link leads to {href!r}, not {here!r}')


# Fills the origin's localStorage with ever shorter strings until not one
# more character goes in (the last few as keys of one character with no
# value); ROOM characters are kept back, let go at the end.
FillStorage = """
const room = arguments[0];
if (room) localStorage.setItem('fill.room', 'x'.repeat(room));
let size = 1 << 20, n = 0;
while (size >= 1) {
  try { localStorage.setItem('fill.' + n, 'x'.repeat(size)); ++n; } catch (error) { size = Math.floor(size / 2); }
}
for (let code = 0x4e00, misses = 0; misses < 8; ++code) {
  try { localStorage.setItem(String.fromCharCode(code), ''); } catch (error) { ++misses; }
}
localStorage.removeItem('fill.room');
return n;
"""

EmptyFill = """
for (const key of Object.keys(localStorage)) if (key.startsWith('fill.') || key.length === 1) localStorage.removeItem(key);
"""

def case_storage_full(page, args):
    """The storage nearly full: the run is kept in part, the page says so, and
    the previous run's VOLMI.OUT is offered after a reload marked cut short.
    Then, full from the start: the page says that nothing is kept."""
    to_title(page)
    page.driver.execute_script(FillStorage, 300)
    to_name_from_title(page)
    page.line('Ann')
    page.wait_for_row(2, 'HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?')
    for line in ('My dog is sick.', 'I need a rest.', 'My mother hates me.'):
        page.line(line)
        reply_after(page, line)
    # What the page says of it, read now and checked after the mark (the fault a reload shows).
    in_part = page.driver.execute_script("""
        const note = document.getElementById('unkept');
        return note && !note.hidden && note.textContent;""")
    whole = page.transcript()
    page.driver.refresh()
    to_title(page)
    offered = page.wait_for_script('the previous run offered', """
        const link = document.getElementById('previous');
        return !link.hidden && link.textContent;""")
    expect('cut short' in offered, f'the previous run is offered as {offered!r}')
    kept = link_bytes(page, 'previous')
    expect(0 < len(kept) < len(whole) and whole.startswith(kept), f'kept {len(kept)} of {len(whole)} bytes')
    expect(in_part and 'only in part' in in_part, f'the note while the run was kept in part: {in_part!r}')
    # Room again for a new run's record, then none at all from its title on:
    # not one write of the run is kept, the page says so, and after a reload
    # the run is offered (empty) marked cut short.
    page.driver.execute_script(EmptyFill)
    page.driver.refresh()
    to_title(page)
    page.driver.execute_script(FillStorage, 0)
    to_name_from_title(page)
    page.line('Ann')
    page.wait_for_row(2, 'HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?')
    note = page.wait_for_script('the note that nothing is kept', """
        const note = document.getElementById('unkept');
        return note && !note.hidden && note.textContent;""")
    expect('not kept' in note, f'the note on a full storage: {note!r}')
    page.driver.refresh()
    to_title(page)
    offered = page.wait_for_script('the cut run offered', """
        const link = document.getElementById('previous'); return !link.hidden && link.textContent;""")
    expect('cut short' in offered, f'a run the full storage cut is offered as {offered!r}')


NoLocks = 'delete Navigator.prototype.locks;'


def case_no_locks(page, args):
    """Without Web Locks, a tab duplicated with its sessionStorage takes an id
    of its own: after reloads each tab offers its own previous run."""
    expect(page.driver.execute_script('return navigator.locks === undefined'), 'Web Locks are still there')
    url = page.driver.current_url
    first = page.driver.current_window_handle

    def talk(name, line):
        to_first_turn(page, name)
        page.line(line)
        reply_after(page, line)
        return page.transcript()

    def tab_id():
        return page.driver.execute_script("return sessionStorage.getItem('volmi.tab')")

    ann = talk('Ann', 'My dog is sick.')
    original = tab_id()
    page.driver.switch_to.new_window('tab')
    second = page.driver.current_window_handle
    page.driver.get(url)
    to_title(page)
    page.driver.execute_script("sessionStorage.setItem('volmi.tab', arguments[0])", original)
    page.driver.refresh()  # the duplicate's first load
    bob = talk('Bob', 'I need a rest.')
    expect(tab_id() != original, 'the duplicated tab shares the open tab\'s id')
    for tab, kept, who in ((first, ann, 'the first tab'), (second, bob, 'the duplicate')):
        page.driver.switch_to.window(tab)
        page.driver.refresh()
        to_title(page)
        page.wait_for_script(f'{who}\'s previous run offered', "return !document.getElementById('previous').hidden")
        got = link_bytes(page, 'previous')
        expect(got == kept, f'{who} offers another run after its reload: {got[-60:]!r}')


# --- what a host, a paste or a policy may bring ----------------------------

def wait_for_worker(page):
    page.wait_for_script('the service worker', 'return navigator.serviceWorker.controller !== null', deadline=60)


def case_two_copies(page, args):
    """Two copies of the site on one origin, /a/ and /b/: visiting one keeps
    the other's offline cache."""
    root = page.driver.current_url.rsplit('/a/', 1)[0]
    to_title(page)
    wait_for_worker(page)
    page.driver.get(root + '/b/index.html')
    to_title(page)
    wait_for_worker(page)
    kept = page.wait_for_script('both copies\' caches', """
        return caches.keys().then((names) => names.length === 2 && names);""")
    expect(any('/a/' in name for name in kept) and any('/b/' in name for name in kept), f'the caches: {kept}')


def case_folder_refused(page, args):
    """A server that answers the folder's URL with 403 and adds a script to
    index.html: the worker installs all the same, and the page starts offline."""
    to_title(page)
    wait_for_worker(page)
    args.server.shutdown()
    args.server.server_close()
    page.driver.refresh()
    to_title(page)


# Notes when each tone the page starts begins, on its audio clock, before
# the page's scripts run.
CountTones = """
window.volmiTones = [];
if (window.OscillatorNode) {
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (...args) {
    window.volmiTones.push(this.context.currentTime);
    return start.apply(this, args);
  };
}
"""


def paste(page, text):
    """Text pasted into the keys' input, as the input event of a paste tells it."""
    page.driver.execute_script("""
        const keys = document.getElementById('keys'), at = keys.selectionStart;
        keys.value = keys.value.slice(0, at) + arguments[0] + keys.value.slice(at);
        keys.setSelectionRange(at + arguments[0].length, at + arguments[0].length);
        keys.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste', data: arguments[0] }));""", text)


def case_paste(page, args):
    """A pasted accent composed after its letter is the one letter; a long
    paste's refused keys sound one beep, not one each."""
    to_first_turn(page)
    paste(page, 'cafe\u0301 cre\u0300me')  # é from e and U+0301, è from e and U+0300
    page.wait_for_row(4, 'caf\u00e9 cr\u00e8me')
    page.ctrl('u')
    page.wait_for_row(4, '')
    beeps, tones = page.beeps(), len(page.driver.execute_script('return window.volmiTones'))
    paste(page, 'x' * 10_000)
    page.wait_for_script('the long paste refused', f'return Number(document.body.dataset.beeps) >= {beeps + 10_000 - 255}',
                         deadline=120)
    # A tone at a time, each after the one before has ended (0.08 s), so a
    # few in all, however many keys were refused.
    starts = page.driver.execute_script('return window.volmiTones')[tones:]
    overlapping = [b - a for a, b in zip(starts, starts[1:]) if b - a < 0.079]
    expect(0 < len(starts) < 100 and not overlapping, f'{len(starts)} tones for one paste, {len(overlapping)} over another')
    page.ctrl('u')
    page.line('quit')
    wait_ended(page, 0)
    lines = transcript_lines(page)
    expect(b'U> QUIT' == lines[-1], f'transcript: {lines[-3:]}')


def case_trusted_types(page, args):
    """Under a policy that requires Trusted Types: the title and a turn."""
    check_cells(to_title(page), golden_cells('title'))
    to_name_from_title(page)
    page.line('Ann')
    page.wait_for_row(2, 'HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?')
    violations = page.driver.execute_script('return window.volmiViolations')
    expect(not violations, f'policy violations: {violations}')


def case_print(page, args):
    """Printed: dark text on white, the screen whole (no row cut at the side)."""
    to_first_turn(page)
    page.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
    shown = page.wait_for_script('the print style', """
        const row = document.querySelector('#screen > .row'), span = row.firstElementChild;
        const view = document.getElementById('view');
        return [getComputedStyle(document.body).backgroundColor, getComputedStyle(span).color,
                view.scrollWidth <= view.clientWidth + 1, getComputedStyle(view).overflowX];""")
    background, colour, whole, overflow = shown
    expect(background in ('rgb(255, 255, 255)',), f'the printed page\'s ground is {background}')
    level = max(int(v) for v in re.findall(r'\d+', colour)[:3])
    expect(level <= 0x80, f'a row printed in {colour}')
    expect(whole or overflow == 'visible', f'the printed screen is cut at the side ({overflow})')


def case_back_forward(page, args):
    """Left for another page and come Back to: the browser kept the page in its
    back/forward cache, the run under way with it."""
    to_first_turn(page)
    page.keys('half a line')
    page.wait_for_row(4, 'half a line')
    page.driver.execute_script('window.volmiKept = true;')
    page.driver.get(page.driver.current_url.replace('index.html', 'elsewhere.html'))
    page.wait_for_script('the other page', "return document.title === 'elsewhere'")
    page.driver.back()
    page.wait_for_script('the page again', "return document.getElementById('screen') !== null")
    expect(page.driver.execute_script('return window.volmiKept === true'), 'the page was loaded anew, not kept')
    page.keys(' more')
    page.wait_for_row(4, 'half a line more')
    page.ctrl('u')
    page.line('quit')
    wait_ended(page, 0)


# A program of another build, as far as the loader can tell: a WebAssembly
# module that asks its loader for an import this loader does not have.
OtherBuildProgram = bytes.fromhex('0061736d01000000' '010401600000' '020801016102' '7a7a0000')


def case_mixed_builds(page, args):
    """The program from one build and its loader from another (an HTTP cache
    that kept one of them): the page says to reload, not that the browser
    cannot run it."""
    expect_failure_shown(page, 'parts of two versions of this page were loaded')


Cases = {
    'title': case_title, 'monochrome': case_monochrome, 'instructions': case_instructions, 'names': case_names,
    'conversation': case_conversation, 'editing': case_editing, 'break': case_break, 'failure': case_failure,
    'server': case_server, 'missing': case_missing, 'phone': case_phone, 'composition': case_composition,
    'speech': case_speech, 'reload': case_reload, 'size': case_size, 'operators': case_operators,
    'forced': case_forced, 'cursor': case_cursor, 'tabs': case_tabs, 'update': case_update, 'noscript': case_noscript,
    'zoom': case_zoom, 'focus': case_focus, 'sandboxed': case_sandboxed, 'no_wasm': case_no_wasm,
    'script_missing': case_script_missing, 'script_refused': case_script_refused, 'storage_full': case_storage_full,
    'no_locks': case_no_locks, 'two_copies': case_two_copies, 'folder_refused': case_folder_refused,
    'paste': case_paste, 'trusted_types': case_trusted_types, 'print': case_print, 'back_forward': case_back_forward,
    'mixed_builds': case_mixed_builds,
}
# Cases whose page fails on purpose: the browser's console has its errors.
FailingOnPurpose = {'missing', 'no_wasm', 'script_missing', 'script_refused', 'mixed_builds'}

# The policy the README asks a server to send.
StrictPolicy = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                "img-src 'self' data:")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    requested = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        QuietHandler.requested.append(self.path.split('?')[0])
        super().do_GET()


class HostHandler(QuietHandler):
    """A host of the site with headers of its own, and the type it gives scripts."""
    extra_headers = ()
    script_type = None
    refused = set()  # paths answered 403

    def do_GET(self):
        if self.path.split('?')[0] in self.refused:
            self.send_error(403)
            return
        super().do_GET()

    def guess_type(self, path):
        if self.script_type and str(path).endswith('.js'):
            return self.script_type
        return super().guess_type(path)

    def end_headers(self):
        for name, value in self.extra_headers:
            self.send_header(name, value)
        super().end_headers()


class PolicyHandler(QuietHandler):
    policy_seen = False

    def end_headers(self):
        self.send_header('Content-Security-Policy', StrictPolicy)
        PolicyHandler.policy_seen = True
        super().end_headers()


# The cases an engine cannot carry, by name, with the reason. Each of these
# needs a command that only Chromium's DevTools protocol has.
DevToolsOnly = {
    'phone': "touch input and a phone's screen are emulated by DevTools commands",
    'composition': 'an input method is emulated by DevTools commands (Input.imeSetComposition)',
    'forced': 'forced colours are emulated by a DevTools command (Emulation.setEmulatedMedia)',
    'zoom': "the browser's zoom is emulated by a DevTools command (Emulation.setDeviceMetricsOverride)",
    'noscript': 'the page with scripts off is read through the accessibility tree, a DevTools command',
    'print': 'print media is emulated by a DevTools command (Emulation.setEmulatedMedia)',
}
# The site's size needs no browser: measured once, as web.chromium.size.
OnceOnly = {'size': "the site's size is measured without a browser, once (web.chromium.size)"}
Skips = {
    'chromium': {},
    'firefox': dict(DevToolsOnly, **OnceOnly),
    'webkit': dict(DevToolsOnly, **OnceOnly),
}


# WebKitGTK's JavaScriptCore without WebAssembly: an option its web process
# reads from the environment, which the web process's sandbox does not pass on
# (so it is off for this one case's browser).
WebKitWithoutWasm = {'JSC_useWasm': '0', 'WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS': '1'}


def serve(folder, handler_class):
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(handler_class, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f'http://127.0.0.1:{server.server_address[1]}/'


def main():
    if sys.argv[1:] == ['--list']:
        print('\n'.join(Cases))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument('--engine', choices=Engines, default='chromium')
    parser.add_argument('--site', required=True)
    parser.add_argument('--checker', required=True)
    parser.add_argument('--shots', required=True)
    parser.add_argument('case', choices=sorted(Cases))
    args = parser.parse_args()
    index = pathlib.Path(args.site, 'index.html').resolve()
    if not index.exists():
        print(f'no site at {args.site}')
        return 1
    name = f'{args.engine}.{args.case}'
    if args.case in Skips[args.engine]:
        print(f'SKIP {name}: {Skips[args.engine][args.case]}')
        return 77
    args.shots = os.path.join(args.shots, args.engine)

    if args.case == 'size':
        try:
            case_size(None, args)
        except Failure as failure:
            print(f'FAIL size: {failure}')
            return 1
        print('PASS size')
        return 0

    before = [Watch]
    query = ''
    server = None
    if args.case in ('names', 'conversation'):
        before.append(FixedClock)
    if args.case == 'monochrome':
        query = '?/M'
    if args.case == 'failure':
        before.append('window.volmiTranscriptRoom = 140;')
    if args.case == 'no_locks':
        before.append(NoLocks)
    if args.case == 'paste':
        before.append(CountTones)
    served = tempfile.TemporaryDirectory(prefix='volmi-served-')
    args.served = served.name
    site_copy(index.parent, before, served.name)
    if args.case == 'update':
        # Written long ago: a server's Last-Modified lets the browser's HTTP
        # cache keep the site for days.
        long_ago = time.time() - 30 * 24 * 3600
        for file in pathlib.Path(served.name).iterdir():
            os.utime(file, (long_ago, long_ago))
    if args.case == 'missing':
        for gone in ('volmi-program.js', 'volmi.js'):
            pathlib.Path(served.name, gone).unlink()
    if args.case == 'script_missing':
        pathlib.Path(served.name, 'page.js').unlink()
    hosts = {
        'sandboxed': [('Content-Security-Policy', 'sandbox allow-scripts')],
        'script_refused': [('X-Content-Type-Options', 'nosniff')],
        'no_locks': [],  # over http, as an insecure origin is (there with its Web Locks taken away)
        'trusted_types': [('Content-Security-Policy', "require-trusted-types-for 'script'")],
        'folder_refused': [],
        'two_copies': [],
        'back_forward': [],  # over http: the back/forward cache keeps pages of http(s)
    }
    HostHandler.extra_headers = hosts.get(args.case, ())
    HostHandler.script_type = 'text/plain' if args.case == 'script_refused' else None
    if args.case == 'two_copies':
        for copy in ('a', 'b'):
            shutil.copytree(served.name, pathlib.Path(served.name, copy), ignore=shutil.ignore_patterns('a', 'b'))
    if args.case == 'folder_refused':
        HostHandler.refused = {'/'}
        index = pathlib.Path(served.name, 'index.html')
        index.write_text(index.read_text().replace('</body>', '<script>/* a host\'s own */</script>\n</body>'))
    if args.case == 'mixed_builds':
        packed = base64.b64encode(gzip.compress(OtherBuildProgram, mtime=0)).decode()
        pathlib.Path(served.name, 'volmi-program.js').write_text(f"window.volmiProgram = '{packed}';\n")
    if args.case == 'back_forward':
        pathlib.Path(served.name, 'elsewhere.html').write_text('<!doctype html><title>elsewhere</title><p>elsewhere')
    url = pathlib.Path(served.name, 'index.html').as_uri() + query
    if args.case in ('server', 'operators', 'update') or args.case in hosts:
        server, root = serve(served.name, PolicyHandler if args.case == 'operators' else HostHandler)
        url = root + ('a/' if args.case == 'two_copies' else '') + 'index.html' + query
        args.requested = QuietHandler.requested
        args.server = server

    # WebAssembly turned off, as each engine has it.
    no_wasm = args.case == 'no_wasm'
    try:
        page = open_page(args.engine, url, phone=Phone if args.case == 'phone' else None,
                         scripts=args.case != 'noscript', flags=['--js-flags=--jitless'] if no_wasm else [],
                         prefs={'javascript.options.wasm': False} if no_wasm else {},
                         environment=WebKitWithoutWasm if no_wasm else {})
    except Exception as error:  # noqa: BLE001  (the browser did not start: no page to test)
        print(f'FAIL {name}: {args.engine} did not start: {error}')
        return 1
    try:
        Cases[args.case](page, args)
        errors = [] if args.case in FailingOnPurpose else page.console_errors()
        if args.case == 'sandboxed':
            # The font is fetched with CORS, which an opaque origin fails
            # without Access-Control-Allow-Origin: the screen takes the
            # visitor's monospace font then, as the README says.
            errors = [entry for entry in errors if 'volmi-mono.woff' not in entry['message']]
        if errors:
            raise Failure(f'the browser console: {errors}')
    except Failure as failure:
        print(f'FAIL {name}: {failure}')
        return 1
    finally:
        page.close()
        if server and args.case not in ('operators', 'folder_refused'):
            server.shutdown()
        served.cleanup()
    print(f'PASS {name}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
