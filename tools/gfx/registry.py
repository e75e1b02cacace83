"""The table of picture generators: each gfx/ file of the content list maps to one function."""

GENERATORS = {}


class Pic:
    """A generated picture and, for strips, the frame count, handle and speed of its sidecar."""

    def __init__(self, img, frames=1, center=(0.5, 0.5), speed=None):
        self.img, self.frames, self.center, self.speed = img, frames, center, speed


class Request:
    """What the content list asks of one picture: its own line, the handle its sidecar line
    gives (`foot`, the height of the handle, or None) and the whole list by path."""

    def __init__(self, entry, listing):
        self.entry, self.listing = entry, listing
        self.path, self.name, self.desc = entry.path, entry.name, entry.desc
        self.w, self.h, self.frames = entry.w, entry.h, entry.frames
        side = listing.get(entry.sidecar)
        self.foot = side.center[1] if side is not None and side.center else None


def pictures(folder, table):
    """Registers table[base name](request) -> Pic as the maker of folder/<base name>.png."""
    for name, func in table.items():
        path = "%s/%s.png" % (folder, name)
        if path in GENERATORS:
            raise ValueError("two generators for " + path)
        GENERATORS[path] = func
