#!/usr/bin/env python3
"""Writes the sample add-on files of the package data folder.

One small zip archive (extension .addonpkg, MIME type
application/x-addonpkg) per catalogue entry, at the entry's file key under
assets/package. Each holds a manifest and a short text, with fixed
timestamps, so running this again gives the same bytes.

    python3 tools/make_sample_addons.py
"""

import json
import pathlib
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
CATALOGUE = ROOT / "assets" / "catalogue" / "addons.json"
PACKAGE = ROOT / "assets" / "package"
STAMP = (2024, 1, 1, 0, 0, 0)


def entry(archive, name, text):
    info = zipfile.ZipInfo(name, date_time=STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    archive.writestr(info, text)


def main():
    addons = json.loads(CATALOGUE.read_text(encoding="utf-8"))["addons"]
    for addon in addons:
        target = PACKAGE / addon["fileKey"]
        target.parent.mkdir(parents=True, exist_ok=True)
        manifest = {
            "format": 1,
            "key": addon["key"],
            "versions": [v for v in addon.get("versions", "").split("\n") if v],
        }
        with zipfile.ZipFile(target, "w") as archive:
            entry(archive, "manifest.json", json.dumps(manifest, indent=2) + "\n")
            entry(archive, "content/README.txt",
                  f"Sample add-on {addon['key']} for the add-on catalogue.\n")
        print(target.relative_to(ROOT))


if __name__ == "__main__":
    main()
