"""The file formats the tool writes: 8-bit RGBA PNG and 16-bit mono WAV."""

import struct
import wave
import zlib


def png(width, height, rows):
    """A PNG of rows of RGBA bytes, compressed as tightly as zlib goes."""
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def wav(path, samples, rate):
    """Samples in [-1, 1] as a mono 16-bit WAV file."""
    frames = struct.pack(f"<{len(samples)}h",
                         *(max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)
