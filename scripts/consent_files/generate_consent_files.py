#!/usr/bin/env python3
"""Makes the maker's consent files of Vorn17 in assets/vorn17/: our own pictures and privacy text.

    python3 scripts/consent_files/generate_consent_files.py [--cipher build/dev/tools/vorn17-cipher]

UserSplash.jpg (the splash), ConsentS1.jpg and ConsentS2.jpg (the consent page with its check box
unticked and ticked) are drawn with ImageMagick's `convert` at the 1280 x 720 canvas size, in the
DejaVu font of fonts-dejavu-core. UserContent.txt is privacy_notice.txt (beside this script) enciphered
with vorn17-cipher under the pass phrase of assets/vorn17.ini ([cipher] pass_phrase), when the file
there does not already decipher to it (every encipherment draws a fresh salt, so the file would change
on every run). The pictures come out the same bytes every time. `make consent-files` builds the tool
and runs this.

The consent pages draw the check box, the privacy link and OK where the first-run scene puts its
see-through buttons (kCheckBoxRow, kPrivacyLink and kOkButton in game/scenes/first_run_scene.cpp):
move one, move the other.
"""
import argparse
import configparser
import os
import subprocess
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "vorn17")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
WIDTH, HEIGHT = 1280, 720

# The page's controls, in picture pixels from the top-left corner.
CHECK_BOX = (150, 440, 214, 504)
CHECK_TEXT_X, CHECK_TEXT_Y = 240, 462
LINK_X, LINK_Y = 150, 575
OK_BUTTON = (990, 600, 1190, 680)


def text(x, y, words, size, colour, font=FONT, gravity="NorthWest"):
    """Arguments drawing `words` with its top-left corner (or the gravity's point) at x, y."""
    return ["-font", font, "-pointsize", str(size), "-fill", colour, "-gravity", gravity,
            "-annotate", "+%d+%d" % (x, y), words, "-gravity", "NorthWest"]


def draw(*primitives, fill="none", stroke="none", width=1):
    return ["-fill", fill, "-stroke", stroke, "-strokewidth", str(width), "-draw", " ".join(primitives),
            "-stroke", "none"]


def background(top, bottom):
    return ["-size", "%dx%d" % (WIDTH, HEIGHT), "gradient:%s-%s" % (top, bottom)]


def write(name, arguments):
    path = os.path.join(OUT, name)
    subprocess.run(["convert", *arguments, "-strip", "-quality", "90", "-sampling-factor", "4:2:0", path],
                   check=True)
    print("wrote", os.path.relpath(path, ROOT))


def robot(x, y):
    """A robot of boxes standing with its feet at x, y (its middle at x)."""
    steel, dark, eye = "#9fb4c8", "#51657a", "#ffcc4d"
    return (draw("rectangle %d,%d %d,%d" % (x - 34, y - 250, x + 34, y - 196), fill=steel)  # head
            + draw("rectangle %d,%d %d,%d" % (x - 22, y - 232, x + 22, y - 218), fill=eye)  # visor
            + draw("rectangle %d,%d %d,%d" % (x - 60, y - 190, x + 60, y - 90), fill=steel)  # chest
            + draw("rectangle %d,%d %d,%d" % (x - 30, y - 170, x + 30, y - 130), fill=dark)  # chest plate
            + draw("rectangle %d,%d %d,%d" % (x - 88, y - 188, x - 66, y - 100), fill=dark)  # arms
            + draw("rectangle %d,%d %d,%d" % (x + 66, y - 188, x + 88, y - 100), fill=dark)
            + draw("rectangle %d,%d %d,%d" % (x - 50, y - 84, x - 12, y), fill=dark)  # legs
            + draw("rectangle %d,%d %d,%d" % (x + 12, y - 84, x + 50, y), fill=dark))


def car(x, y):
    """A car facing right with its wheels on y, its middle at x."""
    body, glass, tyre = "#e0503a", "#9fd3f0", "#1a1a1a"
    return (draw("polygon %d,%d %d,%d %d,%d %d,%d" % (x - 80, y - 70, x + 40, y - 70, x + 80, y - 40, x - 100, y - 40),
                 fill=body)
            + draw("polygon %d,%d %d,%d %d,%d %d,%d" % (x - 62, y - 64, x + 30, y - 64, x + 56, y - 42, x - 80, y - 42),
                   fill=glass)
            + draw("roundrectangle %d,%d %d,%d 12,12" % (x - 150, y - 44, x + 150, y - 10), fill=body)
            + draw("circle %d,%d %d,%d" % (x - 90, y - 10, x - 90, y + 18), fill=tyre)
            + draw("circle %d,%d %d,%d" % (x + 90, y - 10, x + 90, y + 18), fill=tyre))


def splash():
    arrow = draw("polygon 560,470 680,470 680,445 730,495 680,545 680,520 560,520", fill="#ffcc4d")
    return (background("#0b1630", "#1d4d6b")
            + draw("rectangle 0,600 1280,720", fill="#142433")  # the street
            + draw("line 0,640 1280,640", stroke="#ffcc4d", width=4)
            + text(0, 70, "VORN17", 150, "#ffcc4d", BOLD, "North")
            + text(0, 250, "ROBOT  TRANSFORM", 40, "#d8e6f2", BOLD, "North")
            + robot(380, 620) + arrow + car(920, 610))


def consent_page(ticked):
    body = ("Vorn17 is free to play because it shows ads. To choose the ads you see and to count how they do, "
            "our ad partners use data from this device: its advertising identifier, its model and system, "
            "its language and rough region, and which ads were shown and tapped. Your progress and "
            "settings never leave the device.")
    lines = textwrap.wrap(body, 68)
    arguments = (background("#101c33", "#1b3552")
                 + draw("roundrectangle 60,40 1220,690 24,24", fill="#0a1322")
                 + text(0, 80, "Before you play", 54, "#ffcc4d", BOLD, "North"))
    for i, line in enumerate(lines):
        arguments += text(150, 180 + i * 44, line, 28, "#e6edf5")

    x0, y0, x1, y1 = CHECK_BOX
    if ticked:
        arguments += draw("roundrectangle %d,%d %d,%d 8,8" % CHECK_BOX, fill="#34a853", stroke="#ffffff", width=4)
        arguments += draw("polyline %d,%d %d,%d %d,%d" % (x0 + 14, y0 + 34, x0 + 28, y1 - 14, x1 - 12, y0 + 14),
                          stroke="#ffffff", width=8)
    else:
        arguments += draw("roundrectangle %d,%d %d,%d 8,8" % CHECK_BOX, fill="#0a1322", stroke="#ffffff", width=4)
    arguments += text(CHECK_TEXT_X, CHECK_TEXT_Y, "I agree to ads chosen for me and to this use of my data.", 30,
                      "#ffffff")
    arguments += text(CHECK_TEXT_X, CHECK_TEXT_Y + 38, "Tap the box to tick or untick it.", 22, "#9fb4c8")
    arguments += text(LINK_X, LINK_Y - 18, "Read the privacy policy", 30, "#7cc4ff")
    arguments += draw("line %d,%d %d,%d" % (LINK_X, LINK_Y + 20, LINK_X + 356, LINK_Y + 20), stroke="#7cc4ff", width=4)

    arguments += draw("roundrectangle %d,%d %d,%d 16,16" % OK_BUTTON, fill="#34a853")
    ok_x = (OK_BUTTON[0] + OK_BUTTON[2]) // 2 - WIDTH // 2
    arguments += text(ok_x, OK_BUTTON[1] + 18, "OK", 40, "#ffffff", BOLD, "North")
    return arguments


def pass_phrase():
    settings = configparser.ConfigParser(comment_prefixes=("#", ";"))
    settings.read(os.path.join(ROOT, "assets", "vorn17.ini"))
    return settings["cipher"]["pass_phrase"].strip()


def encipher_file(cipher, source, target):
    """Enciphers the file `source` into `target` under the sample pass phrase, unless `target` already
    deciphers to it (every encipherment draws a fresh salt, so the file would change on every run)."""
    # The pass phrase goes through the environment: other users can read a command line.
    env = dict(os.environ, VORN17_CONSENT_PASS=pass_phrase())
    key = ["--pass-env", "VORN17_CONSENT_PASS"]
    if os.path.exists(target):
        shipped = subprocess.run([cipher, "decrypt", "-i", target, *key], env=env, capture_output=True)
        with open(source, "rb") as plain:
            if shipped.returncode == 0 and shipped.stdout == plain.read():
                print("kept", os.path.relpath(target, ROOT), "(its plain text is unchanged)")
                return
    subprocess.run([cipher, "encrypt", "-i", source, "-o", target, *key], env=env, check=True)
    print("wrote", os.path.relpath(target, ROOT))


def encipher(cipher):
    encipher_file(cipher, os.path.join(HERE, "privacy_notice.txt"), os.path.join(OUT, "UserContent.txt"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cipher", default=os.path.join(ROOT, "build", "dev", "tools", "vorn17-cipher"),
                        help="the vorn17-cipher program (default: the dev build's)")
    parser.add_argument("--text-only", action="store_true", help="only encipher the privacy text again")
    options = parser.parse_args()
    os.makedirs(OUT, exist_ok=True)
    if not options.text_only:
        write("UserSplash.jpg", splash())
        write("ConsentS1.jpg", consent_page(False))
        write("ConsentS2.jpg", consent_page(True))
    if not os.access(options.cipher, os.X_OK):
        sys.exit("no vorn17-cipher at %s: build it first (make consent-files does)" % options.cipher)
    encipher(options.cipher)


if __name__ == "__main__":
    main()
