"""What the web build's browser tests and benchmarks share: a static HTTP
server of their own on 127.0.0.1 and a browser of their own, in the engine
the test runs in (Chromium, Firefox ESR or WebKit), both started and stopped
by the caller; real input through the engine's automation, and the game's
canvas read back."""

import base64
import contextlib
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json'}

    def log_message(self, *args):
        pass

    def copyfile(self, source, outputfile):
        rate = self.server.bytes_per_second
        if rate is None:
            return super().copyfile(source, outputfile)
        # A slow connection: the bytes in pieces of a tenth of a second each.
        while True:
            piece = source.read(max(rate // 10, 1))
            if not piece:
                return
            outputfile.write(piece)
            outputfile.flush()
            time.sleep(0.1)


@contextlib.contextmanager
def site_server(folder, bytes_per_second=None):
    """Serves the folder on a free port of 127.0.0.1, each response at
    bytes_per_second if given; yields its address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    server.bytes_per_second = bytes_per_second
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield 'http://127.0.0.1:%d/' % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


@contextlib.contextmanager
def headless_chromium(width=900, height=700, mobile=False, scale=1.0, scripts=True):
    """A headless Chromium with a fresh profile, the window's viewport
    width×height CSS pixels at scale device pixels to the CSS pixel; a
    phone's (touch) when mobile; one that runs no script when not scripts."""
    profile = tempfile.mkdtemp(prefix='vennork-chromium-')
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--user-data-dir=' + profile,
                 '--window-size=%d,%d' % (width, height)):
        options.add_argument(flag)
    # Chromium's sandbox cannot start as root; as anyone else it stays on.
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    if mobile:
        options.add_experimental_option('mobileEmulation', {
            'deviceMetrics': {'width': width, 'height': height, 'pixelRatio': scale, 'touch': True}})
    elif scale != 1.0:
        options.add_argument('--force-device-scale-factor=%g' % scale)
    if not scripts:
        options.add_experimental_option('prefs', {'profile.managed_default_content_settings.javascript': 2})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def wait_until(condition, timeout=10.0, step=0.02):
    """Polls condition (the test's side only) until it gives something true."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


READ_CANVAS = """
const canvas = arguments[0];
const context = canvas.getContext('2d');
const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
let text = '';
for (let i = 0; i < rgba.length; i += 8192) text += String.fromCharCode.apply(null, rgba.subarray(i, i + 8192));
return [canvas.width, canvas.height, btoa(text)];
"""


class Image:
    """RGBA pixels, row by row from the top."""

    def __init__(self, width, height, rgba):
        self.width, self.height, self.rgba = width, height, rgba

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.rgba[i:i + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgba[((y + r) * self.width + x) * 4:((y + r) * self.width + x + width) * 4]
                for r in range(height)]
        return Image(width, height, b''.join(rows))

    def pixels_off(self, other, tolerance):
        """How many pixels differ from other's by more than tolerance in a channel."""
        assert (self.width, self.height) == (other.width, other.height)
        off = 0
        a, b = self.rgba, other.rgba
        for i in range(0, len(a), 4):
            if (abs(a[i] - b[i]) > tolerance or abs(a[i + 1] - b[i + 1]) > tolerance
                    or abs(a[i + 2] - b[i + 2]) > tolerance):
                off += 1
        return off

    def __eq__(self, other):
        return (self.width, self.height, self.rgba) == (other.width, other.height, other.rgba)

    def write_png(self, path):
        import struct
        import zlib
        raw = b''.join(b'\0' + self.rgba[r * self.width * 4:(r + 1) * self.width * 4]
                       for r in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.width,
                    self.height, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw)) +
                    chunk(b'IEND', b''))


def read_canvas(driver, canvas):
    width, height, data = driver.execute_script(READ_CANVAS, canvas)
    return Image(width, height, base64.b64decode(data))


def canvas_point(driver, canvas, x, y):
    """The viewport point, in whole CSS pixels, inside canvas pixel (x, y)."""
    box = driver.execute_script('return arguments[0].getBoundingClientRect().toJSON();', canvas)
    scale = box['width'] / int(canvas.get_attribute('width'))
    return (int(box['left'] + (x + 0.5) * scale), int(box['top'] + (y + 0.5) * scale))


class Pointer:
    """Real pointer input through the engine's automation: a mouse, a pen or
    a finger."""
    KINDS = {'mouse': interaction.POINTER_MOUSE, 'pen': interaction.POINTER_PEN,
             'touch': interaction.POINTER_TOUCH}

    def __init__(self, driver, kind='mouse'):
        self.driver = driver
        self.kind = kind

    def perform(self, steps):
        """steps: ('move', x, y) in viewport CSS pixels, ('down',), ('up',)
        (with the button's number after them for another than the left),
        ('pause', seconds), performed as one chain."""
        steps = [('move', int(round(s[1])), int(round(s[2]))) if s[0] == 'move' else s for s in steps]
        if hasattr(self.driver, 'perform_pointer'):
            self.driver.perform_pointer(self.kind, steps)
            return
        kind = self.KINDS[self.kind]
        builder = ActionBuilder(self.driver, mouse=PointerInput(kind, kind))
        pointer = builder.pointer_action
        for step in steps:
            if step[0] == 'move':
                pointer.move_to_location(step[1], step[2])
            elif step[0] == 'down':
                pointer.pointer_down(*step[1:])
            elif step[0] == 'up':
                pointer.pointer_up(*step[1:])
            elif step[0] == 'pause':
                pointer.pause(step[1])
        builder.perform()


def perform_fingers(driver, ticks):
    """Fingers side by side: ticks, each a step or None for every finger, as
    ('down', x, y), ('move', x, y) or ('up',), performed in order."""
    if hasattr(driver, 'perform_fingers'):
        driver.perform_fingers(ticks)
        return
    builder = ActionBuilder(driver)
    fingers = [builder.add_pointer_input(interaction.POINTER_TOUCH, 'finger %d' % i)
               for i in range(len(ticks[0]))]
    for tick in ticks:
        for finger, step in zip(fingers, tick):
            if step is None:
                finger.create_pause(0)
            elif step[0] == 'down':
                finger.create_pointer_move(x=step[1], y=step[2])
                finger.create_pointer_down()
            elif step[0] == 'move':
                finger.create_pointer_move(x=step[1], y=step[2])
            else:
                finger.create_pointer_up(0)
    builder.perform()


def press_key(driver, key):
    """Presses and releases a key, by its name: Enter, Space or Escape."""
    if hasattr(driver, 'press_key'):
        driver.press_key(key)
        return
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    ActionChains(driver).send_keys({'Enter': Keys.ENTER, 'Space': Keys.SPACE,
                                    'Escape': Keys.ESCAPE}[key]).perform()


def open_tab(driver):
    """Opens another tab of the browser, and switches to it. WebKitGTK's
    MiniBrowser takes no pointer input in a second tab of a window: there
    it is a window of its own, which for the page is the same."""
    driver.switch_to.new_window('window' if ENGINE == 'webkit' else 'tab')


def set_offline(driver, offline):
    """The browser's network emulation: no connection, or its own again."""
    if hasattr(driver, 'set_offline'):
        driver.set_offline(offline)
    elif offline:
        driver.set_network_conditions(offline=True, latency=0, download_throughput=0,
                                      upload_throughput=0)
    else:
        driver.delete_network_conditions()

# The engine the browser tests run in, chosen by the test command for each
# test: Chromium, Firefox ESR or WebKit (WebKitGTK's MiniBrowser).
ENGINE = os.environ.get('VENNORK_WEB_ENGINE', 'chromium')

# What each engine's automation cannot do, with the reason a test that
# needs it is skipped for.
LIMITS = {
    'chromium': {
        'no webassembly': 'Chromium cannot be started without WebAssembly in its pages',
    },
    'firefox': {
        'pen': 'puppeteer drives no pen in Firefox',
        'browser log': "Firefox over WebDriver BiDi keeps no console log to read back",
        'scripts off': 'puppeteer reads nothing back from a Firefox whose scripts are off',
    },
    'webkit': {
        'touch': "WebKitGTK's WebDriver has no touch input",
        'pen': "WebKitGTK's WebDriver has no pen input",
        'phone': "WebKitGTK's WebDriver opens no window narrower than 447 CSS pixels",
        'offline': "WebKitGTK's WebDriver emulates no loss of the connection",
        'browser log': "WebKitGTK's WebDriver keeps no console log to read back",
        'scripts off': "WebKitGTK's MiniBrowser cannot be started with scripts turned off",
        'no webassembly': "WebKitGTK's MiniBrowser cannot be started without WebAssembly",
    },
}


def lacks(capability):
    """The reason this engine's automation cannot do it, or None."""
    return LIMITS.get(ENGINE, {}).get(capability)


@contextlib.contextmanager
def open_browser(width=900, height=700, mobile=False, scale=1.0, scripts=True, webassembly=True):
    """A browser of the tests' engine with a fresh profile, its viewport
    width×height CSS pixels at scale device pixels to the CSS pixel; a
    phone's (touch) when mobile; running no script when not scripts, and
    knowing no WebAssembly when not webassembly."""
    if ENGINE == 'firefox':
        with headless_firefox(width, height, scale, scripts, webassembly) as driver:
            yield driver
    elif ENGINE == 'webkit':
        with webkit_minibrowser(width, height, scale) as driver:
            yield driver
    else:
        with headless_chromium(width, height, mobile, scale, scripts) as driver:
            yield driver


@contextlib.contextmanager
def private_x_server():
    """An Xvfb of our own on a free display; yields the display's name."""
    import subprocess
    read_end, write_end = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1280x1024x24',
                               '-nolisten', 'tcp'], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        number = b''
        while not number.endswith(b'\n'):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError('Xvfb did not start')
            number += chunk
        yield ':' + number.decode().strip()
    finally:
        os.close(read_end)
        server.terminate()
        server.wait()


@contextlib.contextmanager
def webkit_minibrowser(width, height, scale):
    """WebKitGTK's MiniBrowser under WebKitWebDriver, on a private Xvfb,
    GTK's scale giving the device pixel ratio."""
    from selenium.webdriver.webkitgtk.options import Options
    with private_x_server() as display:
        saved = {name: os.environ.get(name) for name in ('DISPLAY', 'GDK_SCALE')}
        os.environ['DISPLAY'] = display
        os.environ['GDK_SCALE'] = '%g' % scale
        try:
            options = Options()
            options.binary_location = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'
            options.add_argument('--automation')
            driver = webdriver.WebKitGTK(executable_path='/usr/bin/WebKitWebDriver', options=options)
        finally:
            for name, value in saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value
        try:
            # The window's size, so that its viewport is width×height.
            driver.set_window_rect(width=width, height=height)
            inner = driver.execute_script('return [innerWidth, innerHeight];')
            driver.set_window_rect(width=2 * width - inner[0], height=2 * height - inner[1])
            yield driver
        finally:
            driver.quit()


class BridgeError(Exception):
    pass


class FirefoxElement:
    """An element in the page, as Selenium's WebElement offers it."""

    def __init__(self, driver, handle):
        self.driver, self.handle = driver, handle

    def _ask(self, op, **fields):
        return self.driver._ask(op, element=self.handle, **fields)

    def get_attribute(self, name):
        return self._ask('property', name=name)

    @property
    def rect(self):
        return self._ask('rect')

    @property
    def text(self):
        return self._ask('text')

    def is_displayed(self):
        return self._ask('displayed')

    def click(self):
        self._ask('click')

    def find_element(self, using, value):
        found = self.find_elements(using, value)
        if not found:
            raise BridgeError('no element %s=%s' % (using, value))
        return found[0]

    def find_elements(self, using, value):
        return [FirefoxElement(self.driver, e['element'])
                for e in self.driver._ask('find', using=using, value=value, within=self.handle)]


class FirefoxTabs:
    def __init__(self, driver):
        self.driver = driver

    def new_window(self, kind='tab'):
        self.driver._ask('newTab')

    def window(self, handle):
        self.driver._ask('switchTo', tab=handle)


class FirefoxDriver:
    """Firefox ESR over WebDriver BiDi, by puppeteer-core in node
    (firefox_bridge.mjs), offering what the tests use of Selenium's driver."""

    def __init__(self, process):
        self.process = process
        self.switch_to = FirefoxTabs(self)
        self._read()

    def _read(self):
        import json
        line = self.process.stdout.readline()
        if not line:
            raise BridgeError('Firefox bridge ended: ' + self.process.stderr.read())
        answer = json.loads(line)
        if 'error' in answer:
            raise BridgeError(answer['error'])
        return answer['value']

    def _ask(self, op, **fields):
        import json
        self.process.stdin.write(json.dumps(dict(fields, op=op)) + '\n')
        self.process.stdin.flush()
        return self._read()

    @staticmethod
    def _arguments(args):
        return [{'element': a.handle} if isinstance(a, FirefoxElement) else a for a in args]

    def get(self, url):
        self._ask('get', url=url)

    def refresh(self):
        self._ask('refresh')

    def back(self):
        self._ask('back')

    @property
    def title(self):
        return self._ask('title')

    @property
    def current_window_handle(self):
        return self._ask('tab')

    @property
    def window_handles(self):
        return self._ask('tabs')

    def close(self):
        self._ask('close')

    def set_script_timeout(self, seconds):
        pass

    def execute_script(self, body, *args):
        return self._ask('script', body=body, args=self._arguments(args))

    def execute_async_script(self, body, *args):
        return self._ask('asyncScript', body=body, args=self._arguments(args))

    def find_element(self, using, value):
        found = self.find_elements(using, value)
        if not found:
            raise BridgeError('no element %s=%s' % (using, value))
        return found[0]

    def find_elements(self, using, value):
        return [FirefoxElement(self, e['element']) for e in self._ask('find', using=using, value=value)]

    def perform_pointer(self, kind, steps):
        self._ask('pointer', kind=kind, steps=steps)

    def perform_fingers(self, ticks):
        self._ask('fingers', ticks=ticks)

    def press_key(self, key):
        # BiDi names the space bar by its character.
        self._ask('key', key={'Space': ' '}.get(key, key))

    def set_offline(self, offline):
        self._ask('offline', on=offline)

    def save_screenshot(self, path):
        with open(path, 'wb') as f:
            f.write(base64.b64decode(self._ask('screenshot')))


@contextlib.contextmanager
def headless_firefox(width, height, scale, scripts, webassembly):
    import json
    import subprocess
    profile = tempfile.mkdtemp(prefix='vennork-firefox-')
    here = os.path.dirname(os.path.abspath(__file__))
    process = subprocess.Popen(
        ['node', os.path.join(here, 'firefox_bridge.mjs'), json.dumps([width, height, scale, scripts, webassembly]),
         profile], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
        cwd=here)
    try:
        yield FirefoxDriver(process)
    finally:
        try:
            process.stdin.write('{"op": "quit"}\n')
            process.stdin.close()
            process.wait(20)
        except Exception:
            process.kill()
            process.wait()
        process.stdout.close()
        process.stderr.close()
        shutil.rmtree(profile, ignore_errors=True)
