"""Checks that release files carry no time and no path of their build:
every member of a .deb (its ar members and the tar archives inside), a
.tar.gz or a .zip has the time SOURCE_DATE_EPOCH and owner and group 0;
every gzip stream, the archives' own and each .gz member, has no file name
and no time but that one; each .exe member has no link time in its PE
header; and no member holds any of the given paths. Prints what it finds
wrong and exits 1, or says what it checked.
usage: check_archive.py FILE [--path PATH]..."""
import gzip
import io
import os
import struct
import sys
import tarfile
import time
import zipfile

epoch = int(os.environ["SOURCE_DATE_EPOCH"])
faults = []


def fault(where, what):
    faults.append("%s: %s" % (where, what))


def check_gzip(where, data):
    if data[:2] != b"\x1f\x8b":
        return
    flags, mtime = data[3], struct.unpack("<I", data[4:8])[0]
    if flags & 0x08:
        fault(where, "the gzip header names a file")
    if mtime not in (0, epoch):
        fault(where, "the gzip header carries the time %d" % mtime)


def check_content(where, data, paths):
    for path in paths:
        if path.encode() in data:
            fault(where, "holds the path %s" % path)
    if data[:2] == b"\x1f\x8b":
        check_gzip(where, data)
        check_content(where + " (unpacked)", gzip.decompress(data), paths)
    elif data[:2] == b"MZ" and len(data) > 0x40:
        pe = struct.unpack("<I", data[0x3C:0x40])[0]
        if data[pe:pe + 4] == b"PE\0\0":
            stamp = struct.unpack("<I", data[pe + 8:pe + 12])[0]
            if stamp not in (0, epoch):
                fault(where, "the PE header carries the link time %d" % stamp)


def check_tar(where, data, paths):
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:*") as tar:
        for member in tar.getmembers():
            name = "%s:%s" % (where, member.name)
            if member.mtime != epoch:
                fault(name, "time %d, not %d" % (member.mtime, epoch))
            if member.uid or member.gid:
                fault(name, "owner %d:%d, not 0:0" % (member.uid, member.gid))
            if member.isfile():
                check_content(name, tar.extractfile(member).read(), paths)


def check_zip(where, data, paths):
    # A zip's times are local times in 2-second steps: the epoch's in UTC.
    wanted = time.gmtime(epoch - epoch % 2)[:6]
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        for info in archive.infolist():
            name = "%s:%s" % (where, info.filename)
            if info.date_time != wanted:
                fault(name, "time %s, not %s" % (info.date_time, wanted))
            if info.extra:
                fault(name, "extra fields (times or owners) %r" % info.extra)
            check_content(name, archive.read(info), paths)


def check_deb(where, data, paths):
    if data[:8] != b"!<arch>\n":
        fault(where, "not an ar archive")
        return
    offset = 8
    while offset + 60 <= len(data):
        header = data[offset:offset + 60]
        name = header[:16].decode().strip().rstrip("/")
        mtime, uid, gid = (int(header[i:j].decode().strip() or 0) for i, j in ((16, 28), (28, 34), (34, 40)))
        size = int(header[48:58].decode().strip())
        member = data[offset + 60:offset + 60 + size]
        offset += 60 + size + size % 2
        label = "%s:%s" % (where, name)
        if mtime != epoch:
            fault(label, "time %d, not %d" % (mtime, epoch))
        if uid or gid:
            fault(label, "owner %d:%d, not 0:0" % (uid, gid))
        check_content(label, member, paths)
        if ".tar" in name:
            check_tar(label, member, paths)


def main():
    args = sys.argv[1:]
    paths = [args[i + 1] for i, a in enumerate(args) if a == "--path"]
    files = [a for i, a in enumerate(args) if a != "--path" and (i == 0 or args[i - 1] != "--path")]
    for file in files:
        with open(file, "rb") as f:
            data = f.read()
        where = os.path.basename(file)
        check_content(where, data, paths)
        if file.endswith(".deb"):
            check_deb(where, data, paths)
        elif file.endswith(".tar.gz"):
            check_tar(where, data, paths)
        elif file.endswith(".zip"):
            check_zip(where, data, paths)
    if faults:
        print("\n".join(faults))
        sys.exit(1)
    print("no time but %d and no build path in %s" % (epoch, " ".join(os.path.basename(f) for f in files)))


if __name__ == "__main__":
    main()
