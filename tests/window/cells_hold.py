#!/usr/bin/env python3
"""Prints OK when every given map cell of level 1 holds the value, reading the saved
game files the way the game does (level directory, Carmack container, RLEW runs).
Usage: cells_hold.py GAMEDIR VALUE X,Y [X,Y ...]"""
import glob
import os
import struct
import sys


def find(directory, stem):
    for name in os.listdir(directory):
        if name.lower().startswith(stem + "."):
            return os.path.join(directory, name)
    sys.exit(f"no {stem}.* in {directory}")


def carmack(data):
    size = struct.unpack_from("<H", data, 0)[0] // 2
    out, p = [], 2
    while p + 1 < len(data) and len(out) < size:
        c, t = data[p], data[p + 1]
        if t in (0xA7, 0xA8) and c == 0:
            out.append(data[p + 2] | (t << 8))
            p += 3
        elif t == 0xA7:
            start = len(out) - data[p + 2]
            for k in range(c):
                out.append(out[start + k])
            p += 3
        elif t == 0xA8:
            start = struct.unpack_from("<H", data, p + 2)[0]
            for k in range(c):
                out.append(out[start + k])
            p += 4
        else:
            out.append(c | (t << 8))
            p += 2
    return out


def rlew(words):
    values, i = [], 1
    while len(values) < 4096 and i < len(words):
        if words[i] == 0xABCD:
            values.extend([words[i + 2]] * words[i + 1])
            i += 3
        else:
            values.append(words[i])
            i += 1
    return values[:4096]


def main():
    directory, value = sys.argv[1], int(sys.argv[2], 0)
    head = open(find(directory, "maphead"), "rb").read()
    data = open(find(directory, "gamemaps"), "rb").read()
    header = struct.unpack_from("<I", head, 2)[0]
    offset = struct.unpack_from("<I", data, header)[0]
    length = struct.unpack_from("<H", data, header + 12)[0]
    plane = rlew(carmack(data[offset:offset + length]))  # row by row
    bad = []
    for cell in sys.argv[3:]:
        x, y = (int(v) for v in cell.split(","))
        if plane[y * 64 + x] != value:
            bad.append(f"{x},{y}={plane[y * 64 + x]}")
    if bad:
        sys.exit("cells without the painted value: " + " ".join(bad))
    print("OK")


main()
