"""Packs a folder as a release archive that the same files always make
byte for byte: members in sorted order, each with the time of
SOURCE_DATE_EPOCH, owner and group 0 (root), mode 0755 for a program and
0644 for the rest; a .tar.gz gzipped without a name or a time.
usage: archive.py FOLDER ARCHIVE   (ARCHIVE ends in .tar.gz or .zip; the
members are the folder's contents, under the folder's own name for a
.tar.gz and at the top for a .zip)"""
import gzip
import io
import os
import sys
import tarfile
import time
import zipfile


def members(folder):
    """(path relative to the folder, full path), directories before their contents."""
    found = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in dirs + files:
            full = os.path.join(root, name)
            found.append((os.path.relpath(full, folder).replace(os.sep, "/"), full))
    return sorted(found)


def mode_of(full):
    if os.path.isdir(full) or os.access(full, os.X_OK):
        return 0o755
    return 0o644


def write_tar_gz(folder, target, epoch):
    top = os.path.basename(os.path.normpath(folder))
    data = io.BytesIO()
    with tarfile.open(fileobj=data, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        for relative, full in [(".", folder)] + members(folder):
            info = tar.gettarinfo(full, arcname=top if relative == "." else top + "/" + relative)
            info.mtime = epoch
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            info.mode = mode_of(full)
            if info.isfile():
                with open(full, "rb") as f:
                    tar.addfile(info, f)
            else:
                tar.addfile(info)
    with open(target, "wb") as out:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as gz:
            gz.write(data.getvalue())


def write_zip(folder, target, epoch):
    # A zip keeps local time without a zone: the epoch's time in UTC.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for relative, full in members(folder):
            directory = os.path.isdir(full)
            info = zipfile.ZipInfo(relative + ("/" if directory else ""), date_time=stamp)
            info.create_system = 3  # Unix, so that the mode below is kept
            info.external_attr = ((0o40000 if directory else 0o100000) | mode_of(full)) << 16
            if directory:
                info.external_attr |= 0x10  # MS-DOS directory flag
                archive.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(full, "rb") as f:
                    archive.writestr(info, f.read(), compresslevel=9)


def main():
    folder, target = sys.argv[1], sys.argv[2]
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    if target.endswith(".tar.gz"):
        write_tar_gz(folder, target, epoch)
    elif target.endswith(".zip"):
        write_zip(folder, target, epoch)
    else:
        sys.exit("archive.py: %s is neither .tar.gz nor .zip" % target)


if __name__ == "__main__":
    main()
