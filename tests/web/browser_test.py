"""The web page in headless Chromium, as a user meets it, against the render mode.

    python3 tests/web/browser_test.py --site build-web/site --curvana build/bin/curvana

- every example and every bench figure, dropped on the page as a file, draws a canvas equal
  pixel for pixel to `curvana --render FIGURE --output X.bmp` at the page's size;
- an example picked from the list draws the same;
- the link of a figure (its parameter file in the fragment) opened afresh draws it again;
- the SVG download equals the render mode's SVG of the figure, the PNG download holds the
  canvas's pixels and the .PAR download reads back to the same figure;
- the controls wait while it draws, and Stop ends a long drawing at once, part drawn;
- a file of another kind and a file with a broken number show the desktop program's messages;
- the 6.3-million-point bench figure is timed against the native render (--speed-limit N
  fails the test beyond N times the native time).
Each check prints one line; the last line counts them. Exit status 1 when any failed.
"""

import argparse
import base64
import glob
import json
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIDTH, HEIGHT = 537, 466
SPEED_FIGURE = "bench/figures/dots_step1.PAR"
STOP_FIGURE = "examples/whirl.PAR"

passed = 0
failed = 0


def check(ok, name, detail=""):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
    print(f"{'ok  ' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)
    return ok


def read_bmp(path):
    """(width, height, RGB bytes row by row from the top) of an uncompressed 24/32-bit BMP."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits, compression = struct.unpack_from("<HI", data, 28)
    if bits not in (24, 32) or compression not in (0, 3):
        raise ValueError(f"{path}: {bits}-bit BMP, compression {compression}")
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        row = data[offset + source * stride: offset + source * stride + width * step]
        rgb = bytearray(width * 3)
        rgb[0::3] = row[2::step]
        rgb[1::3] = row[1::step]
        rgb[2::3] = row[0::step]
        rows.append(bytes(rgb))
    return width, abs(height), b"".join(rows)


def read_png(data):
    """(width, height, RGB bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8: pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"PNG of depth {depth}, colour type {colour}, interlace {interlace}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    out = bytearray()
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1: (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if channels == 3:
            out += line
        else:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            out += rgb
    return width, height, bytes(out)


def canvas_rgb(page):
    """The canvas's pixels as RGB bytes, and whether every pixel is opaque."""
    encoded = page.evaluate("""(() => {
        const c = document.getElementById('picture');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let s = '';
        for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
        return [c.width, c.height, btoa(s)];
    })()""")
    width, height, data = encoded[0], encoded[1], base64.b64decode(encoded[2])
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = data[0::4], data[1::4], data[2::4]
    return width, height, bytes(rgb), all(a == 255 for a in data[3::4])


def differing(a, b):
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def lit(rgb):
    return sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != b"\0\0\0")


def render(curvana, figure, output):
    """Runs the render mode; (exit status, standard error, seconds)."""
    start = time.monotonic()
    run = subprocess.run([curvana, "--render", figure, "--output", output,
                          "--size", f"{WIDTH}x{HEIGHT}"], capture_output=True, text=True)
    return run.returncode, run.stderr, time.monotonic() - start


def open_page(session, fragment=""):
    page = session.open("index.html" + fragment)
    page.wait_for("window.curvanaPage && document.getElementById('status').textContent !== "
                  "'Loading the engine…' && !document.getElementById('draw').disabled", 60)
    return page


def wait_drawn(page, timeout_s=300):
    page.wait_for("window.curvanaPage.lastDrawMs !== null && !window.curvanaPage.drawing",
                  timeout_s, 0.1)
    return page.evaluate("window.curvanaPage.lastDrawMs")


def compare(page, reference, name):
    width, height, rgb, opaque = canvas_rgb(page)
    ref_w, ref_h, ref = reference
    if (width, height) != (ref_w, ref_h):
        return check(False, name, f"canvas {width}x{height}, render {ref_w}x{ref_h}")
    wrong = differing(rgb, ref)
    return check(wrong == 0 and opaque, name,
                 f"{wrong} of {width * height} pixels differ" if wrong else
                 ("" if opaque else "transparent pixels"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--curvana", required=True)
    parser.add_argument("--screenshot", help="where to save a screenshot of the page")
    parser.add_argument("--speed-limit", type=float, default=0,
                        help="fail when the speed figure takes more than this many times "
                             "the native render's time (0: report only)")
    parser.add_argument("--only", help="only the figures whose path contains this")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="curvana-web-test-")

    figures = sorted(glob.glob(os.path.join(ROOT, "examples", "*.PAR")))
    figures += sorted(glob.glob(os.path.join(ROOT, "bench", "figures", "*.PAR")))
    if args.only:
        figures = [f for f in figures if args.only in f]
    references = {}
    for figure in figures:
        bmp = os.path.join(work, os.path.basename(figure) + ".bmp")
        status, err, _ = render(args.curvana, figure, bmp)
        if status != 0:
            check(False, f"render {os.path.relpath(figure, ROOT)}", err.strip())
            continue
        references[figure] = read_bmp(bmp)

    session = cdp.Session(args.site)
    try:
        # Every figure dropped on a fresh page.
        for figure, reference in references.items():
            name = os.path.relpath(figure, ROOT)
            page = open_page(session)
            page.drop_file(figure)
            wait_drawn(page)
            compare(page, reference, f"dropped {name} equals the render")
            if page.console:
                check(False, f"{name}: no errors in the console", " | ".join(page.console))

        example = os.path.join(ROOT, "examples", "rosette.PAR")
        if example in references:
            # Picked from the examples list.
            page = open_page(session)
            page.evaluate("(() => { const s = document.getElementById('example');"
                          " s.value = 'rosette.PAR'; s.dispatchEvent(new Event('change')); })()")
            wait_drawn(page)
            compare(page, references[example], "example picked from the list equals the render")
            if args.screenshot:
                page.screenshot(args.screenshot)
                print(f"     screenshot: {args.screenshot}")

            # Downloads: SVG against the render mode's, PNG's pixels, the .PAR read back.
            svg_path = os.path.join(work, "rosette.svg")
            status, err, _ = render(args.curvana, example, svg_path)
            with open(svg_path) as f:
                native_svg = f.read()
            check(page.evaluate("window.curvanaPage.svg()") == native_svg,
                  "SVG download equals the render's SVG")
            downloads = session.downloads
            for button in ("#save-png", "#save-par"):
                page.click(button)
            deadline = time.monotonic() + 20
            want = {"rosette.png", "rosette.PAR"}
            while time.monotonic() < deadline and not want <= set(os.listdir(downloads)):
                time.sleep(0.1)
            got = set(os.listdir(downloads))
            if check(want <= got, "PNG and .PAR downloads are saved", ", ".join(sorted(got))):
                with open(os.path.join(downloads, "rosette.png"), "rb") as f:
                    png = read_png(f.read())
                check(png[:2] == references[example][:2] and
                      differing(png[2], references[example][2]) == 0,
                      "PNG download equals the render")
                page = open_page(session)
                page.drop_file(os.path.join(downloads, "rosette.PAR"))
                wait_drawn(page)
                compare(page, references[example], "the downloaded .PAR draws the same figure")

            # The link carries the figure.
            link = page.evaluate("window.curvanaPage.figureLink()")
            fragment = link[link.index("#"):]
            check(fragment.startswith("#par="), "the link carries the parameter file",
                  f"{len(fragment)} characters")
            page = open_page(session, fragment)
            wait_drawn(page)
            compare(page, references[example], "the link drawn afresh equals the render")

        long_figure = os.path.join(ROOT, STOP_FIGURE)
        if long_figure in references:
            # Stop in the middle of a long figure: the drawing ends at once, part drawn.
            page = open_page(session)
            page.drop_file(long_figure)
            page.wait_for("document.getElementById('progress').value > 100", 60, 0.02)
            # The controls wait meanwhile: a click on a box changes nothing.
            box = "document.getElementById('chkXMirror').checked"
            before = page.evaluate(box)
            page.click("#chkXMirror")
            check(page.evaluate(box) == before and page.evaluate("window.curvanaPage.drawing"),
                  "the controls wait while it draws")
            page.click("#stop")
            stopped_at = time.monotonic()
            wait_drawn(page, 30)
            took = time.monotonic() - stopped_at
            progress = page.evaluate("document.getElementById('progress').value")
            _, _, rgb, _ = canvas_rgb(page)
            part, whole = lit(rgb), lit(references[long_figure][2])
            check(took < 1.0 and progress < 1000 and 0 < part < whole,
                  "Stop ends the drawing at once, part drawn",
                  f"ended {took * 1000:.0f} ms after the click at {progress / 10:.0f}%, "
                  f"{part} of {whole} pixels lit")

        speed = os.path.join(ROOT, SPEED_FIGURE)
        if speed in references:
            # The speed figure: the page's Draw against the native render, best of three each.
            native = min(render(args.curvana, speed, os.path.join(work, "speed.bmp"))[2]
                         for _ in range(3))
            page = open_page(session)
            page.drop_file(speed)
            times = [wait_drawn(page) / 1000]
            for _ in range(2):
                page.evaluate("window.curvanaPage.draw()")
                times.append(page.evaluate("window.curvanaPage.lastDrawMs") / 1000)
            browser = min(times)
            ratio = browser / native
            print(f"     speed: {SPEED_FIGURE} in the browser {browser:.3f} s, native render "
                  f"{native:.3f} s: {ratio:.2f} times")
            with open(os.path.join(work, "speed.json"), "w") as f:
                json.dump({"browser_s": browser, "native_s": native, "ratio": ratio}, f)
            if args.speed_limit:
                check(ratio <= args.speed_limit,
                      f"the speed figure within {args.speed_limit} times the native render",
                      f"{ratio:.2f} times")

        # Broken files get the desktop program's messages, in the page.
        page = open_page(session)
        other = os.path.join(work, "notes.txt")
        with open(other, "w") as f:
            f.write("not a figure\n")
        page.drop_file(other)
        page.wait_for("window.curvanaPage.messages().length > 0", 10)
        messages = page.evaluate("window.curvanaPage.messages()")
        check(messages == ["Wrong file extension: txt"], "a .txt file: the Load command's message",
              json.dumps(messages))
        broken = os.path.join(work, "broken.PAR")
        with open(example, "rb") as f:
            lines = f.read().split(b"\r\n")
        lines[0] = b"1e400"
        with open(broken, "wb") as f:
            f.write(b"\r\n".join(lines))
        status, err, _ = render(args.curvana, broken, os.path.join(work, "broken.bmp"))
        expected = err.split(": ", 2)[2].rstrip("\n") if err.count(": ") >= 2 else err
        page = open_page(session)
        page.drop_file(broken)
        wait_drawn(page)
        messages = page.evaluate("window.curvanaPage.messages()")
        check(status == 1 and messages == [expected],
              "a broken number: the render mode's message, shown in the page",
              json.dumps(messages) + " / render: " + json.dumps(expected))
    finally:
        session.close()

    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
