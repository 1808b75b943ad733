"""Pictures that are not plain line icons: cursors, brand art, empty-state and
status illustrations, the printing sequence and the frames of the spinners.
Every function returns a complete SVG document."""
from glyphs import database, printer, table
from svgkit import (BLUE, BLUE_HOVER, BLUE_PALE, BLUE_TINT, DANGER, DARK, GRAY, LIGHT, MID, SUN, WHITE,
                    arc, circle, document, ellipse, fill, group, num, polar, rect, star, stroke, text)

# Cursors ---------------------------------------------------------------------
# Every cursor is 32 x 32 and is made with the hot spot in its centre (16, 16),
# which is where QCursor puts it when given (-1, -1).

CURSOR_INK = "#000000"


def _halo(paths, halo=2.6):
    """Black shapes with a white outline, so a cursor reads on any background."""
    under = "".join(f'<path d="{d}" fill="{WHITE}" stroke="{WHITE}" stroke-width="{halo}" '
                    f'stroke-linejoin="round"/>' for d in paths)
    over = "".join(f'<path d="{d}" fill="{CURSOR_INK}"/>' for d in paths)
    return under + over


def _cursor(body):
    return document(32, 32, group(body, "translate(0.5 0.5)"))


DOUBLE_ARROW = ("M3 16L9 10.5V14.5H23V10.5L29 16L23 21.5V17.5H9V21.5Z")


def cursor_double_arrow(angle):
    return _cursor(group(_halo([DOUBLE_ARROW]), f"rotate({angle} 16 16)"))


def cursor_move():
    d = ("M16 3L20.5 8H17.5V14.5H24V11.5L29 16L24 20.5V17.5H17.5V24H20.5L16 29L11.5 24H14.5V17.5"
         "H8V20.5L3 16L8 11.5V14.5H14.5V8H11.5Z")
    return _cursor(_halo([d]))


def cursor_split(angle):
    paths = ["M12.3 7.5h2v17h-2z", "M17.7 7.5h2v17h-2z",
             "M3 16L8.5 11V14.5H10.8V17.5H8.5V21Z", "M29 16L23.5 11V14.5H21.2V17.5H23.5V21Z"]
    return _cursor(group(_halo(paths), f"rotate({angle} 16 16)"))


def cursor_free_diagonal():
    arrow = "M4 16L9.5 11V14.8H22.5V11L28 16L22.5 21V17.2H9.5V21Z"
    ring = (f'<circle cx="16" cy="16" r="3.6" fill="{WHITE}" stroke="{CURSOR_INK}" stroke-width="1.6"/>')
    return _cursor(group(_halo([arrow]) + ring, "rotate(45 16 16)"))


def cursor_arrow():
    return _cursor(_halo(["M16 16V28.5L19 25.6L21.2 30L23.3 29L21.2 24.7H25.2Z"], 2.2))


def cursor_lock():
    shackle = (f'<path d="M11.8 15.5V12a4.2 4.2 0 0 1 8.4 0v3.5" fill="none" stroke="{WHITE}" '
               f'stroke-width="5"/><path d="M11.8 15.5V12a4.2 4.2 0 0 1 8.4 0v3.5" fill="none" '
               f'stroke="{CURSOR_INK}" stroke-width="2.2"/>')
    body = _halo(["M10.5 15h11a1.8 1.8 0 0 1 1.8 1.8v7.4a1.8 1.8 0 0 1-1.8 1.8h-11a1.8 1.8 0 0 1-1.8-1.8"
                  "v-7.4a1.8 1.8 0 0 1 1.8-1.8z"])
    keyhole = rect(15.1, 18, 1.8, 4.5, None, 0, WHITE, rx=0.9)
    return _cursor(shackle + body + keyhole)


def cursor_draw(glyph):
    """Crosshair for placing a new item, with the item's glyph on a badge."""
    arms = "M16 4.5v8M16 19.5v8M4.5 16h8M19.5 16h8"
    cross = (stroke(arms, WHITE, 3, cap="butt") + stroke(arms, CURSOR_INK, 1.2, cap="butt") +
             rect(15.4, 15.4, 1.2, 1.2, None, 0, CURSOR_INK))
    badge = rect(18.5, 18.5, 12.5, 12.5, BLUE, 1, WHITE, rx=2.5)
    scale = 10 / 24
    inner = group(glyph(BLUE, BLUE_PALE, 1.25 / scale), f"translate(19.75 19.75) scale({num(scale)})")
    return _cursor(cross + badge + inner)


# Brand -----------------------------------------------------------------------

TILE_GRADIENT = ('<linearGradient id="tile" x1="0" y1="0" x2="1" y2="1">'
                 '<stop offset="0" stop-color="#1C80CF"/><stop offset="1" stop-color="#00599C"/>'
                 '</linearGradient>')


def brand_mark():
    """The product mark on a 24 grid: a label tag carrying a T, on a blue tile."""
    tag = fill("M4.6 12 8.2 7.2H18a1.6 1.6 0 0 1 1.6 1.6v6.4a1.6 1.6 0 0 1-1.6 1.6H8.2z", WHITE)
    hole = circle(8.6, 12, 1.05, None, 0, BLUE)
    letter = fill("M11 9.2h7v1.9h-2.55v4.9h-1.9v-4.9H11z", BLUE)
    return tag + hole + letter


def brand_tile(size_units=24):
    return (f'<defs>{TILE_GRADIENT}</defs>' +
            rect(0, 0, size_units, size_units, None, 0, "url(#tile)", rx=size_units * 0.22))


def app_icon():
    return document(24, 24, brand_tile() + brand_mark())


def logo():
    body = (f'<defs>{TILE_GRADIENT}</defs>' + rect(0, 0, 144, 144, None, 0, "url(#tile)", rx=30) +
            group(brand_mark(), "translate(18 4) scale(4.5)") +
            text(72, 126, "Tessra", 27, WHITE))
    return document(144, 144, body)


def name_logo():
    """The program's name as the host window's first tab shows it: the brand
    tile and the word, on a transparent 128 x 22 strip."""
    tile = group(rect(0, 0, 24, 24, None, 0, "url(#tile)", rx=5.3) + brand_mark(), "translate(1 1) scale(0.833)")
    word = text(27, 17, "Tessra", 16, BLUE, anchor="start")
    return document(128, 22, f'<defs>{TILE_GRADIENT}</defs>' + tile + word)


def _sample_label(x, y, angle):
    card = rect(0, 0, 360, 230, "#D5E3F0", 2, WHITE, rx=16)
    header = rect(0, 0, 360, 52, None, 0, BLUE, rx=16) + rect(0, 30, 360, 22, None, 0, BLUE)
    title = rect(24, 18, 140, 16, None, 0, WHITE, rx=8)
    lines = (rect(24, 76, 190, 14, None, 0, "#C9D6E3", rx=7) + rect(24, 102, 150, 14, None, 0, "#DCE5EE", rx=7))
    bars = ""
    bx = 24
    for i, w in enumerate([3, 6, 3, 9, 3, 3, 6, 9, 3, 6, 3, 3, 9, 6, 3, 3, 6, 3, 9, 3, 6]):
        if i % 2 == 0:
            bars += rect(bx, 140, w, 62, None, 0, DARK)
        bx += w + 1
    qr = group(_qr_pattern(), "translate(262 124) scale(3.4)")
    return group(card + header + title + lines + bars + qr, f"translate({x} {y}) rotate({angle})")


def _qr_pattern():
    body = ""
    for x, y in ((0, 0), (16, 0), (0, 16)):
        body += rect(x + 0.75, y + 0.75, 5.5, 5.5, DARK, 1.5) + rect(x + 2, y + 2, 3, 3, None, 0, DARK)
    cells = [(9, 1), (11, 3), (9, 5), (12, 7), (9, 9), (1, 9), (4, 11), (7, 12), (10, 11), (13, 10),
             (16, 9), (19, 10), (21, 12), (17, 13), (12, 14), (9, 16), (11, 18), (14, 17), (16, 16),
             (19, 17), (21, 19), (17, 20), (13, 21), (10, 20), (20, 14), (15, 19), (18, 22), (21, 21)]
    for x, y in cells:
        body += rect(x, y, 2, 2, None, 0, DARK)
    return body


def start_page(tagline, features, family):
    w, h = 1280, 800
    defs = (f'<defs>{TILE_GRADIENT}'
            '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#F7FAFD"/><stop offset="1" stop-color="#E2EDF8"/>'
            '</linearGradient></defs>')
    background = rect(0, 0, w, h, None, 0, "url(#sky)")
    decoration = (circle(1090, 130, 230, None, 0, "#EAF2FA") + circle(1180, 700, 170, None, 0, "#E6EFF8") +
                  circle(140, 720, 110, None, 0, "#EDF3FA"))
    back_card = group(rect(0, 0, 360, 230, None, 0, "#D6E6F5", rx=16), "translate(824 296) rotate(6)")
    label = _sample_label(790, 280, -4)
    tile = group(rect(0, 0, 24, 24, None, 0, "url(#tile)", rx=5.3) + brand_mark(), "translate(120 290) scale(5)")
    words = (text(268, 382, "Tessra", 92, BLUE, anchor="start") +
             text(272, 438, tagline, 30, "#5C6670", family=family, weight="normal", anchor="start") +
             text(272, 486, features, 22, MID, family=family, weight="normal", anchor="start"))
    rule = rect(272, 510, 72, 5, None, 0, BLUE_HOVER, rx=2.5)
    return document(w, h, defs + background + decoration + back_card + label + tile + words + rule)


def login_title_band():
    """The sign-in dialog's title bar: a pale band that keeps the dark close
    button readable, the brand tile on the left."""
    w, h = 721, 48
    defs = (f'<defs>{TILE_GRADIENT}'
            '<linearGradient id="band" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#E2EDF8"/><stop offset="1" stop-color="#F7FAFD"/>'
            '</linearGradient></defs>')
    background = rect(0, 0, w, h, None, 0, "url(#band)")
    decoration = circle(560, 58, 46, None, 0, "#EAF2FA") + circle(640, -14, 34, None, 0, "#EDF3FA")
    tile = group(rect(0, 0, 24, 24, None, 0, "url(#tile)", rx=5.3) + brand_mark(), "translate(16 12)")
    return document(w, h, defs + background + decoration + tile)


# Empty states and status pictures -----------------------------------------------

def _cloud(x, y, k, c, fill_colour, s):
    d = "M7.5 18.5h10a3.6 3.6 0 0 0 .5-7.2A5.8 5.8 0 0 0 7 10a4.3 4.3 0 0 0 .5 8.5z"
    return group(stroke(d, c, s / k, fill=fill_colour), f"translate({num(x)} {num(y)}) scale({num(k)})")


def _rays(cx, cy, r0, r1, angles, c, s):
    d = ""
    for a in angles:
        x0, y0 = polar(cx, cy, r0, a)
        x1, y1 = polar(cx, cy, r1, a)
        d += f"M{num(x0)} {num(y0)}L{num(x1)} {num(y1)}"
    return stroke(d, c, s)


def empty_state(moment):
    w, h = 160, 120
    cx, cy = 80, 60
    if moment == "morning":
        sky = circle(cx, cy, 54, None, 0, "#FFF6E5")
        sun = fill("M54 78a26 26 0 0 1 52 0z", SUN)
        rays = _rays(80, 78, 32, 41, range(-160, -10, 30), SUN, 4)
        ground = stroke("M30 78h100", BLUE, 4) + stroke("M46 90h30M88 90h18", BLUE_HOVER, 4)
        body = sky + rays + sun + ground + _cloud(100, 28, 1.4, BLUE, WHITE, 3)
    elif moment == "afternoon":
        sky = circle(cx, cy, 54, None, 0, BLUE_TINT)
        rays = _rays(72, 52, 27, 35, range(0, 360, 45), SUN, 4)
        body = (sky + rays + circle(72, 52, 20, None, 0, SUN) + _cloud(78, 50, 2.3, BLUE, WHITE, 3.5))
    elif moment == "night":
        sky = circle(cx, cy, 54, None, 0, "#DDE7F3")
        moon = fill("M88 30a26 26 0 1 0 22 40 21 21 0 1 1-22-40z", "#F3C94E")
        stars = (fill(star(50, 40, 5, 2.2), WHITE) + fill(star(118, 46, 4, 1.8), WHITE))
        body = sky + moon + stars + _cloud(36, 56, 2.2, BLUE, WHITE, 3.5)
    elif moment == "late_at_night":
        sky = circle(cx, cy, 54, None, 0, "#1F3F62")
        moon = fill("M84 26a28 28 0 1 0 26 44 22 22 0 1 1-26-44z", "#F3D77A")
        stars = "".join(fill(star(x, y, r, r * 0.45), WHITE)
                        for x, y, r in ((46, 38, 5), (58, 84, 3.5), (114, 40, 4), (120, 78, 3), (40, 64, 2.5)))
        body = sky + moon + stars
    else:
        tile = group(rect(0, 0, 24, 24, None, 0, "url(#tile)", rx=5.3) + brand_mark(),
                     "translate(56 14) scale(2)")
        body = (f'<defs>{TILE_GRADIENT}</defs>' + circle(cx, 44, 38, None, 0, BLUE_TINT) + tile +
                text(cx, 106, "Tessra", 22, BLUE))
    return document(w, h, body)


def offline():
    body = (circle(60, 60, 56, None, 0, BLUE_TINT) + _cloud(16, 14, 3.6, BLUE, WHITE, 4) +
            stroke("M30 30l60 60", BLUE_TINT, 12) + stroke("M30 30l60 60", DARK, 4.5))
    return document(120, 120, body)


def empty_tray():
    body = (ellipse(61, 78, 46, 8, None, 0, "#EEF2F6") +
            stroke("M24 44 36 26h50l12 18", GRAY, 2.5, fill="#F5F8FB") +
            stroke("M24 44h22l4 8h22l4-8h22v26a3 3 0 0 1-3 3H27a3 3 0 0 1-3-3z", GRAY, 2.5, fill="#E3EAF1") +
            stroke("M52 12v7M40 15l3 5M70 15l-3 5", LIGHT, 2.5))
    return document(122, 89, body)


def no_database():
    body = (ellipse(60, 88, 48, 7, None, 0, "#EEF2F6") +
            group(database(BLUE_HOVER, WHITE, 1.1), "translate(10 16) scale(2.8)") +
            group(table(BLUE_HOVER, BLUE_TINT, 1.1), "translate(56 30) scale(2.3)"))
    return document(121, 100, body)


def printer_badge(kind):
    art = circle(60, 60, 56, None, 0, BLUE_TINT) + group(printer(BLUE, BLUE_PALE, 1.3), "translate(18 18) scale(3.2)")
    if kind == "missing":
        badge = (circle(88, 86, 17, WHITE, 4, MID) +
                 stroke("M83.5 81.5a4.6 4.6 0 1 1 6.5 4.2c-1.3.6-2 1.5-2 2.9v.9", WHITE, 3.2) +
                 circle(88, 95, 1.9, None, 0, WHITE))
    else:
        badge = (circle(88, 86, 17, WHITE, 4, DANGER) + stroke("M81.5 79.5l13 13M94.5 79.5l-13 13", WHITE, 3.4))
    return document(120, 120, art + badge)


def success():
    return document(64, 64, circle(32, 32, 29, None, 0, BLUE) + stroke("M19 33l9 9 17-19", WHITE, 5))


# Printing sequence ------------------------------------------------------------
# Three frames of 448 x 518: the opaque card is the window's shape; the text of
# the window sits in its middle (x 80 to 403, y 200 to 268), so that band stays
# plain white.

def sequence_frame(index):
    cx = 236
    card = rect(44, 24, 384, 356, "#E1E6EB", 2, WHITE, rx=24)
    band = fill("M45 48a23 23 0 0 1 23-23h336a23 23 0 0 1 23 23v142H45z", BLUE_TINT)
    feed = [14, 28, 42][index]
    tray = rect(cx - 64, 46, 128, 52, BLUE, 5, WHITE, rx=7)
    tray_lines = rect(cx - 40, 62, 80, 5, None, 0, BLUE_PALE, rx=2.5) + rect(cx - 40, 74, 56, 5, None, 0, BLUE_PALE, rx=2.5)
    body = rect(cx - 98, 88, 196, 68, None, 0, BLUE, rx=16)
    slot = rect(cx - 58, 138, 116, 9, None, 0, "#003E6D", rx=4.5)
    paper = rect(cx - 50, 143, 100, feed + 4, BLUE_HOVER, 3, WHITE, rx=3)
    paper_lines = ""
    for i, y in enumerate(range(154, 143 + feed, 12)):
        paper_lines += rect(cx - 36, y, 52 if i % 2 == 0 else 36, 4, None, 0, BLUE_PALE, rx=2)
    led = circle(cx + 70, 110, 7, None, 0, SUN if index != 1 else "#FFE7A8")
    dots = "".join(circle(cx - 24 + 24 * i, 318, 7, None, 0, BLUE if i == index else BLUE_PALE) for i in range(3))
    return document(448, 518, card + band + tray + tray_lines + body + led + paper + paper_lines + slot + dots)


# Spinners -------------------------------------------------------------------------

def _mix(c0, c1, t):
    a = [int(c0[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def small_spinner_frame(frame, frames=10):
    body = ""
    for i in range(frames):
        age = (frame - i) % frames
        t = age / (frames - 1)
        x, y = polar(20, 20, 14, -90 + i * 360 / frames)
        body += circle(x, y, 3.4 - 1.2 * t, None, 0, _mix(BLUE, "#C9DDEE", t))
    return document(40, 40, body)


def large_spinner_frame(frame, frames=20):
    # Shown squeezed to 400 x 400 from 600 x 750, so it is drawn stretched by the
    # inverse of that squeeze and comes out round on screen.
    start = -90 + frame * 360 / frames
    ring = circle(200, 200, 78, "#E6EEF6", 14)
    sweep = stroke(arc(200, 200, 78, start, start + 110), BLUE, 14)
    tile = group(rect(0, 0, 24, 24, None, 0, "url(#tile)", rx=5.3) + brand_mark(), "translate(170 170) scale(2.5)")
    content = f'<defs>{TILE_GRADIENT}</defs>' + rect(0, 0, 400, 400, None, 0, WHITE) + ring + sweep + tile
    return document(600, 750, group(content, "scale(1.5 1.875)"))
