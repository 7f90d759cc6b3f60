#!/usr/bin/env python3
"""Writes the release: for Windows users dist/ketrim-VERSION-win32.zip with
ketrim.exe, the licence and the read-me, and dist/ketrim.exe; for everyone
else the page, dist/ketrim-VERSION-web.html; the page as a site for a static
host, dist/ketrim-VERSION-site/; and dist/SHA256SUMS of them all.

The zip holds no time stamps, owners or build paths: every entry has the same
fixed date and mode, in a fixed order, stored uncompressed (a compressor's
output may change with its version), so a build of the same commit gives the
same bytes.

    tools/make_dist.py path/to/ketrim.exe path/to/ketrim.html path/to/site VERSION_FILE OUTPUT_DIR
"""
import hashlib
import pathlib
import shutil
import sys
import zipfile

FIXED_DATE = (1980, 1, 1, 0, 0, 0)  # the earliest a zip can say


def windows_text(path, version):
    """A text file as Notepad reads it best: UTF-8 with a byte-order mark, CRLF."""
    text = path.read_text(encoding="utf-8").replace("@VERSION@", version)
    return "\ufeff".encode("utf-8") + text.replace("\n", "\r\n").encode("utf-8")


def main():
    exe, page, site, version_file, out = (pathlib.Path(argument) for argument in sys.argv[1:6])
    root = pathlib.Path(__file__).resolve().parent.parent
    version = version_file.read_text(encoding="utf-8").strip()
    folder = f"ketrim-{version}"
    entries = [
        (f"{folder}/ketrim.exe", exe.read_bytes()),
        (f"{folder}/LICENSE.txt", windows_text(root / "LICENSE", version)),
        (f"{folder}/README.txt", windows_text(root / "release" / "README-windows.txt", version)),
    ]
    out.mkdir(parents=True, exist_ok=True)
    archive = out / f"ketrim-{version}-win32.zip"
    with zipfile.ZipFile(archive, "w", compression=zipfile.ZIP_STORED) as zipped:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=FIXED_DATE)
            info.create_system = 3  # Unix, so that the mode below is read
            info.external_attr = 0o644 << 16
            zipped.writestr(info, data)
    shutil.copyfile(exe, out / "ketrim.exe")
    web_page = f"ketrim-{version}-web.html"
    shutil.copyfile(page, out / web_page)
    site_folder = f"ketrim-{version}-site"
    shutil.copytree(site, out / site_folder)
    site_files = sorted(f"{site_folder}/{path.name}" for path in (out / site_folder).iterdir())
    sums = "".join(f"{hashlib.sha256((out / name).read_bytes()).hexdigest()}  {name}\n"
                   for name in (archive.name, "ketrim.exe", web_page, *site_files))
    (out / "SHA256SUMS").write_text(sums, encoding="ascii")
    print(sums, end="")


if __name__ == "__main__":
    main()
