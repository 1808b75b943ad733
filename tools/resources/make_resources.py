#!/usr/bin/python3
"""Regenerates the pictures of the program's resource tree (app/resources).

    /usr/bin/python3 tools/resources/make_resources.py

Writes the SVG sources to app/resources/svg/, renders them with a small Qt tool
(svgrender.cpp, compiled on the fly against Qt5Svg) and assembles the animated
GIFs, the start-page JPEGs, the window icon (.ico) and the menu shadow with
Pillow. Finally it rewrites app/resources/resources.qrc. The outputs are
committed, so a normal build needs none of this.
"""
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))

import glyphs as g  # noqa: E402
import pictures as pic  # noqa: E402
from svgkit import (BLACK, BLUE, BLUE_HOVER, BLUE_PALE, DANGER, DARK, GRAY, GRAY_PALE, LIGHT, MID, SUN, WHITE,  # noqa: E402
                    document, group, icon_svg, rect, stroke, stroke_units)

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
RES = ROOT / "app" / "resources"
SVG = RES / "svg"
# Pictures of our own web pages, installed beside the program, not compiled in.
PAGES = ROOT / "app" / "web" / "pages"

TOOLBAR_DIR = "pcicon/toolbaricon/nromal/"
TOOLBAR_GRAY_DIR = "pcicon/toolbaricon/gray/"
LEFT_DIR = "pcicon/lefttoolbtn/left/normal/"
MENU_DIR = "pcicon/rigth-key/"
PANEL_DIR = "pcicon/proWidget/"
PRINTER_DIR = "pcicon/printericon/"

# Pictures rendered straight from one SVG: resource path -> (width, height, svg text)
renders = {}


def line_icon(path, w, h, glyph, colour=BLUE, accent=BLUE_PALE, stroke_px=None):
    s = stroke_units(w, h) if stroke_px is None else stroke_px * 24 / min(w, h)
    renders[path] = (w, h, icon_svg(w, h, glyph(colour, accent, s)))


def picture(path, w, h, svg):
    renders[path] = (w, h, svg)


def settings_gear(c, a, s):
    return g.gear(12, 12, 7, c, s, a)


# Pictures of the web pages: path under app/web/pages -> (width, height, svg text)
page_renders = {}

# The icon picker's pictures: file name and glyph.
ICON_PICKER = [
    ("printer.png", g.printer), ("barcode.png", g.barcode), ("qrcode.png", g.qrcode), ("clock.png", g.clock),
    ("calendar.png", g.calendar), ("cloud.png", g.cloud), ("lock.png", g.lock), ("warning.png", g.warning),
    ("question.png", g.question), ("gear.png", settings_gear), ("database.png", g.database), ("search.png", g.search),
    ("picture.png", g.picture), ("power.png", g.power), ("computer.png", g.computer), ("plus.png", g.plus),
    ("table.png", g.table), ("shapes.png", g.shapes), ("bluetooth.png", g.bluetooth_printer),
    ("document.png", g.doc_outline), ("trash.png", g.trash), ("scissors.png", g.scissors),
    ("serial.png", g.serial), ("usb.png", g.usb_printer),
]

# The home page's left tab list: picture name, glyph, whether it has a highlighted twin.
LEFT_TABS = [
    ("recently", g.clock, True), ("share", g.file_menu, True), ("pdfprint", g.printer, True),
    ("imageprint", g.picture, True), ("feedback", g.question, False), ("option", settings_gear, False),
]

# The cloud login panel's four features.
CLOUD_FEATURES = [("cloudsync.png", g.refresh), ("cloudlabel.png", g.cloud_document),
                  ("cloudtemplate.png", g.file_menu), ("cloudshare.png", g.layers)]


def build_page_pictures():
    for name, glyph in ICON_PICKER:
        s = stroke_units(48, 48)
        page_renders["fonticon/iconImages/" + name] = (48, 48, icon_svg(48, 48, glyph(DARK, "none", s)))


# Main tool bar: normal picture, disabled picture (None: the style greys it), glyph, size.
TOOLBAR = [
    ("file.png", None, g.file_menu, (38, 32)),
    ("new.png", None, g.new_file, (36, 36)),
    ("open.png", None, g.open_folder, (36, 36)),
    ("save.png", "save-gray.png", g.save, (36, 36)),
    ("shear.png", "shear-gray.png", g.scissors, (25, 25)),
    ("copy.png", "copy-gray.png", g.copy, (25, 25)),
    ("delete.png", "delete-gray.png", g.trash, (25, 25)),
    ("paste.png", "paste-gray.png", g.paste, (25, 25)),
    ("revoke_default.png", "revoke_disable.png", g.undo, (36, 36)),
    ("redo_default.png", "redo_disable.png", g.redo, (36, 36)),
    ("paperrotation.png", "paperrotation-gray.png", g.paper_rotation, (36, 36)),
    ("Labelsetting.png", "Labelsetting-gray.png", g.label_setup, (36, 36)),
    ("Adaptivewindow.png", "Adaptivewindow-gray.png", g.fit, (36, 36)),
    ("narrow.png", "narrow-gray.png", g.zoom_out, (36, 36)),
    ("enlarge.png", "enlarge-gray.png", g.zoom_in, (36, 36)),
    ("Refresh.png", "Refresh-gray.png", g.refresh, (24, 24)),
    ("Databasemanagement.png", None, g.database, (24, 24)),
    ("Upperbardata.png", "Upperbardata-gray.png", g.previous, (24, 24)),
    ("Nextbardata.png", "Nextbardata-gary.png", g.next_, (24, 24)),
    ("Mostforwarddata.png", "Mostforwarddata-gray.png", g.first, (24, 24)),
    ("Finaldata.png", None, g.last, (24, 24)),
    ("Printing.png", "Printing-gary.png", g.printer, (36, 36)),
    # The print dialog's small view and record buttons.
    ("enlarge2.png", None, g.zoom_in, (16, 17)),
    ("narrow2.png", None, g.zoom_out, (16, 17)),
    ("Adaptivewindow2.png", None, g.fit, (18, 18)),
    ("Mostforwarddata2.png", None, g.first, (14, 13)),
    ("Upperbardata2.png", None, g.previous, (11, 13)),
    ("Nextbardata2.png", None, g.next_, (11, 13)),
    ("Finaldata2.png", None, g.last, (14, 13)),
    # Image tool of the left column, and the File button's drop mark.
    ("picture.png", None, g.picture, (28, 28)),
    ("file_white_arrow.png", None, g.white_arrow, (16, 16)),
]

LEFT_TOOLS = [
    ("Text.png", g.text_tool), ("RichText.png", g.rich_text), ("barcode.png", g.barcode),
    ("QRcode.png", g.qrcode), ("line.png", g.line_tool), ("Blackcounter.png", g.reverse),
    ("Graphical.png", g.shapes), ("FontIcon.png", g.font_icon), ("insert_form.png", g.table),
    ("rotate.png", g.rotate), ("Leftalignment.png", g.align_left), ("layer.png", g.layers),
    ("default.png", g.pointer),
]

MENU_ICONS = [
    ("Aligntopedge.png", g.align_top), ("bottomjustify.png", g.align_bottom),
    ("Leftalignment_25.png", g.align_left), ("Rightalignment.png", g.align_right),
    ("alignhorizontalcenter.png", g.align_centre_vertical_axis),
    ("alignverticalcenter.png", g.align_centre_horizontal_axis),
    ("HorizontalCenters.png", g.distribute_horizontally),
    ("Verticalcenterdistribution.png", g.distribute_vertically),
    ("BringForward.png", g.bring_forward), ("Sendbackward.png", g.send_backward),
    ("Settop.png", g.bring_to_top), ("Bottomsetting.png", g.send_to_bottom),
    ("lock.png", g.lock), ("lock_open.png", g.lock_open), ("group.png", g.group_items),
    ("ungroup.png", g.ungroup_items), ("copy-rightkey.png", g.copy), ("shear-rightkey.png", g.scissors),
    ("delete-Rightkey.png", g.trash), ("paste-rightkey.png", g.paste), ("tablemerge.png", g.table_merge),
    ("tablesplit.png", g.table_split), ("tableclearcontents.png", g.table_clear),
    ("graphical_rectagle.png", g.rectangle_shape), ("graphical_triangle.png", g.triangle_shape),
    ("graphical_circulr.png", g.ellipse_shape), ("Leftturn.png", g.rotate_left),
    ("Rightturn.png", g.rotate_right), ("Rotation180.png", g.rotate_half), ("layer_80.png", g.layers),
]

CURSORS = {
    "cursor_text.png": pic.cursor_draw(g.text_tool),
    "cursor_barcode.png": pic.cursor_draw(g.barcode),
    "cursor_qrcode.png": pic.cursor_draw(g.qrcode),
    "cursor_image.png": pic.cursor_draw(g.picture),
    "cursor_line.png": pic.cursor_draw(g.line_tool),
    "cursor_rectangle.png": pic.cursor_draw(g.rectangle_shape),
    "cursor_circular.png": pic.cursor_draw(g.ellipse_shape),
    "cursor_triangle.png": pic.cursor_draw(g.triangle_shape),
    "cursor_richtext.png": pic.cursor_draw(g.rich_text),
    "cursor_fonticon.png": pic.cursor_draw(g.font_icon),
    "cursor_table.png": pic.cursor_draw(g.table),
    "cursorAll.png": pic.cursor_move(),
    "cursorArrow.png": pic.cursor_arrow(),
    "cursorBDiag.png": pic.cursor_double_arrow(-45),
    "cursorFDiag.png": pic.cursor_double_arrow(45),
    "cursorHor.png": pic.cursor_double_arrow(0),
    "cursorVer.png": pic.cursor_double_arrow(90),
    "mouse-lock.png": pic.cursor_lock(),
    "cursorFreedomDiag.png": pic.cursor_free_diagonal(),
    "cursorInsideVer.png": pic.cursor_split(90),
    "cursorInsideHor.png": pic.cursor_split(0),
}


def small_triangle(w, h, colour, up):
    """Filled arrow head of the spin-box buttons."""
    cx, cy = w / 2, h / 2
    d = (f"M{cx - 4} {cy + 2.2}L{cx} {cy - 2.2}L{cx + 4} {cy + 2.2}Z" if up else
         f"M{cx - 4} {cy - 2.2}L{cx} {cy + 2.2}L{cx + 4} {cy - 2.2}Z")
    return document(w, h, f'<path d="{d}" fill="{colour}" stroke="{colour}" stroke-width="0.8" '
                          f'stroke-linejoin="round"/>')


def chevron(w, h, colour, up):
    cx, cy = w / 2, h / 2
    d = (f"M{cx - 4} {cy + 2}L{cx} {cy - 2}L{cx + 4} {cy + 2}" if up else
         f"M{cx - 4} {cy - 2}L{cx} {cy + 2}L{cx + 4} {cy - 2}")
    return document(w, h, stroke(d, colour, 1.5))


def add_picture_placeholder():
    """The label set-up's empty background thumbnail: a dashed frame with a plus."""
    return document(112, 84, rect(1, 1, 110, 82, LIGHT, 1.2, GRAY_PALE, rx=4, dash="4 3") +
                    stroke("M56 30v24M44 42h24", MID, 2))


def delete_picture_overlay():
    """Laid over a chosen background picture: a dimmed cover with a cross that removes it."""
    cover = '<rect x="0" y="0" width="112" height="84" rx="4" fill="#000000" fill-opacity="0.45"/>'
    return document(112, 84, cover + stroke("M48 34l16 16M64 34 48 50", WHITE, 2.4))


def splitter_arrow(pointing_left):
    d = "M4.6 16.5 2.4 20l2.2 3.5" if pointing_left else "M2.4 16.5 4.6 20l-2.2 3.5"
    return document(7, 40, rect(0.5, 0.5, 6, 39, None, 0, "#E5E5E5", rx=3) + stroke(d, MID, 1.3))


def line_style(kind):
    """Pen style pictures: 0 none, 1 solid, 2 dash, 3 dot, 4 dash dot, 5 dash dot dot."""
    patterns = {1: None, 2: "6 3", 3: "0.01 4", 4: "6 3 0.01 3", 5: "6 3 0.01 3 0.01 3"}
    if kind == 0:
        body = stroke("M2 12h20", LIGHT, 2, dash="2 2", cap="butt") + stroke("M7 17 17 7", MID, 1.5)
    else:
        cap = "round" if kind in (3, 4, 5) else "butt"
        body = stroke("M2 12h20", DARK, 2.2, dash=patterns[kind], cap=cap)
    return document(24, 24, body)


def check_box(state):
    if state == "unchecked":
        return document(16, 16, rect(1.5, 1.5, 13, 13, LIGHT, 1, WHITE, rx=2.5))
    mark = "M4.5 8.3 7 10.8l4.6-5.2" if state == "checked" else "M4.5 8h7"
    return document(16, 16, rect(1, 1, 14, 14, None, 0, BLUE, rx=3) + stroke(mark, WHITE, 1.8))


def group_marker(open_group):
    colour = "#2D67B1"
    d = "M10.5 3.5v7h-7z" if open_group else "M4 2.5 9.5 6 4 9.5z"
    return document(12, 12, f'<path d="{d}" fill="{colour}" stroke="{colour}" stroke-width="1" '
                            f'stroke-linejoin="round"/>')


def panel_button(glyph, active):
    """A 32 x 28 picture button of the panel's style rows: framed, the glyph in
    the middle; the active form is the pressed and hovered one."""
    back, frame, ink = (BLUE_PALE, "#67AAFF", BLUE) if active else ("#FCFCFC", "#CCCCCC", BLACK)
    body = rect(0.5, 0.5, 31, 27, frame, 1, back, rx=2) + group(glyph(ink), "translate(4 2)")
    return document(32, 28, body)


def text_lines(widths, anchor):
    """Four lines of text, as on alignment buttons, each placed by anchor."""
    out = ""
    for i, w in enumerate(widths):
        y = 6 + i * 4
        x0 = {"left": 3, "centre": 12 - w / 2, "right": 21 - w}[anchor]
        out += f"M{x0} {y}h{w}"
    return out


def align_glyph(kind):
    def draw(ink):
        if kind == "stretch":
            lines = stroke("M3 6h18M3 10h18M3 14h18M3 18h18", ink, 1.6)
            arrows = stroke("M6 22.5H18M6 22.5l2-1.6M6 22.5l2 1.6M18 22.5l-2-1.6M18 22.5l-2 1.6", ink, 1.1)
            return lines + arrows
        if kind == "justify":
            return stroke("M3 6h18M3 10h18M3 14h18M3 18h10", ink, 1.6)
        widths = (18, 12, 16, 10)
        return stroke(text_lines(widths, kind), ink, 1.6)
    return draw


def letter_glyph(letter, style):
    def draw(ink):
        weight = "bold" if style == "bold" else "normal"
        italic = ' font-style="italic"' if style == "italic" else ""
        body = (f'<text x="12" y="18" font-family="DejaVu Serif" font-size="17" font-weight="{weight}"'
                f'{italic} fill="{ink}" text-anchor="middle">{letter}</text>')
        if style == "underline":
            body += stroke("M6.5 21.5h11", ink, 1.5)
        if style == "strike":
            body += stroke("M5.5 12.5h13", ink, 1.5)
        return body
    return draw


def mirror_glyph(ink):
    return (stroke("M12 3v18", ink, 1.2, dash="2 1.6") + stroke("M9.5 6.5 4 17.5h5.5z", ink, 1.4, fill=ink) +
            stroke("M14.5 6.5 20 17.5h-5.5z", ink, 1.4))


def highlight_glyph(ink):
    return (rect(3.5, 3.5, 17, 17, None, 0, ink, rx=1.5) +
            f'<text x="12" y="17.5" font-family="DejaVu Sans" font-size="14" font-weight="bold" '
            f'fill="#FFFFFF" text-anchor="middle">A</text>')


PANEL_BUTTONS = [
    ("pro_left", align_glyph("left")), ("pro_middle", align_glyph("centre")),
    ("pro_right", align_glyph("right")), ("pro_stretch", align_glyph("stretch")),
    ("pro_justify", align_glyph("justify")), ("pro_blod", letter_glyph("B", "bold")),
    ("pro_italic", letter_glyph("I", "italic")), ("pro_underLine", letter_glyph("U", "underline")),
    ("pro_del", letter_glyph("S", "strike")), ("pro_mirror", mirror_glyph), ("pro_hf", highlight_glyph),
]


def slider_handle():
    """The slider's handle: a white rounded knob with a blue rim."""
    return document(20, 24, rect(3, 2, 14, 20, BLUE, 1.5, WHITE, rx=4) + stroke("M8 8v8M12 8v8", GRAY, 1.2))


def resize_grip():
    dots = "".join(rect(x, y, 2.2, 2.2, None, 0, GRAY, rx=1.1)
                   for x, y in ((19, 17), (15, 17), (11, 17), (19, 13), (15, 13), (19, 9)))
    return document(26, 23, dots)


def build_icon_table():
    for normal, gray, glyph, (w, h) in TOOLBAR:
        line_icon(TOOLBAR_DIR + normal, w, h, glyph)
        if gray:
            line_icon(TOOLBAR_GRAY_DIR + gray, w, h, glyph, GRAY, GRAY_PALE)
    for name, glyph in LEFT_TOOLS:
        line_icon(LEFT_DIR + name, 28, 28, glyph)
    picture(LEFT_DIR + "left_Smalltriangle.png", 12, 12, icon_svg(12, 12, g.small_triangle(DARK, None, 0)))

    title = "pcicon/titleicon/"
    for name, glyph in (("min.png", g.minimise), ("max.png", g.maximise), ("recover.png", g.restore),
                        ("close.png", g.close_x)):
        line_icon(title + name, 24, 24, glyph, DARK, "none", stroke_px=1.3)
    line_icon(title + "titleClose.png", 13, 12, g.close_x, MID, "none", stroke_px=1.4)
    line_icon(title + "question.png", 24, 24, g.question, DARK, "none", stroke_px=1.5)
    line_icon(title + "question_hover.png", 24, 24, g.question, BLUE, "none", stroke_px=1.5)

    for name, glyph in MENU_ICONS:
        line_icon(MENU_DIR + name, 20, 20, glyph)
    line_icon(MENU_DIR + "Locallabel.png", 16, 16, g.local_label)
    line_icon("pcicon/tabbar/tabbar.png", 16, 16, g.cloud)

    for name, glyph, colour in (("Erasure.png", g.erase, MID), ("Fixeddata.png", g.constant, BLUE),
                                ("database.png", g.database, BLUE), ("serialnumber.png", g.serial, BLUE),
                                ("time.png", g.clock, BLUE), ("date.png", g.calendar, BLUE),
                                ("Moveup.png", g.arrow_up, MID), ("Movedown.png", g.arrow_down, MID)):
        line_icon(PANEL_DIR + name, 16, 16, glyph, colour)
    line_icon(PANEL_DIR + "Labelsetting-small.png", 20, 20, g.label_setup)
    line_icon(PANEL_DIR + "Totalselection.png", 20, 20, g.select_all)
    for colour_name, colour in (("Gray", MID), ("Black", BLACK), ("Blue", BLUE)):
        picture(f"{PANEL_DIR}upArrow{colour_name}.png", 12, 8, small_triangle(12, 8, colour, True))
        picture(f"{PANEL_DIR}downArrow{colour_name}.png", 12, 8, small_triangle(12, 8, colour, False))
    picture(PANEL_DIR + "arrow_down_normal.png", 12, 8, chevron(12, 8, MID, False))
    picture(PANEL_DIR + "arrow_up_normal.png", 12, 8, chevron(12, 8, MID, True))
    picture("prowidget/arrow_down_disable.png", 12, 8, chevron(12, 8, LIGHT, False))
    for kind in range(6):
        picture(f"{PANEL_DIR}lineStyle{kind}.png", 24, 24, line_style(kind))
    for name, glyph in PANEL_BUTTONS:
        picture(f"{PANEL_DIR}{name}_normal.png", 32, 28, panel_button(glyph, False))
        picture(f"{PANEL_DIR}{name}.png", 32, 28, panel_button(glyph, True))
    picture("exportFile/pcicon/exportFile/sliderhandle.png", 20, 24, slider_handle())
    picture(PANEL_DIR + "proTitleArrow.png", 12, 12, group_marker(True))
    picture(PANEL_DIR + "proTitleArrowClose.png", 12, 12, group_marker(False))
    line_icon(PANEL_DIR + "proTitleTipsIcon.png", 14, 14, g.question, "#2D67B1", "none", stroke_px=1.2)
    for moment in ("morning", "afternoon", "night", "late_at_night", "tessra"):
        picture(f"{PANEL_DIR}attribute_emptystate_{moment}.png", 160, 120, pic.empty_state(moment))

    newset_dir = "newsetlabel/pcicon/newsetlabel/"
    picture(newset_dir + "newsetaddimg.png", 112, 84, add_picture_placeholder())
    picture(newset_dir + "newsetdeleteimg.png", 112, 84, delete_picture_overlay())
    picture(newset_dir + "newsetuparrow.png", 16, 16, chevron(16, 16, MID, True))
    picture(newset_dir + "newsetdownarrow.png", 16, 16, chevron(16, 16, MID, False))

    line_icon("icon/icon_whiteblack.png", 20, 20, g.reverse)
    line_icon("pcicon/foot/Adaptivewindow-small.png", 20, 20, g.fit)
    line_icon("pcicon/foot/Printer-lowerleftcorner.png", 16, 16, g.printer)
    picture("pcicon/other/leftArrow.png", 7, 40, splitter_arrow(True))
    picture("pcicon/other/rightArrow.png", 7, 40, splitter_arrow(False))
    picture("pcicon/other/empty.png", 122, 89, pic.empty_tray())
    picture("pcicon/other/sign.png", 26, 23, resize_grip())
    line_icon("pcicon/other/feedbackCopy.png", 24, 24, g.copy)
    line_icon("floattipsview/pcicon/floattipsview/warning.png", 22, 22, g.warning, SUN, "#FFF4DB")
    line_icon("labelmanager/pcicon/labelmanager/malltabclose.png", 12, 12, g.close_x, MID, "none", stroke_px=1.4)
    manager_dir = "labelmanager/pcicon/labelmanager/"
    for name, glyph, has_highlight in LEFT_TABS:
        line_icon(f"{manager_dir}{name}.png", 24, 24, glyph, DARK, "none")
        if has_highlight:
            line_icon(f"{manager_dir}{name}Selected.png", 24, 24, glyph, BLUE_HOVER, BLUE_PALE)
    # The home page's file buttons and its four small buttons.
    line_icon(manager_dir + "newfile.png", 24, 24, g.new_file, WHITE, "none")
    line_icon(manager_dir + "openfile.png", 24, 24, g.open_folder, BLUE_HOVER, "none")
    for name, glyph in (("homepage", g.house), ("videohelp", g.video), ("keyset", g.keyboard),
                        ("question", g.question)):
        line_icon(f"{manager_dir}{name}.png", 32, 32, glyph, MID, GRAY_PALE)
    line_icon(manager_dir + "bannerclose.png", 12, 12, g.close_x, "#F56C6C", "none", stroke_px=1.4)
    for name, glyph in CLOUD_FEATURES:
        line_icon(manager_dir + name, 96, 96, glyph, BLUE, BLUE_PALE, stroke_px=3)
    line_icon("labelmanager/pcicon/labelmanager/malltabclosehover.png", 12, 12, g.close_x, DANGER, "none",
              stroke_px=1.4)

    # The PDF editing dialog's two tabs: grey at rest, blue when hovered or current.
    for tab, glyph in (("cutting", g.fit), ("split", g.table_split)):
        line_icon("pdfIcon/pcicon/pdficon/%sNormal.png" % tab, 32, 32, glyph, "#676F77", GRAY_PALE)
        line_icon("pdfIcon/pcicon/pdficon/%sHover.png" % tab, 32, 32, glyph, BLUE, BLUE_PALE)

    line_icon(PRINTER_DIR + "printDrive.png", 16, 15, g.printer)
    line_icon(PRINTER_DIR + "usbPrinter.png", 16, 15, g.usb_printer)
    for angle in (0, 90, 180):
        line_icon(f"{PRINTER_DIR}direction{angle}_normal.png", 50, 20, g.direction(angle), MID, GRAY_PALE)
        line_icon(f"{PRINTER_DIR}direction{angle}_checked.png", 50, 20, g.direction(angle))
    line_icon(PRINTER_DIR + "bluetooth1.png", 20, 20, g.power)
    line_icon(PRINTER_DIR + "bluetooth2.png", 20, 20, g.phone_off)
    line_icon(PRINTER_DIR + "bluetooth3.png", 20, 20, g.proximity)
    line_icon(PRINTER_DIR + "bluetoothprinter.png", 24, 24, g.bluetooth_printer)
    picture(PRINTER_DIR + "dbtable.png", 121, 100, pic.no_database())
    picture(PRINTER_DIR + "printer1.png", 120, 120, pic.printer_badge("missing"))
    picture(PRINTER_DIR + "printer2.png", 120, 120, pic.printer_badge("failed"))
    picture(PRINTER_DIR + "success.png", 64, 64, pic.success())

    for state, name in (("unchecked", "unchecked"), ("checked", "checked"), ("partial", "partially-checked")):
        picture(f"pcicon/checkbox/{name}.png", 16, 16, check_box(state))

    cloud_dir = "pcicon/saveopenclouddocument/"
    line_icon(cloud_dir + "close.png", 18, 18, g.clear_circle, LIGHT)
    line_icon(cloud_dir + "localfile.png", 20, 20, g.computer)
    line_icon(cloud_dir + "mydocument.png", 20, 20, g.cloud_document)
    line_icon(cloud_dir + "search.png", 16, 16, g.search, MID)
    line_icon("pcicon/update/close.png", 12, 13, g.close_x, MID, "none", stroke_px=1.4)
    share_dir = "shareFile/pcicon/shareFile/"
    line_icon(share_dir + "add.png", 21, 20, g.plus, "#0043FF")
    line_icon(share_dir + "search.png", 19, 20, g.search, MID)
    line_icon(share_dir + "removeMember.png", 20, 20, g.person_minus)

    picture("pcicon/startPage/offline.png", 120, 120, pic.offline())
    picture("userLoginDialog/pcicon/userLoginDialog/titleBg.png", 721, 48, pic.login_title_band())
    picture("pcicon/logo_Tessra.png", 144, 144, pic.logo())
    picture("labelmanager/pcicon/labelmanager/logo.png", 128, 22, pic.name_logo())
    for index in range(3):
        picture(f"sequence/seq{index + 1}.png", 448, 518, pic.sequence_frame(index))
    for name, svg in CURSORS.items():
        picture("pcicon/cursor/" + name, 32, 32, svg)


def compile_renderer(work):
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt5Svg", "Qt5Gui"], check=True,
                           capture_output=True, text=True).stdout.split()
    binary = work / "svgrender"
    subprocess.run(["g++", "-std=c++17", "-O1", "-fPIC", str(HERE / "svgrender.cpp"), "-o", str(binary)] + flags,
                   check=True)
    return binary


def render(binary, jobs):
    """jobs: list of (svg path, png path, width, height)."""
    lines = "".join(f"{s}\t{p}\t{w}\t{h}\n" for s, p, w, h in jobs)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=str(Path(binary).parent))
    subprocess.run([str(binary)], input=lines, text=True, check=True, env=env)


def write_svg(relative, svg):
    target = SVG / relative
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(svg)
    return target


def save_png(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, optimize=True)


def render_all(binary, work):
    jobs = []
    for root, svg_prefix, table in ((RES, Path(), renders), (PAGES, Path("pages"), page_renders)):
        for path, (w, h, svg) in table.items():
            source = write_svg(svg_prefix / Path(path).with_suffix(".svg"), svg)
            out = root / path
            out.parent.mkdir(parents=True, exist_ok=True)
            jobs.append((source, out, w, h))
    render(binary, jobs)
    for _, out, _, _ in jobs:  # recompress: Qt writes unoptimised PNGs
        save_png(Image.open(out), out)


def gif_frame(rgba, matte):
    """One GIF frame: pixels less than a quarter opaque become transparent, the
    rest is blended onto a matte close to the backgrounds the spinner sits on."""
    background = Image.new("RGBA", rgba.size, matte)
    solid = Image.alpha_composite(background, rgba).convert("RGB")
    frame = solid.quantize(colors=255, method=Image.Quantize.MEDIANCUT)
    transparent = rgba.getchannel("A").point(lambda a: 255 if a < 64 else 0)
    frame.paste(255, mask=transparent)
    return frame


def make_gif(binary, work, relative, frame_svgs, size, delay, matte=None):
    jobs = []
    for index, svg in enumerate(frame_svgs):
        source = write_svg(Path(relative).with_suffix("") / f"frame{index:02d}.svg", svg)
        jobs.append((source, work / f"{Path(relative).stem}{index:02d}.png", size[0], size[1]))
    render(binary, jobs)
    frames = []
    for _, png, _, _ in jobs:
        rgba = Image.open(png).convert("RGBA")
        if matte:
            frames.append(gif_frame(rgba, matte))
        else:
            frames.append(rgba.convert("RGB").quantize(colors=128, method=Image.Quantize.MEDIANCUT))
    out = RES / relative
    out.parent.mkdir(parents=True, exist_ok=True)
    options = dict(save_all=True, append_images=frames[1:], duration=delay, loop=0, optimize=False)
    if matte:
        options.update(transparency=255, disposal=2)
    frames[0].save(out, **options)


def make_jpeg(binary, work, relative, svg, size):
    source = write_svg(Path(relative).with_suffix(".svg"), svg)
    png = work / (Path(relative).stem + ".png")
    render(binary, [(source, png, size[0], size[1])])
    Image.open(png).convert("RGB").save(RES / relative, quality=88, optimize=True, progressive=True)


def ico_entry_dib(image):
    """A 32-bit BMP icon image: header, bottom-up BGRA rows, then the AND mask."""
    w, h = image.size
    pixels = image.convert("RGBA").tobytes()
    rows = [pixels[y * w * 4:(y + 1) * w * 4] for y in range(h)]
    xor = bytearray()
    for row in reversed(rows):
        for x in range(w):
            r, gr, b, a = row[x * 4:x * 4 + 4]
            xor += bytes((b, gr, r, a))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(w):
            if row[x * 4 + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def make_ico(binary, work, relative, svg, sizes):
    source = write_svg(Path(relative).with_suffix(".svg"), svg)
    jobs = [(source, work / f"icon{s}.png", s, s) for s in sizes]
    render(binary, jobs)
    entries = []
    for (_, png, s, _) in jobs:
        image = Image.open(png).convert("RGBA")
        if s >= 64:
            buffer = io.BytesIO()
            image.save(buffer, format="PNG", optimize=True)
            entries.append((s, buffer.getvalue()))
        else:
            entries.append((s, ico_entry_dib(image)))
    data = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for s, blob in entries:
        side = 0 if s >= 256 else s
        data += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for _, blob in entries:
        data += blob
    (RES / relative).write_bytes(data)


def make_menu_shadow(path):
    """Nine-slice frame of the custom menus: a soft 5 px shadow, a 1 px border and
    the item background; corners 10 px, stretchable middle 9 px (29 x 29)."""
    size, inset, radius = 29, 5, 3
    image = Image.new("RGBA", (size, size))
    for y in range(size):
        for x in range(size):
            dx = max(inset + radius - x, x - (size - 1 - inset - radius), 0)
            dy = max(inset + radius - y, y - (size - 1 - inset - radius), 0)
            distance = (dx * dx + dy * dy) ** 0.5 - radius
            if distance <= -1:
                image.putpixel((x, y), (248, 248, 248, 255))
            elif distance <= 0:
                image.putpixel((x, y), (224, 224, 224, 255))
            else:
                alpha = max(0.0, 1 - distance / (inset + 0.5)) ** 2 * 46
                image.putpixel((x, y), (0, 0, 0, int(alpha)))
    save_png(image, path)


QRC_HEADER = """<!DOCTYPE RCC>
<!-- Written by tools/resources/make_resources.py; the pictures are ours.
     Cursors are 32 x 32 with their hot spot in the centre (16, 16): make them
     with QCursor(pixmap, -1, -1). -->
<RCC version="1.0">
"""


def write_qrc(files):
    aliases = {"gif/loading.gif": "gif/loading", "sequence/seq1.png": "sequence/seq1",
               "sequence/seq2.png": "sequence/seq2", "sequence/seq3.png": "sequence/seq3"}
    lines = [QRC_HEADER, '<qresource prefix="/">\n']
    for f in sorted(files, key=str.lower):
        alias = aliases.get(f)
        attribute = f' alias="{alias}"' if alias else ""
        lines.append(f"    <file{attribute}>{f}</file>\n")
    lines.append("</qresource>\n</RCC>\n")
    (RES / "resources.qrc").write_text("".join(lines))


def main():
    build_icon_table()
    build_page_pictures()
    if SVG.exists():
        shutil.rmtree(SVG)
    with tempfile.TemporaryDirectory() as temporary:
        work = Path(temporary)
        binary = compile_renderer(work)
        render_all(binary, work)
        make_gif(binary, work, "gif/loading.gif", [pic.small_spinner_frame(i) for i in range(10)],
                 (40, 40), 100, matte=(238, 238, 238, 255))
        make_gif(binary, work, "gif/pcicon/gif/loadingurl.gif", [pic.large_spinner_frame(i) for i in range(20)],
                 (600, 750), 130)
        make_jpeg(binary, work, "pcicon/startPage_EN.jpg",
                  pic.start_page("Label design and printing", "Text · Barcodes · QR codes · Tables",
                                 "DejaVu Sans"), (1280, 800))
        make_jpeg(binary, work, "pcicon/startPage_CN.jpg",
                  pic.start_page("标签设计与打印", "文本 · 条码 · 二维码 · 表格", "WenQuanYi Micro Hei"),
                  (1280, 800))
        make_ico(binary, work, "pcicon/Tessra.ico", pic.app_icon(), [16, 24, 32, 48, 64, 128, 256])
    make_menu_shadow(RES / "program" / "box-shadow.png")

    files = list(renders) + ["gif/loading.gif", "gif/pcicon/gif/loadingurl.gif", "pcicon/startPage_EN.jpg",
                             "pcicon/startPage_CN.jpg", "pcicon/Tessra.ico", "qss/default.qss"]
    write_qrc(files)
    print(f"{len(files)} resources written to {RES}")


if __name__ == "__main__":
    main()
