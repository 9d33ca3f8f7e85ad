#!/usr/bin/env python3
"""A stand-in player for the random-play watchdog's check: it takes the player's options, and for each
--screenshot-every frames of --frames writes a screenshot of a --screen-size screen that keeps moving (a
band crossing it) with both pause buttons shown (their gold bars), yet never shows the pause menu: a game
that animates while no press answers."""
import os
import struct
import sys
import time
import zlib


def option(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


def png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    data = b"".join(b"\0" + bytes(row) for row in rows)
    with open(path + ".part", "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(data)) + chunk(b"IEND", b""))
    os.replace(path + ".part", path)


def main():
    width, height = (int(n) for n in option("--screen-size", "960x640").split("x"))
    frames, every = int(option("--frames", "600")), int(option("--screenshot-every", "30"))
    shots = option("--screenshot-dir", ".")
    for frame in range(every, frames + 1, every):
        rows = [bytearray([90, 90, 100] * width) for _ in range(height)]
        band = frame * 7 % width
        for row in rows:
            row[band * 3:band * 3 + 30] = bytes([200, 40, 40] * 10)[:len(row[band * 3:band * 3 + 30])]
        for bx in (153, 167, 688, 702):
            for y in range(40 * height // 640, 62 * height // 640):
                for x in range((bx - 3) * width // 960, (bx + 4) * width // 960):
                    rows[y][x * 3:x * 3 + 3] = bytes([242, 204, 77])
        png(os.path.join(shots, "screenshot-%05d.png" % frame), width, height, rows)
        time.sleep(0.01)
    return 0


if __name__ == "__main__":
    sys.exit(main())
