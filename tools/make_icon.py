#!/usr/bin/env python3
"""The application icon from the game's own art: a card's ground with a face on it, on a square.

usage: make_icon.py GROUND.svg FACE.svg OUT.svg

Each picture keeps its own drawing inside a nested <svg>; its ids get a prefix so that the two
pictures' gradients cannot clash.
"""
import re
import sys

SIZE = 200  # the icon's square; the card ground is 180 x 200


def nested(path, prefix, x, y, width, height):
    text = open(path, encoding="utf-8").read()
    match = re.search(r"<svg\b([^>]*)>(.*)</svg>\s*$", text, re.S)
    if not match:
        sys.exit(f"make_icon: {path} is not one <svg> element")
    view_box = re.search(r'viewBox="([^"]+)"', match.group(1))
    if not view_box:
        sys.exit(f"make_icon: {path} has no viewBox")
    body = match.group(2)
    body = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
    return (f'<svg x="{x}" y="{y}" width="{width}" height="{height}" '
            f'viewBox="{view_box.group(1)}">{body}</svg>')


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    ground, face, out = sys.argv[1:]
    face_size = 144
    parts = [
        nested(ground, "ground-", (SIZE - 180) / 2, 0, 180, 200),
        nested(face, "face-", (SIZE - face_size) / 2, (SIZE - face_size) / 2 + 8, face_size, face_size),
    ]
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
           f'viewBox="0 0 {SIZE} {SIZE}">' + "".join(parts) + "</svg>\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
