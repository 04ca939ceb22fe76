#!/usr/bin/python3
"""The figures of bench/figures drawn by numpy and Pillow, as a yardstick for the render mode.

    numpy_reference.py STEP OUTPUT.png

Computes the same points as `curvana --render bench/figures/dots_stepSTEP.PAR --size 1000x1000`
(x = cos t - cos 2t, y = sin t + sin 2t with t = i / 1000, stored as singles, mapped to twips
and then to pixels as the drawing window does) and writes the same yellow dots on black as a
PNG. scripts/render_speed.sh times it beside the render. Needs python3-numpy and python3-pil.
"""
import sys

import numpy as np
from PIL import Image


def main() -> None:
    step = int(sys.argv[1])
    output = sys.argv[2]
    i = np.arange(0, 6283200 + 1, step, dtype=np.float64)
    t = i / 1000.0
    x = (np.cos(t) - np.cos(2.0 * t)).astype(np.float32).astype(np.float64)
    y = (np.sin(t) + np.sin(2.0 * t)).astype(np.float32).astype(np.float64)
    # Twips, rounded half to even as the drawing rounds them, then pixels, halves up.
    tx = np.rint(7144.0 + 3447.0 * x).astype(np.int64)
    ty = np.rint(7144.0 + 3447.0 * y).astype(np.int64)
    px = (tx + 7) // 15
    py = (ty + 7) // 15
    inside = (px >= 0) & (px < 1000) & (py >= 0) & (py < 1000)
    picture = np.zeros((1000, 1000, 3), dtype=np.uint8)
    picture[py[inside], px[inside]] = (255, 255, 0)
    Image.fromarray(picture, "RGB").save(output)


if __name__ == "__main__":
    main()
