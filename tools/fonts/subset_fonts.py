#!/usr/bin/python3
"""Puts the fonts the game and the data generator draw with into the data
folder (Font/), cut down to the characters they can be asked to draw: every
character of the given source folders (the content sources, the game's own
texts and the generator's), always with all of printable ASCII. The licence
texts go beside them.

Usage: subset_fonts.py OUT_DIR SOURCE_DIR...

A file whose bytes stay the same is not written again, so the build does not
redraw the data set when only code without new characters changed.

The gothic face is licensed under terms that forbid a cut-down copy from
keeping the original's names, so it is renamed; the README written beside it
says where the original comes from and how to put it back.
"""
import io
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
SANS_DIR = "/usr/share/fonts/truetype/liberation"
GPL2 = "/usr/share/common-licenses/GPL-2"

# (source, file in Font/, new family name or None to keep the names)
FONTS = [
    (GOTHIC, "gothic.ttf", "Tovela Gothic"),
    (os.path.join(SANS_DIR, "LiberationSans-Regular.ttf"), "sans-regular.ttf", None),
    (os.path.join(SANS_DIR, "LiberationSans-Bold.ttf"), "sans-bold.ttf", None),
]

TEXT_SUFFIXES = (".txt", ".cpp", ".h", ".csv", ".tsv", ".json", ".md", ".cfg")


def characters(source_dirs):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for top in source_dirs:
        for folder, _, files in sorted(os.walk(top)):
            for name in sorted(files):
                if not name.lower().endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                try:
                    text = data.decode("utf-8")
                except UnicodeDecodeError:
                    continue
                chars.update(c for c in text if c >= " " and c != "\x7f")
    return "".join(sorted(chars))


def rename(font, family):
    """Replaces every name of the face that names it (family, full, unique,
    PostScript and typographic names) with `family`."""
    postscript = family.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in (1, 4, 16, 18, 21):
            record.string = family
        elif record.nameID == 3:
            record.string = family + " subset"
        elif record.nameID == 6:
            record.string = postscript


def cut(source, target, text, family):
    options = subset.Options()
    options.drop_tables = []  # embedded bitmaps and hinting draw as before
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False  # the same bytes on every build
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    if family:
        rename(font, family)
    buffer = io.BytesIO()
    font.save(buffer)
    write_if_changed(target, buffer.getvalue())


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def main():
    if len(sys.argv) < 3:
        sys.stderr.write("usage: subset_fonts.py OUT_DIR SOURCE_DIR...\n")
        return 2
    out = os.path.join(sys.argv[1], "Font")
    os.makedirs(out, exist_ok=True)
    text = characters(sys.argv[2:])
    for source, name, family in FONTS:
        cut(source, os.path.join(out, name), text, family)
    write_if_changed(os.path.join(out, "characters.txt"), text + "\n")
    write_if_changed(os.path.join(out, "gothic-LICENSE.txt"), read("/usr/share/doc/fonts-ipafont-gothic/copyright"))
    write_if_changed(os.path.join(out, "sans-LICENSE.txt"),
                     read("/usr/share/doc/fonts-liberation/copyright") + "\n\n" + read(GPL2))
    write_if_changed(
        os.path.join(out, "README.txt"),
        "The fonts in this folder hold only the characters listed in characters.txt.\n\n"
        "gothic.ttf is a cut-down copy of IPAGothic (ipag.ttf, Debian package\n"
        "fonts-ipafont-gothic), renamed as its licence requires; see gothic-LICENSE.txt.\n"
        "To use the original instead, copy ipag.ttf over gothic.ttf.\n\n"
        "sans-regular.ttf and sans-bold.ttf are cut-down copies of Liberation Sans\n"
        "Regular and Bold (Debian package fonts-liberation); see sans-LICENSE.txt. The\n"
        "originals are LiberationSans-Regular.ttf and LiberationSans-Bold.ttf of that\n"
        "package; to use them, copy them over these two files.\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
