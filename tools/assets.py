"""The content list tools/assets.txt, read one way for the picture and the sound generators."""
import os
import re

LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "assets.txt")
# what the picture generator writes under gfx/; icons are named by the program and the
# installation rather than a definition file
GFX = ("picture", "strip", "sidecar", "icon")
SOUNDS = ("sound", "music")  # what the sound generator writes under sfx/ and music/
KINDS = GFX + SOUNDS


class ListError(ValueError):
    """The content list is malformed, or a generator cannot make what it asks for."""


class Entry:
    """One line, `path | kind | size or frames | description`, path relative to data/. The
    numbers the size column gives are picked out (0 or None where it gives none)."""

    def __init__(self, path, kind, layout, desc):
        self.path, self.kind, self.layout, self.desc = path, kind, layout, desc
        self.name = os.path.splitext(os.path.basename(path))[0]
        m = re.search(r"(\d+)\s*x\s*(\d+)", layout)
        self.w, self.h = (int(m.group(1)), int(m.group(2))) if m else (0, 0)
        m = re.search(r"(\d+)\s*frames?", layout) or re.search(r"frames\s*=\s*(\d+)", layout)
        self.frames = int(m.group(1)) if m else 1
        m = re.search(r"center\s*=\s*([\d.]+)\s*,\s*([\d.]+)", layout)
        self.center = (float(m.group(1)), float(m.group(2))) if m else None
        m = re.search(r"speed\s*=\s*([\d.]+)", layout)
        self.speed = float(m.group(1)) if m else None

    @property
    def sidecar(self):
        """The path of the ".txt" that goes with this picture."""
        return os.path.splitext(self.path)[0] + ".txt"


def read(path=LIST, kinds=KINDS):
    """The entries of the listed kinds, in list order. A line that is not a known kind of
    entry, or a path listed twice, is an error: a typo must not drop a file unnoticed."""
    entries, seen = [], set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|", 3)]
            where = "%s:%d: " % (path, number)
            if len(parts) < 2 or parts[1] not in KINDS:
                raise ListError(where + "expected 'path | kind | size | description' with kind one of "
                                 + ", ".join(KINDS))
            if parts[0] in seen:
                raise ListError(where + parts[0] + " is listed twice")
            seen.add(parts[0])
            parts += [""] * (4 - len(parts))
            if parts[1] in kinds:
                entries.append(Entry(*parts))
    return entries
