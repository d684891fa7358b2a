#!/usr/bin/env python3
"""Writes the game's SVG art into assets/UI/Art/.

The pictures are authored here as vector code rather than drawn in an editor so the
27 card faces share one construction and one palette; edit this file and rerun it.
The game rasterises them with nanosvg (SDL2_image), which draws paths, shapes,
strokes, transforms, opacity and gradients, but not text, <use>, clipPath, masks or
filters, and only honours gradient coordinates given as percentages. Everything
below keeps to that: shadows are offset shapes at low opacity, numbers are pips.
"""

import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "UI", "Art")

# ---------------------------------------------------------------------------------------
# Palette (mirrored in assets/UI/Art/README.md)
INK = "#2B2140"  # every outline and shadow
CREAM = "#FFF6E0"
SAND = "#F2DDB0"
TAN = "#C9A46A"
NIGHT = "#1F2B5B"
DUSK = "#34478A"
SKY = "#5B7BD5"
SUN = ("#FFE07A", "#F5A21B", "#C46A0E")  # primary button: light, mid, lip
TEAL = ("#7FE3D6", "#2FA898", "#1D6F66")  # secondary button
IRIS = ("#9AA8FF", "#5A6BD8", "#34409A")  # round icon button
RED = "#F2545B"
GREEN = "#4CC96B"
WHITE = "#FFFFFF"
WOOD = ("#E2AE74", "#A8713E", "#5E3A1A")

# Card families: light, mid, border, dark
COIN_CARD = ("#E4F8D2", "#9ADB8C", "#3E9B5A", "#256B3C")
SPEAR_CARD = ("#FFE1D6", "#F5A08A", "#C8463D", "#8A2630")
SHIELD_CARD = ("#E0E8FF", "#9DB4F2", "#4A66C9", "#2C3C86")

GOLD = ("#FFF6B8", "#FFCB2E", "#A06A00")

# Level tiers: metals first (copper, bronze, silver, ice steel, gold), then gems set in
# gold (jade, ruby, amethyst) and a prismatic top level. Every level has its own hue,
# so a face reads at a glance even before its pips are counted.
TIERS = {
    1: dict(name="copper", main=("#F6C3A0", "#CF7D4C", "#7A3A1B"), trim=None),
    2: dict(name="bronze", main=("#EBCB8E", "#B98536", "#634211"), trim=None),
    3: dict(name="silver", main=("#FFFFFF", "#C5CCD8", "#5F6A82"), trim=None),
    4: dict(name="ice steel", main=("#E8FAFF", "#6FC2EA", "#24628F"), trim=None),
    5: dict(name="gold", main=GOLD, trim=None),
    6: dict(name="jade", main=("#C8FFD8", "#2FCB78", "#106038"), trim=GOLD),
    7: dict(name="ruby", main=("#FFC4CF", "#F03E5F", "#7E0F2B"), trim=GOLD),
    8: dict(name="amethyst", main=("#EFDDFF", "#A064F0", "#47208A"), trim=GOLD),
    9: dict(name="prism", main=("#FFFFFF", "#B58CFF", "#4B2A8A"), trim=GOLD),
}
PRISM_STOPS = ["#FF7AB6", "#FFD36E", "#7BF1C8", "#6FB8FF", "#B58CFF"]


def tier_trim(level):
    t = TIERS[level]
    return t["trim"] or t["main"]


# ---------------------------------------------------------------------------------------
# SVG helpers


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def el(tag, **attrs):
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        parts.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return f"<{tag} {' '.join(parts)}/>"


def group(children, **attrs):
    parts = " ".join(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"' for k, v in attrs.items() if v is not None)
    return f"<g {parts}>" + "".join(children) + "</g>"


def lin(gid, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
    s = "".join(stop(o, c, a) for o, c, a in norm_stops(stops))
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(gid, stops, cx="50%", cy="50%", r="50%", user=False):
    """Radial gradient; user=True takes cx, cy, r in drawing units (shared by many shapes)."""
    s = "".join(stop(o, c, a) for o, c, a in norm_stops(stops))
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    return f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{units}>{s}</radialGradient>'


def norm_stops(stops):
    out = []
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s, str):
            out.append((i / (n - 1) * 100 if n > 1 else 0, s, 1))
        elif len(s) == 2:
            out.append((s[0], s[1], 1))
        else:
            out.append(s)
    return out


def stop(offset, color, alpha=1):
    a = f' stop-opacity="{fmt(float(alpha))}"' if alpha != 1 else ""
    return f'<stop offset="{fmt(float(offset))}%" stop-color="{color}"{a}/>'


def svg(w, h, body, defs=()):
    d = f"<defs>{''.join(defs)}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f"{d}{''.join(body)}</svg>\n"
    )


def pts(points):
    return " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def sparkle(cx, cy, r, fill=WHITE, opacity=1.0, stroke=None, sw=0):
    """Four-point twinkle."""
    return el("polygon", points=pts(star_points(cx, cy, r, r * 0.28, 4)), fill=fill, opacity=opacity,
              stroke=stroke, stroke_width=sw if stroke else None, stroke_linejoin="round" if stroke else None)


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return rel


# ---------------------------------------------------------------------------------------
# Card faces (128 x 128, transparent). Object in the upper 104 units, level pips beneath.

FACE = 128
CX, CY = 64, 54


def main_grad(gid, level, kind="radial"):
    """Surface gradient of a tier: light highlight to mid, or the prism rainbow."""
    light, mid, dark = TIERS[level]["main"]
    if level == 9:
        return lin(gid, PRISM_STOPS, x1="0%", y1="0%", x2="100%", y2="100%")
    if kind == "radial":
        return rad(gid, [(0, light), (55, mid), (100, mid)], cx="35%", cy="28%", r="80%")
    return lin(gid, [(0, light), (100, mid)], x1="0%", y1="0%", x2="100%", y2="100%")


def trim_grad(gid, level):
    light, mid, dark = tier_trim(level)
    return lin(gid, [(0, light), (60, mid), (100, mid)], x1="0%", y1="0%", x2="100%", y2="100%")


def pips(level):
    """Dark pill with one bright pip per level, grouped in threes so 7, 8 and 9 count fast."""
    step, gap, r = 11.0, 5.0, 4.4
    xs = [i * step + (i // 3) * gap for i in range(level)]
    width = xs[-1] + 2 * r
    x0 = 64 - width / 2 + r
    y = 115.5
    pill_w = width + 12
    out = [
        el("rect", x=64 - pill_w / 2, y=106, width=pill_w, height=19, rx=9.5, fill=INK, opacity=0.85),
    ]
    for x in xs:
        out.append(el("circle", cx=x0 + x, cy=y, r=r, fill="#FFF2C2"))
        out.append(el("circle", cx=x0 + x - 1.2, cy=y - 1.3, r=1.5, fill=WHITE))
    return out


def rays(color="#FFF3B0", opacity=0.8, n=12, r=66.0, cx=CX, cy=CY):
    """Sun rays fading outwards; returns (shapes, gradient)."""
    grad = rad("rays", [(0, WHITE, 1), (35, color, 1), (100, color, 0)], cx=cx, cy=cy, r=r, user=True)
    fill = "url(#rays)"
    out = []
    for i in range(n):
        a0 = math.radians(i * 360 / n - 6)
        a1 = math.radians(i * 360 / n + 6)
        out.append((cx, cy))
        poly = [(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))]
        out[-1] = el("polygon", points=pts(poly), fill=fill, opacity=opacity)
    return out, grad


def wings(level, top=30.0, span=46.0):
    """A pair of feathered wings behind the object: the mark of the gem tiers."""
    light, mid, dark = tier_trim(level)

    def wing():
        # right wing; three feathers fanning out from the object's side
        feathers = []
        for i, (dy, length, tilt) in enumerate([(0, span, -18), (14, span - 6, 0), (27, span - 14, 16)]):
            y = top + dy
            x = 96
            a = math.radians(tilt)
            tipx = x + length * math.cos(a)
            tipy = y + length * math.sin(a)
            nx, ny = -math.sin(a) * 8, math.cos(a) * 8
            d = (f"M{fmt(x)},{fmt(y)} Q{fmt(x + length * 0.55 * math.cos(a) - nx)},{fmt(y + length * 0.55 * math.sin(a) - ny)} "
                 f"{fmt(tipx)},{fmt(tipy)} Q{fmt(x + length * 0.5 * math.cos(a) + nx)},{fmt(y + length * 0.5 * math.sin(a) + ny + 4)} "
                 f"{fmt(x)},{fmt(y + 10)} Z")
            feathers.append(el("path", d=d, fill="url(#wing)", stroke=INK, stroke_width=2.5, stroke_linejoin="round"))
        return feathers[::-1]

    right = group(wing())
    left = group(wing(), transform="translate(128 0) scale(-1 1)")
    return [left, right], lin("wing", [(0, WHITE), (100, light)], x1="0%", y1="0%", x2="100%", y2="0%")


def gem(cx, cy, r, level, outline=INK):
    """A round-cut gem: octagon crown, darker pavilion, a white glint."""
    light, mid, dark = TIERS[level]["main"]
    oct_ = [(cx + r * math.cos(math.radians(22.5 + i * 45)), cy + r * math.sin(math.radians(22.5 + i * 45))) for i in range(8)]
    inner = [(cx + r * 0.55 * math.cos(math.radians(22.5 + i * 45)), cy + r * 0.55 * math.sin(math.radians(22.5 + i * 45))) for i in range(8)]
    fill_outer = "url(#prism)" if level == 9 else mid
    return [
        el("polygon", points=pts(oct_), fill=fill_outer, stroke=outline, stroke_width=2.5, stroke_linejoin="round"),
        el("polygon", points=pts(inner), fill=light, opacity=0.85),
        el("polygon", points=pts([oct_[5], oct_[6], inner[6], inner[5]]), fill=WHITE, opacity=0.7),
        el("polygon", points=pts([oct_[1], oct_[2], inner[2], inner[1]]), fill=dark, opacity=0.45),
        sparkle(cx - r * 0.3, cy - r * 0.35, r * 0.45, opacity=0.95),
    ]


def coin_face(level):
    light, mid, dark = TIERS[level]["main"]
    tl, tm, td = tier_trim(level)
    defs = [main_grad("face", level), lin("edge", [tm, td]), lin("prism", PRISM_STOPS, x2="100%", y2="100%")]
    body = []
    if level == 9:
        r_shapes, r_grad = rays()
        body += r_shapes
        defs.append(r_grad)
    if level >= 6:
        w, wd = wings(level, top=32, span=40)
        body += w
        defs.append(wd)
    body.append(el("ellipse", cx=64, cy=101, rx=36, ry=6, fill=INK, opacity=0.22))
    # the coin's edge shows below the face: that is what makes it a coin, not a ball
    body.append(el("circle", cx=64, cy=59, r=43, fill="url(#edge)", stroke=INK, stroke_width=3.5))
    for x in range(30, 100, 7):
        body.append(el("line", x1=x, y1=88 + abs(64 - x) * -0.35 + 6, x2=x, y2=96 + abs(64 - x) * -0.55,
                       stroke=td, stroke_width=2, opacity=0.6))
    rim_fill = "url(#edge)" if level >= 6 else "url(#face)"
    body.append(el("circle", cx=64, cy=53, r=43, fill=rim_fill, stroke=INK, stroke_width=3.5))
    body.append(el("circle", cx=64, cy=53, r=34, fill="url(#face)", stroke=dark, stroke_width=3))
    body.append(el("circle", cx=64, cy=53, r=30.5, fill="none", stroke=light, stroke_width=1.6, opacity=0.7))
    if level >= 3:
        for i in range(16):
            a = math.radians(i * 22.5)
            body.append(el("circle", cx=64 + 38.5 * math.cos(a), cy=53 + 38.5 * math.sin(a), r=2.3,
                           fill=tl, stroke=td, stroke_width=1))
    # emblem: grows with the level
    if level <= 2:
        r = 12 if level == 1 else 15
        dia = [(64, 53 - r * 1.3), (64 + r, 53), (64, 53 + r * 1.3), (64 - r, 53)]
        body.append(el("polygon", points=pts([(x + 1.5, y + 1.5) for x, y in dia]), fill=dark, opacity=0.6))
        body.append(el("polygon", points=pts(dia), fill=light, stroke=dark, stroke_width=2.5, stroke_linejoin="round"))
        if level == 2:
            for dx in (-22, 22):
                body.append(el("circle", cx=64 + dx, cy=53, r=3, fill=dark, opacity=0.7))
    elif level <= 5:
        n = 5
        r_out = 17 if level == 3 else 19
        p = star_points(64, 54, r_out, r_out * 0.45, n)
        body.append(el("polygon", points=pts([(x + 1.5, y + 2) for x, y in p]), fill=dark, opacity=0.6))
        body.append(el("polygon", points=pts(p), fill=light if level != 4 else WHITE, stroke=dark, stroke_width=2.5,
                       stroke_linejoin="round"))
        if level == 5:
            body.append(sparkle(92, 22, 9))
    else:
        body += gem(64, 53, 19 if level < 9 else 21, level)
        if level >= 8:
            body.append(sparkle(93, 21, 9))
        if level == 9:
            body.append(sparkle(30, 84, 7))
    body.append(el("path", d="M33,44 A32,32 0 0 1 55,23", fill="none", stroke=WHITE, stroke_width=5,
                   stroke_linecap="round", opacity=0.55))
    body += pips(level)
    return svg(FACE, FACE, body, defs)


def spear_face(level):
    light, mid, dark = TIERS[level]["main"]
    tl, tm, td = tier_trim(level)
    defs = [
        lin("headL", [light, mid], x1="0%", y1="0%", x2="100%", y2="0%") if level != 9 else lin("headL", PRISM_STOPS, x2="0%", y2="100%"),
        lin("headR", [mid, dark], x1="0%", y1="0%", x2="100%", y2="0%") if level != 9 else lin("headR", PRISM_STOPS[::-1], x2="0%", y2="100%"),
        trim_grad("trim", level),
        lin("prism", PRISM_STOPS, x2="100%", y2="100%"),
    ]
    if level >= 7:
        defs.append(lin("shaft", [tl, tm, td], x1="0%", y1="0%", x2="100%", y2="0%"))
    else:
        defs.append(lin("shaft", [WOOD[0], WOOD[1]], x1="0%", y1="0%", x2="100%", y2="0%"))
    body = []
    if level == 9:
        r_shapes, r_grad = rays()
        body += r_shapes
        defs.append(r_grad)
    # drawn upright around (64, 54), then laid on the diagonal
    head = "M64,-14 L85,23 C88,34 76,44 64,48 C52,44 40,34 43,23 Z"
    head_l = "M64,-14 L43,23 C40,34 52,44 64,48 Z"
    head_r = "M64,-14 L85,23 C88,34 76,44 64,48 Z"
    up = []
    shadow = group([
        el("path", d=head, fill=INK),
        el("rect", x=58, y=44, width=12, height=74, rx=6, fill=INK),
    ], transform="translate(4 5) rotate(45 64 54)", opacity=0.22)
    body.append(shadow)
    # shaft
    up.append(el("rect", x=58, y=46, width=12, height=70, rx=6, fill="url(#shaft)", stroke=INK, stroke_width=3))
    if 4 <= level <= 6:
        for y in (74, 94):
            up.append(el("rect", x=56.5, y=y, width=15, height=7, rx=2.5, fill="url(#trim)", stroke=INK, stroke_width=2))
    if level >= 7:
        for y in (70, 84, 98):
            up.append(el("rect", x=58, y=y, width=12, height=5, rx=2, fill=td, opacity=0.7))
    up.append(el("rect", x=55.5, y=109, width=17, height=10, rx=4.5, fill="url(#trim)", stroke=INK, stroke_width=2.5))
    # lugs below the head from level 5: the parrying wings of a boar spear
    if level >= 5:
        up.append(el("path", d="M64,48 C56,48 44,46 35,35 C41,51 52,58 64,58 C76,58 87,51 93,35 C84,46 72,48 64,48 Z",
                     fill="url(#trim)", stroke=INK, stroke_width=2.5, stroke_linejoin="round"))
    # head
    up.append(el("path", d=head_l, fill="url(#headL)"))
    up.append(el("path", d=head_r, fill="url(#headR)"))
    up.append(el("path", d=head, fill="none", stroke=INK, stroke_width=3.5, stroke_linejoin="round"))
    up.append(el("line", x1=64, y1=-8, x2=64, y2=44, stroke=dark if level != 9 else WHITE, stroke_width=2, opacity=0.6))
    up.append(el("path", d="M59,1 L50,19 C48,24 49,29 52,33", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round",
                 opacity=0.7))
    if level >= 3:
        # a raised fuller along the blade from silver on
        up.append(el("path", d="M64,0 L72,22 L64,40 L56,22 Z", fill=light, opacity=0.35))
    # socket
    up.append(el("rect", x=54.5, y=45, width=19, height=14, rx=4.5, fill="url(#trim)", stroke=INK, stroke_width=2.5))
    up.append(el("line", x1=57, y1=51, x2=71, y2=51, stroke=td, stroke_width=1.5))
    if level >= 7:
        up += gem(64, 18, 9, level)
    body.append(group(up, transform="rotate(45 64 54)"))
    # tassel hangs from the socket (drawn upright: it obeys gravity, not the spear)
    if level >= 3:
        tassel = "#E63946" if level != 7 else "#FFFFFF"
        body.append(el("path", d="M65,55 C71,64 66,74 73,86 L80,84 C74,72 78,63 72,53 Z", fill=tassel, stroke=INK,
                       stroke_width=2.2, stroke_linejoin="round"))
        body.append(el("path", d="M70,53 C79,61 78,70 88,80 L93,74 C84,67 84,58 76,51 Z", fill=tassel, stroke=INK,
                       stroke_width=2.2, stroke_linejoin="round"))
        body.append(el("circle", cx=70, cy=52, r=4.5, fill="url(#trim)", stroke=INK, stroke_width=2))
    if level >= 8:
        body.append(sparkle(30, 30, 8))
    if level == 9:
        body.append(sparkle(98, 84, 7))
    body += pips(level)
    return svg(FACE, FACE, body, defs)


def heater(x0, y0, x1, y1):
    """Heater-shield outline: gently arched top, straight upper sides, curved to a point."""
    w = x1 - x0
    h = y1 - y0
    c = (x0 + x1) / 2
    return (f"M{fmt(x0)},{fmt(y0 + 5)} Q{fmt(c)},{fmt(y0 - 5)} {fmt(x1)},{fmt(y0 + 5)} "
            f"L{fmt(x1)},{fmt(y0 + 0.4 * h)} C{fmt(x1)},{fmt(y0 + 0.72 * h)} {fmt(c + 0.22 * w)},{fmt(y0 + 0.9 * h)} {fmt(c)},{fmt(y1)} "
            f"C{fmt(c - 0.22 * w)},{fmt(y0 + 0.9 * h)} {fmt(x0)},{fmt(y0 + 0.72 * h)} {fmt(x0)},{fmt(y0 + 0.4 * h)} Z")


def shield_face(level):
    light, mid, dark = TIERS[level]["main"]
    tl, tm, td = tier_trim(level)
    defs = [trim_grad("rim", level), lin("prism", PRISM_STOPS, x2="100%", y2="100%")]
    if level == 1:
        defs.append(lin("field", [WOOD[0], WOOD[1]], x1="0%", y1="0%", x2="100%", y2="100%"))
    elif level == 9:
        defs.append(lin("field", PRISM_STOPS, x1="0%", y1="0%", x2="100%", y2="100%"))
    else:
        defs.append(lin("field", [mid, dark], x1="0%", y1="0%", x2="100%", y2="100%"))
    body = []
    if level == 9:
        r_shapes, r_grad = rays(cy=56)
        body += r_shapes
        defs.append(r_grad)
    if level >= 6:
        w, wd = wings(level, top=22, span=38)
        body += w
        defs.append(wd)
    outer = heater(20, 8, 108, 104)
    inner = heater(29, 17, 99, 92)
    body.append(el("path", d=heater(24, 13, 112, 109), fill=INK, opacity=0.22))
    body.append(el("path", d=outer, fill="url(#rim)", stroke=INK, stroke_width=3.5, stroke_linejoin="round"))
    body.append(el("path", d=inner, fill="url(#field)", stroke=td, stroke_width=2.5, stroke_linejoin="round"))
    emb_fill = light if level not in (3, 9) else WHITE
    if level == 1:
        for x in (41, 53, 64, 75, 87):
            body.append(el("line", x1=x, y1=19, x2=x, y2=86 - abs(64 - x) * 0.5, stroke=WOOD[2], stroke_width=2, opacity=0.55))
        body.append(el("rect", x=29, y=42, width=70, height=8, fill=tm, stroke=INK, stroke_width=2))
        for x in (37, 91):
            body.append(el("circle", cx=x, cy=46, r=2.2, fill=tl))
    if level in (2, 4, 6):
        body.append(el("circle", cx=64, cy=53, r=13 if level == 2 else 10, fill="url(#rim)", stroke=INK, stroke_width=2.5))
        body.append(el("circle", cx=60, cy=49, r=3.5, fill=WHITE, opacity=0.7))
    if level in (3, 4):
        chev = "M33,40 L64,62 L95,40 L95,52 L64,75 L33,52 Z" if level == 3 else "M33,62 L64,82 L95,62 L95,72 L64,90 L33,72 Z"
        body.append(el("path", d=chev, fill=emb_fill, stroke=INK, stroke_width=2.2, stroke_linejoin="round"))
        if level == 4:
            body.append(el("path", d="M33,30 L64,48 L95,30", fill="none", stroke=emb_fill, stroke_width=5,
                           stroke_linejoin="round", opacity=0.9))
    if level in (5, 6):
        cross = "M57,20 H71 V44 H96 V58 H71 V88 L64,92 L57,88 V58 H32 V44 H57 Z"
        body.append(el("path", d=cross, fill=emb_fill, stroke=INK, stroke_width=2.2, stroke_linejoin="round"))
        if level == 6:
            body.append(el("circle", cx=64, cy=51, r=10, fill=mid, stroke=INK, stroke_width=2.5))
            body.append(sparkle(61, 48, 5))
    if level >= 7:
        p = star_points(64, 54, 22, 10, 5)
        body.append(el("polygon", points=pts(p), fill="url(#rim)", stroke=INK, stroke_width=2.5, stroke_linejoin="round"))
        body += gem(64, 55, 9, level)
    # rivets around the rim from bronze on
    if level >= 2:
        rivets = [(28, 14), (100, 14), (24, 36), (104, 36), (27, 62), (101, 62)]
        if level >= 5:
            rivets += [(46, 10), (82, 10), (40, 86), (88, 86)]
        for x, y in rivets:
            body.append(el("circle", cx=x, cy=y, r=2.6, fill=tl, stroke=INK, stroke_width=1.3))
    # gloss on the left half of the field
    body.append(el("path", d="M34,24 Q48,19 60,19 L60,30 Q46,31 34,36 Z", fill=WHITE, opacity=0.35))
    if level >= 8:
        body.append(sparkle(100, 94, 8))
    if level == 9:
        body.append(sparkle(24, 90, 7))
        # crown over the top edge: the last word in shields
        crown = "M48,14 L50,0 L57,8 L64,-2 L71,8 L78,0 L80,14 Z"
        body.append(el("path", d=crown, transform="translate(0 4)", fill="url(#rim)", stroke=INK, stroke_width=2.5,
                       stroke_linejoin="round"))
    body += pips(level)
    return svg(FACE, FACE, body, defs)


# ---------------------------------------------------------------------------------------
# Card backgrounds (180 x 200). The level number is drawn by the game in the top-left disc.


def card_bg(kind, fam):
    light, mid, border, dark = fam
    defs = [
        lin("fill", [light, mid]),
        rad("glow", [(0, WHITE, 0.75), (60, WHITE, 0.25), (100, WHITE, 0)], cx="50%", cy="50%", r="50%"),
        lin("corner", [border, dark]),
    ]
    body = [
        el("rect", x=5, y=9, width=170, height=189, rx=20, fill=INK, opacity=0.28),
        el("rect", x=4, y=3, width=172, height=189, rx=20, fill=border, stroke=INK, stroke_width=3),
        el("rect", x=11, y=10, width=158, height=175, rx=14, fill="url(#fill)"),
    ]
    # a faint watermark of the kind, kept inside the inner card (no clipping in nanosvg)
    marks = []
    if kind == "Coin":
        for cx, cy in [(140, 40), (150, 100), (30, 160), (140, 165), (38, 100), (90, 168)]:
            marks.append(el("circle", cx=cx, cy=cy, r=11, fill="none", stroke=WHITE, stroke_width=3))
            marks.append(el("circle", cx=cx, cy=cy, r=4, fill=WHITE))
    elif kind == "Spear":
        for cx, cy in [(142, 44), (150, 106), (32, 106), (44, 164), (136, 166), (90, 172)]:
            marks.append(el("path", d=f"M{cx - 12},{cy + 12} L{cx + 6},{cy - 6} M{cx + 1},{cy - 9} L{cx + 13},{cy - 13} L{cx + 9},{cy - 1} Z",
                            fill=WHITE, stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_linejoin="round"))
    else:
        for cx, cy in [(142, 44), (150, 106), (32, 106), (44, 164), (136, 166), (90, 172)]:
            marks.append(el("path", d=heater(cx - 10, cy - 11, cx + 10, cy + 11), fill="none", stroke=WHITE, stroke_width=3))
    body.append(group(marks, opacity=0.22))
    body.append(el("ellipse", cx=90, cy=108, rx=70, ry=70, fill="url(#glow)"))
    # inner bevel
    body.append(el("path", d="M25,13 H155", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.6))
    body.append(el("path", d="M22,182 H158", stroke=dark, stroke_width=3, stroke_linecap="round", opacity=0.35))
    # level disc
    body.append(el("circle", cx=38, cy=39, r=23, fill=INK, opacity=0.25))
    body.append(el("circle", cx=36, cy=36, r=23, fill="url(#corner)", stroke=CREAM, stroke_width=3))
    body.append(el("path", d="M22,30 A16,16 0 0 1 40,20", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round",
                   opacity=0.45))
    return svg(180, 200, body, defs)


# ---------------------------------------------------------------------------------------
# Icons (128 x 128): cream glyphs with ink outline and a soft drop shadow, to sit on
# ButtonRound or on a panel.


def iconic(shapes, accents=(), size=128):
    """shapes: list of (tag, attrs) drawn cream with ink outline, shadowed; accents drawn after, as given."""
    shadow = []
    main = []
    for tag, attrs in shapes:
        a = dict(attrs)
        a.setdefault("fill", CREAM)
        a.setdefault("stroke", INK)
        a.setdefault("stroke_width", 5)
        a.setdefault("stroke_linejoin", "round")
        a.setdefault("stroke_linecap", "round")
        main.append(el(tag, **a))
        s = dict(a)
        if s.get("fill") not in (None, "none"):
            s["fill"] = INK
        s["stroke"] = INK
        shadow.append(el(tag, **s))
    return [group(shadow, transform="translate(0 5)", opacity=0.3)] + main + list(accents)


def icon_svg(shapes, accents=(), defs=()):
    return svg(128, 128, iconic(shapes, accents), defs)


def speaker_shapes():
    return [("path", dict(d="M22,50 H40 L64,28 V100 L40,78 H22 Z"))]


def sound_open():
    waves = [
        ("path", dict(d="M76,48 Q86,64 76,80", fill="none", stroke_width=7)),
        ("path", dict(d="M88,36 Q106,64 88,92", fill="none", stroke_width=7)),
    ]
    return icon_svg(speaker_shapes() + waves, [
        el("path", d="M76,48 Q86,64 76,80", fill="none", stroke=CREAM, stroke_width=2.5, stroke_linecap="round"),
        el("path", d="M88,36 Q106,64 88,92", fill="none", stroke=CREAM, stroke_width=2.5, stroke_linecap="round"),
    ])


def sound_mute():
    cross = [
        ("path", dict(d="M80,48 L106,80 M106,48 L80,80", fill="none", stroke_width=13)),
    ]
    return icon_svg(speaker_shapes() + cross, [
        el("path", d="M80,48 L106,80 M106,48 L80,80", fill="none", stroke=RED, stroke_width=6, stroke_linecap="round"),
    ])


def qmark():
    q = ("M40,46 C40,28 52,18 66,18 C82,18 94,28 94,43 C94,56 86,62 78,67 C72,71 71,74 71,80 L71,84 "
         "L54,84 L54,78 C54,68 58,62 66,57 C73,52 76,49 76,44 C76,38 72,34 66,34 C60,34 57,38 57,46 Z")
    defs = [lin("q", ["#B9AEFF", "#6D5BD8"])]
    body = [
        el("path", d=q, fill=INK, opacity=0.3, transform="translate(3 6)"),
        el("circle", cx=66, cy=104, r=11, fill=INK, opacity=0.3, transform="translate(3 6)"),
        el("path", d=q, fill="url(#q)", stroke=INK, stroke_width=5, stroke_linejoin="round"),
        el("circle", cx=63, cy=101, r=11, fill="url(#q)", stroke=INK, stroke_width=5),
        el("path", d="M48,40 C50,30 58,25 66,25", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
           opacity=0.7),
        el("circle", cx=59, cy=97, r=3, fill=WHITE, opacity=0.7),
    ]
    return svg(128, 128, body, defs)


def hand():
    # index finger up; the fingertip is the hot spot at about (53, 8)
    outline = ("M46,58 L46,18 C46,8 60,8 60,18 L60,50 C62,44 74,44 75,52 C77,46 89,46 89,55 C91,50 103,51 103,60 "
               "L103,86 C103,104 92,116 74,116 L64,116 C52,116 44,110 38,100 L22,74 C18,67 26,60 33,65 Z")
    body = [
        el("path", d=outline, fill=INK, opacity=0.3, transform="translate(4 6)"),
        el("path", d=outline, fill=WHITE, stroke=INK, stroke_width=5, stroke_linejoin="round"),
        el("path", d="M60,50 L60,66 M75,52 L75,68 M89,55 L89,70", fill="none", stroke=INK, stroke_width=3.5,
           stroke_linecap="round", opacity=0.8),
        el("path", d="M50,20 L50,44", stroke="#DCE3F5", stroke_width=4, stroke_linecap="round"),
        el("path", d="M52,12 Q53,9 56,12", fill="none", stroke="#DCE3F5", stroke_width=2),
        # cuff
        el("path", d="M40,102 L74,118 L66,128 L32,112 Z", fill=SUN[1], stroke=INK, stroke_width=4, stroke_linejoin="round"),
    ]
    return svg(128, 128, body)


def icon_pause():
    return icon_svg([("rect", dict(x=34, y=28, width=22, height=72, rx=7)),
                     ("rect", dict(x=72, y=28, width=22, height=72, rx=7))])


def icon_play():
    return icon_svg([("path", dict(d="M42,26 C42,20 48,17 53,20 L100,58 C104,61 104,67 100,70 L53,108 C48,111 42,108 42,102 Z"))])


def icon_back():
    return icon_svg([("path", dict(d="M22,64 L60,28 L60,48 L104,48 L104,80 L60,80 L60,100 Z"))])


def icon_home():
    return icon_svg([
        ("path", dict(d="M64,18 L112,60 L100,60 L100,108 L28,108 L28,60 L16,60 Z")),
    ], [
        el("rect", x=54, y=76, width=20, height=32, rx=3, fill=SUN[1], stroke=INK, stroke_width=4),
        el("rect", x=78, y=24, width=12, height=18, fill=CREAM, stroke=INK, stroke_width=4),
    ])


def icon_trophy():
    cup = "M38,20 H90 V46 C90,66 78,78 64,78 C50,78 38,66 38,46 Z"
    defs = [lin("gold", [GOLD[0], GOLD[1]])]
    return icon_svg([
        ("path", dict(d="M38,30 C20,30 20,56 42,60 M90,30 C108,30 108,56 86,60", fill="none", stroke_width=9)),
        ("rect", dict(x=56, y=74, width=16, height=18)),
        ("rect", dict(x=38, y=92, width=52, height=16, rx=4)),
        ("path", dict(d=cup)),
    ], [
        el("path", d="M38,30 C20,30 20,56 42,60 M90,30 C108,30 108,56 86,60", fill="none", stroke=GOLD[1], stroke_width=3.5,
           stroke_linecap="round"),
        el("path", d=cup, fill="url(#gold)", stroke=INK, stroke_width=5, stroke_linejoin="round"),
        el("rect", x=56, y=76, width=16, height=16, fill=GOLD[1], stroke=INK, stroke_width=4),
        el("rect", x=38, y=92, width=52, height=16, rx=4, fill=GOLD[2], stroke=INK, stroke_width=5),
        el("polygon", points=pts(star_points(64, 44, 12, 5.5, 5)), fill=WHITE, opacity=0.9),
        el("path", d="M46,28 L46,44", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.6),
    ], defs)


def icon_cards():
    def card(x, y, rot, fill, border):
        return el("rect", x=x, y=y, width=44, height=58, rx=8, fill=fill, stroke=INK, stroke_width=4.5,
                  transform=f"rotate({rot} {x + 22} {y + 29})")

    return icon_svg([], [
        group([el("rect", x=22, y=40, width=44, height=58, rx=8, fill=INK, transform="rotate(-16 44 69)"),
               el("rect", x=42, y=34, width=44, height=58, rx=8, fill=INK),
               el("rect", x=62, y=40, width=44, height=58, rx=8, fill=INK, transform="rotate(16 84 69)")],
              transform="translate(0 5)", opacity=0.3),
        card(22, 40, -16, SHIELD_CARD[1], SHIELD_CARD[2]),
        card(62, 40, 16, SPEAR_CARD[1], SPEAR_CARD[2]),
        card(42, 30, 0, COIN_CARD[1], COIN_CARD[2]),
        el("circle", cx=64, cy=59, r=12, fill=GOLD[1], stroke=INK, stroke_width=3.5),
        el("circle", cx=64, cy=59, r=6, fill=GOLD[0]),
    ])


def icon_records():
    return icon_svg([
        ("rect", dict(x=22, y=66, width=20, height=38, rx=4)),
        ("rect", dict(x=54, y=44, width=20, height=60, rx=4)),
        ("rect", dict(x=86, y=24, width=20, height=80, rx=4)),
        ("path", dict(d="M16,108 H112", fill="none", stroke_width=6)),
    ], [
        el("rect", x=22, y=66, width=20, height=38, rx=4, fill=TEAL[0], stroke=INK, stroke_width=5),
        el("rect", x=54, y=44, width=20, height=60, rx=4, fill=SUN[0], stroke=INK, stroke_width=5),
        el("rect", x=86, y=24, width=20, height=80, rx=4, fill=SUN[1], stroke=INK, stroke_width=5),
    ])


def icon_info():
    return icon_svg([
        ("circle", dict(cx=64, cy=64, r=46)),
    ], [
        el("circle", cx=64, cy=38, r=8, fill=IRIS[1]),
        el("rect", x=56, y=54, width=16, height=42, rx=6, fill=IRIS[1]),
        el("rect", x=50, y=54, width=14, height=9, rx=3, fill=IRIS[1]),
        el("rect", x=50, y=88, width=28, height=9, rx=3, fill=IRIS[1]),
    ])


def icon_tutorial():
    # a mortarboard: "learn how to play"
    return icon_svg([
        ("path", dict(d="M38,60 L38,86 C38,96 90,96 90,86 L90,60 Z")),
        ("path", dict(d="M64,26 L118,50 L64,74 L10,50 Z")),
        ("path", dict(d="M104,56 L104,84", fill="none", stroke_width=5)),
    ], [
        el("path", d="M64,26 L118,50 L64,74 L10,50 Z", fill=IRIS[0], stroke=INK, stroke_width=5, stroke_linejoin="round"),
        el("path", d="M64,50 L104,56", stroke=INK, stroke_width=3),
        el("circle", cx=104, cy=90, r=8, fill=SUN[1], stroke=INK, stroke_width=4),
    ])


def lock():
    defs = [lin("body", [GOLD[0], GOLD[1]])]
    body = [
        el("path", d="M40,58 L40,42 C40,14 88,14 88,42 L88,58", fill="none", stroke=INK, stroke_width=16,
           transform="translate(0 5)", opacity=0.3),
        el("rect", x=26, y=58, width=76, height=58, rx=12, fill=INK, opacity=0.3, transform="translate(0 5)"),
        el("path", d="M40,58 L40,42 C40,14 88,14 88,42 L88,58", fill="none", stroke=INK, stroke_width=16),
        el("path", d="M40,58 L40,42 C40,14 88,14 88,42 L88,58", fill="none", stroke="#C5CCD8", stroke_width=7),
        el("rect", x=26, y=58, width=76, height=58, rx=12, fill="url(#body)", stroke=INK, stroke_width=5),
        el("circle", cx=64, cy=80, r=8, fill=INK),
        el("path", d="M60,82 L57,102 H71 L68,82 Z", fill=INK),
        el("path", d="M34,70 L34,96", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.6),
    ]
    return svg(128, 128, body, defs)


def check_mark():
    defs = [lin("g", ["#8BE39C", GREEN])]
    body = [
        el("circle", cx=64, cy=69, r=50, fill=INK, opacity=0.3),
        el("circle", cx=64, cy=64, r=50, fill="url(#g)", stroke=INK, stroke_width=5),
        el("path", d="M36,64 L56,84 L94,44", fill="none", stroke=INK, stroke_width=17, stroke_linecap="round",
           stroke_linejoin="round"),
        el("path", d="M36,64 L56,84 L94,44", fill="none", stroke=WHITE, stroke_width=9, stroke_linecap="round",
           stroke_linejoin="round"),
        el("path", d="M30,48 A38,38 0 0 1 58,24", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
           opacity=0.5),
    ]
    return svg(128, 128, body, defs)


def new_dot():
    defs = [rad("r", [(0, "#FF9A9E"), (70, RED), (100, "#C8323A")], cx="35%", cy="30%", r="75%")]
    body = [
        el("circle", cx=32, cy=35, r=25, fill=INK, opacity=0.3),
        el("circle", cx=32, cy=32, r=25, fill="url(#r)", stroke=WHITE, stroke_width=5),
        el("ellipse", cx=25, cy=23, rx=8, ry=5, fill=WHITE, opacity=0.6, transform="rotate(-30 25 23)"),
    ]
    return svg(64, 64, body, defs)


# ---------------------------------------------------------------------------------------
# Buttons and panels. No text: the game lays its labels over them.


def button(w, h, colors):
    light, mid, lip = colors
    defs = [lin("face", [light, mid]), lin("gloss", [(0, WHITE, 0.6), (100, WHITE, 0.05)])]
    r = (h - 24) / 2
    body = [
        el("rect", x=4, y=14, width=w - 8, height=h - 18, rx=r, fill=INK, opacity=0.25),
        el("rect", x=4, y=10, width=w - 8, height=h - 20, rx=r, fill=lip, stroke=INK, stroke_width=4),
        el("rect", x=4, y=4, width=w - 8, height=h - 26, rx=r, fill="url(#face)", stroke=INK, stroke_width=4),
        el("rect", x=18, y=10, width=w - 36, height=(h - 26) * 0.42, rx=(h - 26) * 0.21, fill="url(#gloss)"),
        el("circle", cx=r + 8, cy=22, r=4, fill=WHITE, opacity=0.7),
    ]
    return svg(w, h, body, defs)


def button_round():
    light, mid, lip = IRIS
    defs = [rad("face", [(0, light), (100, mid)], cx="40%", cy="30%", r="75%"),
            lin("gloss", [(0, WHITE, 0.6), (100, WHITE, 0.0)])]
    body = [
        el("circle", cx=64, cy=70, r=58, fill=INK, opacity=0.25),
        el("circle", cx=64, cy=66, r=56, fill=lip, stroke=INK, stroke_width=4),
        el("circle", cx=64, cy=60, r=56, fill="url(#face)", stroke=INK, stroke_width=4),
        el("ellipse", cx=64, cy=36, rx=38, ry=22, fill="url(#gloss)"),
    ]
    return svg(128, 128, body, defs)


def panel_bg():
    w, h = 640, 800
    defs = [lin("paper", [CREAM, "#F7E5BE"]), lin("head", ["#FFD980", SUN[1]])]
    body = [
        el("rect", x=8, y=20, width=w - 16, height=h - 24, rx=44, fill=INK, opacity=0.3),
        el("rect", x=8, y=8, width=w - 16, height=h - 24, rx=44, fill=TAN, stroke=INK, stroke_width=5),
        el("rect", x=24, y=24, width=w - 48, height=h - 56, rx=32, fill="url(#paper)"),
        el("rect", x=40, y=40, width=w - 80, height=h - 88, rx=22, fill="none", stroke=TAN, stroke_width=3,
           stroke_dasharray="14 10", opacity=0.8),
        # header band for the title
        el("rect", x=120, y=-0.0 + 2, width=w - 240, height=66, rx=33, fill=INK, opacity=0.25, transform="translate(0 6)"),
        el("rect", x=120, y=2, width=w - 240, height=66, rx=33, fill="url(#head)", stroke=INK, stroke_width=5),
        el("rect", x=150, y=10, width=w - 300, height=18, rx=9, fill=WHITE, opacity=0.35),
    ]
    for x, y in [(44, 44), (w - 44, 44), (44, h - 60), (w - 44, h - 60)]:
        body.append(el("circle", cx=x, cy=y, r=7, fill=TAN, stroke=INK, stroke_width=2.5))
        body.append(el("circle", cx=x - 2, cy=y - 2, r=2.5, fill=CREAM))
    return svg(w, h, body, defs)


def screen_bg():
    w, h = 750, 1334
    defs = [
        lin("sky", [NIGHT, DUSK, SKY]),
        rad("halo", [(0, WHITE, 0.22), (100, WHITE, 0)], cx="50%", cy="50%", r="50%"),
        lin("beam", [(0, WHITE, 0.12), (100, WHITE, 0)]),
    ]
    body = [el("rect", x=0, y=0, width=w, height=h, fill="url(#sky)")]
    for x0, spread in [(120, 90), (380, 120), (620, 80)]:
        body.append(el("polygon", points=pts([(x0 - 30, 0), (x0 + 30, 0), (x0 + spread + 140, h * 0.75), (x0 + spread - 60, h * 0.75)]),
                       fill="url(#beam)"))
    body.append(el("ellipse", cx=375, cy=560, rx=420, ry=420, fill="url(#halo)"))
    # drifting card symbols, very faint
    marks = []
    spots = [(90, 170, 0), (640, 250, 1), (560, 90, 2), (150, 520, 2), (680, 640, 0), (70, 880, 1), (620, 1010, 2),
             (230, 1180, 0), (520, 1240, 1), (380, 120, 0), (330, 1060, 2), (700, 1290, 0)]
    for x, y, k in spots:
        if k == 0:
            marks.append(el("circle", cx=x, cy=y, r=30, fill="none", stroke=WHITE, stroke_width=8))
            marks.append(el("circle", cx=x, cy=y, r=10, fill=WHITE))
        elif k == 1:
            marks.append(el("path", d=f"M{x},{y - 42} C{x + 18},{y - 20} {x + 18},{y} {x},{y + 16} C{x - 18},{y} {x - 18},{y - 20} {x},{y - 42} Z "
                                      f"M{x - 4},{y + 16} H{x + 4} V{y + 46} H{x - 4} Z",
                            fill=WHITE, transform=f"rotate(35 {x} {y})"))
        else:
            marks.append(el("path", d=heater(x - 28, y - 32, x + 28, y + 32), fill=WHITE))
    body.append(group(marks, opacity=0.07))
    for x, y, r in [(60, 320, 5), (700, 430, 4), (200, 60, 3), (520, 760, 4), (40, 1100, 3), (610, 1150, 5), (300, 920, 3)]:
        body.append(el("polygon", points=pts(star_points(x, y, r * 3, r * 0.8, 4)), fill=WHITE, opacity=0.45))
    # ground glow at the bottom
    body.append(el("ellipse", cx=375, cy=1420, rx=560, ry=260, fill="#8FA8F0", opacity=0.25))
    return svg(w, h, body, defs)


def board_bg():
    s = 600
    defs = [lin("tray", ["#2A3874", "#1B2550"]), lin("rim", ["#7F97E0", "#3F56A8"])]
    body = [
        el("rect", x=6, y=18, width=s - 12, height=s - 20, rx=40, fill=INK, opacity=0.35),
        el("rect", x=6, y=6, width=s - 12, height=s - 18, rx=40, fill="url(#rim)", stroke=INK, stroke_width=5),
        el("rect", x=22, y=22, width=s - 44, height=s - 52, rx=28, fill="#121A3C"),
        el("rect", x=22, y=34, width=s - 44, height=s - 64, rx=28, fill="url(#tray)"),
        el("path", d=f"M50,14 H{s - 50}", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.45),
    ]
    return svg(s, s, body, defs)


def cell_bg():
    defs = [lin("slot", ["#26336C", "#33448A"])]
    body = [
        # inner shadow: the slot face is drawn lower than the dark rim under it
        el("rect", x=4, y=4, width=112, height=112, rx=18, fill="#141C40"),
        el("rect", x=4, y=11, width=112, height=105, rx=18, fill="url(#slot)"),
        el("rect", x=4, y=4, width=112, height=112, rx=18, fill="none", stroke=INK, stroke_width=3, opacity=0.6),
        el("path", d="M22,114 H98", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.15),
        el("circle", cx=60, cy=62, r=6, fill=WHITE, opacity=0.06),
    ]
    return svg(120, 120, body, defs)


def tip_bg():
    w, h = 420, 100
    body = [
        el("rect", x=6, y=12, width=w - 12, height=h - 16, rx=(h - 16) / 2, fill=INK, opacity=0.3),
        el("rect", x=6, y=6, width=w - 12, height=h - 16, rx=(h - 16) / 2, fill=INK, opacity=0.88,
           stroke=CREAM, stroke_width=3),
        el("rect", x=40, y=14, width=w - 80, height=12, rx=6, fill=WHITE, opacity=0.12),
        el("polygon", points=pts(star_points(34, 48, 12, 3.5, 4)), fill=SUN[0]),
        el("polygon", points=pts(star_points(w - 34, 48, 12, 3.5, 4)), fill=SUN[0]),
    ]
    return svg(w, h, body)


# ---------------------------------------------------------------------------------------
# Level badges of the play screen (150 x 170): a well for the face, a plate for the number.


def badge(fam, extra=()):
    light, mid, border, dark = fam
    defs = [lin("fill", [light, mid]), lin("plate", [border, dark])]
    body = [
        el("rect", x=6, y=12, width=138, height=154, rx=24, fill=INK, opacity=0.28),
        el("rect", x=6, y=6, width=138, height=154, rx=24, fill=border, stroke=INK, stroke_width=4),
        el("rect", x=13, y=13, width=124, height=140, rx=18, fill="url(#fill)"),
        el("circle", cx=75, cy=68, r=48, fill=WHITE, opacity=0.4),
        el("circle", cx=75, cy=68, r=48, fill="none", stroke=dark, stroke_width=2.5, opacity=0.35),
        el("rect", x=30, y=124, width=90, height=38, rx=19, fill=INK, opacity=0.25, transform="translate(0 4)"),
        el("rect", x=30, y=122, width=90, height=38, rx=19, fill="url(#plate)", stroke=CREAM, stroke_width=3),
        el("path", d="M30,16 H120", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.6),
    ]
    return svg(150, 170, body + list(extra[0]) if extra else body, defs + (list(extra[1]) if extra else []))


def badge_shield_k():
    # a shield split down a jagged crack: shields destroyed
    light, mid, border, dark = SHIELD_CARD
    left = "M43,31 Q58,22 72,23 L65,42 L76,56 L64,72 L72,88 L75,108 C60,100 43,88 43,60 Z"
    right = "M79,23 Q92,22 107,31 L107,60 C107,88 90,100 77,106 L80,88 L70,72 L82,56 L72,42 Z"
    extra = [
        el("path", d=left, fill=INK, opacity=0.25, transform="rotate(-10 60 100) translate(-2 6)"),
        el("path", d=right, fill=INK, opacity=0.25, transform="rotate(10 90 100) translate(6 6)"),
        el("path", d=left, fill=TIERS[4]["main"][1], stroke=INK, stroke_width=3.5, stroke_linejoin="round",
           transform="rotate(-10 60 100) translate(-4 0)"),
        el("path", d=right, fill=TIERS[4]["main"][2], stroke=INK, stroke_width=3.5, stroke_linejoin="round",
           transform="rotate(10 90 100) translate(4 0)"),
        el("polygon", points=pts(star_points(75, 58, 15, 4.5, 4, rot=-45)), fill=WHITE, opacity=0.95),
        el("polygon", points=pts([(28, 84), (38, 80), (36, 92)]), fill=TIERS[4]["main"][0], stroke=INK, stroke_width=2),
        el("polygon", points=pts([(112, 96), (124, 98), (116, 106)]), fill=TIERS[4]["main"][1], stroke=INK, stroke_width=2),
    ]
    return badge(SHIELD_CARD, ([group(extra, transform="translate(75 66) scale(0.86) translate(-75 -66)")], []))


def badge_coin_k():
    # a coin with a check: coins collected
    g = GOLD
    extra = [
        el("circle", cx=75, cy=70, r=34, fill=g[2], stroke=INK, stroke_width=3.5),
        el("circle", cx=75, cy=65, r=34, fill=g[1], stroke=INK, stroke_width=3.5),
        el("circle", cx=75, cy=65, r=25, fill=g[0], stroke=g[2], stroke_width=2.5),
        el("polygon", points=pts(star_points(75, 66, 14, 6.5, 5)), fill=g[1], stroke=g[2], stroke_width=2),
        el("circle", cx=108, cy=96, r=16, fill=GREEN, stroke=INK, stroke_width=3.5),
        el("path", d="M100,96 L106,102 L116,90", fill="none", stroke=WHITE, stroke_width=4.5, stroke_linecap="round",
           stroke_linejoin="round"),
        sparkle(48, 38, 9),
    ]
    return badge(COIN_CARD, (extra, []))


# ---------------------------------------------------------------------------------------
# Landing effects (128 x 128, centred). Stills: the game scales and fades them.


def glow_defs(color):
    return rad("glow", [(0, WHITE, 0.95), (30, color, 0.75), (100, color, 0)], cx="50%", cy="50%", r="50%")


def fx_combine_coin():
    r_shapes, r_grad = rays(color=GOLD[0], opacity=0.9, n=12, r=64, cx=64, cy=64)
    defs = [glow_defs("#FFE680"), r_grad]
    body = [el("circle", cx=64, cy=64, r=62, fill="url(#glow)")]
    body += r_shapes
    body.append(el("circle", cx=64, cy=64, r=40, fill="none", stroke=COIN_CARD[1], stroke_width=6, opacity=0.9))
    body.append(el("circle", cx=64, cy=64, r=40, fill="none", stroke=WHITE, stroke_width=2, opacity=0.9))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        body.append(sparkle(64 + 50 * math.cos(a), 64 + 50 * math.sin(a), 8 if i % 2 else 11, fill=WHITE))
    body.append(sparkle(64, 64, 22, fill=WHITE))
    return svg(128, 128, body, defs)


def fx_combine_spear():
    defs = [glow_defs(SPEAR_CARD[1])]
    body = [el("circle", cx=64, cy=64, r=60, fill="url(#glow)")]
    body.append(el("polygon", points=pts(star_points(64, 64, 62, 12, 8, rot=-90)), fill=SPEAR_CARD[1], opacity=0.8))
    body.append(el("polygon", points=pts(star_points(64, 64, 50, 9, 8, rot=-67.5)), fill=WHITE, opacity=0.9))
    # the crossing flash of two blades
    for rot in (45, -45):
        body.append(el("path", d="M64,6 L70,64 L64,122 L58,64 Z", fill=WHITE, transform=f"rotate({rot} 64 64)"))
    body.append(el("circle", cx=64, cy=64, r=10, fill=WHITE))
    return svg(128, 128, body, defs)


def fx_kill_coin():
    defs = [glow_defs(GOLD[0])]
    body = [el("circle", cx=64, cy=64, r=60, fill="url(#glow)")]
    body.append(el("circle", cx=64, cy=64, r=46, fill="none", stroke=GOLD[1], stroke_width=4, stroke_dasharray="10 8"))
    for i in range(6):
        a = math.radians(i * 60 - 90)
        x, y = 64 + 44 * math.cos(a), 64 + 44 * math.sin(a)
        body.append(el("circle", cx=x, cy=y + 2, r=9, fill=GOLD[2], stroke=INK, stroke_width=2))
        body.append(el("circle", cx=x, cy=y, r=9, fill=GOLD[1], stroke=INK, stroke_width=2))
        body.append(el("circle", cx=x - 2, cy=y - 2, r=3, fill=WHITE, opacity=0.8))
    for i in range(6):
        a = math.radians(i * 60 - 60)
        x, y = 64 + 26 * math.cos(a), 64 + 26 * math.sin(a)
        body.append(el("path", d=f"M{fmt(x)},{fmt(y - 6)} V{fmt(y + 6)} M{fmt(x - 6)},{fmt(y)} H{fmt(x + 6)}", stroke=WHITE,
                       stroke_width=3.5, stroke_linecap="round"))
    body.append(sparkle(64, 64, 16))
    return svg(128, 128, body, defs)


def fx_kill_shield():
    defs = [glow_defs(SHIELD_CARD[1]), lin("shard", [TIERS[4]["main"][0], SHIELD_CARD[2]])]
    body = [el("circle", cx=64, cy=64, r=60, fill="url(#glow)")]
    shards = [(-80, 46, 14), (-30, 50, 10), (10, 44, 16), (55, 50, 11), (100, 46, 15), (145, 50, 10), (190, 44, 14),
              (235, 50, 12), (280, 48, 10)]
    for ang, dist, size in shards:
        a = math.radians(ang)
        x, y = 64 + dist * math.cos(a), 64 + dist * math.sin(a)
        tri = [(x + size * math.cos(a), y + size * math.sin(a)),
               (x + size * 0.6 * math.cos(a + 2.2), y + size * 0.6 * math.sin(a + 2.2)),
               (x + size * 0.7 * math.cos(a - 2.0), y + size * 0.7 * math.sin(a - 2.0))]
        body.append(el("polygon", points=pts(tri), fill="url(#shard)", stroke=INK, stroke_width=2, stroke_linejoin="round"))
    # cracks from the point of impact
    for ang in (10, 80, 150, 215, 290):
        a = math.radians(ang)
        b = math.radians(ang + 14)
        body.append(el("polyline", points=pts([(64, 64), (64 + 16 * math.cos(a), 64 + 16 * math.sin(a)),
                                                (64 + 30 * math.cos(b), 64 + 30 * math.sin(b))]),
                       fill="none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round"))
    body.append(el("polygon", points=pts(star_points(64, 64, 24, 8, 6)), fill=WHITE))
    return svg(128, 128, body, defs)


def fx_score_gain():
    # A wreath of twinkles around the score: its middle stays clear, so the digits counting up
    # under it can be read while it plays (320 x 140, drawn wider than the score label).
    cx, cy, rx, ry = 160, 70, 140, 56
    body = []
    for i in range(14):
        a = math.radians(i * 360 / 14 + 8)
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
        body.append(sparkle(x, y, 13 if i % 2 == 0 else 9, fill=WHITE if i % 3 == 0 else SUN[0]))
    for i in range(14):
        a = math.radians(i * 360 / 14 + 34)
        x, y = cx + (rx - 6) * math.cos(a), cy + (ry - 4) * math.sin(a)
        body.append(el("circle", cx=round(x, 2), cy=round(y, 2), r=3, fill=WHITE, opacity=0.9))
    return svg(320, 140, body)


def icon_rate():
    # a star to give: "rate this game", not the trophy of the leaderboard
    star = pts(star_points(64, 66, 50, 22, 5))
    defs = [lin("star", [GOLD[0], GOLD[1]])]
    return icon_svg([("polygon", dict(points=star))], [
        el("polygon", points=star, fill="url(#star)", stroke=INK, stroke_width=5, stroke_linejoin="round"),
        el("path", d="M52,46 L58,36", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.7),
    ], defs)


# ---------------------------------------------------------------------------------------


def main():
    written = []
    for lv in range(1, 10):
        written.append(write(f"Card/Coin{lv}.svg", coin_face(lv)))
        written.append(write(f"Card/Spear{lv}.svg", spear_face(lv)))
        written.append(write(f"Card/Shield{lv}.svg", shield_face(lv)))
    written.append(write("Card/CoinBg.svg", card_bg("Coin", COIN_CARD)))
    written.append(write("Card/SpearBg.svg", card_bg("Spear", SPEAR_CARD)))
    written.append(write("Card/ShieldBg.svg", card_bg("Shield", SHIELD_CARD)))

    ui = {
        "SoundOpen": sound_open(), "SoundMute": sound_mute(), "QMark": qmark(), "Hand": hand(),
        "BadgeSpear": badge(SPEAR_CARD), "BadgeShield": badge(SHIELD_CARD), "BadgeShieldK": badge_shield_k(),
        "BadgeCoin": badge(COIN_CARD), "BadgeCoinK": badge_coin_k(),
        "ButtonPrimary": button(360, 120, SUN), "ButtonSecondary": button(360, 120, TEAL), "ButtonRound": button_round(),
        "IconPause": icon_pause(), "IconHome": icon_home(), "IconBack": icon_back(), "IconPlay": icon_play(),
        "IconTrophy": icon_trophy(), "IconRate": icon_rate(), "IconCards": icon_cards(), "IconRecords": icon_records(), "IconInfo": icon_info(),
        "IconTutorial": icon_tutorial(), "PanelBg": panel_bg(), "ScreenBg": screen_bg(), "BoardBg": board_bg(),
        "CellBg": cell_bg(), "TipBg": tip_bg(), "Lock": lock(), "CheckMark": check_mark(), "NewDot": new_dot(),
    }
    for name, text in ui.items():
        written.append(write(f"UI/{name}.svg", text))
    fx = {
        "CombineCoin": fx_combine_coin(), "CombineSpear": fx_combine_spear(), "KillCoin": fx_kill_coin(),
        "KillShield": fx_kill_shield(), "ScoreGain": fx_score_gain(),
    }
    for name, text in fx.items():
        written.append(write(f"Effect/{name}.svg", text))
    print(f"wrote {len(written)} SVG files under {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    sys.exit(main())
