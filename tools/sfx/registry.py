"""The table of sound generators: each file name of the content list maps to one function."""

GENERATORS = {}


class Gen:
    def __init__(self, name, func, loop, quality, rate):
        self.name, self.func, self.loop, self.quality, self.rate = name, func, loop, quality, rate


def sound(name, loop=False, quality=4, rate=44100):
    """Registers func(r) -> mono array or (n, 2) stereo array as the maker of `name`."""
    def wrap(func):
        GENERATORS[name] = Gen(name, func, loop, quality, rate)
        return func
    return wrap
