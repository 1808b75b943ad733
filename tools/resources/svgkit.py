"""Small SVG building blocks shared by the resource generator.

Glyphs are drawn on a 24-unit grid; `icon_svg` centres that grid in the target
picture and scales strokes so that a line has the same width in pixels across
pictures of one size class.
"""
import math

BLUE = "#00599C"
BLUE_HOVER = "#67AAFF"
BLUE_PALE = "#DCEBF7"
BLUE_TINT = "#EEF5FB"
GRAY = "#B4BAC0"
GRAY_PALE = "#F0F1F2"
DARK = "#424C55"
MID = "#8D9399"
LIGHT = "#C8C8C8"
BLACK = "#333333"
WHITE = "#FFFFFF"
SUN = "#FFC24B"
DANGER = "#D82159"


def num(v):
    """Shortest readable number text for SVG attributes."""
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def stroke(d, c, s, fill="none", dash=None, cap="round", join="round", opacity=None):
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    if opacity is not None:
        extra += f' opacity="{num(opacity)}"'
    return (f'<path d="{d}" fill="{fill}" stroke="{c}" stroke-width="{num(s)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="{join}"{extra}/>')


def fill(d, c, opacity=None):
    extra = f' opacity="{num(opacity)}"' if opacity is not None else ""
    return f'<path d="{d}" fill="{c}"{extra}/>'


def rect(x, y, w, h, c, s, fill_colour="none", rx=0, dash=None):
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    stroke_part = (f' stroke="{c}" stroke-width="{num(s)}" stroke-linejoin="round"' if c else "")
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(rx)}" '
            f'fill="{fill_colour}"{stroke_part}{extra}/>')


def circle(cx, cy, r, c, s, fill_colour="none", dash=None):
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    stroke_part = f' stroke="{c}" stroke-width="{num(s)}"' if c else ""
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill_colour}"{stroke_part}{extra}/>'


def ellipse(cx, cy, rx, ry, c, s, fill_colour="none"):
    stroke_part = f' stroke="{c}" stroke-width="{num(s)}"' if c else ""
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
            f'fill="{fill_colour}"{stroke_part}/>')


def text(x, y, content, size, colour, family="DejaVu Sans", weight="bold", anchor="middle"):
    return (f'<text x="{num(x)}" y="{num(y)}" font-family="{family}" font-size="{num(size)}" '
            f'font-weight="{weight}" fill="{colour}" text-anchor="{anchor}">{content}</text>')


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc(cx, cy, r, a0, a1):
    """Path data of the arc from angle a0 to a1 (degrees, screen coordinates:
    increasing is clockwise)."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    sweep = 1 if a1 > a0 else 0
    large = 1 if abs(a1 - a0) > 180 else 0
    return f"M{num(x0)} {num(y0)}A{num(r)} {num(r)} 0 {large} {sweep} {num(x1)} {num(y1)}"


def arc_arrow(cx, cy, r, a0, a1, head=3.0):
    """The arc of `arc` with an open arrow head at its end."""
    x1, y1 = polar(cx, cy, r, a1)
    sweep = 1 if a1 > a0 else 0
    t = math.radians(a1)
    direction = 1 if sweep else -1
    tx, ty = -math.sin(t) * direction, math.cos(t) * direction
    back = []
    for turn in (35, -35):
        rad = math.radians(turn)
        bx = -(tx * math.cos(rad) - ty * math.sin(rad))
        by = -(tx * math.sin(rad) + ty * math.cos(rad))
        back.append((x1 + bx * head, y1 + by * head))
    head_path = (f"M{num(back[0][0])} {num(back[0][1])}L{num(x1)} {num(y1)}"
                 f"L{num(back[1][0])} {num(back[1][1])}")
    return arc(cx, cy, r, a0, a1) + head_path


def star(cx, cy, outer, inner, points=5, rotation=-90):
    coords = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        coords.append(polar(cx, cy, r, rotation + i * 180 / points))
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in coords) + "Z"


def document(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="0 0 {num(w)} {num(h)}">{body}</svg>\n')


def icon_svg(w, h, body, box=24):
    """Places a glyph drawn on a box x box grid in the centre of a w x h picture."""
    k = min(w, h) / box
    vbw, vbh = w / k, h / k
    ox, oy = (vbw - box) / 2, (vbh - box) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="{num(-ox)} {num(-oy)} {num(vbw)} {num(vbh)}">'
            f'{body}</svg>\n')


def stroke_units(w, h, box=24):
    """Stroke width in grid units: about 2 px on large pictures, thinner on small ones."""
    side = min(w, h)
    px = 2.0 if side >= 32 else 1.6 if side >= 24 else 1.5 if side >= 18 else 1.3
    return px * box / side
