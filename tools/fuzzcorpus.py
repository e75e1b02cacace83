#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (tests/fuzz/corpus/<target>/) from the game's own files.

Every seed is a real file of data/ or cut down from one, kept small so that the fuzzers run
fast and the repository stays lean. The configuration seeds are files the game itself wrote,
given by name, with their copies cut short after the panel's block and before the camera zoom.
Run from anywhere: tools/fuzzcorpus.py [GAME.cfg...]   (without files the config seeds stay)
"""
import pathlib
import shutil
import struct
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
CORPUS = ROOT / "tests" / "fuzz" / "corpus"


def joined(first, second):
    """Two files as one input: the length of the first, little-endian, then both (fuzzsplit)."""
    return struct.pack("<I", len(first)) + first + second


def fresh(target):
    folder = CORPUS / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def sections(ini):
    """The sections of a definition file by name, each as its lines from its heading on."""
    found, current = {}, None
    for line in ini.read_bytes().split(b"\n"):
        if line.strip().startswith(b"[") and line.strip().endswith(b"]"):
            current = line.strip()[1:-1].strip().lower().decode("latin-1")
            found[current] = [line]
        elif current:
            found[current].append(line)
    return found


def definitions():
    folder = fresh("definitions")
    for ini in sorted((DATA / "lang").glob("*.ini")):
        (folder / ini.name).write_bytes(ini.read_bytes())
    # Each section of the English file alone: small seeds that still name real files.
    for name, lines in sections(DATA / "lang" / "english.ini").items():
        (folder / f"section_{name}.ini").write_bytes(b"\n".join(lines) + b"\n")


def sectiontargets():
    """The reader families' targets get the bodies of their sections (the target adds the
    headings); two sections read together are one input in two parts."""
    families = {"generaldefs": ["general"], "itemdefs": ["items"], "objectdefs": ["objects"],
                "combinationdefs": ["combinations", "worldcraft"], "biomedefs": ["biomes", "biometransitions"]}
    folders = {target: fresh(target) for target in families}
    for ini in sorted((DATA / "lang").glob("*.ini")):
        found = sections(ini)
        for target, names in families.items():
            bodies = [b"\n".join(found[name][1:]) + b"\n" for name in names]
            seed = bodies[0] if len(bodies) == 1 else joined(*bodies)
            (folders[target] / ini.stem).write_bytes(seed)


def converted(png, options, form="png"):
    """The picture in another PNG form (palette, grey, 16 bits, interlaced) through ImageMagick."""
    out = subprocess.run(["convert", str(png), *options, f"{form}:-"], capture_output=True, check=True)
    return out.stdout


def picture():
    folder = fresh("picture")
    strips = sorted(p for p in (DATA / "gfx").rglob("*.png") if p.with_suffix(".txt").exists())
    strips = [p for p in strips if p.stat().st_size < 6000]
    for png in strips:
        (folder / f"strip_{png.stem}").write_bytes(joined(png.with_suffix(".txt").read_bytes(), png.read_bytes()))
    plain = sorted((p for p in (DATA / "gfx").rglob("*.png") if not p.with_suffix(".txt").exists()),
                   key=lambda p: p.stat().st_size)[:6]
    for png in plain:
        (folder / f"plain_{png.stem.replace(' ', '_')}").write_bytes(joined(b"", png.read_bytes()))
    if not shutil.which("convert"):
        return
    small = DATA / "gfx" / "objects" / "smoke.png"
    forms = {
        "palette": (["-colors", "16"], "png8"),
        "grey": (["-alpha", "off", "-colorspace", "Gray", "-depth", "8"], "png"),
        "grey_alpha": (["-colorspace", "Gray"], "png"),
        "grey2": (["-alpha", "off", "-colorspace", "Gray", "-depth", "2"], "png"),
        "rgb16": (["-depth", "16", "-alpha", "off"], "png48"),
        "rgba16": (["-depth", "16"], "png64"),
        "interlaced": (["-interlace", "PNG"], "png"),
    }
    for name, (options, form) in forms.items():
        data = converted(small, options, form)
        (folder / f"form_{name}").write_bytes(joined(b"frames=2\ncenter=0.5,1\nspeed=-0.5\n", data))


def font():
    folder = fresh("font")
    base = DATA / "gfx" / "font"
    fontmap, glyphs = pathlib.Path(str(base) + " d.png"), pathlib.Path(str(base) + ".png")
    (folder / "font").write_bytes(joined(fontmap.read_bytes(), glyphs.read_bytes()))
    if shutil.which("convert"):
        # The first few glyphs only, and the same turned into a column font.
        for name, options in {"row": ["-crop", "40x100%+0+0"], "column": ["-crop", "40x100%+0+0", "-rotate", "90"]}.items():
            cut = [subprocess.run(["convert", str(p), *options, "+repage", "png:-"], capture_output=True,
                                  check=True).stdout for p in (fontmap, glyphs)]
            (folder / f"font_{name}").write_bytes(joined(*cut))


def riff(chunks):
    body = b"WAVE" + b"".join(tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
                             for tag, data in chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wav():
    folder = fresh("wav")
    for source in sorted((DATA / "sfx").glob("*.wav")):
        b = source.read_bytes()
        rate = struct.unpack_from("<I", b, 24)[0]
        at = b.index(b"data") + 8
        samples = struct.unpack_from("<256h", b, at + 4000)  # from where the sound is audible
        mono16 = struct.pack("<256h", *samples)
        fmt = lambda tag, ch, bits: struct.pack("<HHIIHH", tag, ch, rate, rate * ch * bits // 8, ch * bits // 8, bits)
        stereo16 = b"".join(struct.pack("<hh", s, -s) for s in samples)
        mono8 = bytes((s >> 8) + 128 for s in samples)
        extensible = fmt(0xFFFE, 1, 16) + struct.pack("<HHI", 22, 16, 4) + struct.pack("<H", 1) + bytes(14)
        seeds = {
            "mono16": [(b"fmt ", fmt(1, 1, 16)), (b"data", mono16)],
            "stereo16": [(b"fmt ", fmt(1, 2, 16)), (b"data", stereo16)],
            "mono8_odd": [(b"fmt ", fmt(1, 1, 8)), (b"data", mono8[:255])],
            "extensible": [(b"fmt ", extensible), (b"data", mono16)],
            "list_first": [(b"LIST", b"INFOISFT\x05\0\0\0game\0"), (b"fmt ", fmt(1, 1, 16)), (b"data", mono16)],
        }
        for name, chunks in seeds.items():
            (folder / f"{source.stem}_{name}").write_bytes(riff(chunks))


def oggpages(b):
    at = 0
    while at + 27 <= len(b) and b[at:at + 4] == b"OggS":
        count = b[at + 26]
        size = 27 + count + sum(b[at + 27:at + 27 + count])
        yield b[at:at + size], struct.unpack_from("<q", b, at + 6)[0]
        at += size


def ogg():
    folder = fresh("ogg")
    sources = sorted((DATA / "sfx").glob("*.ogg"), key=lambda p: p.stat().st_size)[:4]
    sources += [DATA / "sfx" / "amb_sea.ogg", DATA / "music" / "evening.ogg"]  # stereo ones
    for source in sources:
        # The header pages and the first page of sound: a short but whole stream.
        kept, audio = [], 0
        for page, granule in oggpages(source.read_bytes()):
            kept.append(page)
            if granule > 0:
                audio += 1
                if audio == 1:
                    break
        (folder / source.stem).write_bytes(b"".join(kept))


def vint(b, at):
    """End of the var number at `at` (seven bits a byte, the high bit set on all but the last)."""
    for _ in range(5):
        at += 1
        if b[at - 1] < 0x80:
            break
    return at


def config(files):
    folder = fresh("config")
    for number, path in enumerate(files):
        b = pathlib.Path(path).read_bytes()
        at = 0
        for _ in range(4):  # the panel's window
            at = vint(b, at)
        count = b[at]  # the check boxes (fewer than 128)
        for _ in range(1 + count + 4 + 4 + 2):  # their count and states, two sliders, the language
            at = vint(b, at)
        at = vint(b, at) + b[at]  # the sound driver's name (shorter than 128)
        panel = at
        for _ in range(4):  # the main window
            at = vint(b, at)
        at += 3 * 3  # three scales
        at = vint(b, at) + b[at] if b[at] < 0x80 else at  # the last path, when short
        (folder / f"game{number}").write_bytes(b)
        (folder / f"game{number}_panel").write_bytes(b[:panel])
        (folder / f"game{number}_nozoom").write_bytes(b[:at])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        config(sys.argv[1:])
    definitions()
    sectiontargets()
    picture()
    font()
    wav()
    ogg()
    total = sum(p.stat().st_size for p in CORPUS.rglob("*") if p.is_file())
    print(f"corpus: {total // 1024} KB in {CORPUS.relative_to(ROOT)}")
