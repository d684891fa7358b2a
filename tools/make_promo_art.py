#!/usr/bin/env python3
"""Writes the cross-promotion art: one icon per catalogue title (assets/UI/Art/ICON/<title>.svg), the
carousel pictures (assets/UI/Art/AdsImage/) and the carousel's arrow and close icons (assets/UI/Art/UI/). Our own fictional titles; flat shapes in the game's
palette, no text (the SVG renderer draws none). Run from the repository root."""
import math
import os

INK = "#2B2140"
OUT = os.path.join("assets", "UI", "Art")


def write(rel, text):
    path = os.path.join(OUT, rel)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/></linearGradient>')


def star(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


# Each title: background colours and the glyph drawn on a 128 x 128 rounded tile.
GLYPHS = {
    "Title17": ("#34478A", "#1F2B5B",  # lantern drifting on a river
                f'<path d="M20 100 Q64 84 108 100" fill="none" stroke="#7FE3D6" stroke-width="6"/>'
                f'<rect x="46" y="34" width="36" height="46" rx="14" fill="#F5A21B" stroke="{INK}" stroke-width="4"/>'
                f'<rect x="54" y="26" width="20" height="8" fill="{INK}"/>'),
    "Title15": ("#9ADB8C", "#3E9B5A",  # gear on a tree
                f'<circle cx="64" cy="54" r="30" fill="#2FA898" stroke="{INK}" stroke-width="4"/>'
                f'<rect x="58" y="78" width="12" height="30" fill="#A8713E" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="64" cy="54" r="12" fill="none" stroke="#FFE07A" stroke-width="8" stroke-dasharray="6 4"/>'),
    "Title16": ("#F7E5BE", "#C9A46A",  # pebbles in formation
                "".join(f'<ellipse cx="{34 + 30 * (i % 3)}" cy="{44 + 30 * (i // 3)}" rx="11" ry="9" '
                        f'fill="{"#5F6A82" if i % 2 else "#C5CCD8"}" stroke="{INK}" stroke-width="3"/>' for i in range(6))),
    "Title12": ("#7FE3D6", "#2FA898",  # mossy keep
                f'<path d="M30 108 V50 H42 V40 H54 V50 H74 V40 H86 V50 H98 V108 Z" fill="#C5CCD8" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M30 96 Q50 84 64 94 Q80 84 98 96 V108 H30 Z" fill="#4CC96B"/>'
                f'<rect x="56" y="74" width="16" height="34" rx="8" fill="{INK}"/>'),
    "Title13": ("#5B7BD5", "#1F2B5B",  # tiles and a wave
                f'<rect x="28" y="28" width="30" height="30" rx="6" fill="#FFE07A" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="70" y="28" width="30" height="30" rx="6" fill="#F2545B" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M16 92 Q32 72 48 92 T80 92 T112 92 V112 H16 Z" fill="#7FE3D6" stroke="{INK}" stroke-width="3"/>'),
    "Title14": ("#1F2B5B", "#47208A",  # paper comet
                f'<path d="M24 104 L84 44" stroke="#FFF6E0" stroke-width="10" stroke-linecap="round" opacity="0.6"/>'
                f'<polygon points="70,30 104,40 92,62 80,56" fill="#FFF6E0" stroke="{INK}" stroke-width="3"/>'),
    "Title7": ("#FFE07A", "#F5A21B",  # bread and flame
               f'<path d="M64 18 C80 38 84 50 72 62 C76 48 64 44 64 32 C56 44 48 50 54 62 C40 52 46 36 64 18 Z" fill="#F2545B" stroke="{INK}" stroke-width="3"/>'
               f'<ellipse cx="64" cy="88" rx="40" ry="20" fill="#E2AE74" stroke="{INK}" stroke-width="4"/>'
               f'<path d="M44 84 L52 92 M60 80 L68 90 M76 82 L84 90" stroke="{INK}" stroke-width="3"/>'),
    "Title10": ("#9AA8FF", "#34409A",  # boats in harbor
                f'<path d="M24 80 H60 L52 94 H32 Z" fill="#FFF6E0" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M68 70 H104 L96 84 H76 Z" fill="#FFE07A" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M42 80 V50 L58 76 Z" fill="#F2545B"/><path d="M86 70 V40 L102 66 Z" fill="#4CC96B"/>'),
    "Title11": ("#C8FFD8", "#2FCB78",  # rune flower
                "".join(f'<ellipse cx="64" cy="44" rx="10" ry="20" fill="#A064F0" stroke="{INK}" stroke-width="3" '
                        f'transform="rotate({a} 64 64)"/>' for a in range(0, 360, 60))
                + f'<circle cx="64" cy="64" r="10" fill="#FFE07A" stroke="{INK}" stroke-width="3"/>'),
    "Title2": ("#FFE1D6", "#F5A08A",  # snail with a parcel
               f'<path d="M20 96 H96 Q108 96 108 84" fill="none" stroke="{INK}" stroke-width="5"/>'
               f'<circle cx="58" cy="70" r="24" fill="#CF7D4C" stroke="{INK}" stroke-width="4"/>'
               f'<rect x="46" y="28" width="26" height="20" fill="#F7E5BE" stroke="{INK}" stroke-width="3"/>'),
    "Title3": ("#E0E8FF", "#9DB4F2",  # peaks
               f'<polygon points="14,108 50,40 78,108" fill="#4A66C9" stroke="{INK}" stroke-width="4"/>'
               f'<polygon points="52,108 86,30 116,108" fill="#2C3C86" stroke="{INK}" stroke-width="4"/>'
               f'<polygon points="86,30 76,54 96,54" fill="#FFFFFF"/>'),
    "Title6": ("#EBCB8E", "#B98536",  # copper kite
               f'<polygon points="64,18 96,56 64,100 32,56" fill="#CF7D4C" stroke="{INK}" stroke-width="4"/>'
               f'<path d="M64 100 Q54 110 64 118 Q74 124 68 128" fill="none" stroke="{INK}" stroke-width="3"/>'
               f'<path d="M64 18 V100 M32 56 H96" stroke="#7A3A1B" stroke-width="3"/>'),
}


def icon(name, top, bottom, glyph):
    body = (f'<rect x="4" y="4" width="120" height="120" rx="26" fill="url(#bg)" stroke="{INK}" stroke-width="4"/>'
            + glyph)
    return svg(128, 128, body, grad("bg", top, bottom))


def ember_bakery_poster():
    w, h = 750, 1334
    stars = "".join(f'<polygon points="{star(80 + 97 * i % 640, 90 + 53 * i % 300, 9, 4)}" fill="#FFF3B0" opacity="0.7"/>'
                    for i in range(14))
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>{stars}'
            f'<path d="M0 980 Q375 900 750 980 V1334 H0 Z" fill="#7A3A1B"/>'
            # a sleepy dragon curled round the oven
            f'<path d="M120 930 Q110 700 300 660 Q470 630 560 720 Q640 800 600 930 Z" fill="#2FCB78" stroke="{INK}" stroke-width="8"/>'
            f'<circle cx="520" cy="730" r="14" fill="{INK}"/>'
            f'<path d="M600 760 Q700 720 690 640" fill="none" stroke="#F5A21B" stroke-width="26" stroke-linecap="round"/>'
            # the oven and the loaves
            f'<rect x="210" y="760" width="330" height="230" rx="40" fill="#C5CCD8" stroke="{INK}" stroke-width="8"/>'
            f'<rect x="260" y="810" width="230" height="120" rx="60" fill="#F2545B" stroke="{INK}" stroke-width="6"/>'
            f'<ellipse cx="300" cy="1080" rx="120" ry="56" fill="#E2AE74" stroke="{INK}" stroke-width="8"/>'
            f'<ellipse cx="470" cy="1110" rx="110" ry="50" fill="#EBCB8E" stroke="{INK}" stroke-width="8"/>'
            f'<path d="M240 1070 L270 1100 M300 1060 L330 1092 M350 1064 L378 1094" stroke="{INK}" stroke-width="6"/>')
    return svg(w, h, body, grad("sky", "#FFE07A", "#F5A21B"))


def group_poster():
    w, h = 750, 1334
    heads = ""
    for i, (cx, col) in enumerate(((215, "#F2545B"), (375, "#FFE07A"), (535, "#7FE3D6"))):
        cy = 820 - (40 if i == 1 else 0)
        heads += (f'<circle cx="{cx}" cy="{cy}" r="78" fill="{col}" stroke="{INK}" stroke-width="8"/>'
                  f'<path d="M{cx - 130} {cy + 300} Q{cx - 120} {cy + 110} {cx} {cy + 110} Q{cx + 120} {cy + 110} {cx + 130} {cy + 300} Z" '
                  f'fill="{col}" stroke="{INK}" stroke-width="8"/>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<rect x="150" y="300" width="450" height="260" rx="60" fill="#FFF6E0" stroke="{INK}" stroke-width="8"/>'
            f'<polygon points="330,556 375,640 420,556" fill="#FFF6E0" stroke="{INK}" stroke-width="8"/>'
            f'<rect x="326" y="550" width="98" height="14" fill="#FFF6E0"/>'
            + "".join(f'<circle cx="{285 + 90 * i}" cy="430" r="24" fill="#5A6BD8"/>' for i in range(3))
            + heads)
    return svg(w, h, body, grad("sky", "#5B7BD5", "#1F2B5B"))


def ui_icon(path_d):
    """A cream glyph with an ink outline and its shadow, like the game's other round-button icons."""
    style = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
    return svg(128, 128, f'<g transform="translate(0 5)" opacity="0.3"><path d="{path_d}" fill="{INK}" {style}/></g>'
                         f'<path d="{path_d}" fill="#FFF6E0" {style}/>')


def main():
    write(os.path.join("UI", "IconArrowLeft.svg"), ui_icon("M84,20 L100,36 L72,64 L100,92 L84,108 L40,64 Z"))
    write(os.path.join("UI", "IconArrowRight.svg"), ui_icon("M44,20 L28,36 L56,64 L28,92 L44,108 L88,64 Z"))
    write(os.path.join("UI", "IconClose.svg"),
          ui_icon("M34,22 L64,52 L94,22 L106,34 L76,64 L106,94 L94,106 L64,76 L34,106 L22,94 L52,64 L22,34 Z"))
    for name, (top, bottom, glyph) in GLYPHS.items():
        write(os.path.join("ICON", name + ".svg"), icon(name, top, bottom, glyph))
    write(os.path.join("AdsImage", "Title7.svg"), ember_bakery_poster())
    write(os.path.join("AdsImage", "QQ.svg"), group_poster())


if __name__ == "__main__":
    main()
