#!/usr/bin/python3
"""Takes the README's screenshot of the page in a browser: the first level
after a move, on a phone-sized viewport (390×844 CSS pixels, touch), played
by a finger in headless Chromium. After a change to the page or the
screens, take it again with
  /usr/bin/python3 tools/web_screenshots.py build-web docs/screenshots
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'tests', 'web'))
from browser import Pointer, canvas_point, headless_chromium, site_server, wait_until  # noqa: E402


def main():
    build, out = sys.argv[1], sys.argv[2]
    site = open(os.path.join(build, 'vennork_site')).read().strip()
    with site_server(site) as url, headless_chromium(390, 844, mobile=True) as driver:
        driver.get(url)
        canvas = driver.find_element('id', 'game')
        if not wait_until(lambda: canvas.get_attribute('hidden') is None):
            sys.exit('the game did not start')
        finger = Pointer(driver, 'touch')

        def at(x, y):
            return ('move',) + canvas_point(driver, canvas, x, y)
        for x, y in ((250, 150), (65, 75)):  # start, then level 1
            finger.perform([at(x, y), ('down',), ('pause', 0.05), ('up',)])
            time.sleep(0.5)
        finger.perform([at(125, 225), ('down',), at(125, 245), at(125, 265), ('up',)])
        time.sleep(0.5)
        driver.save_screenshot(os.path.join(out, 'web-phone.png'))


if __name__ == '__main__':
    main()
