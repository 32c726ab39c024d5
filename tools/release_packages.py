#!/usr/bin/python3
"""Makes the downloads of one build directory into a folder:

    tools/release_packages.py BUILD_DIR OUTPUT_DIR

the Debian package of the Linux build, the archive and the installer of the
Windows build (both through cpack, which first brings the build up to date),
or the site's archive of the web build, made of the site folder as the build
laid it out. OUTPUT_DIR is made if need be; the packages land in it under
their own names, and nothing else does.

Every time written into them is SOURCE_DATE_EPOCH, which is the last
commit's time unless given. The archives made here, and the Windows archive
cpack makes (whose entries come in the order the file system lists them and
carry the builder's user and group), are written with their entries in
sorted order, with the modes Debian gives (folders and programs 0755, the
rest 0644), no owner and no time but that one, so that the same files give
the same bytes. cpack runs under the umask 022, whatever the caller's.

The Debian package's Installed-Size, which cpack adds up from the sizes the
file system gives its staging folder's files and folders (a folder's size
differs from one file system to another), is counted again from the
package's files, as dpkg-gencontrol counts it: each file's size in whole
KiB, rounded up, and 1 KiB for each folder.
"""

import gzip
import io
import math
import os
import re
import shutil
import stat
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# A zip entry's time is a DOS time, which starts in 1980.
EARLIEST_ZIP_TIME = 315532800


class PackagingError(Exception):
    pass


def source_date_epoch():
    given = os.environ.get('SOURCE_DATE_EPOCH')
    if given is not None:
        if not given.isdigit():
            raise PackagingError('SOURCE_DATE_EPOCH is not a number of seconds: %r' % given)
        return int(given)
    made = subprocess.run(['git', '-C', SOURCE, 'log', '-1', '--format=%ct'],
                          capture_output=True, text=True)
    if made.returncode != 0 or not made.stdout.strip().isdigit():
        raise PackagingError('no SOURCE_DATE_EPOCH given and no last commit in %s: %s'
                             % (SOURCE, made.stderr.strip()))
    return int(made.stdout.strip())


def normal_mode(mode):
    return 0o755 if mode & stat.S_IXUSR else 0o644


def write_zip(path, files, epoch):
    """Writes files, (name, bytes, mode) with names under one folder, and an
    entry for each folder above them."""
    folders = set()
    for name, _, _ in files:
        parts = name.split('/')[:-1]
        folders.update('/'.join(parts[:n]) + '/' for n in range(1, len(parts) + 1))
    entries = [(name, None, 0o755) for name in folders] + list(files)
    entries.sort(key=lambda entry: entry[0].encode('utf-8'))
    date_time = time.gmtime(max(epoch, EARLIEST_ZIP_TIME))[:6]
    with zipfile.ZipFile(path, 'w') as archive:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix, whose modes the high half holds
            if data is None:
                info.external_attr = (stat.S_IFDIR | mode) << 16 | 0x10  # MS-DOS folder
                archive.writestr(info, b'')
            else:
                info.external_attr = (stat.S_IFREG | normal_mode(mode)) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(info, data, compresslevel=9)


def folder_files(folder, top):
    """The folder's files as a web host serves them: none is a program."""
    files = []
    for here, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(here, name)
            if not os.path.isfile(path) or os.path.islink(path):
                raise PackagingError('%s is not a plain file' % path)
            relative = os.path.relpath(path, folder).replace(os.sep, '/')
            with open(path, 'rb') as content:
                files.append(('%s/%s' % (top, relative), content.read(), 0o644))
    return files


def zip_files(path):
    with zipfile.ZipFile(path) as archive:
        return [(info.filename, archive.read(info), info.external_attr >> 16)
                for info in archive.infolist() if not info.is_dir()]


def ar_members(data):
    """[header, content] of each member of an ar archive."""
    if not data.startswith(b'!<arch>\n'):
        raise PackagingError('not an ar archive')
    members, at = [], 8
    while at < len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        members.append([header, data[at + 60:at + 60 + size]])
        at += 60 + size + size % 2
    return members


def installed_kib(data_tar):
    with tarfile.open(fileobj=io.BytesIO(data_tar)) as archive:
        return sum(math.ceil(entry.size / 1024) if entry.isfile() else 1
                   for entry in archive.getmembers())


def count_installed_size(path):
    with open(path, 'rb') as package:
        members = ar_members(package.read())
    names = [header[:16].decode().strip().rstrip('/') for header, _ in members]
    if names != ['debian-binary', 'control.tar.gz', 'data.tar.gz']:
        raise PackagingError('%s holds %s' % (path, names))
    control_member, data_member = members[1], members[2]
    kib = installed_kib(gzip.decompress(data_member[1]))
    rewritten = io.BytesIO()
    with tarfile.open(fileobj=io.BytesIO(gzip.decompress(control_member[1]))) as control_tar, \
            tarfile.open(fileobj=rewritten, mode='w', format=tarfile.GNU_FORMAT) as new_tar:
        for entry in control_tar.getmembers():
            content = control_tar.extractfile(entry).read() if entry.isfile() else None
            if entry.name == './control':
                content, count = re.subn(rb'(?m)^Installed-Size: \d+$',
                                         b'Installed-Size: %d' % kib, content)
                if count != 1:
                    raise PackagingError('%s: its control names no Installed-Size' % path)
                entry.size = len(content)
            new_tar.addfile(entry, io.BytesIO(content) if content is not None else None)
    control_member[1] = gzip.compress(rewritten.getvalue(), compresslevel=9, mtime=0)
    header = control_member[0]
    control_member[0] = header[:48] + b'%-10d' % len(control_member[1]) + header[58:]
    with open(path, 'wb') as package:
        package.write(b'!<arch>\n')
        for header, content in members:
            package.write(header + content + b'\n' * (len(content) % 2))


def package_site(build, output, epoch):
    site = open(os.path.join(build, 'vennork_site'), encoding='utf-8').read().strip()
    name = open(os.path.join(build, 'vennork_site_archive'), encoding='utf-8').read().strip()
    if not os.path.isfile(os.path.join(site, 'index.html')):
        raise PackagingError('%s holds no site: build %s first' % (site, build))
    write_zip(os.path.join(output, name + '.zip'), folder_files(site, name), epoch)


def package_with_cpack(build, output, epoch):
    with tempfile.TemporaryDirectory(prefix='cpack-', dir=build) as made:
        log = os.path.join(made, 'cpack.log')
        with open(log, 'w') as log_file:
            run = subprocess.run(['cpack', '--config', os.path.join(build, 'CPackConfig.cmake'),
                                  '-B', made], stdout=log_file, stderr=subprocess.STDOUT)
        if run.returncode != 0:
            sys.stderr.write(open(log, encoding='utf-8', errors='replace').read())
            # The tools' own logs, such as makensis's, go with the folder.
            for here, _, names in os.walk(made):
                for name in sorted(names):
                    if name.endswith('Output.log'):
                        lines = open(os.path.join(here, name), encoding='utf-8',
                                     errors='replace').read().splitlines()
                        sys.stderr.write('%s, its end:\n%s\n' % (name, '\n'.join(lines[-20:])))
            raise PackagingError('cpack failed in %s' % build)
        packages = sorted(name for name in os.listdir(made)
                          if name.endswith(('.deb', '.zip', '.exe')))
        if not packages:
            raise PackagingError('cpack made no package in %s' % build)
        for name in packages:
            if name.endswith('.deb'):
                count_installed_size(os.path.join(made, name))
            if name.endswith('.zip'):
                write_zip(os.path.join(output, name), zip_files(os.path.join(made, name)), epoch)
            else:
                shutil.move(os.path.join(made, name), os.path.join(output, name))


def main(arguments):
    if len(arguments) != 2:
        raise PackagingError('usage: release_packages.py BUILD_DIR OUTPUT_DIR')
    build, output = (os.path.abspath(argument) for argument in arguments)
    epoch = source_date_epoch()
    os.environ['SOURCE_DATE_EPOCH'] = str(epoch)
    # CPack gives the Debian package's ar members the modes its files were
    # made with.
    os.umask(0o022)
    os.makedirs(output, exist_ok=True)
    if os.path.isfile(os.path.join(build, 'vennork_site')):
        package_site(build, output, epoch)
    elif os.path.isfile(os.path.join(build, 'CPackConfig.cmake')):
        package_with_cpack(build, output, epoch)
    else:
        raise PackagingError('%s is no build directory of the game' % build)


if __name__ == '__main__':
    try:
        main(sys.argv[1:])
    except (PackagingError, OSError) as error:
        sys.exit('release_packages.py: %s' % error)
