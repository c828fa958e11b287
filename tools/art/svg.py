"""A small SVG writer for the game's pictures.

Only what the window's rasteriser draws reliably: paths, rects, circles, ellipses,
polygons, linear and radial gradients, opacity. No text, no <use>, no clip paths, no
filters, no dashes.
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


def circle(p, cx, cy, r, fill, sw=4, stroke=OUT, op=None, fop=None, extra=""):
    p.raw(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {_paint(fill, stroke, sw, op, fop, extra)}/>')


def ellipse(p, cx, cy, rx, ry, fill, sw=4, stroke=OUT, op=None, fop=None, extra=""):
    p.raw(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {_paint(fill, stroke, sw, op, fop, extra)}/>')


def poly(p, points, fill, sw=4, stroke=OUT, op=None, fop=None, extra=""):
    p.raw(f'<polygon points="{pts(points)}" {_paint(fill, stroke, sw, op, fop, extra)}/>')


def path(p, d, fill=None, sw=4, stroke=OUT, op=None, fop=None, extra=""):
    p.raw(f'<path d="{d}" {_paint(fill, stroke, sw, op, fop, extra)}/>')


def line(p, x1, y1, x2, y2, colour=OUT, sw=4, op=None):
    o = f' opacity="{f(op)}"' if op is not None else ""
    p.raw(f'<path d="M{f(x1)} {f(y1)}L{f(x2)} {f(y2)}" stroke="{colour}" stroke-width="{f(sw)}" '
          f'stroke-linecap="round" fill="none"{o}/>')


def polyline(p, points, colour=OUT, sw=4, op=None):
    o = f' opacity="{f(op)}"' if op is not None else ""
    p.raw(f'<polyline points="{pts(points)}" stroke="{colour}" stroke-width="{f(sw)}" stroke-linecap="round" '
          f'stroke-linejoin="round" fill="none"{o}/>')


def group(p, transform):
    """Opens a group; close it with end(p)."""
    p.raw(f'<g transform="{transform}">')


def end(p):
    p.raw("</g>")


def shadow(p, x, y, w, h, rx=0, dx=10, dy=12):
    """The soft shadow a thing casts to the lower right."""
    rect(p, x + dx, y + dy, w, h, OUT, sw=0, rx=rx, op=0.25)


def rim(p, x, y, w, h, inset=4, rx=0):
    """The warm rim light along the upper-left edge of a thing that can be tapped."""
    i = inset
    if rx:
        r = max(rx - i, 0)
        d = (f"M{f(x + i)} {f(y + h - max(r, 8))}L{f(x + i)} {f(y + i + r)}"
             f"Q{f(x + i)} {f(y + i)} {f(x + i + r)} {f(y + i)}L{f(x + w - max(r, 8))} {f(y + i)}")
        path(p, d, None, sw=2, stroke=RIM)
    else:
        polyline(p, [(x + i, y + h - 8), (x + i, y + i), (x + w - 8, y + i)], RIM, 2)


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
