#!/usr/bin/python3
"""Draws the program's own pictures into data/pictures/ and writes the resource script that
embeds them in Quillane.exe (src/platform/picture/ProgramPictures.rc).

Run from anywhere: tools/draw-pictures.py. The output is the same on every run (no random
state without a fixed seed, no time stamps in the files), so the committed pictures change
only when this script does. Needs Debian's python3-pil (hence /usr/bin/python3).

Every picture is drawn SCALE times larger and reduced with a Lanczos filter, which gives
smooth edges at the small sizes. One palette serves all of them: library blues, warm greys
and a few calm status colours.
"""

import io
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "pictures")
RC_FILE = os.path.join(ROOT, "src", "platform", "picture", "ProgramPictures.rc")
BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SCALE = 8

# Palette.
NAVY = (43, 76, 126)
BLUE = (74, 117, 176)
SKY = (126, 163, 210)
PALE_BLUE = (221, 231, 243)
MIST = (236, 241, 247)
WARM_GREY = (140, 133, 123)
STONE = (178, 172, 163)
SAND = (239, 236, 230)
PAPER = (250, 248, 244)
SLATE = (58, 70, 86)
GREEN = (77, 150, 104)
RED = (196, 80, 74)
AMBER = (214, 145, 58)
ROSE = (206, 120, 152)
GREY = (150, 146, 140)
WHITE = (255, 255, 255)
WINDOW = (240, 240, 240)


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Canvas:
    """An RGBA drawing surface in the target's pixel units, drawn SCALE times larger."""

    def __init__(self, width, height, background=(0, 0, 0, 0), scale=SCALE):
        self.width, self.height, self.s = width, height, scale
        self.img = Image.new("RGBA", (width * scale, height * scale), background)
        self.draw = ImageDraw.Draw(self.img)

    def _box(self, box):
        x0, y0, x1, y1 = box
        return [x0 * self.s, y0 * self.s, x1 * self.s - 1, y1 * self.s - 1]

    def _pts(self, points):
        return [(x * self.s, y * self.s) for x, y in points]

    def rect(self, box, fill=None, outline=None, width=1.0, radius=0.0):
        self.draw.rounded_rectangle(self._box(box), radius=radius * self.s, fill=_c(fill),
                                    outline=_c(outline), width=max(1, round(width * self.s)))

    def ellipse(self, box, fill=None, outline=None, width=1.0):
        self.draw.ellipse(self._box(box), fill=_c(fill), outline=_c(outline),
                          width=max(1, round(width * self.s)))

    def circle(self, cx, cy, r, fill=None, outline=None, width=1.0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def poly(self, points, fill):
        self.draw.polygon(self._pts(points), fill=_c(fill))

    def line(self, points, colour, width=1.0):
        pts = self._pts(points)
        w = max(1, round(width * self.s))
        self.draw.line(pts, fill=_c(colour), width=w, joint="curve")
        for x, y in (pts[0], pts[-1]):  # round caps
            r = w / 2
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=_c(colour))

    def arc(self, box, start, end, colour, width=1.0):
        self.draw.arc(self._box(box), start, end, fill=_c(colour),
                      width=max(1, round(width * self.s)))

    def image(self):
        return self.img.resize((self.width, self.height), Image.LANCZOS)


def _c(colour):
    if colour is None:
        return None
    return rgba(colour) if len(colour) == 3 else colour


def vertical_gradient(width, height, top, bottom):
    column = Image.new("RGB", (1, height))
    for y in range(height):
        column.putpixel((0, y), mix(top, bottom, y / max(1, height - 1)))
    return column.resize((width, height))


def flatten(image, background):
    base = Image.new("RGBA", image.size, rgba(background))
    base.alpha_composite(image.convert("RGBA"))
    return base.convert("RGB")


# ---------------------------------------------------------------- shapes shared by the icons

def draw_book(c, x, y, w, h, colour):
    """A closed book seen from the front: cover, spine band and the page edge below."""
    dark = mix(colour, (0, 0, 0), 0.28)
    light = mix(colour, WHITE, 0.35)
    c.rect((x + w * 0.08, y + h * 0.82, x + w, y + h), fill=PAPER, outline=dark,
           width=w * 0.06, radius=w * 0.06)
    c.rect((x, y, x + w * 0.94, y + h * 0.88), fill=colour, radius=w * 0.12)
    c.rect((x, y, x + w * 0.22, y + h * 0.88), fill=dark, radius=w * 0.1)
    c.rect((x + w * 0.38, y + h * 0.2, x + w * 0.8, y + h * 0.3), fill=light)


def draw_person(c, cx, top, size, colour):
    """A head and shoulders, filled."""
    r = size * 0.21
    c.circle(cx, top + r, r, fill=colour)
    c.ellipse((cx - size * 0.43, top + size * 0.5, cx + size * 0.43, top + size * 1.3),
              fill=colour)


def draw_star(c, cx, cy, r, colour):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.poly(pts, colour)


def draw_glyph(c, cx, cy, text, size, colour):
    """Text centred on a point, in the bold sans face, size in target pixels."""
    font = ImageFont.truetype(BOLD_FONT, round(size * c.s))
    c.draw.text((cx * c.s, cy * c.s), text, font=font, fill=_c(colour), anchor="mm")


def draw_arrow(c, points, colour, width, head):
    """A polyline ending in a filled arrow head of the given length."""
    (x0, y0), (x1, y1) = points[-2], points[-1]
    d = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / d, (y1 - y0) / d
    base = (x1 - ux * head, y1 - uy * head)
    c.line(points[:-1] + [base], colour, width)
    px, py = -uy, ux
    c.poly([(x1, y1), (base[0] + px * head * 0.85, base[1] + py * head * 0.85),
            (base[0] - px * head * 0.85, base[1] - py * head * 0.85)], colour)


def draw_round_arrow(c, cx, cy, r, start_deg, end_deg, colour, width, head):
    """An arc from start to end degrees (clockwise on screen) with a head at the end."""
    steps = 24
    pts = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    draw_arrow(c, pts, colour, width, head)


# ---------------------------------------------------------------- the login window

def tick_mark():
    c = Canvas(16, 16)
    c.circle(8, 8, 7.4, fill=GREEN)
    c.line([(4.6, 8.3), (7.0, 10.7), (11.5, 5.6)], WHITE, 1.9)
    return c.image()


def error_mark():
    c = Canvas(16, 16)
    c.poly([(8, 0.8), (15.6, 14.6), (0.4, 14.6)], RED)
    c.line([(8, 5.2), (8, 9.6)], WHITE, 1.9)
    c.circle(8, 12.2, 1.05, fill=WHITE)
    return c.image()


def portrait_silhouette(width, height, background, body, ring=None):
    """A filled head-and-shoulders figure centred in a soft tinted square (avatars)."""
    c = Canvas(width, height, rgba(background), scale=4)
    cx = width / 2
    c.circle(cx, height * 0.39, width * 0.19, fill=body)
    c.ellipse((cx - width * 0.36, height * 0.66, cx + width * 0.36, height * 1.28), fill=body)
    if ring:
        c.circle(cx, height / 2, width * 0.47, outline=ring, width=width * 0.012)
    return c.image()


def login_default_avatar():
    img = portrait_silhouette(200, 200, PALE_BLUE, SKY)
    return img.convert("RGB")


def avatar_frame(busy):
    """Animated ring for the 115 x 115 box around the 95 x 95 avatar, transparent inside.

    Idle: a calm ring with one light travelling slowly around it. Busy (a login is running):
    a brighter arc turning faster."""
    frames = []
    count = 12
    for i in range(count):
        c = Canvas(120, 120, scale=4)
        c.circle(60, 60, 55, outline=mix(SKY, WHITE, 0.45), width=5)
        if busy:
            start = i * 360 / count
            c.arc((5, 5, 115, 115), start, start + 110, BLUE, 5)
            c.arc((5, 5, 115, 115), start + 180, start + 230, SKY, 5)
        else:
            a = math.radians(i * 360 / count - 90)
            for k, alpha in ((0, 255), (1, 150), (2, 80)):
                b = a - math.radians(9) * k
                c.circle(60 + 55 * math.cos(b), 60 + 55 * math.sin(b), 3.4 - 0.6 * k,
                         fill=rgba(BLUE, alpha))
        frames.append(c.image())
    return frames, (60 if busy else 110)


def gif_frames(frames):
    """RGBA frames to palette frames that share one palette; index 255 is transparent.

    Semi-transparent edges are laid on white first (the login page is light)."""
    palette_source = Image.new("RGB", (120 * len(frames), 120), WHITE)
    for i, f in enumerate(frames):
        palette_source.paste(flatten(f, WHITE), (120 * i, 0))
    quantised = palette_source.quantize(colors=255, method=Image.MEDIANCUT, dither=Image.NONE)
    result = []
    for f in frames:
        q = flatten(f, WHITE).quantize(palette=quantised, dither=Image.NONE)
        mask = f.getchannel("A").point(lambda a: 255 if a < 40 else 0)
        q.paste(255, mask=mask)
        result.append(q)
    return result


def title_bar_minimize():
    c = Canvas(11, 7)
    c.rect((1, 4.5, 10, 6.3), fill=SLATE, radius=0.6)
    return c.image()


def title_bar_close():
    c = Canvas(11, 10)
    c.line([(1.6, 1.4), (9.4, 8.6)], SLATE, 1.6)
    c.line([(9.4, 1.4), (1.6, 8.6)], SLATE, 1.6)
    return c.image()


def account_form_avatar():
    """The account form's avatar before one is chosen: a figure with a plus, inviting a click."""
    w, h = 1024, 927
    img = Image.new("RGB", (w, h), MIST)
    c = Canvas(w, h, rgba(MIST), scale=1)
    c.circle(w / 2, h * 0.36, 150, fill=SKY)
    c.ellipse((w / 2 - 290, h * 0.62, w / 2 + 290, h * 1.25), fill=SKY)
    c.circle(w / 2 + 230, h * 0.66, 110, fill=WHITE)
    c.circle(w / 2 + 230, h * 0.66, 92, fill=BLUE)
    c.rect((w / 2 + 230 - 52, h * 0.66 - 13, w / 2 + 230 + 52, h * 0.66 + 13), fill=WHITE,
           radius=6)
    c.rect((w / 2 + 230 - 13, h * 0.66 - 52, w / 2 + 230 + 13, h * 0.66 + 52), fill=WHITE,
           radius=6)
    img.paste(c.image().convert("RGB"))
    return img.filter(ImageFilter.SMOOTH)


def captcha_design_picture():
    """The captcha box's picture before a captcha is drawn: four letters on a light ground."""
    rnd = random.Random(20261212)
    w, h = 115, 50
    c = Canvas(w, h, rgba(MIST), scale=4)
    for _ in range(6):
        c.line([(rnd.uniform(0, w), rnd.uniform(0, h)), (rnd.uniform(0, w), rnd.uniform(0, h))],
               mix(SKY, WHITE, 0.45), 1.0)
    for _ in range(40):
        c.circle(rnd.uniform(0, w), rnd.uniform(0, h), 0.7, fill=mix(STONE, WHITE, 0.3))
    img = c.image()
    font = ImageFont.truetype(BOLD_FONT, 30 * 4)
    colours = [NAVY, BLUE, SLATE, NAVY]
    for i, ch in enumerate("Q7LN"):
        glyph = Image.new("RGBA", (40 * 4, 50 * 4), (0, 0, 0, 0))
        ImageDraw.Draw(glyph).text((20 * 4, 25 * 4), ch, font=font, fill=rgba(colours[i]),
                                   anchor="mm")
        glyph = glyph.rotate(rnd.uniform(-16, 16), resample=Image.BICUBIC)
        glyph = glyph.resize((40, 50), Image.LANCZOS)
        img.alpha_composite(glyph, (6 + i * 26 - 7, rnd.randint(-3, 3)))
    return img.convert("RGB")


# ---------------------------------------------------------------- shared pictures

def default_portrait():
    """The default photo: a grey outline of a person with an upward arrow (add a picture)."""
    w, h = 200, 181
    c = Canvas(w, h, rgba((244, 243, 240)), scale=4)
    line = (158, 154, 148)
    c.circle(92, 62, 30, outline=line, width=5)
    c.arc((32, 108, 152, 220), 180, 360, line, 5)
    c.line([(32, 164), (152, 164)], line, 5)
    c.circle(150, 132, 24, fill=WHITE, outline=line, width=4)
    draw_arrow(c, [(150, 146), (150, 118)], line, 5, 11)
    return c.image().convert("RGB")


def built_in_background():
    """The home page's background: a soft diagonal wash with a faint dot grid and, low on the
    right, the outline of an open book and a row of shelved spines, all very light."""
    w, h = 1450, 816
    top_left, bottom_right = (226, 236, 248), (246, 243, 236)
    small = Image.new("RGB", (145, 82))
    for y in range(82):
        for x in range(145):
            t = (x / 144 * 0.6 + y / 81 * 0.4)
            small.putpixel((x, y), mix(top_left, bottom_right, t))
    base = small.resize((w, h), Image.BICUBIC).convert("RGBA")

    c = Canvas(w, h, scale=2)
    for y in range(24, h, 32):
        for x in range(24, w, 32):
            c.circle(x, y, 1.1, fill=rgba(SKY, 34))
    ink = rgba(NAVY, 26)
    # An open book, large and faint.
    bx, by = 1080, 370
    c.line([(bx - 230, by), (bx - 230, by + 190)], ink, 4)
    c.arc((bx - 230, by - 60, bx, by + 60), 180, 360, ink, 4)
    c.arc((bx - 230, by + 130, bx, by + 250), 180, 360, ink, 4)
    c.arc((bx, by - 60, bx + 230, by + 60), 180, 360, ink, 4)
    c.arc((bx, by + 130, bx + 230, by + 250), 180, 360, ink, 4)
    c.line([(bx + 230, by), (bx + 230, by + 190)], ink, 4)
    c.line([(bx, by), (bx, by + 190)], ink, 4)
    for k in range(4):
        yy = by + 40 + k * 28
        c.arc((bx - 200, yy - 40, bx - 20, yy + 40), 200, 340, rgba(NAVY, 16), 3)
        c.arc((bx + 20, yy - 40, bx + 200, yy + 40), 200, 340, rgba(NAVY, 16), 3)
    # A shelf of spines along the bottom.
    rnd = random.Random(816)
    x = 40
    shelf_y = h - 40
    while x < w - 60:
        bw = rnd.randint(18, 34)
        bh = rnd.randint(70, 120)
        tint = rnd.choice([NAVY, BLUE, WARM_GREY, SKY])
        c.rect((x, shelf_y - bh, x + bw, shelf_y), fill=rgba(tint, 18), radius=3)
        x += bw + rnd.randint(3, 8)
    c.rect((20, shelf_y, w - 20, shelf_y + 6), fill=rgba(WARM_GREY, 30), radius=3)
    base.alpha_composite(c.image())
    return base.convert("RGB")


# ---------------------------------------------------------------- the main window

def tool_icon(kind):
    """Faces of the top tool row: 24 x 24 flat icons in blue with one accent."""
    c = Canvas(24, 24)
    if kind == "relogin":
        draw_person(c, 10, 2, 15, BLUE)
        c.circle(17.5, 17.5, 6.2, fill=WHITE)
        c.circle(17.5, 17.5, 5.2, fill=GREEN)
        draw_arrow(c, [(13.9, 17.5), (21.3, 17.5)], WHITE, 1.8, 4)
    elif kind == "password":
        c.circle(8, 12, 6, fill=BLUE)
        c.circle(6.8, 12, 2, fill=WHITE)
        c.rect((12, 10.6, 22.5, 13.4), fill=BLUE, radius=1)
        c.rect((18, 12, 20.2, 17.5), fill=BLUE, radius=0.8)
        c.rect((14.5, 12, 16.5, 16), fill=BLUE, radius=0.8)
    elif kind in ("backup", "restore"):
        c.ellipse((3, 2, 17, 7), fill=SKY)
        c.rect((3, 4.5, 17, 18), fill=BLUE)
        c.ellipse((3, 15.5, 17, 20.5), fill=BLUE)
        c.ellipse((3, 2, 17, 7), fill=SKY)
        c.arc((3, 7.5, 17, 12.5), 0, 180, mix(BLUE, WHITE, 0.45), 1.0)
        c.arc((3, 11.5, 17, 16.5), 0, 180, mix(BLUE, WHITE, 0.45), 1.0)
        c.circle(17.5, 17.5, 6.2, fill=WHITE)
        if kind == "backup":
            c.circle(17.5, 17.5, 5.2, fill=GREEN)
            draw_arrow(c, [(17.5, 13.8), (17.5, 21.4)], WHITE, 1.8, 4)
        else:
            c.circle(17.5, 17.5, 5.2, fill=AMBER)
            draw_arrow(c, [(17.5, 21.2), (17.5, 13.6)], WHITE, 1.8, 4)
    elif kind == "guide":
        c.poly([(2, 5), (11.3, 6.5), (11.3, 21), (2, 19.5)], BLUE)
        c.poly([(22, 5), (12.7, 6.5), (12.7, 21), (22, 19.5)], SKY)
        for k in range(3):
            c.line([(4.2, 9.5 + 3 * k), (9.2, 10.3 + 3 * k)], mix(BLUE, WHITE, 0.55), 0.9)
            c.line([(14.8, 10.3 + 3 * k), (19.8, 9.5 + 3 * k)], WHITE, 0.9)
        c.circle(18.5, 4.8, 4.2, fill=AMBER)
        draw_glyph(c, 18.5, 4.9, "?", 6.5, WHITE)
    elif kind == "calculator":
        c.rect((4, 1.5, 20, 22.5), fill=BLUE, radius=2.2)
        c.rect((6.5, 4, 17.5, 8.5), fill=PALE_BLUE, radius=0.8)
        for row in range(3):
            for col in range(3):
                colour = AMBER if (row, col) == (2, 2) else WHITE
                c.rect((6.5 + col * 4, 10.5 + row * 4, 9.3 + col * 4, 13 + row * 4),
                       fill=colour, radius=0.6)
    elif kind == "notepad":
        c.rect((3.5, 2.5, 17.5, 22), fill=PAPER, outline=BLUE, width=1.4, radius=1.5)
        c.rect((3.5, 2.5, 17.5, 6), fill=BLUE, radius=1.5)
        for k in range(4):
            c.line([(6.5, 10 + 3 * k), (14.5, 10 + 3 * k)], SKY, 1.0)
        c.line([(21, 8), (13, 18)], AMBER, 2.6)
        c.poly([(12.1, 16.9), (14.1, 18.8), (11.2, 20.4)], SLATE)
    elif kind == "exit":
        c.rect((3, 2, 14, 22), fill=SKY, radius=1.2)
        c.poly([(3, 2), (10, 4), (10, 22.6), (3, 22)], BLUE)
        c.circle(8.3, 12.5, 0.9, fill=WHITE)
        draw_arrow(c, [(13, 12), (22.5, 12)], RED, 2.0, 4.2)
    return c.image()


def colour_tone_button():
    c = Canvas(30, 30)
    c.ellipse((2.5, 4, 27.5, 26.5), fill=PAPER, outline=STONE, width=1.2)
    # The thumb hole: drawing replaces pixels, so a transparent fill cuts it out.
    c.draw.ellipse(c._box((15.3, 16.8, 21.7, 23.2)), fill=(0, 0, 0, 0))
    c.circle(18.5, 20, 3.2, outline=STONE, width=1.2)
    for (x, y), colour in zip([(9.5, 11), (15, 8.5), (21, 11), (8.5, 17.5)],
                              [RED, AMBER, GREEN, BLUE]):
        c.circle(x, y, 2.7, fill=colour)
    return c.image()


def navigation_marker():
    """Points left at the current navigation button from the column's right edge."""
    c = Canvas(16, 25)
    c.poly([(15.5, 3), (15.5, 22), (4, 12.5)], NAVY)
    return c.image()


def navigation_face(header, hot):
    """Background of a navigation button, 150 x 25; the caption is drawn over it in dark text."""
    w, h = 150, 25
    if header:
        top, bottom = ((226, 235, 247), (205, 220, 239)) if hot else \
            ((214, 226, 242), (193, 210, 232))
    else:
        top, bottom = ((233, 240, 249), (222, 232, 245)) if hot else ((247, 245, 241), SAND)
    img = vertical_gradient(w, h, top, bottom).convert("RGBA")
    c = Canvas(w, h, scale=1)
    c.rect((0, h - 1, w, h), fill=mix(bottom, SLATE, 0.18))
    if header:
        c.rect((0, 0, 4, h), fill=NAVY if hot else BLUE)
    elif hot:
        c.rect((0, 0, 3, h), fill=SKY)
    img.alpha_composite(c.image())
    return img.convert("RGB")


def column_background(height, top, bottom):
    img = vertical_gradient(150, height, top, bottom)
    ImageDraw.Draw(img).line([(149, 0), (149, height)], fill=mix(bottom, SLATE, 0.2))
    return img


# ---------------------------------------------------------------- the shared list's icons

def list_book(colour, mark=None):
    c = Canvas(16, 16)
    draw_book(c, 2, 1, 12, 14, colour)
    if mark == "lost":
        c.rect((5.6, 4.6, 12.6, 11.4), fill=colour)
        draw_glyph(c, 9.1, 8.2, "?", 9, WHITE)
    elif mark == "lent":
        c.rect((5.6, 4.6, 12.6, 11.4), fill=colour)
        draw_arrow(c, [(5.8, 8), (13.2, 8)], WHITE, 1.7, 3.4)
    elif mark == "new":
        draw_star(c, 12.5, 11.5, 3.9, WHITE)
        draw_star(c, 12.5, 11.5, 2.9, AMBER)
    return c.image()


def list_person(colour, star=False):
    c = Canvas(16, 16)
    draw_person(c, 8, 1, 14, colour)
    if star:
        draw_star(c, 12.6, 11.6, 4.2, WHITE)
        draw_star(c, 12.6, 11.6, 3.1, NAVY)
    return c.image()


def list_heart():
    c = Canvas(16, 16)
    c.circle(5.3, 6, 3.6, fill=RED)
    c.circle(10.7, 6, 3.6, fill=RED)
    c.poly([(1.95, 7.4), (14.05, 7.4), (8, 14)], RED)
    c.circle(4.6, 5.2, 1.0, fill=mix(RED, WHITE, 0.45))
    return c.image()


# ---------------------------------------------------------------- the circulation window

def commit_face(kind, hot):
    """Face of the 40 x 155 commit button: a tinted panel with the mode's icon at the top;
    the caption is drawn over the lower part in dark text."""
    w, h = 40, 155
    tint = {"borrow": BLUE, "return": GREEN, "renew": AMBER}[kind]
    top = mix(tint, WHITE, 0.93 if hot else 0.86)
    bottom = mix(tint, WHITE, 0.80 if hot else 0.74)
    img = vertical_gradient(w, h, top, bottom).convert("RGBA")
    c = Canvas(w, h, scale=4)
    c.rect((0.5, 0.5, w - 0.5, h - 0.5), outline=mix(tint, SLATE, 0.05 if hot else 0.25),
           width=1, radius=3)
    if hot:
        c.rect((2, 2, w - 2, h - 2), outline=rgba(WHITE, 200), width=1, radius=2)
    draw_book(c, 9, 9, 15, 19, mix(tint, SLATE, 0.1))
    c.circle(27, 24, 8, fill=WHITE)
    if kind == "borrow":
        draw_arrow(c, [(22, 24), (32.5, 24)], tint, 2.2, 4.5)
    elif kind == "return":
        draw_arrow(c, [(32.5, 24), (22, 24)], tint, 2.2, 4.5)
    else:
        draw_round_arrow(c, 27, 24, 4.6, 160, 430, tint, 2.0, 3.8)
    img.alpha_composite(c.image())
    return flatten(img, WINDOW)


# ---------------------------------------------------------------- the editors' buttons

def button_icon(kind):
    c = Canvas(16, 16)
    colour = {"add": GREEN, "delete": RED, "cancel": GREY}[kind]
    c.circle(8, 8, 7.2, fill=colour)
    if kind == "add":
        c.line([(8, 4.3), (8, 11.7)], WHITE, 1.9)
        c.line([(4.3, 8), (11.7, 8)], WHITE, 1.9)
    elif kind == "delete":
        c.line([(4.3, 8), (11.7, 8)], WHITE, 1.9)
    else:
        c.line([(5.3, 5.3), (10.7, 10.7)], WHITE, 1.8)
        c.line([(10.7, 5.3), (5.3, 10.7)], WHITE, 1.8)
    return c.image()


# ---------------------------------------------------------------- output

def png_bytes(image):
    buf = io.BytesIO()
    if image.mode == "RGBA" and image.getchannel("A").getextrema() == (255, 255):
        image = image.convert("RGB")
    image.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def jpeg_bytes(image, quality=88):
    buf = io.BytesIO()
    image.convert("RGB").save(buf, "JPEG", quality=quality, optimize=True)
    return buf.getvalue()


def gif_bytes(frames_and_delay):
    frames, delay = frames_and_delay
    pal = gif_frames(frames)
    buf = io.BytesIO()
    pal[0].save(buf, "GIF", save_all=True, append_images=pal[1:], duration=delay, loop=0,
                transparency=255, disposal=2, optimize=False)
    return buf.getvalue()


def background_png(image):
    """The large background as a 256-colour PNG: its soft tones survive, at a fraction of the
    size of full colour."""
    return png_bytes(image.quantize(colors=256, method=Image.MEDIANCUT,
                                    dither=Image.FLOYDSTEINBERG))


# (resource name, file name, bytes maker). The names are the ones the program asks for.
PICTURES = [
    ("TickMark", "TickMark.png", lambda: png_bytes(tick_mark())),
    ("ErrorMark", "ErrorMark.png", lambda: png_bytes(error_mark())),
    ("LoginDefaultAvatar", "LoginDefaultAvatar.jpg", lambda: jpeg_bytes(login_default_avatar())),
    ("LoginAvatarFrame", "LoginAvatarFrame.gif", lambda: gif_bytes(avatar_frame(False))),
    ("LoginAvatarFrameBusy", "LoginAvatarFrameBusy.gif", lambda: gif_bytes(avatar_frame(True))),
    ("MinimizeButton", "MinimizeButton.png", lambda: png_bytes(title_bar_minimize())),
    ("CloseButton", "CloseButton.png", lambda: png_bytes(title_bar_close())),
    ("AccountFormAvatar", "AccountFormAvatar.jpg",
     lambda: jpeg_bytes(account_form_avatar(), 80)),
    ("CaptchaDesignPicture", "CaptchaDesignPicture.png",
     lambda: png_bytes(captcha_design_picture())),
    ("DefaultPortrait", "DefaultPortrait.jpg", lambda: jpeg_bytes(default_portrait())),
    ("BuiltInBackground", "BuiltInBackground.png",
     lambda: background_png(built_in_background())),
    ("ToolRelogin", "ToolRelogin.png", lambda: png_bytes(tool_icon("relogin"))),
    ("ToolChangePassword", "ToolChangePassword.png", lambda: png_bytes(tool_icon("password"))),
    ("ToolBackup", "ToolBackup.png", lambda: png_bytes(tool_icon("backup"))),
    ("ToolRestore", "ToolRestore.png", lambda: png_bytes(tool_icon("restore"))),
    ("ToolQuickGuide", "ToolQuickGuide.png", lambda: png_bytes(tool_icon("guide"))),
    ("ToolCalculator", "ToolCalculator.png", lambda: png_bytes(tool_icon("calculator"))),
    ("ToolNotepad", "ToolNotepad.png", lambda: png_bytes(tool_icon("notepad"))),
    ("ToolExit", "ToolExit.png", lambda: png_bytes(tool_icon("exit"))),
    ("ColourToneButton", "ColourToneButton.png", lambda: png_bytes(colour_tone_button())),
    ("NavigationMarker", "NavigationMarker.png", lambda: png_bytes(navigation_marker())),
    ("NavigationHeaderFace", "NavigationHeaderFace.png",
     lambda: png_bytes(navigation_face(True, False))),
    ("NavigationHeaderHotFace", "NavigationHeaderHotFace.png",
     lambda: png_bytes(navigation_face(True, True))),
    ("NavigationItemFace", "NavigationItemFace.png",
     lambda: png_bytes(navigation_face(False, False))),
    ("NavigationItemHotFace", "NavigationItemHotFace.png",
     lambda: png_bytes(navigation_face(False, True))),
    ("LeftColumnBackground", "LeftColumnBackground.png",
     lambda: png_bytes(column_background(550, (228, 235, 244), (214, 223, 235)))),
    ("NavigationColumnBackground", "NavigationColumnBackground.png",
     lambda: png_bytes(column_background(385, PAPER, SAND))),
    ("ListIconBook", "ListIconBook.png", lambda: png_bytes(list_book(BLUE))),
    ("ListIconNewBook", "ListIconNewBook.png", lambda: png_bytes(list_book(GREEN, "new"))),
    ("ListIconLostBook", "ListIconLostBook.png", lambda: png_bytes(list_book(GREY, "lost"))),
    ("ListIconLentBook", "ListIconLentBook.png", lambda: png_bytes(list_book(RED, "lent"))),
    ("ListIconReader", "ListIconReader.png", lambda: png_bytes(list_person(GREY))),
    ("ListIconSuperAdministrator", "ListIconSuperAdministrator.png",
     lambda: png_bytes(list_person(AMBER, star=True))),
    ("ListIconSeniorReader", "ListIconSeniorReader.png",
     lambda: png_bytes(list_person(ROSE))),
    ("ListIconHeart", "ListIconHeart.png", lambda: png_bytes(list_heart())),
    ("BorrowFace", "BorrowFace.jpg", lambda: jpeg_bytes(commit_face("borrow", False))),
    ("BorrowHotFace", "BorrowHotFace.jpg", lambda: jpeg_bytes(commit_face("borrow", True))),
    ("ReturnFace", "ReturnFace.jpg", lambda: jpeg_bytes(commit_face("return", False))),
    ("ReturnHotFace", "ReturnHotFace.jpg", lambda: jpeg_bytes(commit_face("return", True))),
    ("RenewFace", "RenewFace.jpg", lambda: jpeg_bytes(commit_face("renew", False))),
    ("RenewHotFace", "RenewHotFace.jpg", lambda: jpeg_bytes(commit_face("renew", True))),
    ("ButtonIconAdd", "ButtonIconAdd.png", lambda: png_bytes(button_icon("add"))),
    ("ButtonIconDelete", "ButtonIconDelete.png", lambda: png_bytes(button_icon("delete"))),
    ("ButtonIconCancel", "ButtonIconCancel.png", lambda: png_bytes(button_icon("cancel"))),
]


def write_resource_script():
    lines = [
        "// Generated by tools/draw-pictures.py: the program's own pictures, by name.",
        "// The files are found through the resource compiler's include path (data/pictures).",
        "",
    ]
    # Names are written in upper case: the resource compiler and FindResource both treat
    # resource names without regard to case, and upper case is how they are stored.
    for name, file_name, _ in PICTURES:
        lines.append(f'{name.upper()} RCDATA "{file_name}"')
    text = "\n".join(lines) + "\n"
    with open(RC_FILE, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    wanted = {file_name for _, file_name, _ in PICTURES}
    for old in os.listdir(OUT):
        if old not in wanted:
            os.remove(os.path.join(OUT, old))
    for _, file_name, make in PICTURES:
        data = make()
        with open(os.path.join(OUT, file_name), "wb") as f:
            f.write(data)
    write_resource_script()
    total = sum(os.path.getsize(os.path.join(OUT, n)) for n in wanted)
    print(f"{len(PICTURES)} pictures, {total} bytes, in {OUT}")


if __name__ == "__main__":
    sys.exit(main())
