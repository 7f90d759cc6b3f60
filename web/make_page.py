#!/usr/bin/env python3
"""Writes the page: one self-contained file, the WebAssembly module inline
(its code as a block of base64 data the page's script hands to the module's
loader, so that nothing is fetched), and a Content-Security-Policy that lets
the page run exactly its two scripts and its style, and reach no network.
The page is written in ASCII bytes, its script minified: a browser decodes
and parses ASCII text on its fast path, where one Japanese character in a
piece of the file makes the whole piece wide text (on a phone, tens of
milliseconds before the first lists).

    make_page.py TEMPLATE STYLE MODULE_JS MODULE_WASM OUT SCRIPT...
    make_page.py --site SITE_FILES TEMPLATE STYLE MODULE_JS MODULE_WASM OUT_FOLDER SCRIPT...

The page's script is its SCRIPT files one after another, in the order given,
as one inline script.

With --site it writes the page as a site for a static host instead: the page
as OUT_FOLDER/index.html, with the web app manifest, the icons and the
service worker of SITE_FILES beside it. The site's policy also lets the page
load its own manifest, icons and service worker, and nothing else.
"""
import base64
import hashlib
import json
import os
import pathlib
import subprocess
import sys

SITE_FILES = ["manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]
SITE_HEAD = """<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icon-192.png" sizes="192x192" type="image/png">
<link rel="apple-touch-icon" href="icon-192.png">"""


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def ascii_markup(markup):
    return markup.encode("ascii", "xmlcharrefreplace").decode("ascii")


def ascii_script(script):
    return subprocess.run([os.environ.get("ESBUILD", "esbuild"), "--minify", "--charset=ascii", "--log-level=warning"],
                          input=script, stdout=subprocess.PIPE, text=True, encoding="utf-8", check=True).stdout


def page(template, style, module, code, script, site):
    template, script = ascii_markup(template), ascii_script(script)
    for name, text in (("style", style), ("module's loader", module)):
        if not text.isascii():
            sys.exit(f"make_page: the {name} is not ASCII")
    # An inline script must not hold its own end tag.
    for name, text in (("module", module), ("script", script)):
        if "</script" in text.lower():
            sys.exit(f"make_page: the {name} holds </script")
    own_files = ["img-src 'self'", "manifest-src 'self'", "worker-src 'self'", "connect-src 'self'"] if site else []
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {source_hash(module)} {source_hash(script)} 'wasm-unsafe-eval'",
        f"style-src {source_hash(style)}",
        *own_files,
        "base-uri 'none'",
        "form-action 'none'",
    ])
    return (template.replace("@CONTENT_SECURITY_POLICY@", policy)
            .replace("@SITE_HEAD@", SITE_HEAD if site else "")
            .replace("@STYLE@", style)
            .replace("@MODULE@", module)
            .replace("@WASM@", code)
            .replace("@PAGE@", script))


def write_site(site_files, out, index):
    out.mkdir(parents=True, exist_ok=True)
    (out / "index.html").write_text(index, encoding="utf-8", newline="\n")
    for name in SITE_FILES:
        (out / name).write_bytes((site_files / name).read_bytes())
    # Each file the worker keeps with the digest of the bytes it must have:
    # a release uploaded file by file is kept only once all of it is up.
    digests = {name: hashlib.sha256((out / name).read_bytes()).hexdigest() for name in ["index.html", *SITE_FILES]}
    kept = {"./": digests["index.html"], **digests}
    whole = hashlib.sha256("".join(digests.values()).encode("ascii"))
    worker = ((site_files / "service_worker.js").read_text(encoding="utf-8")
              .replace("@CACHE@", "ketrim-" + whole.hexdigest()[:16])
              .replace("@FILES@", json.dumps(kept)))
    (out / "service_worker.js").write_text(worker, encoding="utf-8", newline="\n")


def main(arguments):
    site_files = None
    if arguments[0] == "--site":
        site_files = pathlib.Path(arguments[1])
        arguments = arguments[2:]
    if len(arguments) < 6:
        sys.exit(__doc__)
    template_path, style_path, module_path, wasm_path, out_path, *script_paths = arguments

    def read(path):
        return pathlib.Path(path).read_text(encoding="utf-8")

    template, style, module = map(read, (template_path, style_path, module_path))
    script = "\n".join(read(path) for path in script_paths)
    code = base64.b64encode(pathlib.Path(wasm_path).read_bytes()).decode("ascii")
    text = page(template, style, module, code, script, site_files is not None)
    if site_files is None:
        pathlib.Path(out_path).write_text(text, encoding="utf-8", newline="\n")
    else:
        write_site(site_files, pathlib.Path(out_path), text)


if __name__ == "__main__":
    main(sys.argv[1:] or [""])
