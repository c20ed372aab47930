"""The pixel rows of a PNG the game wrote (8-bit RGBA, not interlaced), for the scenario
scripts: rows(path) -> (width, height, [bytes of each row, 4 bytes a pixel])."""
import zlib


def rows(path):
    data = open(path, "rb").read()
    w, h = int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    idat, at = b"", 8
    while at < len(data):
        n = int.from_bytes(data[at:at + 4], "big")
        if data[at + 4:at + 8] == b"IDAT":
            idat += data[at + 8:at + 8 + n]
        at += 12 + n
    raw, stride, prev, out = zlib.decompress(idat), w * 4 + 1, bytearray(w * 4), []
    for y in range(h):  # undo the PNG filters
        f, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for i in range(len(line)):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            p = a + b - c
            paeth = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
            line[i] = (line[i] + [0, a, b, (a + b) // 2, paeth][f]) & 255
        out.append(bytes(line))
        prev = line
    return w, h, out
