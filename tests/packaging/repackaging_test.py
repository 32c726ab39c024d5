"""The downloads of one build directory, made twice by tools/release_packages.py:
the second time later, under another umask and with the build's packaged
files touched, and still the same bytes; inside, every time is the last
commit's, every owner root, the entries in sorted order, the version the
project's and no path of the machine that built them.

Given in the environment: VENNORK_PACKAGE_BUILD, the build directory;
VENNORK_PACKAGES, the names of the packages it makes, separated by ':';
VENNORK_TOUCHED, the files and folders of the build to touch between the two
makings, separated by ':'; VENNORK_VERSION."""

import gzip
import io
import json
import lzma
import os
import re
import stat
import subprocess
import tarfile
import tempfile
import time
import unittest
import zipfile

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
MAKE_PACKAGES = os.path.join(SOURCE, 'tools', 'release_packages.py')
BUILD = os.environ['VENNORK_PACKAGE_BUILD']
PACKAGES = sorted(os.environ['VENNORK_PACKAGES'].split(':'))
TOUCHED = os.environ['VENNORK_TOUCHED'].split(':')
VERSION = os.environ['VENNORK_VERSION']


def commit_time():
    return int(subprocess.run(['git', '-C', SOURCE, 'log', '-1', '--format=%ct'], check=True,
                              capture_output=True, text=True).stdout)


def make_packages(output, umask):
    environment = dict(os.environ)
    environment.pop('SOURCE_DATE_EPOCH', None)
    subprocess.run([MAKE_PACKAGES, BUILD, output], check=True, env=environment,
                   preexec_fn=lambda: os.umask(umask))


def touch_build_files():
    for path in TOUCHED:
        for here, _, names in os.walk(path) if os.path.isdir(path) else [('', [], [path])]:
            for name in names:
                os.utime(os.path.join(here, name))


def ar_members(data):
    """(name, mtime, uid, gid, mode, bytes) of each member of an ar archive."""
    assert data.startswith(b'!<arch>\n')
    members, at = [], 8
    while at < len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        members.append((header[0:16].decode().strip().rstrip('/'), int(header[16:28]),
                        int(header[28:34]), int(header[34:40]), int(header[40:48], 8),
                        data[at + 60:at + 60 + size]))
        at += 60 + size + size % 2
    return members


def tar_of(name, data):
    if name.endswith('.gz'):
        data = gzip.decompress(data)
    elif name.endswith('.xz'):
        data = lzma.decompress(data)
    return tarfile.open(fileobj=io.BytesIO(data))


def first_difference(a, b):
    return next((at for at, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))


class Repackaging(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.epoch = commit_time()
        cls.scratch = tempfile.TemporaryDirectory(prefix='repackaging-')
        cls.first = os.path.join(cls.scratch.name, 'first')
        cls.second = os.path.join(cls.scratch.name, 'second')
        make_packages(cls.first, 0o022)
        # Whole seconds later, with every packaged file of the build newer.
        time.sleep(1.1)
        touch_build_files()
        make_packages(cls.second, 0o077)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def package(self, name, folder=None):
        with open(os.path.join(folder or self.first, name), 'rb') as package:
            return package.read()

    def assert_no_machine_paths(self, name, content):
        for path in {SOURCE, os.path.realpath(BUILD)}:
            self.assertFalse(path.encode() in content, '%s carries %s' % (name, path))

    def test_made_twice_the_same_bytes(self):
        self.assertEqual(sorted(os.listdir(self.first)), PACKAGES)
        self.assertEqual(sorted(os.listdir(self.second)), PACKAGES)
        for name in PACKAGES:
            with self.subTest(package=name):
                first = self.package(name)
                second = self.package(name, self.second)
                self.assertTrue(first == second, '%s: %d and %d bytes, first difference at byte %d'
                                % (name, len(first), len(second), first_difference(first, second)))

    def check_debian_package(self, name):
        members = ar_members(self.package(name))
        self.assertEqual([member[0] for member in members][:2], ['debian-binary', 'control.tar.gz'])
        for member, mtime, uid, gid, mode, data in members:
            self.assertEqual((member, mtime, uid, gid, mode), (member, self.epoch, 0, 0, 0o100644))
            if not member.endswith(('.gz', '.xz')):
                continue
            archive = tar_of(member, data)
            entries = archive.getmembers()
            if member.startswith('data.'):
                self.assertEqual([entry.name for entry in entries],
                                 sorted((entry.name for entry in entries), key=str.encode))
            for entry in entries:
                self.assertEqual((entry.name, entry.mtime, entry.uid, entry.gid, entry.uname,
                                  entry.gname), (entry.name, self.epoch, 0, 0, 'root', 'root'))
                self.assertIn(entry.mode, (0o755, 0o644), entry.name)
                if entry.isfile():
                    self.assert_no_machine_paths(entry.name, archive.extractfile(entry).read())
            if member.startswith('control.'):
                control = archive.extractfile('./control').read().decode()
                self.assertIn('\nVersion: %s\n' % VERSION, control)
            else:
                # As dpkg-gencontrol counts it, not as the file system that
                # held the files does.
                installed_size = sum(-(-entry.size // 1024) if entry.isfile() else 1
                                     for entry in entries)
        self.assertIn('\nInstalled-Size: %d\n' % installed_size, control)

    def check_zip(self, name):
        top = name[:-len('.zip')] + '/'
        epoch_time = time.gmtime(self.epoch)[:6]
        with zipfile.ZipFile(os.path.join(self.first, name)) as archive:
            entries = archive.infolist()
            self.assertEqual([entry.filename for entry in entries],
                             sorted((entry.filename for entry in entries), key=str.encode))
            self.assertEqual(entries[0].filename, top)
            for entry in entries:
                self.assertTrue(entry.filename.startswith(top), entry.filename)
                # DOS times count in steps of two seconds.
                self.assertEqual(entry.date_time[:5], epoch_time[:5], entry.filename)
                self.assertLessEqual(epoch_time[5] - entry.date_time[5], 1, entry.filename)
                self.assertEqual(entry.extra, b'', entry.filename)
                mode = stat.S_IMODE(entry.external_attr >> 16)
                self.assertIn(mode, (0o755, 0o644), entry.filename)
                self.assert_no_machine_paths(entry.filename, archive.read(entry))
            if name.endswith('-web.zip'):
                manifest = json.loads(archive.read(top + 'manifest.webmanifest'))
                self.assertEqual(manifest['version'], VERSION)
            else:
                readme = archive.read(top + 'README.txt').decode('utf-8-sig')
                self.assertIn('华容道 (Vennork) %s' % VERSION, readme)

    def check_installer(self, name):
        installer = self.package(name)
        # The version resource's strings, in UTF-16 as Explorer reads them:
        # the key, the padding to four bytes, the value.
        for key in ('ProductVersion', 'FileVersion'):
            found = [installer[at:at + 200].decode('utf-16-le', 'replace').split('\0')
                     for at in [match.start() for match in
                                re.finditer(key.encode('utf-16-le') + b'\0\0', installer)]]
            self.assertTrue(found, key)
            for words in found:
                self.assertEqual(next(word for word in words[1:] if word), VERSION, key)

    def test_inside_the_packages(self):
        for name in PACKAGES:
            with self.subTest(package=name):
                if name.endswith('.deb'):
                    self.check_debian_package(name)
                elif name.endswith('.zip'):
                    self.check_zip(name)
                else:
                    self.check_installer(name)


if __name__ == '__main__':
    unittest.main()
