#!/usr/bin/python3
"""The yardstick iridomel-carte is timed against: a retardation map the way a numpy/scipy script
makes one, each distinct colour of the photo given the retardation of its nearest chart colour by
plain Euclidean distance in CIELAB, through a k-d tree (scipy.spatial.cKDTree) over the chart's
colours; the answers are not CIEDE2000's. Not part of the test run.

Run (Debian: python3-numpy, python3-scipy, python3-pil), timed as a whole process:
    iridomel-tableau --couleurs cie --max 3000 --pas 1 > tableau.txt
    python3 tests/carte/bench/carte_kdtree.py tableau.txt photo.jpg carte.tif
"""

import sys

import numpy as np
from PIL import Image
from scipy.spatial import cKDTree

# sRGB (IEC 61966-2-1) to XYZ under D65, and D65's white, for CIELAB (CIE 15:2004).
SRGB_XYZ = np.array([[0.4124564, 0.3575761, 0.1804375],
                     [0.2126729, 0.7151522, 0.0721750],
                     [0.0193339, 0.1191920, 0.9503041]])
BLANC = np.array([0.95047, 1.0, 1.08883])


def lab(rgb8):
    """CIELAB of 8-bit sRGB colours, one per row."""
    c = rgb8 / 255.0
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    t = (lin @ SRGB_XYZ.T) / BLANC
    f = np.where(t > (6 / 29) ** 3, np.cbrt(t), t / (3 * (6 / 29) ** 2) + 4 / 29)
    return np.stack([116 * f[:, 1] - 16, 500 * (f[:, 0] - f[:, 1]),
                     200 * (f[:, 1] - f[:, 2])], axis=1)


def main(tableau, photo, sortie):
    # iridomel-tableau's listing: a heading, then index, retardation, R, G, B per line.
    lignes = np.loadtxt(tableau, skiprows=1, usecols=(1, 2, 3, 4), dtype=np.int64)
    retards, charte = lignes[:, 0], lab(lignes[:, 1:4].astype(np.float64))
    arbre = cKDTree(charte)

    pixels = np.asarray(Image.open(photo).convert("RGB"), dtype=np.uint8)
    hauteur, largeur, _ = pixels.shape
    codes = (pixels[..., 0].astype(np.uint32) << 16) | (pixels[..., 1].astype(np.uint32) << 8) \
        | pixels[..., 2]
    distinctes, inverse = np.unique(codes.ravel(), return_inverse=True)
    rgb = np.stack([distinctes >> 16, (distinctes >> 8) & 255, distinctes & 255], axis=1)
    _, plus_proches = arbre.query(lab(rgb.astype(np.float64)), workers=-1)
    carte = retards[plus_proches][inverse].astype(np.uint16).reshape(hauteur, largeur)
    Image.fromarray(carte, mode="I;16").save(sortie)
    print(f"{largeur} x {hauteur}, {len(distinctes)} couleurs distinctes", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage : carte_kdtree.py TABLEAU PHOTO CARTE.tif")
    main(*sys.argv[1:])
