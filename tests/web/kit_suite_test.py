"""The kit's one suite (tests/kit) on the web kit, run in headless Chromium,
where the browser's decoder, text and TextDecoder answer it."""

import os
import re
import unittest

from browser import headless_chromium, site_server, wait_until

BUILD = os.environ['VENNORK_WEB_BUILD']
# GoogleTest's closing summary: '[==========] N tests from M test suites ran.'
DONE = re.compile(r'\[=+\] \d+ tests? from .* ran')


class KitSuite(unittest.TestCase):
    def test_passes_in_the_browser(self):
        with site_server(BUILD) as url, headless_chromium() as driver:
            driver.get(url + 'tests/web/kit_suite/kit_suite.html')
            lines = wait_until(lambda: (lambda got: got if any(
                DONE.match(line) for line in got) else None)(
                    driver.execute_script('return Module.kitLines;')), timeout=120, step=0.2)
            lines = lines or driver.execute_script('return Module.kitLines;')
        print('\n'.join(lines))
        self.assertTrue(any(line.startswith('[  PASSED  ]') for line in lines))
        self.assertFalse(any(line.startswith('[  FAILED  ]') for line in lines))


if __name__ == '__main__':
    unittest.main()
