"""A small SVG writer for the game's pictures.

Shapes, linear and radial gradients and opacity, which every rasteriser draws, and the
house's soft light and texture (blurred shadows and glows, grain in wood, plaster on
walls), which are filters: a picture that uses one is drawn from the rasters the build
makes with librsvg (docs/art.md). No text, no <use>, no dashes.
"""
import math

# The palette (docs/art.md).
OUT = "#2a1c12"
WALL = ("#3b4a5e", "#56677d", "#6f8199")
FLOOR = ("#3f3026", "#4b3a2e", "#5c4737")
WOOD = ("#5a3b24", "#8a5a35", "#b27a48")
BRASS = ("#8c6a22", "#c9a24a", "#e8cd7e")
IRON = ("#2f343b", "#4a4f57", "#7b838e")
STONE = ("#5e5b55", "#8d8a83", "#b5b1a8")
PAPER = ("#d9c7a0", "#efe3c8")
MOON = "#dfe8f5"
GLOW = "#ffd38a"
RED, GREEN, BLUE = "#a8443a", "#4f7a4a", "#3f6296"
WATER = ("#6fa3c8", "#a9d0e6")
RIM = BRASS[2]
NIGHT = ("#141c2c", "#22304a", "#33466a")
WOODS = set(WOOD) | {"#6a4a30", "#7a5234", "#9a6a40"}


def f(v):
    """A number as short as it reads."""
    if isinstance(v, float):
        v = round(v, 1)
        if v == int(v):
            v = int(v)
    return str(v)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


class Pic:
    """One picture: shapes in drawing order and the gradients they use."""

    def __init__(self):
        self.els = []
        self.defs = []
        self.grads = {}
        self.filters = {}
        self.wood_grads = set()
        # The boxes of the things drawn (not the scenery behind them, not soft shadows), in
        # picture units, so a view can be checked for what lies under its arrows.
        self.boxes = []
        self.scenery = 0
        self.groups = 0
        # Noise made on a tile and repeated (fast); off where the picture is cut to a part of
        # itself (an overlay, an icon), which might leave a tile outside it.
        self.tiled = True

    def thing(self, x0, y0, x1, y1, op=None, extra=""):
        if self.scenery or self.groups or "filter" in extra or (op is not None and op < 0.5):
            return
        self.boxes.append((min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)))

    def filter(self, name, body, region=(-0.2, -0.2, 1.4, 1.4)):
        """A filter, written once per picture under its name."""
        if name not in self.filters:
            x, y, w, h = (_pc(v) for v in region)
            self.defs.append(f'<filter id="{name}" x="{x}" y="{y}" width="{w}" height="{h}" '
                             f'color-interpolation-filters="sRGB">{body}</filter>')
            self.filters[name] = name
        return f'filter="url(#{name})"'

    def raw(self, s):
        self.els.append(s)

    # --- paint servers; the same stops give the same id, so each is written once.
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        key = ("l", tuple(stops), x1, y1, x2, y2, user)
        if key not in self.grads:
            gid = f"g{len(self.grads)}"
            units = ' gradientUnits="userSpaceOnUse"' if user else ""
            s = "".join(_stop(o, c) for o, c in stops)
            c = [f(v) for v in (x1, y1, x2, y2)] if user else [_pc(v) for v in (x1, y1, x2, y2)]
            self.defs.append(
                f'<linearGradient id="{gid}" x1="{c[0]}" y1="{c[1]}" x2="{c[2]}" y2="{c[3]}"{units}>{s}</linearGradient>')
            self.grads[key] = gid
            if any((c[0] if isinstance(c, tuple) else c) in WOODS for _, c in stops):
                self.wood_grads.add(f"url(#{gid})")
        return f"url(#{self.grads[key]})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        key = ("r", tuple(stops), cx, cy, r, user)
        if key not in self.grads:
            gid = f"g{len(self.grads)}"
            units = ' gradientUnits="userSpaceOnUse"' if user else ""
            s = "".join(_stop(o, c) for o, c in stops)
            c = [f(v) for v in (cx, cy, r)] if user else [_pc(v) for v in (cx, cy, r)]
            self.defs.append(f'<radialGradient id="{gid}" cx="{c[0]}" cy="{c[1]}" r="{c[2]}"{units}>{s}</radialGradient>')
            self.grads[key] = gid
        return f"url(#{self.grads[key]})"

    def svg(self, box=(0, 0, 1000, 1000)):
        x, y, w, h = box
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        body = "\n".join(self.els)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
                f'viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">\n{defs}{body}\n</svg>\n')


def _pc(v):
    """A gradient coordinate relative to the shape's box. The rasteriser reads a plain
    number there as picture units, so fractions are written as percentages."""
    return f"{f(v * 100.0)}%"


def _stop(offset, colour):
    if isinstance(colour, tuple):
        colour, opacity = colour
        return f'<stop offset="{f(offset)}" stop-color="{colour}" stop-opacity="{f(opacity)}"/>'
    return f'<stop offset="{f(offset)}" stop-color="{colour}"/>'


def _paint(fill, stroke, sw, op, fop, extra):
    a = [f'fill="{fill}"' if fill else 'fill="none"']
    if stroke and sw:
        a.append(f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"')
    if op is not None:
        a.append(f'opacity="{f(op)}"')
    if fop is not None:
        a.append(f'fill-opacity="{f(fop)}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def rect(p, x, y, w, h, fill, sw=4, rx=0, stroke=OUT, op=None, fop=None, extra=""):
    r = f' rx="{f(rx)}"' if rx else ""
    p.raw(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {_paint(fill, stroke, sw, op, fop, extra)}/>')
    if fill or sw:
        p.thing(x, y, x + w, y + h, op, extra)
    if (fill in WOODS or fill in p.wood_grads) and w >= 60 and h >= 60 and op is None and not extra:
        grain(p, x, y, w, h, rx=rx, along="x" if w >= h else "y")


def circle(p, cx, cy, r, fill, sw=4, stroke=OUT, op=None, fop=None, extra=""):
    p.raw(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {_paint(fill, stroke, sw, op, fop, extra)}/>')
    p.thing(cx - r, cy - r, cx + r, cy + r, op, extra)


def ellipse(p, cx, cy, rx, ry, fill, sw=4, stroke=OUT, op=None, fop=None, extra=""):
    p.raw(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {_paint(fill, stroke, sw, op, fop, extra)}/>')
    p.thing(cx - rx, cy - ry, cx + rx, cy + ry, op, extra)


def poly(p, points, fill, sw=4, stroke=OUT, op=None, fop=None, extra=""):
    p.raw(f'<polygon points="{pts(points)}" {_paint(fill, stroke, sw, op, fop, extra)}/>')
    _thing_points(p, points, op, extra)


def path(p, d, fill=None, sw=4, stroke=OUT, op=None, fop=None, extra=""):
    p.raw(f'<path d="{d}" {_paint(fill, stroke, sw, op, fop, extra)}/>')


def line(p, x1, y1, x2, y2, colour=OUT, sw=4, op=None):
    o = f' opacity="{f(op)}"' if op is not None else ""
    p.raw(f'<path d="M{f(x1)} {f(y1)}L{f(x2)} {f(y2)}" stroke="{colour}" stroke-width="{f(sw)}" '
          f'stroke-linecap="round" fill="none"{o}/>')
    p.thing(x1, y1, x2, y2, op)


def polyline(p, points, colour=OUT, sw=4, op=None):
    o = f' opacity="{f(op)}"' if op is not None else ""
    p.raw(f'<polyline points="{pts(points)}" stroke="{colour}" stroke-width="{f(sw)}" stroke-linecap="round" '
          f'stroke-linejoin="round" fill="none"{o}/>')
    _thing_points(p, points, op)


def _thing_points(p, points, op=None, extra=""):
    xs, ys = [q[0] for q in points], [q[1] for q in points]
    p.thing(min(xs), min(ys), max(xs), max(ys), op, extra)


def group(p, transform):
    """Opens a group; close it with end(p)."""
    p.raw(f'<g transform="{transform}">')
    p.groups += 1


def end(p):
    p.raw("</g>")
    p.groups -= 1


def scenery(fn):
    """Marks a drawing as the scenery behind things (walls, floors, skies), which may lie
    under a view's arrows."""
    def draw(p, *args, **kw):
        p.scenery += 1
        try:
            return fn(p, *args, **kw)
        finally:
            p.scenery -= 1
    draw.__name__, draw.__doc__ = fn.__name__, fn.__doc__
    return draw


def shadow(p, x, y, w, h, rx=0, dx=10, dy=12):
    """The soft shadow a thing casts to the lower right, away from the moon."""
    rect(p, x + dx, y + dy, w, h, OUT, sw=0, rx=rx, op=0.38, extra=_blur(p, 9, w, h))


def rim(p, x, y, w, h, inset=4, rx=0):
    """The warm rim light along the upper-left edge of a rectangular thing that can be
    tapped: drawn only along a rectangle that was drawn (a thing of another shape takes
    lit() or rim_since(), which follow its outline)."""
    if not p.groups and not any(abs(b[0] - x) <= 2 and abs(b[1] - y) <= 2 and abs(b[2] - x - w) <= 2 and abs(b[3] - y - h) <= 2
                                for b in p.boxes):
        RIM_ASTRAY.append(f"({f(x)}, {f(y)}, {f(w)}, {f(h)})")
    i = inset
    if rx:
        r = max(rx - i, 0)
        d = (f"M{f(x + i)} {f(y + h - max(r, 8))}L{f(x + i)} {f(y + i + r)}"
             f"Q{f(x + i)} {f(y + i)} {f(x + i + r)} {f(y + i)}L{f(x + w - max(r, 8))} {f(y + i)}")
        path(p, d, None, sw=2, stroke=RIM)
    else:
        polyline(p, [(x + i, y + h - 8), (x + i, y + i), (x + w - 8, y + i)], RIM, 2)


# Rim lights drawn along a rectangle that no shape has: room.py names them and stops.
RIM_ASTRAY = []


def rim_circle(p, cx, cy, r):
    """Rim light on the upper-left quarter of a round thing."""
    a0, a1 = math.radians(150), math.radians(300)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    path(p, f"M{f(x0)} {f(y0)}A{f(r)} {f(r)} 0 0 1 {f(x1)} {f(y1)}", None, sw=2, stroke=RIM)


def arc_pt(cx, cy, r, deg):
    """A point on a circle, 0 degrees at twelve o'clock, clockwise."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def star_points(cx, cy, r_out, r_in, n, rot=0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        out.append(arc_pt(cx, cy, r, rot + i * 180 / n))
    return out


# --- soft light and texture (filters, drawn by the build's rasteriser)

def _blur(p, sd, w, h):
    """A blur whose region is the shape's box and three deviations around it: librsvg
    blurs every pixel of the region, so a large shadow with the usual half-box margin
    costs four times its size."""
    margin = min(0.5, max(0.02, round(3 * sd / max(1, min(w, h)), 2)))
    name = f"blur{f(sd)}m{f(margin * 100)}".replace(".", "_")
    return p.filter(name, f'<feGaussianBlur stdDeviation="{f(sd)}"/>', (-margin, -margin, 1 + 2 * margin, 1 + 2 * margin))


def _tiled_noise(p, kind, freq, octaves, seed, x, y, w, h, tw, th):
    """Noise made once on a tile of tw x th at (x, y) and repeated over the rest of the
    w x h box: librsvg's turbulence costs by the pixel, so a wall or a floor would cost a
    third of a second each. (librsvg fails on a tile outside what it draws, so a picture
    cut to a part of itself makes its noise whole.)"""
    if not p.tiled:
        return f'<feTurbulence type="{kind}" baseFrequency="{freq}" numOctaves="{octaves}" seed="{seed}"/>'
    tw, th = min(tw, w), min(th, h)
    return (f'<feTurbulence type="{kind}" baseFrequency="{freq}" numOctaves="{octaves}" seed="{seed}" '
            f'stitchTiles="stitch" x="{f(x)}" y="{f(y)}" width="{f(tw)}" height="{f(th)}"/>'
            f'<feTile x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"/>')


def _grain_filter(p, along, dark, x, y, w, h):
    """Wood grain: noise stretched along the board, thresholded into fine streaks."""
    fx, fy = (0.004, 0.09) if along == "x" else (0.09, 0.004)
    # Whole along the grain (librsvg's stitching leaves a seam there); across it, a tile's
    # edge reads as the joint between two boards.
    tw, th = (w, 120) if along == "x" else (120, h)
    name = f"grain{along}{'d' if dark else 'l'}_{f(x)}_{f(y)}_{f(w)}_{f(h)}".replace(".", "_").replace("-", "m")
    # The noise's red channel becomes the alpha of the outline colour (or of light), on a
    # steep ramp round the same midpoints: a streak's soft edge would take as many packed
    # bytes as the streak, and is lost in the scaling to the window anyway.
    a, b = (20, -10.83) if dark else (-20, 8.72)
    body = (_tiled_noise(p, "fractalNoise", f"{fx} {fy}", 2, 3 if dark else 7, x, y, w, h, tw, th) +
            f'<feColorMatrix values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  {a} 0 0 0 {b}"/>'
            '<feComposite in2="SourceGraphic" operator="in"/>')
    return p.filter(name, body, (0, 0, 1, 1))


def grain(p, x, y, w, h, rx=0, along="x", op=0.22):
    """Grain over a wooden surface: darker streaks and a few lighter ones, along the board."""
    r = f' rx="{f(rx)}"' if rx else ""
    box = f'x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r}'
    p.raw(f'<rect {box} fill="{OUT}" opacity="{f(op)}" {_grain_filter(p, along, True, x, y, w, h)}/>')
    if w * h >= 150 * 150:   # lighter streaks too, where a board is large enough to show them
        p.raw(f'<rect {box} fill="{BRASS[2]}" opacity="{f(op * 0.5)}" {_grain_filter(p, along, False, x, y, w, h)}/>')


def plaster(p, x, y, w, h, op=0.2):
    """Plaster: a soft mottle of light and shade over a wall."""
    # The mottle is made whole (librsvg's stitching leaves a seam between tiles, which shows
    # in a soft mottle); the fine speck hides its tiles' edges.
    body = ('<feTurbulence type="fractalNoise" baseFrequency="0.022" numOctaves="2" seed="11"/>' +
            '<feColorMatrix values="0 0 0 0 0.16  0 0 0 0 0.11  0 0 0 0 0.07  -2.6 0 0 0 1.45"/>'
            '<feComposite in2="SourceGraphic" operator="in"/>')
    key = f"{f(x)}_{f(y)}_{f(w)}_{f(h)}".replace(".", "_")
    p.raw(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" fill="#000" opacity="{f(op)}" '
          f'{p.filter("plaster" + key, body, (0, 0, 1, 1))}/>')
    # Each speck is crisp, on or off round the same midpoint as before: its faint halo, invisible at
    # a tenth of opacity, cost a view a quarter of its packed bytes.
    speck = (_tiled_noise(p, "fractalNoise", "0.35", 1, 5, x, y, w, h, 100, 100) +
             '<feColorMatrix values="0 0 0 0 0.87  0 0 0 0 0.91  0 0 0 0 0.96  40 0 0 0 -26.8"/>'
             '<feComposite in2="SourceGraphic" operator="in"/>')
    p.raw(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" fill="#000" opacity="{f(op * 0.6)}" '
          f'{p.filter("speck" + key, speck, (0, 0, 1, 1))}/>')


def soft_ellipse(p, cx, cy, rx, ry, colour=OUT, op=0.45, blur=10):
    """A blurred ellipse: a contact shadow under a thing, or a pool of light."""
    p.raw(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{colour}" opacity="{f(op)}" '
          f'{_blur(p, blur, 2 * rx, 2 * ry)}/>')


def contact(p, x, y, w, op=0.5):
    """Where a thing stands on the floor: a dark, soft seam under its foot, wider than deep."""
    soft_ellipse(p, x + w / 2 + 6, y, w * 0.56, max(8, w * 0.05), OUT, op, 8)


def occlusion(p, y, op=0.45, up=True):
    """Ambient occlusion along the line where the wall meets the floor."""
    h = 46
    p.raw(f'<rect x="-20" y="{f(y - h if up else y)}" width="1040" height="{h}" '
          f'fill="{p.lin([(0, (OUT, 0)), (1, (OUT, op))] if up else [(0, (OUT, op)), (1, (OUT, 0))])}"/>')


def light_pool(p, cx, cy, rx, ry, colour=GLOW, op=0.35):
    """A pool of light that a lamp, the stove or the moon throws on a surface."""
    p.raw(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
          f'fill="{p.rad([(0, (colour, 1)), (0.55, (colour, 0.45)), (1, (colour, 0))])}" opacity="{f(op)}"/>')



def mark(p):
    """Where the next shape goes: rim_since(p, mark) lights what is drawn from here on."""
    return len(p.els)


def rim_since(p, m, drop=False, lit=True):
    """Rim light along the upper-left edge of the shapes drawn since mark m, following the
    thing's own outline (a thin band just inside it), whatever its shape. drop: and the
    soft shadow the thing casts to the lower right, of its own shape too."""
    body = ('<feMorphology in="SourceAlpha" operator="erode" radius="3.5" result="inner"/>'
            '<feOffset in="inner" dx="2.5" dy="2.5" result="shifted"/>'
            '<feComposite in="inner" in2="shifted" operator="out" result="band"/>'
            f'<feFlood flood-color="{RIM}"/><feComposite in2="band" operator="in" result="rim"/>')
    merge = '<feMergeNode in="SourceGraphic"/>' + ('<feMergeNode in="rim"/>' if lit else "")
    if drop:
        body += ('<feGaussianBlur in="SourceAlpha" stdDeviation="9"/><feOffset dx="10" dy="12" result="cast"/>'
                 f'<feFlood flood-color="{OUT}" flood-opacity="0.4"/><feComposite in2="cast" operator="in" result="drop"/>')
        merge = '<feMergeNode in="drop"/>' + merge
    name = ("rimdrop" if drop else "rimlight") if lit else "drop"
    p.els.insert(m, f'<g {p.filter(name, body + f"<feMerge>{merge}</feMerge>", (-0.05, -0.05, 1.15, 1.15))}>')
    p.els.append("</g>")


def drop_since(p, m):
    """The soft shadow that the shapes drawn since mark m cast to the lower right, of their
    own shape (an arched hood, a tipped-back lid), not a box."""
    rim_since(p, m, drop=True, lit=False)


class lit:
    """rim_since as a block: the rim light follows what is drawn inside it.

        with lit(p):
            jug(p, ...)
    """

    def __init__(self, p):
        self.p = p

    def __enter__(self):
        self.m = mark(self.p)
        return self

    def __exit__(self, *exc):
        if exc[0] is None:
            rim_since(self.p, self.m)
        return False
