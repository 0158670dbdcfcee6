#!/usr/bin/env python3
"""Makes the maker's promotion files of Vorn17: our own SDK files and a sample promo folder.

    python3 scripts/promo_files/generate_promo_files.py [--cipher build/dev/tools/vorn17-cipher]

In assets/vorn17/ (the packaged folder under the GameId "vorn17/"): UserDetails.xml, the local ID
document (UserDetails.xml beside this script, enciphered), LoadText.txt (loading_text.txt, enciphered)
and Disclaimer.png (drawn). The game reads the loading text from the packaged folder's root on other
platforms than Android, so LoadText.txt is written there too.

In assets/promo/ (the folder vorn17-promo-server serves): account.xml and global.xml (beside this
script, enciphered) and icons/<package>.png, one icon per promoted game (drawn).

Every file is enciphered under the pass phrase of assets/vorn17.ini with vorn17-cipher and kept as it
is when it still deciphers to its plain text; the pictures come out the same bytes every time.
`make promo-files` builds the tool and runs this.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "consent_files"))
import generate_consent_files as consent  # noqa: E402  (its pass phrase, drawing and cipher helpers)

ROOT = consent.ROOT
SDK = os.path.join(ROOT, "assets", "vorn17")
PROMO = os.path.join(ROOT, "assets", "promo")

# The promoted games of the sample folder: package, title, colours of the icon.
GAMES = [
    ("org.vorn17.skyracer", "SKY", "#1d6fb8", "#9fd3f0"),
    ("org.vorn17.tankstorm", "TANK", "#5b6b2f", "#d8e28a"),
    ("org.vorn17.harborrun", "HARBOR", "#8a2f4d", "#f2b8c8"),
]


def png(path, arguments):
    # No time stamps in the file, so a run that changes nothing changes no bytes.
    subprocess.run(["convert", *arguments, "-strip", "-define", "png:exclude-chunks=date,time", path], check=True)
    print("wrote", os.path.relpath(path, ROOT))


def icon(title, dark, light):
    return (["-size", "128x128", "gradient:%s-%s" % (light, dark)]
            + consent.draw("roundrectangle 6,6 121,121 18,18", stroke="#ffffff", width=4)
            + consent.text(0, 84, title, 26 if len(title) > 4 else 34, "#ffffff", consent.BOLD, "North")
            + consent.draw("rectangle 34,30 94,70", fill="#ffcc4d"))


def disclaimer():
    return (["-size", "640x360", "xc:#0a1322"]
            + consent.draw("roundrectangle 10,10 629,349 18,18", stroke="#ffcc4d", width=4)
            + consent.text(0, 40, "Disclaimer", 44, "#ffcc4d", consent.BOLD, "North")
            + consent.text(0, 130, "Vorn17 is a game. Its robots, cars and city are made up;", 22, "#e6edf5",
                           consent.FONT, "North")
            + consent.text(0, 166, "any likeness to real places or vehicles is chance.", 22, "#e6edf5", consent.FONT,
                           "North")
            + consent.text(0, 240, "Other games of ours are shown as promotions.", 22, "#9fb4c8", consent.FONT,
                           "North"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cipher", default=os.path.join(ROOT, "build", "dev", "tools", "vorn17-cipher"),
                        help="the vorn17-cipher program (default: the dev build's)")
    options = parser.parse_args()
    if not os.access(options.cipher, os.X_OK):
        sys.exit("no vorn17-cipher at %s: build it first (make promo-files does)" % options.cipher)
    os.makedirs(SDK, exist_ok=True)
    os.makedirs(os.path.join(PROMO, "icons"), exist_ok=True)

    here = lambda name: os.path.join(HERE, name)  # noqa: E731
    consent.encipher_file(options.cipher, here("UserDetails.xml"), os.path.join(SDK, "UserDetails.xml"))
    consent.encipher_file(options.cipher, here("loading_text.txt"), os.path.join(SDK, "LoadText.txt"))
    consent.encipher_file(options.cipher, here("loading_text.txt"), os.path.join(ROOT, "assets", "LoadText.txt"))
    png(os.path.join(SDK, "Disclaimer.png"), disclaimer())

    consent.encipher_file(options.cipher, here("account.xml"), os.path.join(PROMO, "account.xml"))
    consent.encipher_file(options.cipher, here("global.xml"), os.path.join(PROMO, "global.xml"))
    for package, title, dark, light in GAMES:
        png(os.path.join(PROMO, "icons", package + ".png"), icon(title, dark, light))


if __name__ == "__main__":
    main()
