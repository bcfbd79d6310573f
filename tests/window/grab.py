"""Usage: python3 grab.py FILE.png WIDTH HEIGHT     saves the screen as a PNG
       python3 grab.py --look X Y R G B [S]         waits S seconds at most (60) until the point shows that colour;
                                                    fails if it never does
       python3 grab.py --still X Y W H [S]              waits S seconds at most (60) until the rectangle has
                                                    shown the same pixels for a second: whatever moves or is
                                                    typed there has come to rest; fails if it never does
Reads the X display's root window (DISPLAY), with nothing but libX11 and Python's own modules."""
import ctypes
import struct
import sys
import time
import zlib


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("grab.py: no display")


def grab(x, y, width, height):
    """The rectangle's pixels, row by row, as blue, green, red and an unused byte each."""
    z_pixmap = 2
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, width, height, 0xFFFFFFFF, z_pixmap)
    stride = image.contents.bytes_per_line
    pixels = ctypes.string_at(image.contents.data, stride * height)
    x11.XDestroyImage(image)
    return b"".join(pixels[row * stride:row * stride + width * 4] for row in range(height))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def save(path, width, height):
    pixels = grab(0, 0, width, height)
    rows = bytearray()
    for y in range(height):
        line = pixels[y * width * 4:(y + 1) * width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows += b"\0" + rgb
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 3)) +
                   chunk(b"IEND", b""))


def looks_like(x, y, colour):
    """Whether the mean colour of the 9 by 9 pixels about the point is within 30 of the given one, channel by
    channel, as the drive's where-commands print it with --looks."""
    pixels = grab(x - 4, y - 4, 9, 9)
    mean = [sum(pixels[channel::4]) // 81 for channel in (2, 1, 0)]
    return all(abs(a - b) <= 30 for a, b in zip(mean, colour))


def await_look(x, y, colour, seconds):
    deadline = time.monotonic() + seconds
    while not looks_like(x, y, colour):
        if time.monotonic() >= deadline:
            sys.exit(1)
        time.sleep(0.2)


def await_still(x, y, width, height, seconds):
    """A slow window draws a few frames a second: a second of the same pixels spans several of them."""
    deadline = time.monotonic() + seconds
    last, since = grab(x, y, width, height), time.monotonic()
    while time.monotonic() - since < 1:
        if time.monotonic() >= deadline:
            sys.exit(1)
        time.sleep(0.2)
        pixels = grab(x, y, width, height)
        if pixels != last:
            last, since = pixels, time.monotonic()


if __name__ == "__main__":
    if sys.argv[1] == "--look":
        numbers = [int(word) for word in sys.argv[2:7]]
        await_look(numbers[0], numbers[1], numbers[2:5], float(sys.argv[7]) if len(sys.argv) > 7 else 60)
    elif sys.argv[1] == "--still":
        numbers = [int(word) for word in sys.argv[2:6]]
        await_still(*numbers, float(sys.argv[6]) if len(sys.argv) > 6 else 60)
    else:
        save(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
