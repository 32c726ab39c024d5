"""The game's version stands once, in the top CMakeLists.txt, with the date
of its release: what the build makes of it (the manual page, the metainfo's
release) says the same, the Debian changelog's newest entry and the README's
download names agree with it, and no other file of the checkout writes it
out again.

Given in the environment: VENNORK_PACKAGE_BUILD, the Linux build directory;
VENNORK_VERSION and VENNORK_RELEASE_DATE, as the build took them."""

import datetime
import email.utils
import os
import re
import subprocess
import unittest

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
BUILD = os.environ['VENNORK_PACKAGE_BUILD']
VERSION = os.environ['VENNORK_VERSION']
RELEASE_DATE = os.environ['VENNORK_RELEASE_DATE']
# Files that name the version by necessity: where it stands, the history
# of the releases, and the README's instructions.
NAMING_IT = {'CMakeLists.txt', 'packaging/changelog', 'README.md'}


def text(*path):
    return open(os.path.join(*path), encoding='utf-8').read()


def versions_in(content):
    return re.findall(r'(?<![\d.])\d+\.\d+\.\d+(?![\d.])', content)


class Version(unittest.TestCase):
    def test_the_top_cmakelists_writes_it(self):
        self.assertRegex(text(SOURCE, 'CMakeLists.txt'),
                         r'\nproject\(Vennork VERSION %s ' % re.escape(VERSION))

    def test_the_changelogs_newest_entry_is_the_release(self):
        changelog = text(SOURCE, 'packaging', 'changelog')
        self.assertTrue(changelog.startswith('vennork (%s) ' % VERSION), changelog.split('\n')[0])
        signed = re.search(r'^ -- .*>  (.*)$', changelog, re.M).group(1)
        day = email.utils.parsedate_to_datetime(signed).astimezone(datetime.timezone.utc).date()
        self.assertEqual(day.isoformat(), RELEASE_DATE)

    def test_the_manual_page_and_the_metainfo_carry_it(self):
        header = text(BUILD, 'packaging', 'vennork.6').split('\n')[0]
        self.assertEqual(header, '.TH VENNORK 6 %s "Vennork %s" "Games"' % (RELEASE_DATE, VERSION))
        metainfo = text(BUILD, 'packaging', 'io.github.vennork.Vennork.metainfo.xml')
        newest = re.search(r'<release version="([^"]*)" date="([^"]*)"', metainfo)
        self.assertEqual(newest.groups(), (VERSION, RELEASE_DATE))

    def test_the_readme_names_the_downloads_of_this_version(self):
        named = re.findall(r'vennork[-_](\d+\.\d+\.\d+)[-_]', text(SOURCE, 'README.md'))
        self.assertTrue(named)
        self.assertEqual(set(named), {VERSION})

    def test_no_other_file_writes_it_out(self):
        tracked = subprocess.run(['git', '-C', SOURCE, 'ls-files', '-z'], check=True,
                                 capture_output=True).stdout.decode().split('\0')
        for name in sorted(set(tracked) - NAMING_IT - {''}):
            try:
                content = text(SOURCE, name)
            except (UnicodeDecodeError, FileNotFoundError):
                continue  # pictures; a file deleted but not yet committed
            with self.subTest(file=name):
                self.assertNotIn(VERSION, versions_in(content))


if __name__ == '__main__':
    unittest.main()
