#!/usr/bin/env python3
"""Writes the page: one self-contained file, the WebAssembly module inline
(its code as a block of base64 data the page's script hands to the module's
loader, so that nothing is fetched), and a Content-Security-Policy that lets
the page run exactly its two scripts and its style, and reach no network.

    make_page.py TEMPLATE STYLE MODULE_JS MODULE_WASM OUT SCRIPT...

The page's script is its SCRIPT files one after another, in the order given,
as one inline script.
"""
import base64
import hashlib
import sys


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def main(template_path, style_path, module_path, wasm_path, out_path, *script_paths):
    def read(path):
        with open(path, encoding="utf-8") as source:
            return source.read()

    template, style, module = map(read, (template_path, style_path, module_path))
    script = "\n".join(read(path) for path in script_paths)
    with open(wasm_path, "rb") as wasm:
        code = base64.b64encode(wasm.read()).decode("ascii")
    # An inline script must not hold its own end tag.
    for name, text in (("module", module), ("script", script)):
        if "</script" in text.lower():
            sys.exit(f"make_page: the {name} holds </script")
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {source_hash(module)} {source_hash(script)} 'wasm-unsafe-eval'",
        f"style-src {source_hash(style)}",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = (template.replace("@CONTENT_SECURITY_POLICY@", policy)
            .replace("@STYLE@", style)
            .replace("@MODULE@", module)
            .replace("@WASM@", code)
            .replace("@PAGE@", script))
    with open(out_path, "w", encoding="utf-8", newline="\n") as out:
        out.write(page)


if __name__ == "__main__":
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
