#!/usr/bin/env python3
"""Writes src/platform/Font.cpp: the 8x8 and 8x16 code page 437 font tables.

Reads Debian's console fonts Uni2-VGA8 and Uni2-VGA16 (package console-setup-linux)
and picks each code page 437 character through the fonts' Unicode tables. The few
glyphs the 8x8 font lacks are drawn below; an 8x16 glyph the 16-line font lacks is the
8x8 one with its rows doubled. Run from anywhere:

    python3 tools/fontgen/fontgen.py [--fonts /usr/share/consolefonts] [--out FILE]

The build does not run this; the generated file is committed.
"""
import argparse
import gzip
import os
import sys

# Unicode code points of code page 437, with alternatives the fonts may use instead.
LOW = {
    0: [0x0000],
    1: [0x263A], 2: [0x263B], 3: [0x2665], 4: [0x2666], 5: [0x2663], 6: [0x2660],
    7: [0x2022], 8: [0x25D8], 9: [0x25CB], 10: [0x25D9], 11: [0x2642], 12: [0x2640],
    13: [0x266A], 14: [0x266B], 15: [0x263C], 16: [0x25B6, 0x25BA], 17: [0x25C0, 0x25C4],
    18: [0x2195], 19: [0x203C], 20: [0x00B6], 21: [0x00A7], 22: [0x25AC], 23: [0x21A8],
    24: [0x2191], 25: [0x2193], 26: [0x2192], 27: [0x2190], 28: [0x221F], 29: [0x2194],
    30: [0x25B2], 31: [0x25BC], 127: [0x2302],
}


def code_points(ch):
    if ch in LOW:
        return LOW[ch]
    if ch < 128:
        return [ch]
    return [ord(bytes([ch]).decode("cp437"))]


# Glyphs drawn here because Uni2-VGA8 has none for them (8 rows, '#' set).
DRAWN8 = {
    158: [  # U+20A7 peseta sign
        "###.....",
        "#..#....",
        "#..#.#..",
        "###.###.",
        "#....#..",
        "#....#.#",
        "#.....#.",
        "........",
    ],
    169: [  # U+2310 reversed not sign
        "........",
        "........",
        "#######.",
        "##......",
        "##......",
        "........",
        "........",
        "........",
    ],
    236: [  # U+221E infinity
        "........",
        "........",
        ".##.##..",
        "#..#..#.",
        "#..#..#.",
        ".##.##..",
        "........",
        "........",
    ],
    239: [  # U+2229 intersection
        "........",
        ".####...",
        "##..##..",
        "##..##..",
        "##..##..",
        "##..##..",
        "##..##..",
        "........",
    ],
    240: [  # U+2261 identical to
        "........",
        "######..",
        "........",
        "######..",
        "........",
        "######..",
        "........",
        "........",
    ],
}


def read_psf(path):
    """Returns (height, {code point: glyph rows}) of a PSF1 or PSF2 font."""
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    glyphs = {}
    if data[0:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        pos = 4
        bitmaps = [data[pos + i * height : pos + (i + 1) * height] for i in range(count)]
        pos += count * height
        if not mode & 2:
            sys.exit(f"{path}: no Unicode table")
        for i in range(count):
            in_sequence = False
            while True:
                cp = data[pos] | data[pos + 1] << 8
                pos += 2
                if cp == 0xFFFF:
                    break
                if cp == 0xFFFE:
                    in_sequence = True
                if not in_sequence:
                    glyphs.setdefault(cp, bitmaps[i])
        return height, glyphs
    if data[0:4] == b"\x72\xb5\x4a\x86":
        le = lambda o: int.from_bytes(data[o : o + 4], "little")
        header, flags, count, size, height, width = (le(8), le(12), le(16), le(20), le(24), le(28))
        if width != 8 or not flags & 1:
            sys.exit(f"{path}: need an 8-wide font with a Unicode table")
        bitmaps = [data[header + i * size : header + (i + 1) * size] for i in range(count)]
        pos = header + count * size
        for i in range(count):
            entry = b""
            while data[pos] != 0xFF:
                entry += data[pos : pos + 1]
                pos += 1
            pos += 1
            text = entry.split(b"\xfe")[0].decode("utf-8")
            for c in text:
                glyphs.setdefault(ord(c), bitmaps[i])
        return height, glyphs
    sys.exit(f"{path}: not a PSF font")


def pick(glyphs, ch):
    for cp in code_points(ch):
        if cp in glyphs:
            return glyphs[cp]
    return None


def drawn(ch):
    return bytes(int(row.replace("#", "1").replace(".", "0"), 2) for row in DRAWN8[ch])


def table(name, rows, glyphs):
    out = [f"const uint8_t {name}[256][{rows}] = {{"]
    for ch, g in enumerate(glyphs):
        body = ", ".join(f"0x{b:02X}" for b in g)
        out.append(f"    {{{body}}},  // {ch}")
    out.append("};")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fonts", default="/usr/share/consolefonts")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "src", "platform", "Font.cpp"))
    args = parser.parse_args()

    h8, g8 = read_psf(os.path.join(args.fonts, "Uni2-VGA8.psf.gz"))
    h16, g16 = read_psf(os.path.join(args.fonts, "Uni2-VGA16.psf.gz"))
    if h8 != 8 or h16 != 16:
        sys.exit("unexpected font heights")

    font8, font16, missing8, missing16 = [], [], [], []
    for ch in range(256):
        g = pick(g8, ch)
        if ch in DRAWN8 and g is None:
            g = drawn(ch)
        if g is None:
            if code_points(ch)[0] != 0:
                missing8.append(ch)
            g = bytes(8)
        font8.append(g)
        g = pick(g16, ch)
        if g is None:
            if code_points(ch)[0] != 0:
                missing16.append(ch)
            g = bytes(b for row in font8[ch] for b in (row, row))
        font16.append(g)
    if missing8:
        sys.exit(f"Uni2-VGA8 lacks characters {missing8}: draw them in DRAWN8")
    if missing16:
        print(f"8x16 glyphs doubled from 8x8: {missing16}", file=sys.stderr)

    text = "\n".join([
        "// Code page 437 font tables, 8x8 and 8x16, generated by tools/fontgen/fontgen.py from",
        "// the console fonts Uni2-VGA8 and Uni2-VGA16. Do not edit; rerun the generator.",
        '#include "platform/Font.h"',
        "",
        "// clang-format off",
        table("Font8x8", 8, font8),
        "",
        table("Font8x16", 16, font16),
        "// clang-format on",
        "",
    ])
    with open(args.out, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
