"""What the web build's browser tests and benchmarks share: a static HTTP
server of their own on 127.0.0.1 and a headless Chromium of their own, both
started and stopped by the caller, and the game's canvas read back."""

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


@contextlib.contextmanager
def site_server(folder):
    """Serves the folder on a free port of 127.0.0.1; yields its address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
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
    """Real pointer input through WebDriver's actions: a mouse, a pen or a
    finger."""
    KINDS = {'mouse': interaction.POINTER_MOUSE, 'pen': interaction.POINTER_PEN,
             'touch': interaction.POINTER_TOUCH}

    def __init__(self, driver, kind='mouse'):
        self.driver = driver
        self.kind = self.KINDS[kind]

    def _actions(self):
        builder = ActionBuilder(self.driver, mouse=PointerInput(self.kind, self.kind))
        return builder, builder.pointer_action

    def perform(self, steps):
        """steps: ('move', x, y) in viewport CSS pixels, ('down',), ('up',),
        ('pause', seconds), performed as one chain."""
        builder, pointer = self._actions()
        for step in steps:
            if step[0] == 'move':
                pointer.move_to_location(int(round(step[1])), int(round(step[2])))
            elif step[0] == 'down':
                pointer.pointer_down()
            elif step[0] == 'up':
                pointer.pointer_up()
            elif step[0] == 'pause':
                pointer.pause(step[1])
        builder.perform()
