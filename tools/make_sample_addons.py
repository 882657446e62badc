#!/usr/bin/env python3
"""Writes the sample add-on files of the package data folder.

One small zip archive (extension .addonpkg, MIME type
application/x-addonpkg) per catalogue entry, at the entry's file key under
assets/package. Each holds a manifest and a short text, with fixed
timestamps, so running this again gives the same bytes. The catalogue
entries then get the "sha256" of their file, which the installer checks
its copies against.

    python3 tools/make_sample_addons.py
"""

import hashlib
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
    catalogue = json.loads(CATALOGUE.read_text(encoding="utf-8"))
    addons = catalogue["addons"]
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
        addon["sha256"] = hashlib.sha256(target.read_bytes()).hexdigest()
        print(target.relative_to(ROOT))
    CATALOGUE.write_text(json.dumps(catalogue, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
