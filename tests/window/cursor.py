"""Usage: python3 cursor.py FILE.png
Saves the X display's current mouse cursor (DISPLAY), as the X server draws it, as a PNG, and prints its size,
its hot spot and a digest of its pixels. Screenshots of the root window do not show the cursor; the XFixes
extension gives its picture. Nothing but libX11, libXfixes and Python's own modules."""
import ctypes
import hashlib
import struct
import sys
import zlib


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main(path):
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cursor.py: no display")
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("cursor.py: the display has no cursor image")
    cursor = image.contents
    width, height = cursor.width, cursor.height
    rows = bytearray()
    for y in range(height):
        rows += b"\0"
        for x in range(width):
            argb = cursor.pixels[y * width + x] & 0xFFFFFFFF  # premultiplied
            a, r, g, b = argb >> 24, (argb >> 16) & 255, (argb >> 8) & 255, argb & 255
            if a:
                r, g, b = (min(255, c * 255 // a) for c in (r, g, b))
            rows += bytes((r, g, b, a))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 3)) +
                   chunk(b"IEND", b""))
    print(f"{width}x{height} hot {cursor.xhot},{cursor.yhot} {hashlib.sha1(bytes(rows)).hexdigest()[:12]}")


main(sys.argv[1])
