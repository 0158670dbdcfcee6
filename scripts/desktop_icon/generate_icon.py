#!/usr/bin/env python3
"""Draws the game's desktop icon into packaging/icons/: vorn17-<size>.png for each installed size.

    python3 scripts/desktop_icon/generate_icon.py

A bold "V17" badge under a robot's visor, drawn once at 512 pixels with ImageMagick's `convert` in the
DejaVu font of fonts-dejavu-core and scaled down for each size, so every size is the same drawing.
The files come out the same bytes every time. `make desktop-icon` runs this; cmake/install.cmake
installs the files into share/icons/hicolor/<size>x<size>/apps/.
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "packaging", "icons")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DRAWN = 512
SIZES = (48, 64, 128, 256)

NIGHT = "#16213e"    # the badge
STEEL = "#27407a"    # its lit upper half
AMBER = "#f9a620"    # the rim and the shadow of the letters
VISOR = "#52d1f7"
WHITE = "#ffffff"


def badge():
    """Arguments drawing the icon at DRAWN pixels on a transparent canvas."""
    return [
        "-size", "%dx%d" % (DRAWN, DRAWN), "xc:none",
        # The badge, its lit half and its rim.
        "-fill", NIGHT, "-draw", "roundrectangle 24,24 487,487 96,96",
        "-fill", STEEL, "-draw", "roundrectangle 24,24 487,250 96,96",
        "-fill", STEEL, "-draw", "rectangle 24,160 487,250",
        "-fill", "none", "-stroke", AMBER, "-strokewidth", "22",
        "-draw", "roundrectangle 35,35 476,476 86,86", "-stroke", "none",
        # The visor with its two eyes, as the robot looks out of the badge.
        "-fill", "#0b1226", "-draw", "roundrectangle 120,92 392,178 40,40",
        "-fill", VISOR, "-draw", "roundrectangle 150,116 236,154 18,18",
        "-fill", VISOR, "-draw", "roundrectangle 276,116 362,154 18,18",
        # The name, over its shadow.
        "-font", BOLD, "-pointsize", "176", "-gravity", "center",
        "-fill", AMBER, "-annotate", "+6+116", "V17",
        "-fill", WHITE, "-annotate", "+0+110", "V17",
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        drawn = os.path.join(work, "drawn.png")
        subprocess.run(["convert", *badge(), drawn], check=True)
        for size in SIZES:
            path = os.path.join(OUT, "vorn17-%d.png" % size)
            subprocess.run(["convert", drawn, "-filter", "Lanczos", "-resize", "%dx%d" % (size, size), "-strip",
                            "-define", "png:exclude-chunks=date,time", "PNG32:" + path], check=True)
            print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
