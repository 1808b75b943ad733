"""Line glyphs on a 24-unit grid. Each takes the line colour c, the light fill a
and the stroke width s (grid units) and returns SVG elements."""
import math

from svgkit import WHITE, arc_arrow, circle, ellipse, fill, group, rect, star, stroke


# Documents and files -------------------------------------------------------

def doc_outline(c, a, s):
    return (stroke("M6 3.5h7.5l4.5 4.5v12.5H6z", c, s, fill=a) +
            stroke("M13.5 3.5V8H18", c, s))


def file_menu(c, a, s):
    return doc_outline(c, a, s) + stroke("M9 12h6M9 15h6M9 18h3.5", c, s)


def new_file(c, a, s):
    return doc_outline(c, a, s) + stroke("M12 11.5v6M9 14.5h6", c, s)


def open_folder(c, a, s):
    return (stroke("M3.5 18.5V5.5h5.5l2 2h7.5v3", c, s) +
            stroke("M3.5 18.5l3-8h14.5l-3 8z", c, s, fill=a))


def save(c, a, s):
    return (stroke("M5 4h11l3 3v13H5z", c, s, fill=a) +
            stroke("M8.5 4v4.5h6V4", c, s) +
            stroke("M8 20v-5.5h8V20", c, s, fill=WHITE))


def scissors(c, a, s):
    return (circle(7, 17.5, 2.8, c, s, a) + circle(17, 17.5, 2.8, c, s, a) +
            stroke("M8.8 15.3 16.5 4M15.2 15.3 7.5 4", c, s))


def copy(c, a, s):
    return (rect(8.5, 3.5, 11, 13, c, s, rx=1.5) +
            rect(4.5, 7.5, 11, 13, c, s, a, rx=1.5))


def trash(c, a, s):
    return (stroke("M6 7l1 13.5h10L18 7z", c, s, fill=a) +
            stroke("M4 7h16M9.5 7V4.5h5V7", c, s) +
            stroke("M10 10.5v6.5M14 10.5v6.5", c, s))


def paste(c, a, s):
    return (rect(5, 5, 14, 16, c, s, a, rx=1.5) +
            rect(8.5, 3, 7, 4, c, s, WHITE, rx=1) +
            stroke("M8.5 11.5h7M8.5 15h7M8.5 18h4", c, s))


def undo(c, a, s):
    return stroke("M9 13.5 4.5 9 9 4.5M4.5 9h9.5a5.5 5.5 0 0 1 0 11H10", c, s)


def redo(c, a, s):
    return stroke("M15 13.5 19.5 9 15 4.5M19.5 9H10a5.5 5.5 0 0 0 0 11h4", c, s)


def paper_rotation(c, a, s):
    return (rect(3.5, 9, 11, 11.5, c, s, a, rx=1) +
            stroke(arc_arrow(12, 12, 7.5, -150, -20, 3), c, s))


def gear(cx, cy, r, c, s, a):
    teeth = 2 * math.pi * r / 8
    return (circle(cx, cy, r, c, s * 1.6, "none", dash=f"{teeth / 2:.3f} {teeth / 2:.3f}") +
            circle(cx, cy, r - s * 0.5, c, s, a) + circle(cx, cy, r * 0.35, c, s, WHITE))


def label_setup(c, a, s):
    return (stroke("M3.5 6h11.5l3 3.5v1M3.5 6v10h8", c, s, fill=a) +
            circle(6.5, 11, 1.2, c, s) + gear(17, 17, 4.2, c, s * 0.9, a))


def fit(c, a, s):
    return (stroke("M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5", c, s) +
            rect(8.5, 8.5, 7, 7, c, s, a, rx=1))


def magnifier(c, a, s):
    return circle(10.5, 10.5, 6.5, c, s, a) + stroke("M15.3 15.3 20.5 20.5", c, s * 1.3)


def zoom_out(c, a, s):
    return magnifier(c, a, s) + stroke("M7.5 10.5h6", c, s)


def zoom_in(c, a, s):
    return magnifier(c, a, s) + stroke("M7.5 10.5h6M10.5 7.5v6", c, s)


def search(c, a, s):
    return magnifier(c, "none", s)


def refresh(c, a, s):
    return (stroke(arc_arrow(12, 12, 7.5, 200, 330, 3.2), c, s) +
            stroke(arc_arrow(12, 12, 7.5, 20, 150, 3.2), c, s))


def database(c, a, s):
    return (stroke("M5 6.5v11c0 1.5 3.1 2.8 7 2.8s7-1.3 7-2.8v-11", c, s, fill=a) +
            ellipse(12, 6.5, 7, 2.8, c, s, WHITE) +
            stroke("M5 12c0 1.5 3.1 2.8 7 2.8s7-1.3 7-2.8", c, s))


def previous(c, a, s):
    return stroke("M15.5 6 8.5 12l7 6z", c, s, fill=c)


def next_(c, a, s):
    return stroke("M8.5 6l7 6-7 6z", c, s, fill=c)


def first(c, a, s):
    return stroke("M17 6l-7 6 7 6z", c, s, fill=c) + stroke("M7 6v12", c, s * 1.2)


def last(c, a, s):
    return stroke("M7 6l7 6-7 6z", c, s, fill=c) + stroke("M17 6v12", c, s * 1.2)


def printer(c, a, s):
    return (stroke("M7 8V3.5h10V8", c, s, fill=WHITE) +
            stroke("M7 17H4.5A1.5 1.5 0 0 1 3 15.5v-6A1.5 1.5 0 0 1 4.5 8h15A1.5 1.5 0 0 1 21 9.5v6"
                   "a1.5 1.5 0 0 1-1.5 1.5H17", c, s, fill=a) +
            stroke("M7 13.5h10v7H7z", c, s, fill=WHITE) + circle(17.5, 11, 0.6, c, s))


def picture(c, a, s):
    return (rect(3.5, 5, 17, 14, c, s, a, rx=1.5) +
            stroke("M3.5 17 8.5 11.5l4 4 2.5-2.5 5.5 5", c, s) +
            circle(15.5, 9.5, 1.6, c, s))


def white_arrow(c, a, s):
    return fill("M7 10h10l-5 5.5z", WHITE)


# Item tools ---------------------------------------------------------------

def text_tool(c, a, s):
    return stroke("M5.5 6.5V5h13v1.5M12 5v14M9.5 19h5", c, s * 1.15)


def rich_text(c, a, s):
    return (stroke("M3 6.5V5h9v1.5M7.5 5v12M5.5 17h4", c, s * 1.1) +
            stroke("M15 9h6M15 13h6M15 17h4", c, s) + stroke("M3 20.5h18", c, s * 0.8))


def barcode(c, a, s):
    bars = [(3.5, 1.3), (5.9, 2.4), (9.4, 1.1), (11.6, 2.8), (15.5, 1.1), (17.7, 2.1), (20.3, 1.2)]
    return "".join(rect(x, 5, w, 14, None, 0, c) for x, w in bars)


def qrcode(c, a, s):
    body = ""
    for x, y in ((3.5, 3.5), (14.5, 3.5), (3.5, 14.5)):
        body += rect(x, y, 6, 6, c, s * 0.9, rx=0.8) + rect(x + 2, y + 2, 2, 2, None, 0, c)
    for x, y in ((14.5, 14.5), (18, 14.5), (16.2, 17.2), (14.5, 19.5), (18.5, 19), (11.3, 11.5)):
        body += rect(x, y, 2.2, 2.2, None, 0, c)
    return body


def line_tool(c, a, s):
    return (stroke("M6 18 18 6", c, s) + circle(5.5, 18.5, 2, c, s, a) + circle(18.5, 5.5, 2, c, s, a))


def reverse(c, a, s):
    return circle(12, 12, 8, c, s, WHITE) + fill("M12 4a8 8 0 0 1 0 16z", c)


def shapes(c, a, s):
    return (rect(3.5, 3.5, 8.5, 8.5, c, s, a, rx=1) +
            stroke("M17 3.5l4 7h-8z", c, s, fill=a) +
            circle(14.5, 15.5, 5.2, c, s, a))


def font_icon(c, a, s):
    return stroke(star(12, 12.5, 9, 4), c, s, fill=a)


def table(c, a, s):
    return (rect(3.5, 4.5, 17, 5, None, 0, a) + rect(3.5, 4.5, 17, 15, c, s, rx=1) +
            stroke("M3.5 9.5h17M3.5 14.5h17M9.5 4.5v15M15 4.5v15", c, s * 0.85))


def rotate(c, a, s):
    return (rect(9, 9, 6, 6, c, s, a, rx=0.8) +
            stroke(arc_arrow(12, 12, 8, -50, 215, 3.6), c, s))


def align_left(c, a, s):
    return (stroke("M4.5 3.5v17", c, s) + rect(7.5, 6, 12, 4, c, s, a, rx=0.8) +
            rect(7.5, 14, 7, 4, c, s, a, rx=0.8))


def layers(c, a, s):
    return (stroke("M4 16l8 4 8-4", c, s) + stroke("M4 12l8 4 8-4", c, s) +
            stroke("M12 4l8 4-8 4-8-4z", c, s, fill=a))


def small_triangle(c, a, s):
    return stroke("M8.5 6 16 12l-7.5 6z", c, 1.2, fill=c)


def pointer(c, a, s):
    return stroke("M7 4v15l4-3.8 2.6 5.3 2.6-1.2-2.5-5.2H19z", c, s, fill=a)


# Title bar ----------------------------------------------------------------

def minimise(c, a, s):
    return stroke("M7 12h10", c, s)


def maximise(c, a, s):
    return rect(7, 7, 10, 10, c, s, rx=0.5)


def restore(c, a, s):
    return rect(7, 9.5, 7.5, 7.5, c, s, rx=0.5) + stroke("M9.5 9.5V7H17v7.5h-2.5", c, s)


def close_x(c, a, s):
    return stroke("M7.5 7.5l9 9M16.5 7.5l-9 9", c, s)


def warning(c, a, s):
    return (stroke("M12 3.5 21.5 20H2.5Z", c, s, fill=a) + stroke("M12 9.5v5", c, s) +
            circle(12, 17.3, s * 0.6, None, 0, c))


def house(c, a, s):
    return (stroke("M4 11.5 12 4.5l8 7", c, s) + stroke("M6.5 9.5V19.5h11V9.5", c, s, fill=a) +
            stroke("M10 19.5v-5h4v5", c, s))


def video(c, a, s):
    return rect(3.5, 5.5, 17, 13, c, s, a, rx=2) + stroke("M10 9.2v5.6l4.8-2.8z", c, s, fill=c)


def keyboard(c, a, s):
    return (rect(2.5, 6.5, 19, 11, c, s, a, rx=1.5) +
            stroke("M6 10h1M9.5 10h1M13 10h1M16.5 10h1M6 13.5h1M16.5 13.5h1M9.5 13.5h4.5", c, s))


def question(c, a, s):
    return (circle(12, 12, 8.5, c, s) +
            stroke("M9.6 9.6a2.4 2.4 0 1 1 3.4 2.2c-.7.3-1 .8-1 1.5v.6", c, s) +
            circle(12, 16.6, s * 0.6, None, 0, c))


# Arrange menus -------------------------------------------------------------

def align_top(c, a, s):
    return (stroke("M3.5 4h17", c, s) + rect(6, 7, 4.5, 12, c, s, a, rx=0.8) +
            rect(13.5, 7, 4.5, 7, c, s, a, rx=0.8))


def align_bottom(c, a, s):
    return (stroke("M3.5 20h17", c, s) + rect(6, 5, 4.5, 12, c, s, a, rx=0.8) +
            rect(13.5, 10, 4.5, 7, c, s, a, rx=0.8))


def align_right(c, a, s):
    return (stroke("M19.5 3.5v17", c, s) + rect(4.5, 6, 12, 4, c, s, a, rx=0.8) +
            rect(9.5, 14, 7, 4, c, s, a, rx=0.8))


def align_centre_vertical_axis(c, a, s):
    return (rect(5, 5.5, 14, 4.5, c, s, a, rx=0.8) + rect(8, 14, 8, 4.5, c, s, a, rx=0.8) +
            stroke("M12 3v18", c, s))


def align_centre_horizontal_axis(c, a, s):
    return (rect(5.5, 5, 4.5, 14, c, s, a, rx=0.8) + rect(14, 8, 4.5, 8, c, s, a, rx=0.8) +
            stroke("M3 12h18", c, s))


def distribute_horizontally(c, a, s):
    return (stroke("M3 4v16M21 4v16", c, s) + rect(6.5, 8, 3.5, 8, c, s, a, rx=0.6) +
            rect(14, 6, 3.5, 12, c, s, a, rx=0.6))


def distribute_vertically(c, a, s):
    return (stroke("M4 3h16M4 21h16", c, s) + rect(8, 6.5, 8, 3.5, c, s, a, rx=0.6) +
            rect(6, 14, 12, 3.5, c, s, a, rx=0.6))


def bring_forward(c, a, s):
    return (rect(3.5, 3.5, 11, 11, c, s, "none", rx=1, dash="2 2") +
            rect(9.5, 9.5, 11, 11, c, s, c, rx=1))


def send_backward(c, a, s):
    return (rect(3.5, 3.5, 11, 11, c, s, c, rx=1) +
            rect(9.5, 9.5, 11, 11, c, s, WHITE, rx=1))


def bring_to_top(c, a, s):
    return (stroke("M4 16l8 4 8-4", c, s) + stroke("M4 12l8 4 8-4", c, s) +
            stroke("M12 4l8 4-8 4-8-4z", c, s, fill=c))


def send_to_bottom(c, a, s):
    return (stroke("M4 16l8 4 8-4", c, s * 1.5) + stroke("M4 12l8 4 8-4", c, s) +
            stroke("M12 4l8 4-8 4-8-4z", c, s, fill=a))


def ellipse_shape(c, a, s):
    return ellipse(12, 12, 8.5, 7, c, s, a)


def rectangle_shape(c, a, s):
    return rect(4, 5.5, 16, 13, c, s, a, rx=1)


def triangle_shape(c, a, s):
    return stroke("M12 4.5l8.5 15h-17z", c, s, fill=a)


def group_items(c, a, s):
    return (rect(2.5, 2.5, 19, 19, c, s * 0.8, rx=1, dash="2.2 1.8") +
            rect(6, 6, 6.5, 6.5, c, s, a, rx=0.8) + circle(15, 15, 3.3, c, s, a))


def ungroup_items(c, a, s):
    return (rect(2.5, 2.5, 10, 10, c, s * 0.8, rx=1, dash="2 1.6") +
            rect(11.5, 11.5, 10, 10, c, s * 0.8, rx=1, dash="2 1.6") +
            rect(5, 5, 5, 5, c, s, a, rx=0.6) + circle(16.5, 16.5, 2.6, c, s, a))


def lock(c, a, s):
    return (stroke("M8.5 10.5V8a3.5 3.5 0 0 1 7 0v2.5", c, s) +
            rect(5.5, 10.5, 13, 10, c, s, a, rx=2) + stroke("M12 14.5v2.5", c, s))


def lock_open(c, a, s):
    return (stroke("M8.5 10.5V7.5a3.5 3.5 0 0 1 6.8-1.2", c, s) +
            rect(5.5, 10.5, 13, 10, c, s, a, rx=2) + stroke("M12 14.5v2.5", c, s))


def table_merge(c, a, s):
    return (rect(3, 5, 18, 14, c, s, a, rx=1) +
            stroke("M5.5 12h4.5M8.5 10l1.8 2-1.8 2M18.5 12H14M15.5 10l-1.8 2 1.8 2", c, s))


def table_split(c, a, s):
    return (rect(3, 5, 18, 14, c, s, a, rx=1) + stroke("M12 5v14", c, s) +
            stroke("M10 12H5.5M7.2 10 5.4 12l1.8 2M14 12h4.5M16.8 10l1.8 2-1.8 2", c, s))


def table_clear(c, a, s):
    return (rect(3, 3.5, 14, 12.5, c, s, rx=1) + stroke("M3 8h14M3 12h14M8 3.5V16M12.5 3.5V16", c, s * 0.8) +
            circle(17.5, 17.5, 4.6, None, 0, c) + stroke("M15.7 15.7l3.6 3.6M19.3 15.7l-3.6 3.6", WHITE, s))


def rotate_left(c, a, s):
    return (rect(8.5, 13.5, 7, 7, c, s, a, rx=0.8) +
            stroke(arc_arrow(12, 12, 8, 5, -185, 3.6), c, s))


def rotate_right(c, a, s):
    return (rect(8.5, 13.5, 7, 7, c, s, a, rx=0.8) +
            stroke(arc_arrow(12, 12, 8, 175, 365, 3.6), c, s))


def rotate_half(c, a, s):
    return (stroke("M3.5 20.5l3-5 3 5z", c, s * 0.8, fill=a) + stroke("M14.5 15.5l3 5 3-5z", c, s * 0.8, fill=a) +
            stroke(arc_arrow(12, 12.5, 6.5, 180, 360, 3.4), c, s))


def local_label(c, a, s):
    return stroke("M4 4h7.5l8.5 8.5-7.5 7.5L4 11.5z", c, s, fill=a) + circle(8, 8, 1.5, c, s, WHITE)


def cloud(c, a, s):
    return stroke("M7.5 18.5h10a3.6 3.6 0 0 0 .5-7.2A5.8 5.8 0 0 0 7 10a4.3 4.3 0 0 0 .5 8.5z", c, s, fill=a)


# Property panel -------------------------------------------------------------

def erase(c, a, s):
    return stroke("M7 7l10 10M17 7 7 17", c, s)


def constant(c, a, s):
    return rect(3.5, 3.5, 17, 17, c, s, a, rx=2) + stroke("M8 8.5h8M12 8.5v8", c, s)


def serial(c, a, s):
    return stroke("M10 4 8.5 20M16 4l-1.5 16M4.5 9h16M3.5 15h16", c, s)


def clock(c, a, s):
    return circle(12, 12, 8.5, c, s, a) + stroke("M12 7.5V12l3 2", c, s)


def calendar(c, a, s):
    body = rect(3.5, 5, 17, 15.5, c, s, a, rx=1.5) + stroke("M3.5 9.5h17M8 3v4M16 3v4", c, s)
    for x in (7, 11, 15):
        body += rect(x, 12.5, 2, 2, None, 0, c)
    return body + rect(7, 16, 2, 2, None, 0, c)


def arrow_up(c, a, s):
    return stroke("M12 19V5.5M6.5 11 12 5.5l5.5 5.5", c, s)


def arrow_down(c, a, s):
    return stroke("M12 5v13.5M6.5 13l5.5 5.5 5.5-5.5", c, s)


def select_all(c, a, s):
    body = rect(4, 4, 16, 16, c, s * 0.8, rx=0.5, dash="2 2")
    for x, y in ((2.5, 2.5), (18, 2.5), (2.5, 18), (18, 18)):
        body += rect(x, y, 3.5, 3.5, None, 0, c)
    return body + rect(8, 8, 8, 8, c, s, a, rx=1)


# Printers and devices --------------------------------------------------------

def usb_printer(c, a, s):
    usb = (stroke("M18.5 21V10.5M18.5 8l-1.8 2.6h3.6z", c, s * 0.7, fill=c) +
           stroke("M18.5 17l-2.6-2v-1.6M18.5 15.5l2.6-1.8v-1.2", c, s * 0.7) + circle(18.5, 21, 1.3, None, 0, c))
    return group(printer(c, a, s * 1.15), "translate(0 1.5) scale(0.72)") + usb


def bluetooth_rune(c, s):
    return stroke("M7.5 8l9 8-4.5 4V4l4.5 4-9 8", c, s)


def bluetooth_printer(c, a, s):
    return (group(printer(c, a, s * 1.2), "translate(0 2) scale(0.82)") +
            circle(17.5, 17, 5.5, None, 0, c) +
            group(bluetooth_rune(WHITE, s * 1.4), "translate(13.4 12.2) scale(0.34)"))


def power(c, a, s):
    return stroke("M12 3.5v8", c, s) + stroke("M7.5 6.5a7.5 7.5 0 1 0 9 0", c, s)


def phone_off(c, a, s):
    return (rect(7, 3, 10, 18, c, s, a, rx=2) + stroke("M10.5 18h3", c, s) +
            stroke("M4 4l16 16", WHITE, s * 2.2) + stroke("M4 4l16 16", c, s))


def proximity(c, a, s):
    return (circle(12, 16, 2, None, 0, c) +
            stroke("M8.5 12.5a5 5 0 0 1 7 0M5.5 9.5a9.2 9.2 0 0 1 13 0", c, s))


def direction(angle):
    def glyph(c, a, s):
        body = rect(4, 4, 16, 16, c, s, a, rx=2) + stroke("M12 16.5V8M8.5 11.5 12 8l3.5 3.5", c, s)
        return group(body, f"rotate({angle} 12 12)")
    return glyph


def computer(c, a, s):
    return rect(3, 4, 18, 12.5, c, s, a, rx=1.5) + stroke("M9 20h6M12 16.5V20", c, s)


def cloud_document(c, a, s):
    cloud_path = "M13.5 21.5h6a2.6 2.6 0 0 0 .3-5.2 3.8 3.8 0 0 0-7.1-.8 2.9 2.9 0 0 0 .8 6z"
    return (stroke("M6 3.5h7.5l4.5 4.5v4M6 3.5v17h5", c, s, fill=a) + stroke("M13.5 3.5V8H18", c, s) +
            stroke(cloud_path, WHITE, s * 1.6, fill=c) + fill(cloud_path, c))


def person_minus(c, a, s):
    return (circle(10, 8, 3.8, c, s, a) + stroke("M3 20c0-4 3.1-6.5 7-6.5s7 2.5 7 6.5", c, s, fill=a) +
            stroke("M16.5 8.5h5", c, s))


def plus(c, a, s):
    return stroke("M12 5v14M5 12h14", c, s)


def clear_circle(c, a, s):
    return circle(12, 12, 9, None, 0, c) + stroke("M8.8 8.8l6.4 6.4M15.2 8.8l-6.4 6.4", WHITE, s)
