#!/usr/bin/python3
"""The browser edition in headless Chromium, one case per run.
usage: page_test.py --site DIR --checker PROOF_TRANSCRIPT_CHECK --shots DIR CASE
Exit status 0 on success, 1 on a failure, 77 when the page cannot be shown here."""
import argparse
import functools
import gzip
import http.server
import os
import pathlib
import subprocess
import sys
import tempfile
import threading
import time

from selenium.webdriver.common.keys import Keys

from page_lib import Columns, Failure, FixedClock, Page, Rows, png_pixels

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
    """The page runs no timer, no animation frame and next to no script while it waits."""
    before_calls = page.timer_calls()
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
    page.driver.execute_cdp_cmd('Performance.enable', {})
    screen = to_title(page)
    check_cells(screen, golden_cells('title'))
    expect(all(cursor == 0 for _, _, cursor in screen), 'a cursor shows on the title screen')
    page.screenshot(os.path.join(args.shots, 'title.png'))
    expect_frame_joins(page)
    expect_idle(page, 'the title screen')
    # The grid scales with the window and keeps its 80 x 25 shape inside it.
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
        expect(box[0] <= box[2] + 1 and box[1] <= box[3] + 1, f'the screen {box[:2]} overflows the window {box[2:]}')
        shapes.append((box[0], box[0] / box[1]))
    expect(shapes[0][0] > shapes[1][0] * 1.5 and shapes[0][0] > shapes[2][0] * 1.5, f'the screen did not scale: {shapes}')
    expect(max(r for _, r in shapes) < min(r for _, r in shapes) * 1.05, f'the screen changed its shape: {shapes}')
    # Nothing but the page's own files was asked for.
    requested = page.driver.execute_script(
        "return performance.getEntriesByType('resource').map((e) => e.name)")
    site = pathlib.Path(args.site).resolve().as_uri()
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
    screen = page.wait_for_row(20, Continue)
    rule = '═' * 76
    want = {1: ('VOLMI12R   VOLMI    [V 1.20-R]', Voice), 2: (rule, Frame),
            3: ('                            I N S T R U C T I O N S', Heading), 4: (rule, Frame),
            6: ('VOLMI is designed to give first hand experiance to the user of an area in AI', Voice),
            18: ("or '?' as the last letter in the line.", Voice), 20: (Continue, Voice)}
    for number, (text, colour) in want.items():
        row_text, colours, _ = screen[number - 1]
        expect(row_text == text.ljust(Columns), f'instructions row {number}: {row_text.rstrip()!r}')
        expect(all(c == colour for ch, c in zip(row_text, colours) if ch != ' '), f'row {number} colours')
    page.keys('q', Keys.ENTER)
    screen = page.wait_for_row(3, Greeting)
    expect(screen[19][0].strip() == '', 'the instructions page was not cleared')
    page.line('quit')
    wait_ended(page, 0)


def case_names(page, args):
    to_name(page)
    # Each refused name asks again on a cleared screen.
    for refused in ('Q', ' Bob', "O'Brien", 'R2D2', ''):
        page.line(refused)
        page.wait_for(f'the question again after {refused!r}',
                      lambda s: s[2][0].rstrip() == Greeting and s[3][0].strip() == '')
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
    page.driver.execute_cdp_cmd('Performance.enable', {})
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
    # A phone's keyboard: a tap on the screen focuses the hidden input, and
    # its text comes as input events, without key names.
    page.driver.find_element('id', 'screen').click()
    expect(page.driver.execute_script('return document.activeElement.id') == 'keys', 'a tap did not focus the keys')
    page.driver.execute_cdp_cmd('Input.insertText', {'text': 'tap é'})
    typed('tap é', 6)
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
    site_files = {'/'} | {'/' + p.name for p in pathlib.Path(args.site).iterdir()}
    strays = [path for path in args.requested if path not in site_files]
    expect(not strays, f'requests beyond the site: {strays}')


def case_missing(page, args):
    page.wait_for('the failure on the screen', lambda s: any(t.startswith('VOLMI could not load volmi.js') for t, _, _ in s))
    page.wait_for_script('#ended to show', "return !document.getElementById('ended').hidden")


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
    page.virtual_key('Enter', 'Enter', 13)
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
    page.insert_text(commit)


def case_composition(page, args):
    to_name(page)
    # A phone's keyboard builds the word letter by letter, then commits it.
    compose(page, ['G', 'Gr', 'Gra', 'Grac', 'Grace'], 'Grace')
    page.wait_for_row(4, 'Grace')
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
    page.driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
    expect(focused(page) == 'keys', f'Shift+Tab moved the focus to {focused(page)!r}')
    expect(page.beeps() == beeps, 'Tab was refused by the program with a beep')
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


Cases = {
    'title': case_title, 'monochrome': case_monochrome, 'instructions': case_instructions, 'names': case_names,
    'conversation': case_conversation, 'editing': case_editing, 'break': case_break, 'failure': case_failure,
    'server': case_server, 'missing': case_missing, 'phone': case_phone, 'composition': case_composition,
    'speech': case_speech, 'reload': case_reload, 'size': case_size, 'operators': case_operators,
    'forced': case_forced, 'cursor': case_cursor,
}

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


class PolicyHandler(QuietHandler):
    policy_seen = False

    def end_headers(self):
        self.send_header('Content-Security-Policy', StrictPolicy)
        PolicyHandler.policy_seen = True
        super().end_headers()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--checker', required=True)
    parser.add_argument('--shots', required=True)
    parser.add_argument('case', choices=sorted(Cases))
    args = parser.parse_args()
    index = pathlib.Path(args.site, 'index.html').resolve()
    if not index.exists():
        print(f'no site at {args.site}')
        return 1

    if args.case == 'size':
        try:
            case_size(None, args)
        except Failure as failure:
            print(f'FAIL size: {failure}')
            return 1
        print('PASS size')
        return 0

    before = [Watch]
    url = index.as_uri()
    server = None
    if args.case in ('names', 'conversation'):
        before.append(FixedClock)
    if args.case == 'monochrome':
        url += '?/M'
    if args.case == 'failure':
        before.append('window.volmiTranscriptRoom = 140;')
    if args.case in ('server', 'operators'):
        handler = functools.partial(QuietHandler if args.case == 'server' else PolicyHandler, directory=str(index.parent))
        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
        args.requested = QuietHandler.requested
        args.server = server

    if args.case == 'missing':
        copy = tempfile.TemporaryDirectory(prefix='volmi-site-')
        for name in ('index.html', 'volmi.css', 'page.js'):
            pathlib.Path(copy.name, name).write_bytes(pathlib.Path(index.parent, name).read_bytes())
        url = pathlib.Path(copy.name, 'index.html').as_uri()

    page = Page(url, before, phone=Phone if args.case == 'phone' else None)
    try:
        Cases[args.case](page, args)
        errors = [] if args.case == 'missing' else page.console_errors()
        if errors:
            raise Failure(f'the browser console: {errors}')
    except Failure as failure:
        print(f'FAIL {args.case}: {failure}')
        return 1
    finally:
        page.close()
        if server and args.case != 'operators':
            server.shutdown()
    print(f'PASS {args.case}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
