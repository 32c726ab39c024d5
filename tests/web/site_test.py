"""The site as the build lays it out: every file the page and its manifest
name is there, the levels are the game's own files, and the whole site, as a
browser downloads it gzip-compressed, stays under 1.5 MB."""

import gzip
import json
import os
import re
import unittest

BUILD = os.environ['VENNORK_WEB_BUILD']
SOURCE = os.path.join(os.path.dirname(__file__), '..', '..')
SITE = open(os.path.join(BUILD, 'vennork_site')).read().strip()
LIMIT_BYTES = 1.5 * 1000 * 1000
LEVELS = '关卡'


def site_files():
    for folder, _, names in os.walk(SITE):
        for name in names:
            yield os.path.join(folder, name)


class Site(unittest.TestCase):
    def test_downloads_under_the_limit_compressed(self):
        total = sum(len(gzip.compress(open(path, 'rb').read(), 9)) for path in site_files())
        print('site: %d bytes gzip-compressed' % total)
        self.assertLess(total, LIMIT_BYTES)

    def test_every_file_named_is_there(self):
        page = open(os.path.join(SITE, 'index.html'), encoding='utf-8').read()
        named = re.findall(r'(?:src|href)="([^"?]+)', page)
        self.assertIn('page.js', named)
        script = open(os.path.join(SITE, 'page.js'), encoding='utf-8').read()
        named += re.findall(r"'([\w.]+\.(?:js|wasm))'", script)
        self.assertIn('vennork.js', named)
        self.assertIn('service_worker.js', named)
        manifest = json.load(open(os.path.join(SITE, 'manifest.webmanifest'), encoding='utf-8'))
        named += [icon['src'] for icon in manifest['icons']]
        for name in named + ['vennork.wasm']:
            with self.subTest(name=name):
                self.assertNotIn('//', name)  # nothing from anywhere else
                self.assertTrue(os.path.isfile(os.path.join(SITE, name)))

    def test_the_build_completes_the_page_and_the_worker(self):
        page = open(os.path.join(SITE, 'index.html'), encoding='utf-8').read()
        module_bytes = os.path.getsize(os.path.join(SITE, 'vennork.wasm'))
        self.assertIn('<progress id="loading-bar" max="%d">' % module_bytes, page)
        worker = open(os.path.join(SITE, 'service_worker.js'), encoding='utf-8').read()
        self.assertRegex(worker, r"const BUILD = '[0-9a-f]{16}';")
        kept = re.search(r'const FILES = \[(.*)\];', worker).group(1)
        self.assertEqual(sorted(re.findall(r"'([^']+)'", kept)),
                         sorted(name for name in os.listdir(SITE)
                                if os.path.isfile(os.path.join(SITE, name)) and name != 'service_worker.js'))

    def test_levels_are_the_games_files(self):
        served = sorted(os.listdir(os.path.join(SITE, LEVELS)))
        self.assertEqual(served, sorted(os.listdir(os.path.join(SOURCE, LEVELS))))
        self.assertEqual(len(served), 12)
        for name in served:
            with self.subTest(name=name):
                self.assertEqual(open(os.path.join(SITE, LEVELS, name), 'rb').read(),
                                 open(os.path.join(SOURCE, LEVELS, name), 'rb').read())


if __name__ == '__main__':
    unittest.main()
