"""The game's page in a browser of each engine (Chromium, Firefox ESR,
WebKit), played by real input through the engine's automation (a mouse, a
finger on a phone-sized viewport, keys for the dialog), with the canvas read
back and compared with what the web build itself decodes and composes in
the same engine (web_screens). Each test starts its own HTTP server on
127.0.0.1, each class its own browser, and they stop them. A case the
engine's automation cannot drive is skipped with the reason."""

import base64
import contextlib
import os
import re
import shutil
import struct
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By

from browser import Image, Pointer, canvas_point, lacks, open_browser, open_tab, \
    perform_fingers, press_key, read_canvas, set_offline, site_server, wait_until

BUILD = os.environ['VENNORK_WEB_BUILD']
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SITE = os.path.relpath(open(os.path.join(BUILD, 'vennork_site')).read().strip(), BUILD)
TITLE = 'Vennork——Tasmir编写'
# As the desktop tests allow: a channel may be off by this much, no pixel more.
CHANNEL_TOLERANCE = 8
# The game's places, in canvas pixels.
START = (250, 150)
ABOUT = (250, 250)
RETURN = (470, 320)
UNDO = (375, 175)
HELP = (450, 175)
MAP = (375, 250)
RESET = (450, 250)
CELL = 50
DRAG = 40  # past the game's 30-pixel threshold


def level_button(level):
    row, col = divmod(level - 1, 4)
    return (65 + 125 * col, 75 + 70 * row)


def cell_centre(col, row):
    return (col * CELL + CELL // 2, row * CELL + CELL // 2)


READ_PICTURE = """
const [info, done] = [arguments[0], arguments[arguments.length - 1]];
const [width, height, pixels] = Array.from(Module.HEAP32.subarray(info >> 2, (info >> 2) + 3));
const source = Module.HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
const rgba = new Uint8Array(width * height * 4);
for (let i = 0; i < source.length; ++i) {
  rgba[4 * i] = source[i] >> 16 & 255; rgba[4 * i + 1] = source[i] >> 8 & 255;
  rgba[4 * i + 2] = source[i] & 255; rgba[4 * i + 3] = 255;
}
let text = '';
for (let i = 0; i < rgba.length; i += 8192) text += String.fromCharCode.apply(null, rgba.subarray(i, i + 8192));
done([width, height, btoa(text)]);
"""


class Reference:
    """What the web build draws, asked of web_screens in a page of its own."""

    def __init__(self, driver, url):
        self.driver = driver
        driver.get(url + 'tests/web/reference/screens.html')
        driver.set_script_timeout(60)
        driver.execute_async_script("""
const done = arguments[0];
const ready = () => Module.calledRun ? Module.ccall('prepare_pictures', null, [], [], {async: true}).then(() => done())
                                     : setTimeout(ready, 20);
ready();""")

    def _picture(self, call):
        info = self.driver.execute_script('return %s;' % call)
        width, height, data = self.driver.execute_async_script(READ_PICTURE, info)
        return Image(width, height, base64.b64decode(data))

    def picture(self, name):
        return self._picture("Module.ccall('resource_picture', 'number', ['string'], ['%s'])" % name)

    def puzzle(self, level, drags=()):
        flat = [n for drag in drags for n in drag]
        return self._picture("""(() => {
const drags = %s; const at = Module._malloc(4 * drags.length + 4);
Module.HEAP32.set(drags, at >> 2);
const info = Module._puzzle_screen(%d, at, drags.length / 4); Module._free(at); return info; })()"""
                             % (flat, level))

    def text_sample(self, x, opaque):
        return self._picture('Module._text_sample(%d, %d)' % (x, opaque))

    def text_width(self):
        return self.driver.execute_script('return Module._sample_text_width();')

    def help_dialog(self):
        return self._picture('Module._help_dialog_client()')

    def help_control(self, bitmap):
        return self.driver.execute_script(
            'const p = Module._help_dialog_control(%d) >> 2;'
            'return Array.from(Module.HEAP32.subarray(p, p + 4));' % bitmap)

    def solution(self, level):
        return self.driver.execute_script("""
const info = Module._level_solution(%d) >> 2;
const [count, steps] = [Module.HEAP32[info], Module.HEAP32[info + 1] >> 2];
const out = [];
for (let i = 0; i < count; ++i) out.push(Array.from(Module.HEAP32.subarray(steps + 5 * i, steps + 5 * i + 4)));
return out;""" % level)


class Kit(unittest.TestCase):
    """The web kit's text in the browser: no anti-aliasing, the background
    mode kept, the width measured as drawn, clipped at the picture's edges."""
    RED, BLACK, WHITE = (255, 0, 0), (0, 0, 0), (255, 255, 255)

    @classmethod
    def setUpClass(cls):
        with site_server(BUILD) as url, open_browser() as driver:
            reference = Reference(driver, url)
            cls.width = reference.text_width()
            cls.samples = {(x, opaque): reference.text_sample(x, opaque)
                           for x in (4, -30, 120) for opaque in (0, 1)}

    def colours(self, image, left, right, top=4, bottom=20):
        return {image.pixel(x, y) for x in range(max(left, 0), min(right, image.width))
                for y in range(top, bottom)}

    def test_glyphs_in_one_colour_and_the_background_as_its_mode_says(self):
        self.assertGreater(self.width, 60)
        for opaque, background in ((0, self.WHITE), (1, self.BLACK)):
            with self.subTest(opaque=opaque):
                image = self.samples[(4, opaque)]
                self.assertEqual(self.colours(image, 4, 4 + self.width), {self.RED, background})
                # Nothing outside the line's cells.
                self.assertEqual(self.colours(image, 4 + self.width, 160, 0, 24), {self.WHITE})
                self.assertEqual(self.colours(image, 0, 160, 20, 24), {self.WHITE})

    def test_clipped_at_the_edges(self):
        for x in (-30, 120):
            with self.subTest(x=x):
                image = self.samples[(x, 1)]
                self.assertEqual(self.colours(image, x, x + self.width), {self.RED, self.BLACK})
                self.assertEqual(self.colours(image, x + self.width, 160), {self.WHITE} if x < 0 else set())
                self.assertEqual(self.colours(image, 0, x), {self.WHITE} if x > 0 else set())


class PageTest(unittest.TestCase):
    """One game page per test, served by a fresh server, in one browser for
    the class's cases, which each start on a blank page in a single tab."""
    viewport = (900, 700)
    mobile = False
    scale = 1.0
    pointer_kind = 'mouse'
    # Served from a copy of the site, which the test may change, when true.
    serves_a_copy = False

    @classmethod
    def needs(cls):
        """What of the engine's automation the class's cases need."""
        needs = {'touch': ('touch',), 'pen': ('pen',)}.get(cls.pointer_kind, ())
        return needs + (('phone',) if cls.mobile else ())

    @classmethod
    def setUpClass(cls):
        for need in cls.needs():
            if lacks(need):
                raise unittest.SkipTest(lacks(need))
        cls.class_stack = contextlib.ExitStack()
        try:
            width, height = cls.viewport
            cls.class_driver = cls.class_stack.enter_context(
                open_browser(width, height, cls.mobile, cls.scale))
            with contextlib.ExitStack() as reference_stack:
                url = reference_stack.enter_context(site_server(BUILD))
                # What the game draws, asked of the web build at a ratio of 1.
                driver = cls.class_driver
                if cls.mobile or cls.scale != 1.0:
                    driver = reference_stack.enter_context(open_browser())
                reference = Reference(driver, url)
                cls.pictures = {name: reference.picture(name)
                                for name in ('MENU', 'MAPMENU', 'ABTGAME', 'WIN')}
                cls.prepare_reference(reference)
        except BaseException:
            cls.class_stack.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.class_stack.close()

    @classmethod
    def prepare_reference(cls, reference):
        pass

    def setUp(self):
        self.stack = contextlib.ExitStack()
        self.addCleanup(self.stack.close)
        self.driver = self.class_driver
        # What an earlier case left: its tabs, its page.
        tabs = self.driver.window_handles
        for tab in tabs[1:]:
            self.driver.switch_to.window(tab)
            self.driver.close()
        self.driver.switch_to.window(tabs[0])
        self.driver.get('about:blank')
        folder = BUILD
        if self.serves_a_copy:
            folder = self.stack.enter_context(tempfile.TemporaryDirectory(prefix='vennork-site-'))
            shutil.copytree(os.path.join(BUILD, SITE), os.path.join(folder, SITE))
        self.site = os.path.join(folder, SITE)
        self.server = contextlib.ExitStack()
        self.stack.callback(self.server.close)
        self.url = self.server.enter_context(site_server(folder)) + SITE + '/'
        self.pointer = Pointer(self.driver, self.pointer_kind)
        self.open_game()

    def open_game(self):
        self.driver.get(self.url)
        self.canvas = self.driver.find_element(By.ID, 'game')
        self.assertTrue(wait_until(lambda: self.canvas.get_attribute('hidden') is None),
                        'the canvas never showed')
        self.assertShows(self.pictures['MENU'])

    def shown(self):
        return read_canvas(self.driver, self.canvas)

    def assertShows(self, expected, timeout=10.0, canvas=None):
        canvas = canvas or self.canvas
        shown = wait_until(lambda: (lambda image: image if image == expected else None)(
            read_canvas(self.driver, canvas)), timeout)
        if shown:
            return
        shown = read_canvas(self.driver, canvas)
        off = shown.pixels_off(expected, CHANNEL_TOLERANCE)
        if off == 0:
            return
        folder = tempfile.mkdtemp(prefix='vennork-web-test-')
        shown.write_png(os.path.join(folder, 'shown.png'))
        expected.write_png(os.path.join(folder, 'expected.png'))
        self.fail('%d pixels differ by more than %d; see %s' % (off, CHANNEL_TOLERANCE, folder))

    def assertKeepsShowing(self, expected, seconds=0.5):
        time.sleep(seconds)
        self.assertShows(expected, timeout=0)

    def at(self, x, y):
        return ('move',) + canvas_point(self.driver, self.canvas, x, y)

    def click(self, x, y):
        self.pointer.perform([self.at(x, y), ('down',), ('pause', 0.05), ('up',)])

    def drag(self, x, y, dx, dy):
        self.pointer.perform([self.at(x, y), ('down',), self.at(x + dx // 2, y + dy // 2),
                              self.at(x + dx, y + dy), ('up',)])

    def drag_cell(self, col, row, dx, dy):
        x, y = cell_centre(col, row)
        self.drag(x, y, dx * DRAG, dy * DRAG)

    def start_level(self, level):
        self.click(*START)
        self.assertShows(self.pictures['MAPMENU'])
        self.click(*level_button(level))


class PageAndMenus(PageTest):
    @classmethod
    def prepare_reference(cls, reference):
        cls.level_six = reference.puzzle(6)

    def test_page_title_language_and_its_own_site_only(self):
        self.assertEqual(self.driver.title, TITLE)
        self.assertEqual(self.driver.find_element(By.TAG_NAME, 'html').get_attribute('lang'), 'zh-CN')
        policy = self.driver.find_element(
            By.CSS_SELECTOR, 'meta[http-equiv="Content-Security-Policy"]').get_attribute('content')
        self.assertIn("default-src 'self'", policy)
        origins = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).origin);")
        self.assertTrue(origins)
        self.assertEqual(set(origins), {self.url.rstrip('/').rsplit('/', 1)[0]})
        self.assertEqual(self.driver.execute_script('return [document.cookie, localStorage.length, sessionStorage.length];'), ['', 0, 0])

    def test_main_menu_is_the_picture_as_decoded(self):
        shown = self.shown()
        self.assertEqual((shown.width, shown.height), (500, 350))
        self.assertEqual(shown.pixels_off(self.pictures['MENU'], CHANNEL_TOLERANCE), 0)
        box = self.canvas.rect
        self.assertEqual((box['width'], box['height']), (500, 350))

    def test_every_menu_button(self):
        self.click(*ABOUT)
        self.assertShows(self.pictures['ABTGAME'])
        self.click(*RETURN)
        self.assertShows(self.pictures['MENU'])
        self.click(*START)
        self.assertShows(self.pictures['MAPMENU'])
        self.click(*RETURN)
        self.assertShows(self.pictures['MENU'])
        # Outside every button nothing happens.
        self.click(20, 20)
        self.assertKeepsShowing(self.pictures['MENU'])

    def test_a_double_click_reports_its_second_press_as_the_double_click(self):
        # Inside 开始游戏 and, on the level choice, inside level 6's button:
        # the second press of a double-click is no press for the menus.
        both = (190, 145)
        self.pointer.perform([self.at(*both), ('down',), ('up',), ('down',), ('up',)])
        self.assertShows(self.pictures['MAPMENU'])
        self.assertKeepsShowing(self.pictures['MAPMENU'])
        self.click(*RETURN)
        self.assertShows(self.pictures['MENU'])
        # Half a second apart, they are two presses.
        self.pointer.perform([self.at(*both), ('down',), ('up',), ('pause', 0.6), ('down',), ('up',)])
        self.assertShows(self.level_six)

    def test_right_button_does_nothing(self):
        self.pointer.perform([self.at(250, 150), ('down', 2), ('up', 2)])
        self.assertKeepsShowing(self.pictures['MENU'])


class Boards(PageTest):
    @classmethod
    def prepare_reference(cls, reference):
        cls.boards = {level: reference.puzzle(level) for level in range(1, 13)}

    def test_each_level_button_shows_its_board(self):
        for level in range(1, 13):
            with self.subTest(level=level):
                self.start_level(level)
                self.assertShows(self.boards[level])
                self.click(*MAP)
                self.assertShows(self.pictures['MAPMENU'])
                self.click(*RETURN)
                self.assertShows(self.pictures['MENU'])


# Level 1: 张飞 above 马超 at the left, the soldiers below 曹操 and the free
# cells under them. Drags as (col, row, dx, dy) of the pressed cell.
SOLDIER_DOWN = (2, 4, 0, 1)
SOLDIER_LEFT = (3, 4, -1, 0)


class Play(PageTest):
    @classmethod
    def prepare_reference(cls, reference):
        cls.start = reference.puzzle(1)
        cls.one_move = reference.puzzle(1, [SOLDIER_DOWN])
        cls.two_moves = reference.puzzle(1, [SOLDIER_DOWN, SOLDIER_LEFT])

    def setUp(self):
        super().setUp()
        self.start_level(1)
        self.assertShows(self.start)

    def test_drags_move_pieces_and_short_or_blocked_ones_do_not(self):
        x, y = cell_centre(2, 4)
        self.drag(x, y, 0, 25)  # under the threshold
        self.assertKeepsShowing(self.start)
        self.drag_cell(2, 3, 0, 1)  # 曹操 is blocked by the soldiers
        self.assertKeepsShowing(self.start)
        self.drag_cell(*SOLDIER_DOWN)
        self.assertShows(self.one_move)
        self.drag_cell(*SOLDIER_LEFT)
        self.assertShows(self.two_moves)

    def test_undo_reset_and_map(self):
        self.drag_cell(*SOLDIER_DOWN)
        self.drag_cell(*SOLDIER_LEFT)
        self.assertShows(self.two_moves)
        self.click(*UNDO)
        self.assertShows(self.one_move)
        self.drag_cell(*SOLDIER_LEFT)
        self.assertShows(self.two_moves)
        self.click(*RESET)
        self.assertShows(self.start)
        self.click(*MAP)
        self.assertShows(self.pictures['MAPMENU'])

    def test_a_pen_drags_as_the_mouse_does(self):
        if lacks('pen'):
            self.skipTest(lacks('pen'))
        self.pointer = Pointer(self.driver, 'pen')
        self.driver.execute_script(
            "window.pointerKinds = new Set();"
            "arguments[0].addEventListener('pointerdown', e => pointerKinds.add(e.pointerType));",
            self.canvas)
        self.drag_cell(*SOLDIER_DOWN)
        self.assertShows(self.one_move)
        self.assertEqual(self.driver.execute_script('return [...pointerKinds];'), ['pen'])

    def test_release_outside_the_canvas_is_dropped(self):
        x, y = cell_centre(*SOLDIER_DOWN[:2])
        outside = canvas_point(self.driver, self.canvas, x, 349)
        self.pointer.perform([self.at(x, y), ('down',), ('move', outside[0], outside[1] + 60), ('up',)])
        self.assertKeepsShowing(self.start)
        # The next drag starts afresh.
        self.drag_cell(*SOLDIER_DOWN)
        self.assertShows(self.one_move)


class Touch(PageTest):
    viewport = (390, 844)
    mobile = True
    pointer_kind = 'touch'

    @classmethod
    def prepare_reference(cls, reference):
        cls.start = reference.puzzle(1)
        cls.one_move = reference.puzzle(1, [SOLDIER_DOWN])

    def setUp(self):
        super().setUp()
        self.start_level(1)
        self.assertShows(self.start)

    def test_a_finger_drags_and_the_page_neither_scrolls_nor_zooms(self):
        self.assertEqual(self.driver.execute_script(
            'return getComputedStyle(arguments[0]).touchAction;', self.canvas), 'none')
        self.drag_cell(*SOLDIER_DOWN)
        self.assertShows(self.one_move)
        self.assertEqual(self.driver.execute_script(
            'return [scrollX, scrollY, visualViewport.scale];'), [0, 0, 1])

    def test_a_second_finger_does_nothing(self):
        def point(col, row, dy=0):
            x, y = cell_centre(col, row)
            return canvas_point(self.driver, self.canvas, x, y + dy)
        # The first finger presses the soldier under 曹操; while it is down the
        # second presses the other soldier, drags it left and lets go; then the
        # first drags its soldier down.
        first_at, second_at = point(2, 4), point(3, 4)
        perform_fingers(self.driver, [
            (('down',) + first_at, None), (None, ('down',) + second_at),
            (None, ('move', second_at[0] - 40, second_at[1])), (None, ('up',)),
            (('move',) + point(2, 4, DRAG), None), (('up',), None)])
        self.assertShows(self.one_move)
        self.assertKeepsShowing(self.one_move)


def help_bitmap():
    """assets/help_bitmap.bmp's pixels: a 32-bit bitmap, stored bottom-up
    unless its height is negative."""
    data = open(os.path.join(SOURCE, 'assets', 'help_bitmap.bmp'), 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    assert bits == 32
    rows = [data[offset + r * width * 4:offset + (r + 1) * width * 4] for r in range(abs(height))]
    if height > 0:
        rows.reverse()
    rgba = bytearray()
    for row in rows:
        for i in range(0, len(row), 4):
            blue, green, red = row[i:i + 3]
            rgba += bytes((red, green, blue, 255))
    return Image(width, abs(height), bytes(rgba))


class HelpDialog(PageTest):
    @classmethod
    def prepare_reference(cls, reference):
        cls.one_move = reference.puzzle(1, [SOLDIER_DOWN])
        cls.client = reference.help_dialog()
        cls.button = reference.help_control(0)
        cls.bitmap_place = reference.help_control(1)

    def setUp(self):
        super().setUp()
        self.start_level(1)
        self.drag_cell(*SOLDIER_DOWN)
        self.assertShows(self.one_move)

    def open_help(self):
        self.click(*HELP)
        dialogs = wait_until(lambda: self.driver.find_elements(By.CSS_SELECTOR, '.dialog:not([hidden])'))
        self.assertEqual(len(dialogs), 1)
        return dialogs[0]

    def closed(self):
        return wait_until(lambda: not self.driver.find_elements(By.CSS_SELECTOR, '.dialog'), 5)

    def test_placed_on_the_canvas_with_its_caption_in_view_and_drawn_by_our_manager(self):
        dialog = self.open_help()
        client = dialog.find_element(By.TAG_NAME, 'canvas')
        self.assertEqual((client.rect['x'], client.rect['y']), (self.canvas.rect['x'], self.canvas.rect['y']))
        self.assertEqual((client.rect['width'], client.rect['height']), (428, 346))
        caption = dialog.find_element(By.CLASS_NAME, 'caption')
        self.assertEqual(caption.get_attribute('textContent'), 'Vennork游戏帮助')
        self.assertGreaterEqual(caption.rect['y'], 0)
        self.assertLessEqual(caption.rect['y'] + caption.rect['height'], client.rect['y'])
        self.assertShows(self.client, canvas=client)
        # The picture in it is the bitmap's, pixel for pixel.
        x, y, width, height = self.bitmap_place
        self.assertEqual(read_canvas(self.driver, client).crop(x, y, width, height),
                         help_bitmap())

    def test_enter_and_space_close_it_escape_leaves_it_open(self):
        for key in ('Enter', 'Space'):
            with self.subTest(key=key):
                self.open_help()
                press_key(self.driver, 'Escape')
                time.sleep(0.3)
                self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '.dialog')), 1)
                press_key(self.driver, key)
                self.assertTrue(self.closed())
                self.assertShows(self.one_move)

    def test_its_button_closes_it(self):
        client = self.open_help().find_element(By.TAG_NAME, 'canvas')
        x, y, width, height = self.button
        point = canvas_point(self.driver, client, x + width // 2, y + height // 2)
        self.pointer.perform([('move',) + point, ('down',), ('pause', 0.05), ('up',)])
        self.assertTrue(self.closed())
        self.assertShows(self.one_move)

    def test_the_game_takes_no_input_while_it_is_open_nor_afterwards(self):
        self.open_help()
        # The parts of the panel the dialog leaves in view: help again, and reset.
        for x, y in ((470, 175), (470, 250), (470, 348)):
            self.click(x, y)
        self.driver.find_element(By.TAG_NAME, 'body').click()
        time.sleep(0.3)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '.dialog')), 1)
        press_key(self.driver, 'Enter')
        self.assertTrue(self.closed())
        self.assertKeepsShowing(self.one_move, 1.0)
        self.assertFalse(self.driver.find_elements(By.CSS_SELECTOR, '.dialog'))


class PixelRatio(HelpDialog):
    """On a screen of more device pixels to the CSS pixel, a laptop's or a
    phone's, the canvas holds the same 500×350 pixels as at 1:1, texts
    included; only the page's scaling of it differs."""
    scale = 2.0

    @classmethod
    def prepare_reference(cls, reference):
        super().prepare_reference(reference)
        cls.level_ten = reference.puzzle(10)

    def test_the_dialog_and_the_boards_are_the_pixels_of_a_ratio_of_one(self):
        self.assertEqual(self.driver.execute_script('return devicePixelRatio;'), self.scale)
        dialog = self.open_help()
        client = dialog.find_element(By.TAG_NAME, 'canvas')
        self.assertShows(self.client, canvas=client)
        place = 'return arguments[0].getBoundingClientRect().toJSON();'
        client_box = self.driver.execute_script(place, client)
        canvas_box = self.driver.execute_script(place, self.canvas)
        self.assertEqual((client_box['left'], client_box['top']), (canvas_box['left'], canvas_box['top']))
        # The same scale, to the 64th of a CSS pixel that layout keeps.
        self.assertAlmostEqual(client_box['width'] / 428 * 500, canvas_box['width'], delta=1 / 32)
        press_key(self.driver, 'Enter')
        self.assertTrue(self.closed())
        self.click(*MAP)
        self.click(*level_button(10))
        self.assertShows(self.level_ten)

    # The other cases of the dialog stand as they are at 1:1.
    test_placed_on_the_canvas_with_its_caption_in_view_and_drawn_by_our_manager = None
    test_enter_and_space_close_it_escape_leaves_it_open = None
    test_the_game_takes_no_input_while_it_is_open_nor_afterwards = None


class NarrowWindow(PixelRatio):
    """A window narrower than the canvas, which every engine's automation
    opens: the canvas scaled down, and the dialog on it to the pixel."""
    viewport = (460, 700)
    scale = 1.0

    def setUp(self):
        super().setUp()
        self.assertLess(self.canvas.rect['width'], 500)


class PixelRatioOfAPhone(PixelRatio):
    viewport = (390, 844)
    mobile = True
    scale = 3.0
    pointer_kind = 'touch'


class LevelOneToItsEnd(PageTest):
    @classmethod
    def prepare_reference(cls, reference):
        cls.steps = reference.solution(1)

    def play_level_one_to_its_end(self):
        self.start_level(1)
        self.assertTrue(self.steps)
        for col, row, dx, dy in self.steps:
            self.drag_cell(col, row, dx, dy)
        # 曹操 at the exit: the step down through it wins.
        self.drag_cell(2, 4, 0, 1)
        self.assertShows(self.pictures['WIN'], timeout=20)
        self.assertKeepsShowing(self.pictures['WIN'])
        self.click(100, 100)
        self.assertShows(self.pictures['MAPMENU'])



class Winning(LevelOneToItsEnd):
    def test_by_mouse(self):
        self.play_level_one_to_its_end()


class WinningByTouch(LevelOneToItsEnd):
    viewport = (390, 844)
    mobile = True
    pointer_kind = 'touch'

    def test_by_touch_on_a_phone(self):
        box = self.canvas.rect
        self.assertLess(box['width'], 390)
        self.assertAlmostEqual(box['height'] / box['width'], 350 / 500, places=2)
        self.driver.execute_script(
            "window.pointerKinds = new Set();"
            "arguments[0].addEventListener('pointerdown', e => pointerKinds.add(e.pointerType));",
            self.canvas)
        self.play_level_one_to_its_end()
        self.assertEqual(self.driver.execute_script('return [...pointerKinds];'), ['touch'])


class SecondTab(PageTest):
    def test_second_tab_starts_no_game_and_says_so(self):
        first = self.driver.current_window_handle
        open_tab(self.driver)
        self.driver.get(self.url)
        message = self.driver.find_element(By.ID, 'another-tab')
        self.assertTrue(wait_until(lambda: message.is_displayed()))
        self.assertIn('另一个标签页', message.text)
        self.assertFalse(self.driver.find_element(By.ID, 'game').is_displayed())
        # The game's end there is no error of the page's.
        if not lacks('browser log'):
            logged = [e['message'] for e in self.driver.get_log('browser')]
            self.assertFalse([m for m in logged if 'ExitStatus' in m or 'Uncaught' in m], logged)
        self.driver.close()
        self.driver.switch_to.window(first)
        self.click(*START)
        self.assertShows(self.pictures['MAPMENU'])


class LeavingAndComingBack(PageTest):
    """The one-game rule as a player meets it across navigations: a page
    kept in the back-forward cache is no open game, and a page that ends
    leaves nothing behind."""

    def other_page(self):
        # Any other page of the same site: the folder of levels, as listed.
        return self.url + '%E5%85%B3%E5%8D%A1/'

    def leave_marked(self):
        self.driver.execute_script('window.vennorkTestMark = true;')
        self.driver.get(self.other_page())

    def come_back(self):
        self.driver.back()
        self.canvas = self.driver.find_element(By.ID, 'game')
        if not self.driver.execute_script('return window.vennorkTestMark === true;'):
            self.skipTest('the browser did not keep the page in its back-forward cache')

    def open_in_new_tab(self):
        open_tab(self.driver)
        self.driver.get(self.url)
        self.canvas = self.driver.find_element(By.ID, 'game')

    def on_the_game_page(self):
        try:
            return self.driver.execute_script(
                "return location.href === arguments[0] && document.readyState === 'complete';", self.url)
        except Exception:  # between two pages
            return False

    def says_another_tab(self):
        message = self.driver.find_element(By.ID, 'another-tab')
        return wait_until(lambda: message.is_displayed()) and not self.canvas.is_displayed()

    def plays(self):
        self.assertTrue(wait_until(lambda: self.canvas.is_displayed()), 'no game')
        self.click(*START)
        self.assertShows(self.pictures['MAPMENU'])
        self.assertFalse(self.driver.find_element(By.ID, 'another-tab').is_displayed())

    def test_a_new_tab_after_leaving_by_the_same_tab_plays(self):
        self.leave_marked()
        self.open_in_new_tab()
        self.plays()
        if not lacks('browser log'):
            errors = self.driver.get_log('browser')
            self.assertFalse([e for e in errors if 'ExitStatus' in e['message']])

    def test_back_to_the_cached_page_plays_on(self):
        self.click(*START)
        self.assertShows(self.pictures['MAPMENU'])
        self.leave_marked()
        self.come_back()
        self.assertShows(self.pictures['MAPMENU'])
        self.click(*RETURN)
        self.assertShows(self.pictures['MENU'])
        # It holds the game again: a second tab says so.
        self.open_in_new_tab()
        self.assertTrue(self.says_another_tab())

    def test_back_to_the_cached_page_while_another_tab_plays_says_so(self):
        first = self.driver.current_window_handle
        self.leave_marked()
        self.open_in_new_tab()
        self.plays()
        second = self.driver.current_window_handle
        self.driver.switch_to.window(first)
        self.come_back()
        self.assertTrue(self.says_another_tab())
        # The other tab's game is still the one.
        self.driver.switch_to.window(second)
        self.canvas = self.driver.find_element(By.ID, 'game')
        self.click(*RETURN)
        self.assertShows(self.pictures['MENU'])

    def test_a_link_to_its_own_page_and_a_reload_mid_game_start_the_game_again(self):
        self.start_level(1)
        self.driver.get(self.url + 'index.html')
        self.canvas = self.driver.find_element(By.ID, 'game')
        self.assertShows(self.pictures['MENU'])
        self.start_level(1)
        self.driver.refresh()
        self.canvas = self.driver.find_element(By.ID, 'game')
        self.assertShows(self.pictures['MENU'])
        self.plays()

    def test_two_tabs_opened_at_the_same_moment_play_one_game(self):
        self.driver.get(self.other_page())
        tabs = [self.driver.current_window_handle]
        open_tab(self.driver)
        self.driver.get(self.other_page())
        tabs.append(self.driver.current_window_handle)
        # Both go to the game at the same moment, by the pages' own clock.
        moment = self.driver.execute_script('return Date.now() + 1000;')
        for tab in tabs:
            self.driver.switch_to.window(tab)
            self.driver.execute_script(
                'setTimeout(() => { location.href = arguments[0]; }, arguments[1] - Date.now());',
                self.url, moment)
        time.sleep(1.2)
        outcome = []
        for tab in tabs:
            self.driver.switch_to.window(tab)
            self.assertTrue(wait_until(self.on_the_game_page))
            canvas = self.driver.find_element(By.ID, 'game')
            message = self.driver.find_element(By.ID, 'another-tab')
            self.assertTrue(wait_until(lambda: canvas.is_displayed() or message.is_displayed()))
            outcome.append(canvas.is_displayed())
        self.assertEqual(sorted(outcome), [False, True])

@contextlib.contextmanager
def site_copy(change):
    """A copy of the built site, served on its own, after change(folder)."""
    with tempfile.TemporaryDirectory(prefix='vennork-site-') as folder:
        site = os.path.join(folder, 'site')
        shutil.copytree(os.path.join(BUILD, SITE), site)
        change(site)
        with site_server(site) as url:
            yield url


class Loading(unittest.TestCase):
    """From the page's first paint to the menu the page says that the game
    loads, and each way the game can fail to start says what went wrong and
    what to do, in Chinese and in English."""

    @classmethod
    def setUpClass(cls):
        cls.stack = contextlib.ExitStack()
        cls.driver = cls.stack.enter_context(open_browser())

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()

    def tearDown(self):
        self.driver.get('about:blank')

    def shown_notices(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('.notice')].filter(e => e.offsetParent !== null)"
            ".map(e => e.id || e.parentElement.tagName);")

    def test_a_slow_connection_shows_the_download_on_a_bar_until_the_menu(self):
        # A slow phone connection: the module takes seconds to arrive.
        with site_server(BUILD, bytes_per_second=300 * 1000) as url:
            # Looked at from the navigation on, not from the page's load.
            self.driver.execute_script('location.href = arguments[0];', url + SITE + '/')
            def the_new_page_is_there():
                try:
                    return self.driver.execute_script(
                        "return location.href === arguments[0] && !!document.getElementById('game');",
                        url + SITE + '/')
                except Exception:  # the old page went away as it was asked
                    return False
            self.assertTrue(wait_until(the_new_page_is_there, 20))
            seen = []
            canvas = self.driver.find_element(By.ID, 'game')
            script = ("const bar = document.getElementById('loading-bar');"
                      "return [document.getElementById('loading').offsetParent !== null,"
                      " bar.position, !arguments[0].hidden];")
            while not wait_until(lambda: (seen.append(self.driver.execute_script(script, canvas))
                                          or seen[-1][2]), 0.05, 0.05):
                self.assertLess(len(seen), 2000, 'the menu never showed')
            shown, position, _ = seen[0]
            self.assertTrue(shown, 'no bar at the first look')
            # The bar grows with the download, and the menu replaces it.
            positions = [p for shown, p, menu in seen if shown and not menu]
            self.assertTrue(any(0 < p < 1 for p in positions), positions)
            self.assertEqual(positions, sorted(positions))
            self.assertEqual(self.shown_notices(), [])
            self.assertIn('正在载入华容道', self.driver.find_element(By.ID, 'loading').get_attribute('textContent'))
            paint = self.driver.execute_script(
                "return performance.getEntriesByName('first-contentful-paint')[0].startTime -"
                " performance.getEntriesByType('navigation')[0].responseEnd;")
            print('first paint %.0f ms after the page arrived' % paint)

    def assertSays(self, url, notice, words):
        self.driver.get(url)
        self.assertTrue(wait_until(lambda: self.shown_notices() == [notice]), self.shown_notices())
        text = self.driver.execute_script(
            "const e = document.getElementById(arguments[0]) ||"
            " document.querySelector('noscript div'); return e ? e.innerText : document.body.innerText;",
            notice)
        for word in words:
            self.assertIn(word, text)
        self.assertFalse(self.driver.find_element(By.ID, 'game').is_displayed())

    def test_each_failure_to_start_says_what_to_do(self):
        def remove_module(site):
            os.remove(os.path.join(site, 'vennork.wasm'))

        def damage_module(site):
            with open(os.path.join(site, 'vennork.wasm'), 'r+b') as module:
                module.seek(4000)
                module.write(b'\xff' * 64)
        cases = (('a missing module', remove_module, 'failure-download', ('下载失败', 'reload')),
                 ('a damaged module', damage_module, 'failure-damaged', ('已损坏', 'damaged')))
        for name, change, notice, words in cases:
            with self.subTest(name), site_copy(change) as url:
                self.assertSays(url, notice, words)
        with self.subTest('opened from a file'):
            self.assertSays('file://' + os.path.join(BUILD, SITE, 'index.html'), 'failure-file',
                            ('python3 -m http.server', '网页服务器', 'web server'))


class ScriptsOff(unittest.TestCase):
    """A browser that runs no script, or one without WebAssembly."""

    def test_the_page_says_the_game_needs_scripts(self):
        if lacks('scripts off'):
            self.skipTest(lacks('scripts off'))
        with site_server(BUILD) as url, open_browser(scripts=False) as driver:
            driver.get(url + SITE + '/')
            text = driver.find_element(By.TAG_NAME, 'main').text
            self.assertIn('需要 JavaScript', text)
            self.assertIn('allow this site to run scripts', text)
            self.assertNotIn('正在载入', text)

    def test_a_browser_without_webassembly_is_told_so(self):
        if lacks('no webassembly'):
            self.skipTest(lacks('no webassembly'))
        with site_server(BUILD) as url, open_browser(webassembly=False) as driver:
            driver.get(url + SITE + '/')
            self.assertIsNone(driver.execute_script('return window.WebAssembly || null;'))
            notice = driver.find_element(By.ID, 'failure-webassembly')
            self.assertTrue(wait_until(notice.is_displayed))
            self.assertIn('不支持 WebAssembly', notice.text)
            self.assertIn('lacks WebAssembly', notice.text)
            self.assertFalse(driver.find_element(By.ID, 'loading').is_displayed())


class Offline(PageTest):
    """Once opened, the game plays with no connection; a new build of the
    site replaces the kept files at the next visit with one."""
    serves_a_copy = True

    def setUp(self):
        super().setUp()
        self.driver.set_script_timeout(30)
        self.assertTrue(self.driver.execute_async_script(
            'const done = arguments[0];'
            'navigator.serviceWorker.ready.then(() => done(true));'))
        # The first visit's page is not the worker's yet: the next one is.
        self.driver.refresh()
        self.canvas = self.driver.find_element(By.ID, 'game')
        self.assertShows(self.pictures['MENU'])
        self.assertTrue(wait_until(lambda: self.driver.execute_script(
            'return navigator.serviceWorker.controller !== null;')))

    def go_offline(self):
        if lacks('offline'):
            # What the browser meets with no connection: nobody answers.
            print('%s: the site stops answering instead' % lacks('offline'))
            self.server.close()
            return
        set_offline(self.driver, True)
        self.addCleanup(set_offline, self.driver, False)

    def test_reloaded_offline_the_menu_shows_and_a_level_plays(self):
        self.go_offline()
        self.driver.refresh()
        self.canvas = self.driver.find_element(By.ID, 'game')
        self.assertShows(self.pictures['MENU'])
        self.start_level(1)
        self.drag_cell(*SOLDIER_DOWN)
        self.assertShows(self.one_move)

    def test_a_new_build_is_served_after_a_visit_online_and_kept(self):
        # The new build: another page and another worker, as a build writes them.
        page = os.path.join(self.site, 'index.html')
        with open(page, encoding='utf-8') as f:
            text = f.read()
        with open(page, 'w', encoding='utf-8') as f:
            f.write(text.replace('<main id="stage">', '<main id="stage" data-build="new">'))
        worker = os.path.join(self.site, 'service_worker.js')
        with open(worker, encoding='utf-8') as f:
            text = f.read()
        with open(worker, 'w', encoding='utf-8') as f:
            f.write(re.sub(r"const BUILD = '[^']*'", "const BUILD = 'new'", text))
        build = "return document.getElementById('stage').dataset.build || null;"
        self.driver.refresh()
        self.assertEqual(self.driver.execute_script(build), 'new')
        # The new worker keeps the new build, and the old build's files are gone.
        self.assertTrue(wait_until(lambda: self.driver.execute_async_script(
            'caches.keys().then(arguments[0]);') == ['vennork-new']), 'the old files are still kept')
        self.go_offline()
        self.driver.refresh()
        self.assertEqual(self.driver.execute_script(build), 'new')
        self.canvas = self.driver.find_element(By.ID, 'game')
        self.assertShows(self.pictures['MENU'])

    def test_a_page_of_another_build_is_given_the_sites_files_not_the_kept_ones(self):
        # A new build's page and script, while the worker of the build before
        # still runs: the page names its build in the addresses of its files.
        script = os.path.join(self.site, 'page.js')
        with open(script, 'a', encoding='utf-8') as f:
            f.write('\nwindow.scriptOfTheNewBuild = true;\n')
        page = os.path.join(self.site, 'index.html')
        with open(page, encoding='utf-8') as f:
            text = f.read()
        with open(page, 'w', encoding='utf-8') as f:
            f.write(re.sub(r'\?build=[0-9a-f]+', '?build=new', text))
        self.driver.refresh()
        self.canvas = self.driver.find_element(By.ID, 'game')
        self.assertShows(self.pictures['MENU'])
        self.assertTrue(self.driver.execute_script('return window.scriptOfTheNewBuild === true;'))
        # What the worker keeps for its own build's pages stays that build's.
        kept = self.driver.execute_async_script(
            "caches.match('page.js').then(r => r.text()).then(arguments[0]);")
        self.assertIn('const start', kept)
        self.assertNotIn('scriptOfTheNewBuild', kept)

    @classmethod
    def prepare_reference(cls, reference):
        cls.one_move = reference.puzzle(1, [SOLDIER_DOWN])

if __name__ == '__main__':
    unittest.main()
