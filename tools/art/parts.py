"""The clockmaker's house, part by part.

Every piece of furniture and every thing that can be taken is one function drawn into a
rectangle (x, y, w, h in picture units), so the same cupboard is drawn by the same code on
the wall view and in its close view, and its states (shut, open, emptied) are arguments.
Close-ups may import these too.
"""
import math

import models
from svg import (BLUE, BRASS, FLOOR, GLOW, GREEN, IRON, MOON, NIGHT, OUT, PAPER, RED, STONE, WALL, WATER,
                 WOOD, arc_pt, circle, contact, ellipse, end, grain, group, light_pool, line, occlusion, path,
                 drop_since, mark, plaster, scenery, poly, polyline, rect, rim, rim_circle, rim_since, shadow, soft_ellipse, star_points, f)


def lw(w, h):
    """Outline weight: 6 on big silhouettes, 4 on furniture and things."""
    return 6 if max(w, h) >= 380 else 4


# --------------------------------------------------------------------------- backgrounds

@scenery
def wall(p, floor_y=790, tone=WALL, beam=True, panels=True):
    """A wall in moonlight with the floor boards below it, lit from the upper left."""
    rect(p, 0, 0, 1000, floor_y, p.lin([(0, tone[2]), (0.55, tone[1]), (1, tone[0])], 0, 0, 1000, floor_y, True), sw=0)
    plaster(p, 0, 0, 1000, floor_y, 0.16)
    if panels:
        # Wainscot: a rail and tall panels along the lower wall.
        rect(p, 0, floor_y - 190, 1000, 16, WOOD[0], sw=3)
        grain(p, 0, floor_y - 190, 1000, 16)
        for i in range(6):
            rect(p, 18 + i * 166, floor_y - 160, 132, 140, tone[0], sw=2, rx=6, op=0.6)
    occlusion(p, floor_y)
    floor(p, floor_y)
    if beam:
        rect(p, -4, -4, 1008, 34, WOOD[0], sw=4)
        line(p, 0, 34, 1000, 34, OUT, 3, op=0.4)
        occlusion(p, 36, 0.35, up=False)
    moon_wash(p)


@scenery
def floor(p, y0):
    rect(p, 0, y0, 1000, 1000 - y0, p.lin([(0, FLOOR[2]), (1, FLOOR[0])], 0, y0, 0, 1000, True), sw=0)
    # The boards run away from the eye, so their grain runs along them.
    grain(p, 0, y0, 1000, 1000 - y0, along="y", op=0.2)
    n = 9
    for i in range(1, n):
        x_top = i * 1000 / n
        x_bot = 500 + (x_top - 500) * 1.6
        line(p, x_top, y0, x_bot, 1000, FLOOR[0], 3, op=0.8)
        # Butt joints, staggered from board to board.
        t = 0.3 + 0.4 * ((i * 37) % 10) / 10
        jx = x_top + (x_bot - x_top) * t
        jy = y0 + (1000 - y0) * t
        w_ = 1000 / n * (1 + 0.6 * t)
        line(p, jx, jy, jx + w_, jy, FLOOR[0], 2, op=0.6)
    occlusion(p, y0, 0.4, up=False)
    line(p, 0, y0, 1000, y0, OUT, 6)


@scenery
def moon_wash(p, op=0.12):
    """Cool moonlight falling from the upper left."""
    poly(p, [(0, 0), (620, 0), (260, 1000), (0, 1000)], p.lin([(0, MOON), (1, (MOON, 0))], 0, 0, 1, 1), sw=0, op=op)


@scenery
def close_wall(p, tone=WALL, floor_y=None):
    """The wall seen from close by: one surface, the floor edge if it shows."""
    bottom = floor_y if floor_y else 1000
    rect(p, 0, 0, 1000, bottom, p.lin([(0, tone[2]), (0.6, tone[1]), (1, tone[0])], 0, 0, 1000, 1000, True), sw=0)
    plaster(p, 0, 0, 1000, bottom, 0.24)
    if floor_y:
        occlusion(p, floor_y)
        floor(p, floor_y)
    moon_wash(p, 0.1)


@scenery
def wood_top(p, y0, y1=1000, tone=WOOD):
    """A table top or shelf board seen from above, filling the view from y0 to y1."""
    rect(p, 0, y0, 1000, y1 - y0, p.lin([(0, tone[2]), (1, tone[1])], 0, y0, 0, y1, True), sw=0)
    for i in range(1, 6):
        yy = y0 + (y1 - y0) * i / 6
        path(p, f"M0 {f(yy)}C300 {f(yy - 6)} 700 {f(yy + 6)} 1000 {f(yy)}", None, sw=2, stroke=tone[0], op=0.35)
    line(p, 0, y0, 1000, y0, OUT, 5)


@scenery
def vignette(p):
    rect(p, 0, 0, 1000, 1000, p.rad([(0.6, (OUT, 0)), (1, (OUT, 0.45))], 0.5, 0.5, 0.75), sw=0)


def glow(p, cx, cy, r, op=0.7):
    circle(p, cx, cy, r, p.rad([(0, (GLOW, 0.9)), (1, (GLOW, 0))]), sw=0, op=op)


@scenery
def night_sky(p, x, y, w, h, moon=None, snow=True, roofs=True):
    """The one night outside: a deep blue sky, the moon with its halo, the town's snowy roofs
    with lit windows, and falling snow. The same in every window and every view outdoors."""
    rect(p, x, y, w, h, p.lin([(0, NIGHT[0]), (1, NIGHT[2])]), sw=0)
    for i in range(int(w * h / 6000)):
        circle(p, x + (i * 211.7) % w, y + (i * 97.1) % (h * 0.6), 1.2 + (i % 2), "#c7d3e4", sw=0, op=0.6)
    if moon:
        mx, my, mr = moon
        soft_ellipse(p, mx, my, mr * 2.4, mr * 2.4, MOON, 0.28, mr * 0.8)
        circle(p, mx, my, mr, MOON, sw=3)
        circle(p, mx + mr * 0.3, my - mr * 0.2, mr * 0.18, "#c7d3e4", sw=0)
        circle(p, mx - mr * 0.35, my + mr * 0.3, mr * 0.12, "#c7d3e4", sw=0)
    if roofs:
        town(p, x, y, w, h)
    if snow:
        for i in range(int(w * h / 9000) + 6):
            sx = x + (i * 97.3) % w
            sy = y + (i * 61.7 + (i % 7) * 23) % h
            circle(p, sx, sy, 2 + (i % 3), "#f2f5fa", sw=0, op=0.85)


@scenery
def snow_ground(p, y0, x=0, w=1000, bottom=1000):
    """Snow lying on the ground at night: blue-white, brightest where the moon falls, soft
    blue hollows and drifts, a wall's shadow along its far edge."""
    rect(p, x, y0, w, bottom - y0, p.lin([(0, "#aab8cf"), (0.35, "#dbe3ee"), (1, "#c3cedd")], 0, y0, 0, bottom, True), sw=0)
    light_pool(p, x + w * 0.7, y0 + (bottom - y0) * 0.45, w * 0.45, (bottom - y0) * 0.3, "#f4f8fd", 0.8)
    for k in range(7):
        cx = x + w * ((k * 0.37 + 0.1) % 1)
        cy = y0 + (bottom - y0) * (0.2 + (k * 0.29) % 0.75)
        soft_ellipse(p, cx, cy, w * 0.12, (bottom - y0) * 0.035, "#7d8fae", 0.35, 6)
        path(p, f"M{f(cx - w * 0.1)} {f(cy - 4)}q{f(w * 0.1)} {f(-(bottom - y0) * 0.03)} {f(w * 0.2)} 0", None, sw=3,
             stroke="#f6f9fd", op=0.9)
    occlusion(p, y0, 0.45, up=False)
    line(p, x, y0, x + w, y0, OUT, 5)


# The town's houses: (left, width, height of the wall, height of the roof) as parts of the view.
TOWN = ((-0.02, 0.2, 0.2, 0.13), (0.17, 0.16, 0.26, 0.09), (0.32, 0.22, 0.17, 0.12), (0.53, 0.14, 0.24, 0.1),
        (0.66, 0.2, 0.15, 0.14), (0.85, 0.19, 0.22, 0.08))


def town(p, x, y, w, h):
    """The roofs across the street: walls lighter than the sky, snow lying thick on the roofs,
    windows lit from inside, a chimney or two."""
    base = y + h
    sw = max(2, min(w, h) * 0.005)
    for k, (l, ww, wh, rh) in enumerate(TOWN):
        x0, x1 = x + w * max(l, 0), x + w * min(l + ww, 1)
        wall_top = base - h * wh
        apex = wall_top - h * rh
        cx = (x0 + x1) / 2
        if k % 2:
            rect(p, cx + (x1 - x0) * 0.18, apex + h * 0.01, (x1 - x0) * 0.1, h * 0.08, "#2a3248", sw=sw)
        rect(p, x0, wall_top, x1 - x0, base - wall_top, p.lin([(0, "#3a4766"), (1, "#28324b")]), sw=sw)
        poly(p, [(x0 - w * 0.01, wall_top), (cx, apex), (x1 + w * 0.01, wall_top)], "#1f2638", sw=sw)
        # snow on the roof: a thick white cap along both slopes
        t = h * 0.025
        poly(p, [(x0 - w * 0.01, wall_top), (cx, apex), (x1 + w * 0.01, wall_top), (x1 - w * 0.005, wall_top + t * 0.4),
                 (cx, apex + t * 1.4), (x0 + w * 0.005, wall_top + t * 0.4)], "#e9eef6", sw=sw * 0.6)
        for j in range(2 if x1 - x0 > w * 0.15 else 1):
            wx = x0 + (x1 - x0) * (0.22 + j * 0.4)
            wy = wall_top + (base - wall_top) * 0.22
            ww_, wh_ = (x1 - x0) * 0.18, (base - wall_top) * 0.32
            if wx + ww_ > x + w or wy + wh_ > base:
                continue
            rect(p, wx, wy, ww_, wh_, GLOW, sw=sw * 0.8, op=0.95)
            line(p, wx + ww_ / 2, wy, wx + ww_ / 2, wy + wh_, "#8a5a35", sw * 0.8)


# --------------------------------------------------------------------------- clues

# The safe's clue colours each carry a shape too, so the clocks pair with the wheels by shape
# as well as by colour, for players who cannot tell red, green and blue apart.
CLUE_MARKS = {RED: "circle", GREEN: "triangle", BLUE: "square"}


def clue_mark(p, cx, cy, r, colour):
    """The shape of a clue colour (a circle, a triangle, a square), centred on (cx, cy)."""
    shape, sw = CLUE_MARKS[colour], max(2, r * 0.22)
    if shape == "circle":
        circle(p, cx, cy, r * 0.9, colour, sw=sw)
    elif shape == "triangle":
        poly(p, [(cx, cy - r * 1.05), (cx + r, cy + r * 0.75), (cx - r, cy + r * 0.75)], colour, sw=sw)
    else:
        rect(p, cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, colour, sw=sw)


def clock_face(p, cx, cy, r, hour, minute=0, rim_col=BRASS[1], face=PAPER[1], sw=4, hands_col=OUT, minutes=False):
    """A clock face: twelve ticks (the four quarters long), a thick hour hand and a thin minute hand.
    minutes: sixty minute ticks as well, and a long thin minute hand whose point lies on its
    tick, so the minute is read, not guessed."""
    circle(p, cx + r * 0.08, cy + r * 0.1, r * 1.14, OUT, sw=0, op=0.25)
    circle(p, cx, cy, r * 1.14, rim_col, sw=sw)
    circle(p, cx, cy, r, face, sw=sw * 0.75)
    if minutes:
        for i in range(60):
            if i % 5:
                x0, y0 = arc_pt(cx, cy, r * 0.85, i * 6)
                x1, y1 = arc_pt(cx, cy, r * 0.95, i * 6)
                line(p, x0, y0, x1, y1, OUT, r * 0.022)
    for i in range(12):
        a = i * 30
        long = i % 3 == 0
        x0, y0 = arc_pt(cx, cy, r * (0.72 if long else 0.78), a)
        x1, y1 = arc_pt(cx, cy, r * (0.95 if minutes else 0.92), a)
        line(p, x0, y0, x1, y1, OUT, r * (0.09 if long else 0.05))
    if hour is None:
        return
    h_deg = (hour % 12) * 30 + minute * 0.5
    m_deg = minute * 6
    if minutes:
        # tapering to a point that stands on the minute's own tick, a short tail behind
        tip = arc_pt(cx, cy, r * 0.93, m_deg)
        left, right = arc_pt(cx, cy, r * 0.035, m_deg - 90), arc_pt(cx, cy, r * 0.035, m_deg + 90)
        tail = arc_pt(cx, cy, r * 0.16, m_deg + 180)
        poly(p, [tip, left, tail, right], hands_col, sw=0)
    else:
        mx, my = arc_pt(cx, cy, r * 0.8, m_deg)
        line(p, cx, cy, mx, my, hands_col, r * 0.07)
    hx, hy = arc_pt(cx, cy, r * 0.58, h_deg)
    line(p, cx, cy, hx, hy, hands_col, r * 0.15)
    # The hour hand's arrow head makes it read as the one that counts.
    tx, ty = arc_pt(cx, cy, r * 0.7, h_deg)
    lx, ly = arc_pt(cx, cy, r * 0.5, h_deg - 14)
    rx_, ry_ = arc_pt(cx, cy, r * 0.5, h_deg + 14)
    poly(p, [(tx, ty), (lx, ly), (rx_, ry_)], hands_col, sw=0)
    circle(p, cx, cy, r * 0.09, BRASS[1], sw=2)


def tallies(p, x, y, h, count, colour="#eef0f2", sw=10, step=None):
    """Chalk tally marks: gates of five (four strokes and one across), then the rest. Returns the width."""
    step = step or h * 0.24
    cx = x
    full, rest = divmod(count, 5)
    for _ in range(full):
        for i in range(4):
            line(p, cx + i * step, y, cx + i * step + h * 0.04, y + h, colour, sw)
        line(p, cx - step * 0.5, y + h * 0.75, cx + step * 3.5, y + h * 0.2, colour, sw)
        cx += step * 5
    for i in range(rest):
        line(p, cx + i * step, y, cx + i * step + h * 0.04, y + h, colour, sw)
    return cx + rest * step - x


def dot_group(p, cx, cy, s, count, colour=GLOW):
    """Count dots laid out as on a die (up to nine), in a square of side s."""
    layouts = {
        1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
        4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
        6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
        7: [(-1, -1), (1, -1), (-1, 0), (0, 0), (1, 0), (-1, 1), (1, 1)],
        8: [(-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)],
        9: [(i, j) for j in (-1, 0, 1) for i in (-1, 0, 1)],
    }
    d = s * 0.34
    for i, j in layouts[count]:
        circle(p, cx + i * d, cy + j * d, s * 0.12, colour, sw=0)


# --------------------------------------------------------------------------- small things

def key(p, cx, cy, length, colour=BRASS, angle=0, bow="round"):
    """A key lying at an angle (degrees), centred on (cx, cy)."""
    s = length
    group(p, f"translate({f(cx)} {f(cy)}) rotate({f(angle)})")
    shadow_w = s * 0.06
    rect(p, -s * 0.25 + 6, -shadow_w + 8, s * 0.72, shadow_w * 2, OUT, sw=0, op=0.25)
    rect(p, -s * 0.25, -shadow_w, s * 0.72, shadow_w * 2, colour[1], sw=3, rx=shadow_w * 0.6)
    # Bit and teeth.
    poly(p, [(s * 0.32, shadow_w), (s * 0.47, shadow_w), (s * 0.47, s * 0.2), (s * 0.4, s * 0.2), (s * 0.4, s * 0.13),
             (s * 0.32, s * 0.13)], colour[1], sw=3)
    if bow == "round":
        circle(p, -s * 0.36, 0, s * 0.15, colour[1], sw=3)
        circle(p, -s * 0.36, 0, s * 0.07, OUT, sw=0, op=0.7)
    elif bow == "ring":
        circle(p, -s * 0.36, 0, s * 0.15, colour[1], sw=3)
        circle(p, -s * 0.36, 0, s * 0.075, PAPER[1], sw=3)
    elif bow == "sun":
        poly(p, star_points(-s * 0.38, 0, s * 0.17, s * 0.12, 12), colour[1], sw=3)
        circle(p, -s * 0.38, 0, s * 0.08, colour[2], sw=2)
        poly(p, star_points(-s * 0.38, 0, s * 0.06, s * 0.03, 6), colour[0], sw=0)
    elif bow == "clover":
        for a in (0, 120, 240):
            x, y = arc_pt(-s * 0.38, 0, s * 0.09, a + 90)
            circle(p, x, y, s * 0.08, colour[1], sw=3)
        circle(p, -s * 0.38, 0, s * 0.04, OUT, sw=0)
    else:  # square bow
        rect(p, -s * 0.5, -s * 0.13, s * 0.26, s * 0.26, colour[1], sw=3, rx=s * 0.04)
        rect(p, -s * 0.43, -s * 0.06, s * 0.12, s * 0.12, OUT, sw=0, op=0.7)
    line(p, -s * 0.2, -shadow_w * 0.45, s * 0.4, -shadow_w * 0.45, colour[2], 2)
    end(p)


def keyhole(p, cx, cy, s, plate=BRASS, plate_shape="round"):
    """A keyhole in its escutcheon plate; s is the plate's height."""
    if plate:
        if plate_shape == "round":
            ellipse(p, cx + 4, cy + 6, s * 0.36, s * 0.5, OUT, sw=0, op=0.25)
            ellipse(p, cx, cy, s * 0.36, s * 0.5, plate[1], sw=4)
            ellipse(p, cx - s * 0.04, cy - s * 0.05, s * 0.26, s * 0.38, plate[2], sw=0, op=0.35)
        else:
            rect(p, cx - s * 0.3, cy - s * 0.5, s * 0.6, s, plate[1], sw=4, rx=s * 0.08)
    circle(p, cx, cy - s * 0.1, s * 0.11, OUT, sw=0)
    poly(p, [(cx - s * 0.06, cy - s * 0.08), (cx + s * 0.06, cy - s * 0.08), (cx + s * 0.1, cy + s * 0.25),
             (cx - s * 0.1, cy + s * 0.25)], OUT, sw=0)


def tooth_ring(cx, cy, r_out, r_in, n, phase=0.0):
    """The outline of a toothed wheel: n flat-topped teeth between r_in and r_out, the first at
    twelve o'clock (turned on by phase degrees). Every gear, cog and stamp in the house uses it."""
    out = []
    for i in range(n):
        a = phase + i * 360 / n
        for da, rr in ((-0.27, r_in), (-0.17, r_out), (0.17, r_out), (0.27, r_in)):
            out.append(arc_pt(cx, cy, rr, a + da * 360 / n))
    return out


def gear(p, cx, cy, r, teeth=12, colour=BRASS, hole=0.25, spokes=True, sw=4, n_spokes=4):
    """A toothed wheel (the house's clockwork; the cog and the mainspring gear that can be
    taken have their own drawings below)."""
    out = tooth_ring(cx, cy, r, r * 0.82, teeth)
    poly(p, [(x + r * 0.06, y + r * 0.08) for x, y in out], OUT, sw=0, op=0.25)
    poly(p, out, colour[1], sw=sw)
    circle(p, cx, cy, r * 0.68, colour[2], sw=0, op=0.35)
    if spokes:
        circle(p, cx, cy, r * 0.62, None, sw=sw * 0.7, stroke=colour[0])
        for i in range(n_spokes):
            x, y = arc_pt(cx, cy, r * 0.6, 45 + i * 360 / n_spokes)
            line(p, cx, cy, x, y, colour[0], r * 0.1)
    circle(p, cx, cy, r * hole, colour[1], sw=sw * 0.8)
    circle(p, cx, cy, r * hole * 0.45, OUT, sw=0)


# --------------------------------------------------------------------------- things that can be taken, at any size
#
# The lens, its holder on the lantern, the brass cog and the gear with the mainspring are each
# drawn by one function here, in the room's views and (through tools/art/items.py) in their
# close-ups and inventory icons, so each looks the same wherever it is seen. Their details
# scale with the radius r; sw is the outline weight of the picture they are drawn into (an
# icon, drawn small, asks for a heavier one).

GLASS = ("#e9f3fa", "#9cc3d9", WATER[0])   # lit, mid, shaded
GLASS_EDGE = "#7d9fb8"
BRASS_LIT = ((0, BRASS[2]), (0.45, BRASS[1]), (1, BRASS[0]))
COG_TEETH = 12            # the cog's teeth, in its views, close-ups and icon alike
SPRING_GEAR_TEETH = 20


def _lit(p, stops, cx, cy, r, rot=0):
    """A gradient across a round thing of radius r, lit from the upper left (the moon's side)
    also when the thing is drawn turned by rot degrees about its centre."""
    a = math.radians(-rot)
    dx = dy = -0.7 * r
    lx, ly = dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)
    return p.lin(list(stops), cx + lx, cy + ly, cx - lx, cy - ly, True)


def _arc(cx, cy, r, a0, a1):
    """An arc from a0 to a1 degrees (clockwise from twelve o'clock), as path data."""
    x0, y0 = arc_pt(cx, cy, r, a0)
    x1, y1 = arc_pt(cx, cy, r, a1)
    big = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{f(x0)} {f(y0)}A{f(r)} {f(r)} 0 {big} 1 {f(x1)} {f(y1)}"


def _hex(cx, cy, r):
    return [arc_pt(cx, cy, r, 30 + k * 60) for k in range(6)]


def _lens_clamp(p, x, y, r, height, sw):
    """A little brass clamp across the end of a lens's rim (the rim's end at the left or right)."""
    w = r * 0.17
    rect(p, x - w / 2, y - height / 2, w, height, p.lin(list(BRASS_LIT)), sw=sw * 0.75, rx=height * 0.22)


def lens_half(p, cx, cy, r, side=1, flat_down=False, sw=3):
    """Half of the round lens: glass in a brass rim along its curve, the broken edge bare, a
    clamp at each end of the rim. side -1 is the left half, 1 the right; flat_down lays it on
    its flat side (as both halves are found)."""
    rot = 0 if flat_down else 90 * side
    if rot:
        group(p, f"rotate({f(rot)} {f(cx)} {f(cy)})")
    t = r * 0.115
    # drawn domed up from its flat edge along y = cy, then turned
    path(p, f"M{f(cx - r)} {f(cy)}A{f(r)} {f(r)} 0 0 1 {f(cx + r)} {f(cy)}Z",
         _lit(p, ((0, GLASS[0]), (1, GLASS[2])), cx, cy, r, rot), sw=sw * 0.6, op=0.92)
    line(p, cx - r + t / 2, cy, cx + r - t / 2, cy, GLASS_EDGE, max(2, r * 0.03))
    ro, ri = r + t / 2, r - t / 2
    path(p, f"M{f(cx - ro)} {f(cy)}A{f(ro)} {f(ro)} 0 0 1 {f(cx + ro)} {f(cy)}"
            f"L{f(cx + ri)} {f(cy)}A{f(ri)} {f(ri)} 0 0 0 {f(cx - ri)} {f(cy)}Z",
         _lit(p, BRASS_LIT, cx, cy, r, rot), sw=sw)
    # the light falls on its upper left, wherever that is on the turned half
    hl = max(-58, min(58, (315 - rot + 180) % 360 - 180))
    path(p, _arc(cx, cy, r * 0.74, hl - 16, hl + 16), None, sw=r * 0.055, stroke="#ffffff", op=0.8)
    path(p, _arc(cx, cy, r + t * 0.1, max(-84, hl - 26), min(84, hl + 26)), None, sw=max(1.5, t * 0.22), stroke=BRASS[2])
    for x in (cx - r, cx + r):
        _lens_clamp(p, x, cy - r * 0.055, r, r * 0.11, sw)
    if rot:
        end(p)


def lens_whole(p, cx, cy, r, sw=3):
    """The lens with both halves fitted: one round glass with the seam across it, its rim
    whole, the halves' clamps meeting at each end of the seam."""
    t = r * 0.115
    circle(p, cx, cy, r + t / 2, _lit(p, BRASS_LIT, cx, cy, r), sw=sw)
    circle(p, cx, cy, r - t / 2, _lit(p, ((0, GLASS[0]), (1, GLASS[2])), cx, cy, r), sw=sw * 0.6)
    line(p, cx - r + t / 2, cy, cx + r - t / 2, cy, GLASS_EDGE, max(1.5, r * 0.02))
    path(p, _arc(cx, cy, r * 0.74, 299, 331), None, sw=r * 0.055, stroke="#ffffff", op=0.8)
    path(p, _arc(cx, cy, r * 0.62, 220, 245), None, sw=r * 0.035, stroke="#ffffff", op=0.5)
    path(p, _arc(cx, cy, r + t * 0.1, 289, 341), None, sw=max(1.5, t * 0.22), stroke=BRASS[2])
    for x in (cx - r, cx + r):
        _lens_clamp(p, x, cy, r, r * 0.22, sw)


def lens_cap(p, cx, cy, r, sw=4):
    """The lantern's brass lens cap, shut over its holder: whatever is behind it is hidden,
    so the lantern at rest looks the same with the lens in it or without."""
    circle(p, cx, cy, r * 1.16, _lit(p, BRASS_LIT, cx, cy, r), sw=sw)
    circle(p, cx, cy, r * 0.9, _lit(p, ((0, BRASS[1]), (1, BRASS[2])), cx, cy, r), sw=sw * 0.75)
    circle(p, cx, cy, r * 0.22, BRASS[0], sw=sw * 0.75)
    circle(p, cx - r * 0.06, cy - r * 0.06, r * 0.08, BRASS[2], sw=0)
    # the hinge at the top, the one the cap swings up on
    rect(p, cx - r * 0.3, cy - r * 1.3, r * 0.6, r * 0.24, BRASS[0], sw=sw * 0.75, rx=r * 0.06)
    path(p, _arc(cx, cy, r * 1.04, 280, 345), None, sw=max(1.5, r * 0.035), stroke=BRASS[2])


def lens_holder(p, cx, cy, r, lens=False, sw=4, cap_open=False):
    """The lens holder at the front of the magic lantern's tube: a brass ring with three clips;
    empty, the dark tube shows through it; with the lens, the whole lens sits in it.
    cap_open: its cap (lens_cap) swung up on its hinge, seen edge on above the ring."""
    ri = r * 0.86
    if cap_open:
        ellipse(p, cx, cy - r * 1.42, r * 1.16, r * 0.22, _lit(p, BRASS_LIT, cx, cy - r * 1.42, r), sw=sw)
        rect(p, cx - r * 0.3, cy - r * 1.3, r * 0.6, r * 0.24, BRASS[0], sw=sw * 0.75, rx=r * 0.06)
    circle(p, cx, cy, r * 1.1, _lit(p, BRASS_LIT, cx, cy, r), sw=sw)
    if lens:
        circle(p, cx, cy, ri, "#1a140e", sw=sw * 0.75)
        lens_whole(p, cx, cy, r * 0.79, sw * 0.75)
    else:
        circle(p, cx, cy, ri, p.rad([(0, "#2a2016"), (1, "#0d0f12")], 0.45, 0.45, 0.6), sw=sw * 0.75)
        circle(p, cx, cy, ri * 0.55, None, sw=max(1.5, r * 0.02), stroke="#2f343b")
    path(p, _arc(cx, cy, r * 0.98, 280, 345), None, sw=max(1.5, r * 0.035), stroke=BRASS[2])
    for a in (135, 255, 15):
        x, y = arc_pt(cx, cy, ri, a)
        s = r * 0.2
        rect(p, x - s / 2, y - s / 2, s, s, BRASS[2], sw=sw * 0.75, rx=s * 0.15)


def makers_mark(p, cx, cy, r, colour):
    """The clockmaker's stamp: a toothed ring around a clock hand."""
    path(p, "M" + "L".join(f"{f(x)} {f(y)}" for x, y in tooth_ring(cx, cy, r, r * 0.84, 14)) + "Z",
         None, sw=r * 0.053, stroke=colour)
    circle(p, cx, cy, r * 0.62, None, sw=r * 0.047, stroke=colour)
    path(p, f"M{f(cx)} {f(cy + r * 0.34)}L{f(cx)} {f(cy - r * 0.44)}M{f(cx)} {f(cy)}L{f(cx + r * 0.34)} {f(cy + r * 0.12)}",
         None, sw=r * 0.06, stroke=colour)
    circle(p, cx, cy, r * 0.08, colour, sw=0)


def pressed_mark(p, cx, cy, r, cut, lit, face):
    """The stamp pressed into metal: a dark cut, its lower edge catching the light."""
    makers_mark(p, cx, cy, r, cut)
    makers_mark(p, cx + r * 0.027, cy + r * 0.032, r, lit)
    makers_mark(p, cx - r * 0.012, cy - r * 0.012, r, face)


def cog_stamp_at(cx, cy, r):
    """Where the stamp sits on the cog's hub: low on the left of the axle hole."""
    return arc_pt(cx, cy, r * 0.225, 235)


def cog(p, cx, cy, r, sw=4, pin=False, shadow_=True):
    """The brass cog that turns the gate: twelve teeth, five spokes, a hexagonal axle hole
    (the gate's axle is hexagonal to match), the clockmaker's stamp on its hub. pin shows it
    fitted, the axle's end in the hole."""
    out = tooth_ring(cx, cy, r, r * 0.82, COG_TEETH)
    if shadow_:
        poly(p, [(x + r * 0.06, y + r * 0.08) for x, y in out], OUT, sw=0, op=0.25)
    poly(p, out, _lit(p, BRASS_LIT, cx, cy, r), sw=sw)
    circle(p, cx, cy, r * 0.7, BRASS[0], sw=sw * 0.8)
    circle(p, cx, cy, r * 0.7, None, sw=r * 0.02, stroke=OUT, op=0.3)
    w = r * 0.13
    for i in range(5):
        x, y = arc_pt(cx, cy, r * 0.7, i * 72)
        line(p, cx, cy, x, y, OUT, w + sw * 1.6)
    for i in range(5):
        x, y = arc_pt(cx, cy, r * 0.7, i * 72)
        line(p, cx, cy, x, y, BRASS[1], w)
        x0, y0 = arc_pt(cx, cy, r * 0.3, i * 72)
        xl, yl = arc_pt(x0, y0, w * 0.3, i * 72 - 90)
        xe, ye = arc_pt(x, y, w * 0.3, i * 72 - 90)
        line(p, xl, yl, xe - (x - cx) * 0.04, ye - (y - cy) * 0.04, BRASS[2], w * 0.18, op=0.7)
    circle(p, cx, cy, r * 0.31, _lit(p, BRASS_LIT, cx, cy, r * 0.31), sw=sw)
    path(p, _arc(cx, cy, r * 0.76, 285, 345), None, sw=max(1.5, r * 0.022), stroke=BRASS[2])
    path(p, _arc(cx, cy, r * 0.27, 280, 350), None, sw=max(1.5, r * 0.018), stroke=BRASS[2])
    hole = _hex(cx, cy, r * 0.13)
    poly(p, hole, IRON[2] if pin else "#1a120c", sw=sw * 0.8)
    if pin:
        poly(p, _hex(cx, cy, r * 0.07), IRON[1], sw=0)
    if r >= 150:   # too small to make out in a view
        mx, my = cog_stamp_at(cx, cy, r)
        pressed_mark(p, mx, my, r * 0.06, BRASS[0], BRASS[2], "#6e5218")


def spring_gear(p, cx, cy, r, sw=4, shadow_=True):
    """The gear with its coiled mainspring, from the strongbox: twenty teeth, a blued spring."""
    out = tooth_ring(cx, cy, r, r * 0.85, SPRING_GEAR_TEETH)
    if shadow_:
        poly(p, [(x + r * 0.06, y + r * 0.08) for x, y in out], OUT, sw=0, op=0.25)
    poly(p, out, _lit(p, BRASS_LIT, cx, cy, r), sw=sw)
    circle(p, cx, cy, r * 0.76, BRASS[0], sw=sw * 0.8)
    circle(p, cx, cy, r * 0.71, _lit(p, BRASS_LIT, cx, cy, r * 0.71), sw=0)
    pts_ = []
    for i in range(400):
        t = i / 399
        pts_.append(arc_pt(cx, cy, r * (0.13 + 0.5 * t), t * 4.5 * 360))
    polyline(p, pts_, OUT, r * 0.055)
    polyline(p, pts_, BLUE, r * 0.03)
    polyline(p, pts_, "#7d97c0", r * 0.008, op=0.8)
    circle(p, cx, cy, r * 0.11, BRASS[1], sw=sw * 0.8)
    circle(p, cx, cy, r * 0.045, OUT, sw=0)
    path(p, _arc(cx, cy, r * 0.805, 285, 345), None, sw=max(1.5, r * 0.022), stroke=BRASS[2])


def shears(p, cx, cy, s, angle=-20, sharp=False):
    group(p, f"translate({f(cx)} {f(cy)}) rotate({f(angle)})")
    blade = "#d6dde5" if sharp else IRON[2]
    poly(p, [(-s * 0.05, -s * 0.06), (s * 0.5, -s * 0.02), (s * 0.05, s * 0.06)], blade, sw=3)
    poly(p, [(-s * 0.05, s * 0.06), (s * 0.5, s * 0.02), (s * 0.05, -s * 0.06)], blade, sw=3)
    circle(p, -s * 0.3, -s * 0.14, s * 0.14, None, sw=s * 0.06, stroke=BRASS[1])
    circle(p, -s * 0.3, s * 0.14, s * 0.14, None, sw=s * 0.06, stroke=BRASS[1])
    line(p, -s * 0.18, -s * 0.1, 0, 0, BRASS[1], s * 0.06)
    line(p, -s * 0.18, s * 0.1, 0, 0, BRASS[1], s * 0.06)
    circle(p, 0, 0, s * 0.035, BRASS[2], sw=2)
    end(p)


def jug(p, x, y, w, h):
    """A stoneware water jug, full."""
    cx = x + w / 2
    ellipse(p, cx + 12, y + h - 4, w * 0.42, h * 0.05, OUT, sw=0, op=0.25)
    d = (f"M{f(cx - w * 0.22)} {f(y + h * 0.1)}C{f(cx - w * 0.2)} {f(y + h * 0.3)} {f(cx - w * 0.46)} {f(y + h * 0.45)} "
         f"{f(cx - w * 0.4)} {f(y + h * 0.8)}Q{f(cx - w * 0.35)} {f(y + h)} {f(cx)} {f(y + h)}"
         f"Q{f(cx + w * 0.35)} {f(y + h)} {f(cx + w * 0.4)} {f(y + h * 0.8)}C{f(cx + w * 0.46)} {f(y + h * 0.45)} "
         f"{f(cx + w * 0.2)} {f(y + h * 0.3)} {f(cx + w * 0.22)} {f(y + h * 0.1)}Z")
    # Handle.
    path(p, f"M{f(cx + w * 0.2)} {f(y + h * 0.18)}C{f(cx + w * 0.62)} {f(y + h * 0.15)} {f(cx + w * 0.6)} {f(y + h * 0.55)} "
            f"{f(cx + w * 0.36)} {f(y + h * 0.6)}", None, sw=w * 0.08, stroke="#d8cfbf")
    path(p, d, p.lin([(0, "#f3ece0"), (1, "#b9ae9c")], 0, 0, 1, 0), sw=4)
    ellipse(p, cx, y + h * 0.1, w * 0.22, h * 0.04, "#9c927f", sw=3)
    ellipse(p, cx, y + h * 0.1, w * 0.16, h * 0.025, WATER[0], sw=0)
    poly(p, [(cx - w * 0.22, y + h * 0.1), (cx - w * 0.34, y + h * 0.04), (cx - w * 0.2, y + h * 0.06)], "#efe6d6", sw=3)
    rect(p, cx - w * 0.41, y + h * 0.52, w * 0.82, h * 0.1, BLUE, sw=3)
    path(p, f"M{f(cx - w * 0.28)} {f(y + h * 0.3)}Q{f(cx - w * 0.32)} {f(y + h * 0.45)} {f(cx - w * 0.3)} {f(y + h * 0.5)}",
         None, sw=w * 0.04, stroke="#ffffff", op=0.7)


def watering_can(p, x, y, w, h):
    """A tin watering can with its rose."""
    bx, by, bw, bh = x + w * 0.22, y + h * 0.3, w * 0.5, h * 0.62
    ellipse(p, bx + bw / 2 + 10, y + h - 6, w * 0.4, h * 0.05, OUT, sw=0, op=0.25)
    poly(p, [(bx + bw * 0.9, by + bh * 0.55), (x + w * 0.95, y + h * 0.12), (x + w * 0.98, y + h * 0.18),
             (bx + bw, by + bh * 0.8)], BRASS[1], sw=3)
    ellipse(p, x + w * 0.95, y + h * 0.13, w * 0.05, h * 0.08, BRASS[0], sw=3)
    path(p, f"M{f(bx + bw * 0.1)} {f(by)}C{f(x)} {f(by - h * 0.05)} {f(x)} {f(by + bh * 0.7)} {f(bx)} {f(by + bh * 0.75)}",
         None, sw=w * 0.05, stroke=BRASS[0])
    rect(p, bx, by, bw, bh, p.lin([(0, BRASS[2]), (0.5, BRASS[1]), (1, BRASS[0])], 0, 0, 1, 0), sw=4, rx=w * 0.05)
    ellipse(p, bx + bw / 2, by, bw / 2, h * 0.05, WATER[0], sw=3)
    path(p, f"M{f(bx + bw * 0.15)} {f(by - h * 0.02)}Q{f(bx + bw / 2)} {f(y + h * 0.05)} {f(bx + bw * 0.85)} {f(by - h * 0.02)}",
         None, sw=w * 0.04, stroke=BRASS[0])
    line(p, bx + bw * 0.2, by + bh * 0.15, bx + bw * 0.2, by + bh * 0.85, "#fbf0c8", w * 0.025, op=0.7)


def crank(p, x, y, w, h):
    """A crank handle: a square-ended iron arm with a wooden grip."""
    cy = y + h * 0.55
    rect(p, x + w * 0.08 + 8, cy - h * 0.08 + 10, w * 0.7, h * 0.16, OUT, sw=0, op=0.25)
    rect(p, x + w * 0.08, cy - h * 0.07, w * 0.7, h * 0.14, IRON[2], sw=4, rx=h * 0.05)
    rect(p, x + w * 0.02, cy - h * 0.14, w * 0.16, h * 0.28, IRON[1], sw=4, rx=4)
    rect(p, x + w * 0.06, cy - h * 0.06, w * 0.08, h * 0.12, OUT, sw=0)
    rect(p, x + w * 0.72, cy - h * 0.45, w * 0.14, h * 0.5, WOOD[2], sw=4, rx=w * 0.06)
    line(p, x + w * 0.75, cy - h * 0.4, x + w * 0.75, cy - h * 0.05, "#d7a06a", 3)


def gate_handle(p, x, y, w, h):
    """The gate's handle: an iron lever with a square socket end and a ball knob. Dark iron
    on a dark shelf is easily missed on a phone, so the lamp's warm light edges it all round
    and runs along its top."""
    cy = y + h * 0.55
    d = f"M{f(x + w * 0.18)} {f(cy)}L{f(x + w * 0.45)} {f(cy)}Q{f(x + w * 0.62)} {f(cy)} {f(x + w * 0.7)} {f(cy - h * 0.2)}L{f(x + w * 0.85)} {f(cy - h * 0.3)}"
    path(p, d, None, sw=h * 0.22, stroke=OUT, op=0.25, extra=f'transform="translate(8 10)"')
    path(p, d, None, sw=h * 0.36, stroke=GLOW, op=0.55)
    circle(p, x + w * 0.86, cy - h * 0.31, h * 0.24, GLOW, sw=0, op=0.55)
    rect(p, x + w * 0.04 - h * 0.07, cy - h * 0.29, h * 0.58, h * 0.58, GLOW, sw=0, rx=8, op=0.55)
    path(p, d, None, sw=h * 0.22, stroke=OUT)
    path(p, d, None, sw=h * 0.15, stroke=IRON[2])
    path(p, d, None, sw=max(2, h * 0.03), stroke="#c8d0da", op=0.8, extra=f'transform="translate(0 {f(-h * 0.04)})"')
    circle(p, x + w * 0.86, cy - h * 0.31, h * 0.17, IRON[2], sw=4)
    circle(p, x + w * 0.84, cy - h * 0.35, h * 0.06, IRON[2], sw=0)
    rect(p, x + w * 0.04, cy - h * 0.22, h * 0.44, h * 0.44, IRON[1], sw=4, rx=4)
    rect(p, x + w * 0.04 + h * 0.11, cy - h * 0.11, h * 0.22, h * 0.22, OUT, sw=0)
    line(p, x + w * 0.2, cy - h * 0.03, x + w * 0.44, cy - h * 0.03, IRON[2], 3)


def pendulum(p, x, y, w, h):
    cx = x + w / 2
    rect(p, cx - w * 0.04, y, w * 0.08, h * 0.72, BRASS[0], sw=3)
    rect(p, cx - w * 0.12, y, w * 0.24, h * 0.06, BRASS[1], sw=3, rx=3)
    circle(p, cx + 8, y + h * 0.8 + 10, w * 0.3, OUT, sw=0, op=0.25)
    circle(p, cx, y + h * 0.8, w * 0.3, p.rad([(0, BRASS[2]), (1, BRASS[0])], 0.35, 0.35, 0.7), sw=4)
    circle(p, cx, y + h * 0.8, w * 0.18, None, sw=3, stroke=BRASS[0])


def glass_slide(p, x, y, w, h):
    """The lantern's slide of smoked glass in its wooden frame: its picture is too dark to
    make out by eye and shows only when the lit lantern throws it on the wall."""
    shadow(p, x, y, w, h, rx=6)
    rect(p, x, y, w, h, WOOD[1], sw=4, rx=6)
    gx, gy, gw, gh = x + w * 0.08, y + h * 0.14, w * 0.84, h * 0.72
    rect(p, gx, gy, gw, gh, p.lin([(0, "#4a5566"), (1, "#1f2630")]), sw=3, rx=3)
    for i in range(4):
        circle(p, gx + gw * (0.125 + i * 0.25), gy + gh / 2, min(gw * 0.1, gh * 0.38), "#2a323d", sw=2, stroke="#3c4654", op=0.8)
    poly(p, [(gx + 4, gy + 4), (gx + gw * 0.18, gy + 4), (gx + 4, gy + gh * 0.6)], "#ffffff", sw=0, op=0.25)


def parcel(p, x, y, w, h, tied=True):
    """A parcel wrapped in cloth, tied with string."""
    m = mark(p)
    ellipse(p, x + w / 2 + 10, y + h * 0.92, w * 0.48, h * 0.1, OUT, sw=0, op=0.3)
    top = [(x + w * 0.08, y + h * 0.35), (x + w * 0.6, y + h * 0.12), (x + w * 0.95, y + h * 0.3), (x + w * 0.45, y + h * 0.55)]
    poly(p, top, PAPER[1], sw=4)
    poly(p, [top[0], top[3], (x + w * 0.45, y + h * 0.88), (x + w * 0.08, y + h * 0.66)], PAPER[0], sw=4)
    poly(p, [top[3], top[2], (x + w * 0.95, y + h * 0.62), (x + w * 0.45, y + h * 0.88)], "#b9a47c", sw=4)
    if tied:
        s = "#b8955a"
        polyline(p, [(x + w * 0.33, y + h * 0.23), (x + w * 0.72, y + h * 0.42), (x + w * 0.72, y + h * 0.75)], s, 5)
        polyline(p, [(x + w * 0.78, y + h * 0.2), (x + w * 0.26, y + h * 0.45), (x + w * 0.26, y + h * 0.77)], s, 5)
        ellipse(p, x + w * 0.46, y + h * 0.3, w * 0.06, h * 0.06, None, sw=4, stroke=s)
        ellipse(p, x + w * 0.6, y + h * 0.3, w * 0.06, h * 0.06, None, sw=4, stroke=s)
    rim_since(p, m)


def small_box(p, x, y, w, h, colour=WOOD, lid_open=False, band=BRASS, lock=True):
    """A little box; lid_open shows its open lid standing behind it and its inside."""
    shadow(p, x, y + h * 0.25, w, h * 0.75, rx=8)
    m = mark(p)
    if lid_open:
        poly(p, [(x + w * 0.04, y + h * 0.3), (x + w * 0.1, y - h * 0.05), (x + w * 0.9, y - h * 0.05), (x + w * 0.96, y + h * 0.3)],
             colour[0], sw=4)
        rect(p, x, y + h * 0.3, w, h * 0.7, colour[1], sw=4, rx=8)
        rect(p, x + w * 0.06, y + h * 0.33, w * 0.88, h * 0.2, OUT, sw=0, op=0.6)
    else:
        rect(p, x, y + h * 0.25, w, h * 0.75, colour[1], sw=4, rx=8)
        rect(p, x - w * 0.02, y + h * 0.12, w * 1.04, h * 0.25, colour[2], sw=4, rx=8)
        if lock:
            rect(p, x + w * 0.42, y + h * 0.3, w * 0.16, h * 0.24, band[1], sw=3, rx=3)
            circle(p, x + w * 0.5, y + h * 0.4, min(w, h) * 0.03, OUT, sw=0)
        rim_since(p, m)
    rect(p, x + w * 0.1, y + h * 0.55, w * 0.08, h * 0.45, band[0], sw=0, op=0.6)
    rect(p, x + w * 0.82, y + h * 0.55, w * 0.08, h * 0.45, band[0], sw=0, op=0.6)


# --------------------------------------------------------------------------- north wall

def shelf(p, x, y, w, h, tin_open=False, books=True):
    """The shelf above the workbench: jars, the tin, books. tin_open: its lid sprung up."""
    s = lw(w, h)
    # brackets
    for bx in (x + w * 0.08, x + w * 0.88):
        poly(p, [(bx, y + h * 0.82), (bx + w * 0.04, y + h * 0.82), (bx + w * 0.04, y + h * 1.1)], WOOD[0], sw=3)
    # jars
    models.drawn("shelf jars", jars=models.SHELF_JARS)
    for i, (col, jh) in enumerate(models.SHELF_JARS):
        jx = x + w * (0.04 + i * 0.11)
        rect(p, jx, y + h * (0.8 - jh), w * 0.09, h * jh, col, sw=3, rx=6, fop=0.85)
        rect(p, jx - 2, y + h * (0.8 - jh) - h * 0.06, w * 0.09 + 4, h * 0.07, WOOD[2], sw=3, rx=2)
        line(p, jx + w * 0.02, y + h * (0.84 - jh), jx + w * 0.02, y + h * 0.74, "#e8f0f6", 3, op=0.5)
    # the tin
    tx, ty, tw, th = x + w * 0.4, y + h * 0.42, w * 0.2, h * 0.38
    tin(p, tx, ty, tw, th, lid_up=tin_open)
    # books
    if books:
        bx = x + w * 0.66
        models.drawn("shelf books", books=models.SHELF_BOOKS)
        for i, c in enumerate(models.SHELF_BOOKS):
            bw = w * (0.035 + 0.008 * (i % 3))
            bh = h * (0.58 + 0.08 * ((i * 5) % 3))
            rect(p, bx, y + h * 0.8 - bh, bw, bh, c, sw=3, rx=2)
            line(p, bx + 3, y + h * 0.8 - bh * 0.8, bx + bw - 3, y + h * 0.8 - bh * 0.8, BRASS[2], 2, op=0.7)
            bx += bw + 2
    rect(p, x, y + h * 0.8, w, h * 0.12, WOOD[1], sw=s)
    line(p, x + 4, y + h * 0.8 + 4, x + w - 6, y + h * 0.8 + 4, WOOD[2], 3)


def tin(p, x, y, w, h, open_=False, shears_in=False, lid_up=False):
    """The round biscuit tin with its spring lid (models.TIN): from the side on the shelf, a
    drum with an oval top and bottom (lid_up: its lid sprung up behind it); open, seen from above."""
    models.drawn("tin", **models.TIN)
    m = mark(p)
    body, lid = models.TIN["body"], models.TIN["lid"]
    if not open_:
        cx, ry = x + w / 2, h * 0.1
        if lid_up:
            # the lid stands on its hinge at the back, tipped up
            # (round like the tin's top, seen face on as it stands)
            ellipse(p, cx, y - h * 0.1, w * 0.5, h * 0.3, lid, sw=4)
            ellipse(p, cx - w * 0.06, y - h * 0.14, w * 0.34, h * 0.18, "#cf6a5a", sw=0, op=0.6)
            circle(p, cx, y - h * 0.1, min(w, h) * 0.12, BRASS[1], sw=3)
        shadow(p, x, y, w, h, rx=w * 0.1)
        ellipse(p, cx, y + h - ry, w / 2, ry, "#6d2a24", sw=4)
        rect(p, x, y + ry, w, h - 2 * ry, p.lin([(0, body), (0.45, "#b85a4c"), (1, "#6d2a24")], 0, 0, 1, 0), sw=0)
        line(p, x, y + ry, x, y + h - ry, OUT, 4)
        line(p, x + w, y + ry, x + w, y + h - ry, OUT, 4)
        if lid_up:
            ellipse(p, cx, y + ry * 1.3, w * 0.5, ry * 1.2, "#2a1812", sw=4)   # the open mouth, empty
        else:
            ellipse(p, cx, y + ry * 1.3, w * 0.52, ry * 1.3, lid, sw=4)
            ellipse(p, cx, y + ry * 1.1, w * 0.4, ry * 0.8, "#cf6a5a", sw=0, op=0.6)
        circle(p, cx, y + h * 0.6, min(w, h) * 0.2, BRASS[1], sw=3)
        gear(p, cx, y + h * 0.6, min(w, h) * 0.14, 8, BRASS, spokes=False, sw=2)
        rim_since(p, m)
        return
    cx, cy = x + w / 2, y + h / 2
    ellipse(p, cx + 14, cy + 16, w / 2, h / 2, OUT, sw=0, op=0.25)
    ellipse(p, cx, cy, w / 2, h / 2, body, sw=5)
    ellipse(p, cx, cy, w * 0.44, h * 0.42, "#3a2420", sw=3)
    ellipse(p, cx, cy + h * 0.04, w * 0.4, h * 0.36, "#5b3a30", sw=0)
    if shears_in:
        shears(p, cx, cy, w * 0.7, -18)


def workbench(p, x, y, w, h, tray=True, key_in=True, drawer_open=False, lens_in=True, lamp=True):
    """The workbench seen from the room: top, pencil tray, lamp, sketchbook, the drawer."""
    contact(p, x, y + h, w)
    s = lw(w, h)
    top_h = h * 0.16
    # legs
    for lx in (x + w * 0.04, x + w * 0.9):
        rect(p, lx, y + top_h, w * 0.06, h - top_h, WOOD[0], sw=s)
    rect(p, x + w * 0.12, y + h * 0.86, w * 0.76, h * 0.06, WOOD[0], sw=4)
    # apron with the drawer
    rect(p, x + w * 0.04, y + top_h, w * 0.92, h * 0.3, WOOD[1], sw=s)
    dx, dy, dw, dh = x + w * 0.3, y + top_h + h * 0.05, w * 0.4, h * 0.2
    rect(p, dx, dy, dw, dh, WOOD[2], sw=4, rx=4)
    rect(p, dx + dw * 0.42, dy + dh * 0.38, dw * 0.16, dh * 0.24, BRASS[1], sw=3, rx=4)
    rim(p, dx, dy, dw, dh, rx=4)
    # top
    rect(p, x, y, w, top_h, p.lin([(0, WOOD[2]), (1, WOOD[1])]), sw=s)
    # things on the top: the tray (left), lamp and sketchbook (right)
    if tray:
        pencil_tray(p, x + w * 0.08, y - h * 0.08, w * 0.3, h * 0.1, key_in)
    rim(p, x, y, w, top_h)
    if lamp:
        lx = x + w * 0.78
        poly(p, [(x + w * 0.5, y - h * 0.02), (x + w * 0.68, y - h * 0.06), (x + w * 0.72, y - h * 0.01), (x + w * 0.54, y + h * 0.03)],
             PAPER[1], sw=3)
        line(p, x + w * 0.61, y - h * 0.04, x + w * 0.63, y + h * 0.01, OUT, 2)
        # the shade's mouth faces down and to the left: its light falls on the top there,
        # over the paper, and down the top's front edge
        lamp_light(p, (lx - w * 0.08, y - h * 0.27), x + w * 0.6, y, w * 0.2, h * 0.035, top_h)
        ellipse(p, lx, y - 4, w * 0.06, h * 0.02, BRASS[0], sw=3)
        line(p, lx, y - 4, lx - w * 0.03, y - h * 0.35, BRASS[0], 6)
        poly(p, [(lx - w * 0.1, y - h * 0.32), (lx + w * 0.02, y - h * 0.42), (lx + w * 0.06, y - h * 0.33), (lx - w * 0.06, y - h * 0.22)],
             "#3f6d52", sw=4)
        glow(p, lx - w * 0.08, y - h * 0.26, w * 0.08, 0.7)


def lamp_light(p, mouth, px, py, rx, ry, edge_h):
    """The workbench lamp's light: a faint beam from the shade's mouth down to the pool it
    lays on the bench top at (px, py), and the top's front edge lit below the pool. Every
    view of the bench draws its lamp's light with this, so it falls the same way in each."""
    mx, my = mouth
    poly(p, [(mx - rx * 0.2, my - ry), (mx + rx * 0.25, my + ry), (px + rx * 0.9, py), (px - rx * 0.9, py)],
         p.lin([(0, (GLOW, 0.35)), (1, (GLOW, 0.05))], 0, 0, 0, 1), sw=0)
    light_pool(p, px, py, rx, ry, GLOW, 0.6)
    if edge_h:
        light_pool(p, px, py + edge_h * 0.5, rx * 1.1, edge_h * 0.6, GLOW, 0.35)


def pencil_tray(p, x, y, w, h, key_in=True):
    """The long wooden pencil tray; from the wall it is a low box, from close by a top view."""
    rect(p, x + 6, y + 8, w, h, OUT, sw=0, op=0.25)
    rect(p, x, y, w, h, WOOD[1], sw=3, rx=4)
    rect(p, x + w * 0.05, y + h * 0.25, w * 0.9, h * 0.5, WOOD[0], sw=0)
    for i, c in enumerate((RED, GREEN, "#c9a24a")):
        line(p, x + w * (0.1 + i * 0.08), y + h * 0.3, x + w * (0.45 + i * 0.08), y + h * 0.3, c, max(3, h * 0.12))
    if key_in:
        line(p, x + w * 0.62, y + h * 0.5, x + w * 0.85, y + h * 0.5, BRASS[1], max(3, h * 0.15))
    rim(p, x, y, w, h, inset=2)


def tray_close(p, key_in):
    """Stage 6/7: the pencil tray from above, on the bench."""
    wood_top(p, 0)
    x, y, w, h = 90, 330, 820, 380
    rect(p, x + 14, y + 16, w, h, OUT, sw=0, op=0.25)
    rect(p, x, y, w, h, WOOD[1], sw=6, rx=18)
    for i in range(3):
        rect(p, x + 30, y + 30 + i * 110, w - 60, 90, WOOD[0], sw=4, rx=30)
    # pencils, a ruler, a compass
    for i, c in enumerate((RED, GREEN)):
        yy = y + 75 + i * 110
        poly(p, [(x + 60, yy - 14), (x + 420, yy - 14), (x + 460, yy), (x + 420, yy + 14), (x + 60, yy + 14)], c, sw=3)
        poly(p, [(x + 420, yy - 14), (x + 460, yy), (x + 420, yy + 14)], PAPER[0], sw=3)
    rect(p, x + 60, y + 250, 360, 30, BRASS[2], sw=3)
    for i in range(12):
        line(p, x + 75 + i * 28, y + 250, x + 75 + i * 28, y + 262, OUT, 2)
    # compass
    line(p, x + 560, y + 60, x + 520, y + 160, IRON[2], 8)
    line(p, x + 560, y + 60, x + 610, y + 160, IRON[2], 8)
    circle(p, x + 560, y + 60, 12, BRASS[1], sw=3)
    if key_in:
        key(p, 500, 520, 220, BRASS, angle=-8, bow="round")
        # the tag on its string
        line(p, 420, 520, 395, 470, "#8a3f2c", 3)
        poly(p, [(360, 430), (410, 440), (405, 480), (355, 470)], PAPER[1], sw=3)
        circle(p, 398, 450, 5, OUT, sw=0)


def drawer_open(p, lens_in):
    """Stage 9/10: the workbench drawer pulled out, seen from above."""
    rect(p, 0, 0, 1000, 1000, WOOD[0], sw=0)
    wood_top(p, 0, 180)
    x, y, w, h = 120, 230, 760, 600
    rect(p, x + 14, y + 16, w, h, OUT, sw=0, op=0.3)
    rect(p, x, y, w, h, WOOD[2], sw=6, rx=8)
    rect(p, x + 30, y + 30, w - 60, h - 60, p.lin([(0, WOOD[0]), (1, "#43291a")]), sw=4)
    # the drawer's front with its pull
    rect(p, x - 20, y + h - 10, w + 40, 110, WOOD[1], sw=6, rx=6)
    for px_ in (230, 650):   # two pulls, clear of the back arrow
        rect(p, px_, y + h + 25, 120, 40, BRASS[1], sw=4, rx=12)
    # odds and ends: a spring, a screwdriver, a cloth
    for i in range(7):
        ellipse(p, 230 + i * 16, 330, 16, 34, None, sw=4, stroke=BRASS[1])
    line(p, 640, 320, 800, 380, IRON[2], 10)
    rect(p, 600, 300, 60, 36, RED, sw=3, rx=8, extra='transform="rotate(20 630 318)"')
    poly(p, [(200, 600), (340, 570), (380, 720), (230, 760)], PAPER[0], sw=3)
    if lens_in:
        circle(p, 500 + 8, 540 + 10, 96, OUT, sw=0, op=0.3)
        lens_half(p, 500, 580, 100, flat_down=True)
        rim_circle(p, 500, 580, 104)
    else:
        path(p, "M400 580 A100 100 0 0 1 600 580Z", None, sw=6, stroke="#2e1d12", op=0.6)


def stone_safe(p, x, y, w, h, open_=False, crank_in=False):
    """The stone safe set in the wall: three number wheels in red, green and blue frames, each
    with its shape above it."""
    s = lw(w, h)
    shadow(p, x, y, w, h, rx=6)
    rect(p, x, y, w, h, p.lin([(0, STONE[2]), (1, STONE[0])], 0, 0, 1, 1), sw=s, rx=6)
    for i in range(1, 3):
        line(p, x, y + h * i / 3, x + w * 0.08, y + h * i / 3, OUT, 3, op=0.5)
        line(p, x + w * 0.92, y + h * i / 3, x + w, y + h * i / 3, OUT, 3, op=0.5)
    dx, dy, dw, dh = x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8
    if open_:
        rect(p, dx, dy, dw, dh, "#1f1915", sw=4)
        rect(p, dx, dy + dh * 0.75, dw, dh * 0.25, "#2e2620", sw=0)
        poly(p, [(dx, dy), (dx - dw * 0.3, dy - dh * 0.05), (dx - dw * 0.3, dy + dh * 1.05), (dx, dy + dh)], IRON[1], sw=4)
        if crank_in:
            crank(p, dx + dw * 0.08, dy + dh * 0.35, dw * 0.84, dh * 0.55)
        return
    rect(p, dx, dy, dw, dh, p.lin([(0, IRON[2]), (1, IRON[0])], 0, 0, 1, 1), sw=4, rx=4)
    for i, c in enumerate((RED, GREEN, BLUE)):
        cx = dx + dw * (0.2 + i * 0.3)
        rect(p, cx - dw * 0.12, dy + dh * 0.3, dw * 0.24, dh * 0.3, c, sw=3, rx=4)
        wheel_window(p, cx - dw * 0.08, dy + dh * 0.35, dw * 0.16, dh * 0.2)
        clue_mark(p, cx, dy + dh * 0.18, dh * 0.07, c)
    circle(p, dx + dw * 0.5, dy + dh * 0.8, dh * 0.08, BRASS[1], sw=3)
    rim(p, x, y, w, h, rx=6)


def mantel_clocks(p, x, y, w, h, big=False):
    """Three small clocks on a mantel board: blue at seven, red at nine, green at five, each
    case topped with its colour's shape."""
    board_y = y + h * 0.86
    rect(p, x - w * 0.04, board_y, w * 1.08, h * 0.12, WOOD[1], sw=4 if not big else 6)
    r = min(w / 7.2, h * 0.32)
    for i, (hour, col) in enumerate(((7, BLUE), (9, RED), (5, GREEN))):
        cx = x + w * (1 / 6 + i / 3)
        cy = board_y - r * 1.35
        # the little case
        rect(p, cx - r * 1.25, cy - r * 1.25, r * 2.5, board_y - cy + r * 1.25, WOOD[0], sw=4 if not big else 5, rx=r * 0.4)
        clock_face(p, cx, cy, r, hour, 0, rim_col=col, sw=4 if not big else 6)
        rect(p, cx - r * 0.9, board_y - r * 0.05, r * 1.8, r * 0.12, BRASS[0], sw=0)
        clue_mark(p, cx, cy - r * 1.25, r * 0.26, col)  # on the case's top, as above the wheel


def calendar(p, x, y, w, h):
    """The wall calendar: a grid of days, the longest night circled."""
    line(p, x + w / 2, y - 6, x + w / 2, y + h * 0.06, OUT, 3)
    circle(p, x + w / 2, y - 8, 5, BRASS[1], sw=2)
    shadow(p, x, y + h * 0.05, w, h * 0.95)
    rect(p, x, y + h * 0.05, w, h * 0.95, PAPER[1], sw=4)
    rect(p, x, y + h * 0.05, w, h * 0.2, RED, sw=4)
    # a snowflake as the month's picture
    cx, cy = x + w / 2, y + h * 0.15
    for a in (0, 60, 120):
        x0, y0 = arc_pt(cx, cy, h * 0.07, a)
        x1, y1 = arc_pt(cx, cy, h * 0.07, a + 180)
        line(p, x0, y0, x1, y1, "#f6efe0", 3)
    gx, gy, gw, gh = x + w * 0.08, y + h * 0.32, w * 0.84, h * 0.6
    for j in range(5):
        for i in range(7):
            cx_, cy_ = gx + gw * (i + 0.5) / 7, gy + gh * (j + 0.5) / 5
            circle(p, cx_, cy_, min(gw / 7, gh / 5) * 0.16, "#7a6a58", sw=0)
    cx_, cy_ = gx + gw * 3.5 / 7, gy + gh * 3.5 / 5
    circle(p, cx_, cy_, min(gw / 7, gh / 5) * 0.55, None, sw=max(3, w * 0.025), stroke=RED)


def tool_board(p, x, y, w, h):
    """The pegboard of tools."""
    shadow(p, x, y, w, h)
    rect(p, x, y, w, h, WOOD[2], sw=4, rx=4)
    for j in range(5):
        for i in range(5):
            circle(p, x + w * (i + 0.5) / 5, y + h * (j + 0.5) / 5, max(2, w * 0.012), WOOD[0], sw=0)
    # hammer, saw, pliers, screwdriver
    rect(p, x + w * 0.12, y + h * 0.18, w * 0.06, h * 0.6, WOOD[0], sw=3)
    rect(p, x + w * 0.05, y + h * 0.12, w * 0.2, h * 0.1, IRON[1], sw=3)
    poly(p, [(x + w * 0.32, y + h * 0.15), (x + w * 0.48, y + h * 0.15), (x + w * 0.48, y + h * 0.85), (x + w * 0.38, y + h * 0.8)],
         IRON[2], sw=3)
    rect(p, x + w * 0.31, y + h * 0.08, w * 0.18, h * 0.12, RED, sw=3, rx=4)
    line(p, x + w * 0.6, y + h * 0.15, x + w * 0.66, y + h * 0.8, IRON[2], max(4, w * 0.03))
    line(p, x + w * 0.72, y + h * 0.15, x + w * 0.66, y + h * 0.8, IRON[2], max(4, w * 0.03))
    rect(p, x + w * 0.8, y + h * 0.12, w * 0.08, h * 0.3, GREEN, sw=3, rx=3)
    line(p, x + w * 0.84, y + h * 0.42, x + w * 0.84, y + h * 0.85, IRON[2], max(3, w * 0.02))


def gear_wall(p, x, y, w, h):
    """Gears hung on the wall, meshing."""
    r = min(w, h)
    gear(p, x + w * 0.35, y + h * 0.4, r * 0.3, 12, BRASS)
    gear(p, x + w * 0.72, y + h * 0.62, r * 0.22, 9, IRON, sw=3)
    gear(p, x + w * 0.3, y + h * 0.82, r * 0.14, 8, BRASS, spokes=False, sw=3)


def rug(p, x, y, w, h):
    """The rug in front of the bench, in perspective."""
    pts_ = [(x + w * 0.12, y), (x + w * 0.88, y), (x + w, y + h), (x, y + h)]
    poly(p, pts_, "#7a3a30", sw=4)
    poly(p, [(x + w * 0.18, y + h * 0.15), (x + w * 0.82, y + h * 0.15), (x + w * 0.9, y + h * 0.85), (x + w * 0.1, y + h * 0.85)],
         None, sw=4, stroke=BRASS[1])
    poly(p, [(x + w * 0.5, y + h * 0.28), (x + w * 0.66, y + h * 0.5), (x + w * 0.5, y + h * 0.72), (x + w * 0.34, y + h * 0.5)],
         "#3f6296", sw=3)
    for i in range(9):
        line(p, x + w * (i + 0.5) / 9, y + h, x + w * (i + 0.5) / 9, y + h + 10, PAPER[0], 3)


# --------------------------------------------------------------------------- east wall

def window(p, x, y, w, h, curtain=True, curtain_open=False, moon=True, sw=6, sill=False):
    """A tall window with small panes; the night and the moon outside. sill: the east
    window's deep sill under it, a shallow drawer in its front."""
    rect(p, x - 14, y - 14, w + 28, h + 28, WOOD[0], sw=sw)
    night_sky(p, x, y, w, h, moon=(x + w * 0.68, y + h * 0.28, min(w, h) * 0.1) if moon else None)
    # frame and panes
    rect(p, x, y, w, h, None, sw=sw)
    line(p, x + w / 2, y, x + w / 2, y + h, WOOD[1], max(8, w * 0.03))
    line(p, x, y + h / 2, x + w, y + h / 2, WOOD[1], max(8, w * 0.03))
    line(p, x, y + h / 4, x + w, y + h / 4, WOOD[1], max(4, w * 0.015))
    line(p, x, y + 3 * h / 4, x + w, y + 3 * h / 4, WOOD[1], max(4, w * 0.015))
    poly(p, [(x, y + h * 0.1), (x + w * 0.3, y), (x + w * 0.45, y), (x, y + h * 0.4)], "#ffffff", sw=0, op=0.08)
    # the latch in the middle
    rect(p, x + w / 2 - w * 0.04, y + h * 0.47, w * 0.08, h * 0.06, BRASS[1], sw=3)
    if sill:
        sill_ledge(p, x, y + h + 14, w)
    if curtain:
        curtain_(p, x + w - w * 0.08, y - 30, w * 0.38, h + 60, curtain_open)


def sill_ledge(p, x, top, w):
    """The window's deep sill, as wide as the window and a little more, its shallow drawer in
    the middle of its front. Returns the drawer's rectangle."""
    t = w * 0.12
    rect(p, x - w * 0.03, top, w * 1.06, t, WOOD[2], sw=max(2, w * 0.008))
    line(p, x - w * 0.02, top + t * 0.12, x + w * 1.02, top + t * 0.12, BRASS[2], max(1, w * 0.003))
    d = (x + w * 0.3, top + t * 0.22, w * 0.4, t * 0.62)
    rect(p, *d, WOOD[1], sw=max(1.5, w * 0.005), rx=max(1, w * 0.008))
    rect(p, x + w * 0.45, top + t * 0.43, w * 0.1, t * 0.2, BRASS[1], sw=max(1, w * 0.004), rx=max(1, w * 0.01))
    return d


def curtain_(p, x, y, w, h, drawn_back=False):
    """The heavy curtain on its rail; drawn_back gathers it to the side."""
    rect(p, x - w * 2.4, y - 10, w * 2.9, 16, BRASS[0], sw=3, rx=8)
    cw = w * (0.45 if drawn_back else 1)
    cx = x + w - cw
    m = mark(p)
    d = (f"M{f(cx)} {f(y)}L{f(x + w)} {f(y)}L{f(x + w)} {f(y + h)}"
         f"Q{f(cx + cw * 0.5)} {f(y + h + 20)} {f(cx - (0 if drawn_back else cw * 0.1))} {f(y + h)}"
         f"Q{f(cx + (cw * 0.4 if drawn_back else 0))} {f(y + h * 0.55)} {f(cx)} {f(y)}Z")
    path(p, d, p.lin([(0, "#7a3a30"), (0.5, "#9a4a3c"), (1, "#5e2a24")], 0, 0, 1, 0), sw=5)
    for i in range(1, 4):
        fx = cx + cw * i / 4
        line(p, fx, y + 10, fx, y + h - 10, "#5e2a24", 4, op=0.7)
    # tassel tie
    ty = y + h * 0.55
    line(p, cx + cw * 0.1, ty, x + w, ty, BRASS[1], 8)
    ellipse(p, cx + cw * 0.1, ty + 26, 12, 30, BRASS[1], sw=3)
    rim_since(p, m)   # along its folds and its curved hem


def window_seat(p, x, y, w, h, lid_open=False, cushion=True):
    """The window seat: a chest with a hinged lid, a cushion on it."""
    contact(p, x, y + h, w)
    m = mark(p)
    s = lw(w, h)
    shadow(p, x, y + h * 0.2, w, h * 0.8)
    rect(p, x, y + h * 0.25, w, h * 0.75, WOOD[1], sw=s, rx=4)
    for i in range(3):
        rect(p, x + w * (0.05 + i * 0.32), y + h * 0.38, w * 0.26, h * 0.5, WOOD[0], sw=3, rx=6, op=0.8)
        # carving: a flower in each panel
        circle(p, x + w * (0.18 + i * 0.32), y + h * 0.55, min(w, h) * 0.05, WOOD[2], sw=2)
    if lid_open:
        rect(p, x, y + h * 0.18, w, h * 0.1, "#24170e", sw=s)
        poly(p, [(x, y + h * 0.18), (x + w * 0.05, y - h * 0.6), (x + w * 0.95, y - h * 0.6), (x + w, y + h * 0.18)], WOOD[0], sw=s)
    else:
        rect(p, x - w * 0.02, y + h * 0.16, w * 1.04, h * 0.12, WOOD[2], sw=s, rx=4)
        rim_since(p, m)
        if cushion:
            cushion_(p, x + w * 0.04, y - h * 0.05, w * 0.45, h * 0.24)


def cushion_(p, x, y, w, h, big=False):
    """The embroidered cushion: the three mantel clocks stitched on it."""
    d = (f"M{f(x + w * 0.05)} {f(y + h * 0.1)}Q{f(x + w / 2)} {f(y - h * 0.05)} {f(x + w * 0.95)} {f(y + h * 0.1)}"
         f"Q{f(x + w * 1.02)} {f(y + h / 2)} {f(x + w * 0.95)} {f(y + h * 0.9)}Q{f(x + w / 2)} {f(y + h * 1.05)} "
         f"{f(x + w * 0.05)} {f(y + h * 0.9)}Q{f(x - w * 0.02)} {f(y + h / 2)} {f(x + w * 0.05)} {f(y + h * 0.1)}Z")
    path(p, d, p.lin([(0, "#c7b089"), (1, "#9d8460")], 0, 0, 1, 1), sw=6 if big else 4)
    r = min(w / 8, h * 0.28)
    for i, (hour, col) in enumerate(((7, BLUE), (9, RED), (5, GREEN))):
        clock_face(p, x + w * (0.22 + i * 0.28), y + h * 0.5, r, hour, 0, rim_col=col, face="#f3ead4",
                   sw=6 if big else 3)
        clue_mark(p, x + w * (0.22 + i * 0.28), y + h * 0.5 - r * 1.45, r * 0.24, col)
    for cx, cy in ((0.05, 0.1), (0.95, 0.1), (0.95, 0.9), (0.05, 0.9)):
        circle(p, x + w * cx, y + h * cy, max(4, w * 0.02), BRASS[1], sw=2)


def winch(p, x, y, w, h, crank_in=False, turned=False):
    """The winch on the wall: a drum with rope up to the panel, a square socket for a crank."""
    m = mark(p)
    cx, cy = x + w / 2, y + h / 2
    r = min(w, h) * 0.36
    rect(p, x + w * 0.05, y + h * 0.05, w * 0.9, h * 0.9, IRON[1], sw=4, rx=10)
    circle(p, cx + 6, cy + 8, r, OUT, sw=0, op=0.25)
    circle(p, cx, cy, r, WOOD[1], sw=4)
    if turned:
        # wound up: the rope lies thick over the whole drum
        circle(p, cx, cy, r * 0.96, "#c9b48a", sw=3)
        for i in range(9):
            yy = cy - r * 0.8 + i * r * 0.2
            half = (max(0.0, (r * 0.96) ** 2 - (yy - cy) ** 2)) ** 0.5
            line(p, cx - half, yy, cx + half, yy, "#8f7a52", max(2, r * 0.04))
    else:
        for i in range(5):
            line(p, cx - r * 0.9, cy - r * 0.6 + i * r * 0.3, cx + r * 0.9, cy - r * 0.6 + i * r * 0.3, "#c9b48a", max(3, r * 0.12))
    circle(p, cx, cy, r * 0.38, IRON[2], sw=4)
    rect(p, cx - r * 0.16, cy - r * 0.16, r * 0.32, r * 0.32, OUT, sw=0)
    if crank_in:
        ang = 40 if turned else -30
        group(p, f"rotate({ang} {f(cx)} {f(cy)})")
        rect(p, cx - r * 0.12, cy - r * 0.12, r * 1.5, r * 0.24, IRON[2], sw=4, rx=4)
        rect(p, cx + r * 1.25, cy - r * 0.7, r * 0.3, r * 0.7, WOOD[2], sw=4, rx=r * 0.12)
        end(p)
    rim_since(p, m)


def oak_panel(p, x, y, w, h, open_=False, tallies_shown=True):
    """The oak panel in the wall; open, it hangs aside and shows the chalk tallies on the dark wall behind."""
    s = lw(w, h)
    if open_:
        rect(p, x, y, w, h, "#1e1712", sw=s)
        if tallies_shown:
            t = models.PANEL_TALLIES
            models.drawn("panel tallies", **t)
            th = h * t["height"]
            for i, n in enumerate(t["groups"]):
                gy = y + h * (0.08 + i * 0.23)
                tallies(p, x + w * 0.14, gy, th, n, "#e9ecef", th * t["stroke"], th * t["step"])
        # the panel hinged open to the left, seen edge-on
        poly(p, [(x, y), (x - w * 0.18, y + h * 0.06), (x - w * 0.18, y + h * 0.94), (x, y + h)], WOOD[1], sw=s)
        return
    shadow(p, x, y, w, h)
    m = mark(p)
    rect(p, x, y, w, h, p.lin([(0, "#a06a3e"), (1, WOOD[0])], 0, 0, 1, 1), sw=s, rx=4)
    rect(p, x + w * 0.12, y + h * 0.08, w * 0.76, h * 0.38, WOOD[1], sw=3, rx=6)
    rect(p, x + w * 0.12, y + h * 0.54, w * 0.76, h * 0.38, WOOD[1], sw=3, rx=6)
    for i in range(3):
        path(p, f"M{f(x + w * 0.2)} {f(y + h * (0.15 + i * 0.1))}q{f(w * 0.3)} {f(h * 0.03)} {f(w * 0.6)} 0", None, sw=2,
             stroke=WOOD[0], op=0.7)
    rim_since(p, m)


def gate_arch(x, y, w, h):
    """The outline of the iron gate (models.GATE): upright sides under a round arch."""
    r = w / 2
    return f"M{f(x)} {f(y + h)}L{f(x)} {f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}L{f(x + w)} {f(y + h)}Z"


def gate_arch_top(x, y, w, at):
    """How high the gate's arch stands at x = at."""
    r = w / 2
    dx = min(abs(at - (x + r)), r)
    return y + r - (r * r - dx * dx) ** 0.5


def gate_bars(p, x, y, w, h, colour=IRON[1], sw=12, spikes=True, rails=(0.15, 0.5, 0.85), rail_sw=20):
    """The gate's upright bars under its arch and its rails across, from models.GATE."""
    models.drawn("gate", **models.GATE)
    n = models.GATE["bars"]
    for k in range(n):
        bx = x + w * (k + 0.5) / n
        top = gate_arch_top(x, y, w, bx)
        line(p, bx, top + sw * 0.7, bx, y + h - sw * 0.7, colour, sw)
        if spikes:
            line(p, bx, top + sw * 0.7, bx, y + h - sw * 0.7, OUT, sw / 4, op=0.6)
            poly(p, [(bx - sw * 0.75, top + sw * 1.6), (bx, top + sw * 0.1), (bx + sw * 0.75, top + sw * 1.6)], colour, sw=3)
    r = w / 2
    for share in rails:
        yy = y + h * share
        half = r if yy >= y + r else (max(0.0, r * r - (y + r - yy) ** 2)) ** 0.5
        rect(p, x + r - half + 4, yy - rail_sw / 2, 2 * half - 8, rail_sw, colour, sw=min(4, rail_sw / 4))


def archway(p, x, y, w, h, sw=6, gate_open=False):
    """The stone archway toward the iron gate, the courtyard's night beyond; gate_open: the
    gate swung back against the arch, the moonlit courtyard showing through."""
    d = gate_arch(x, y, w, h)
    path(p, d, "#161d2b", sw=sw)
    if gate_open:
        models.drawn("gate", **models.GATE)
        rect(p, x + sw, y + h * 0.72, w - 2 * sw, h * 0.28 - sw, "#4a4a52", sw=0)
        soft_ellipse(p, x + w * 0.6, y + h * 0.5, w * 0.3, h * 0.2, MOON, 0.25, 10)
        poly(p, [(x + sw, y + w * 0.45), (x + w * 0.16, y + w * 0.55), (x + w * 0.16, y + h - sw), (x + sw, y + h - sw)], IRON[1], sw=3)
    else:
        # the gate far off in the dark, its arch filling the archway
        gate_bars(p, x, y, w, h, sw=5, spikes=False, rails=(0.45,), rail_sw=5)
    path(p, d, None, sw=sw + 10, stroke=STONE[1])
    path(p, d, None, sw=sw - 2, stroke=OUT)


def birdcage(p, x, y, w, h):
    cx = x + w / 2
    line(p, cx, y, cx, y + h * 0.12, OUT, 3)
    d = f"M{f(x + w * 0.12)} {f(y + h * 0.9)}L{f(x + w * 0.12)} {f(y + h * 0.45)}Q{f(cx)} {f(y + h * 0.02)} {f(x + w * 0.88)} {f(y + h * 0.45)}L{f(x + w * 0.88)} {f(y + h * 0.9)}"
    for i in range(1, 6):
        bx = x + w * (0.12 + i * 0.76 / 6)
        line(p, bx, y + h * 0.2 + abs(bx - cx) * 0.5, bx, y + h * 0.9, BRASS[1], 3)
    path(p, d, None, sw=4, stroke=BRASS[1])
    rect(p, x + w * 0.06, y + h * 0.88, w * 0.88, h * 0.08, BRASS[0], sw=3, rx=3)
    # a little tin bird on its perch
    line(p, x + w * 0.25, y + h * 0.62, x + w * 0.75, y + h * 0.62, WOOD[0], 4)
    ellipse(p, cx, y + h * 0.54, w * 0.12, h * 0.08, "#e0b24a", sw=3)
    circle(p, cx + w * 0.1, y + h * 0.48, w * 0.06, "#e0b24a", sw=3)


def barometer(p, x, y, w, h):
    cx = x + w / 2
    shadow(p, x + w * 0.15, y, w * 0.7, h, rx=w * 0.35)
    rect(p, x + w * 0.15, y, w * 0.7, h, WOOD[1], sw=4, rx=w * 0.35)
    clock_face(p, cx, y + h * 0.62, w * 0.26, None, rim_col=BRASS[1], sw=3)
    line(p, cx, y + h * 0.62, cx + w * 0.15, y + h * 0.52, OUT, 3)
    rect(p, cx - w * 0.05, y + h * 0.08, w * 0.1, h * 0.32, PAPER[1], sw=3, rx=4)
    rect(p, cx - w * 0.025, y + h * 0.2, w * 0.05, h * 0.18, RED, sw=0)


def umbrella_stand(p, x, y, w, h, umbrellas=2):
    contact(p, x + w * 0.2, y + h * 0.98, w * 0.6)
    sw = lw(w, h) - 2
    # the furled umbrellas behind the rim: a tapering canopy, its shaft and a crook handle
    furled = [(0.36, "#2f4a3a", "#46684f", -1)] + ([(0.62, "#7a2e2a", "#a8443a", 1)] if umbrellas > 1 else [])
    for u, dark, mid, d in furled:
        bx, tx = x + w * u, x + w * (u + d * 0.04)
        poly(p, [(bx - w * 0.09, y + h * 0.42), (tx - w * 0.015, y + h * 0.16), (tx + w * 0.015, y + h * 0.16),
                 (bx + w * 0.09, y + h * 0.42)], p.lin([(0, mid), (1, dark)], 0, 0, 1, 0), sw=sw)
        line(p, bx - w * 0.02, y + h * 0.4, tx, y + h * 0.2, dark, 3)
        line(p, tx, y + h * 0.16, tx + d * w * 0.01, y + h * 0.06, IRON[0], 6)
        path(p, f"M{f(tx + d * w * 0.01)} {f(y + h * 0.06)}q{f(d * w * 0.01)} {f(-h * 0.05)} {f(d * w * 0.08)} {f(-h * 0.03)}"
                f"q{f(d * w * 0.05)} {f(h * 0.02)} {f(d * w * 0.03)} {f(h * 0.06)}", None, sw=max(7, w * 0.03), stroke=WOOD[1])
    # the stand: glazed earthenware with two brass bands, its mouth an ellipse
    rect(p, x + w * 0.2, y + h * 0.4, w * 0.6, h * 0.58, p.lin([(0, "#9fb0bf"), (0.45, "#5f7284"), (1, "#33404d")], 0, 0, 1, 0),
         sw=sw, rx=10)
    for yy in (0.5, 0.88):
        rect(p, x + w * 0.2, y + h * yy, w * 0.6, h * 0.035, p.lin([(0, BRASS[2]), (1, BRASS[0])], 0, 0, 1, 0), sw=2)
    for k in range(3):
        circle(p, x + w * (0.32 + k * 0.18), y + h * 0.7, w * 0.04, "#8ea3b6", sw=2, op=0.8)
    line(p, x + w * 0.27, y + h * 0.56, x + w * 0.27, y + h * 0.84, "#dfe8f5", 4, op=0.45)
    ellipse(p, x + w / 2, y + h * 0.4, w * 0.3, h * 0.04, "#1b2128", sw=sw)


def gate_drawing(p, x, y, w, h):
    """The pinned drawing of the gate, with its handle and its cog marked (a hint)."""
    shadow(p, x, y, w, h)
    rect(p, x, y, w, h, PAPER[1], sw=3)
    circle(p, x + w / 2, y + h * 0.04, max(4, w * 0.03), RED, sw=2)
    gx, gy, gw, gh = x + w * 0.3, y + h * 0.2, w * 0.4, h * 0.7
    pen = max(2, w * 0.015)
    gate_bars(p, gx, gy, gw, gh, colour="#5b4a3a", sw=pen, spikes=False, rails=(0.5, 0.9), rail_sw=pen)
    path(p, gate_arch(gx, gy, gw, gh), None, sw=pen, stroke="#5b4a3a")
    # the handle on the left, the cog on the right, each circled
    line(p, x + w * 0.08, y + h * 0.55, x + w * 0.24, y + h * 0.55, BRASS[0], max(3, w * 0.03))
    gear(p, x + w * 0.84, y + h * 0.55, w * 0.08, COG_TEETH, BRASS, spokes=False, sw=2)
    circle(p, x + w * 0.16, y + h * 0.55, w * 0.13, None, sw=max(2, w * 0.015), stroke=RED)
    circle(p, x + w * 0.84, y + h * 0.55, w * 0.13, None, sw=max(2, w * 0.015), stroke=RED)


def spring_shelf(p, x, y, w, h):
    """A wall shelf on two brackets with three coil springs standing on it (the middle one iron)."""
    s = lw(w, h) - 1
    top = y + h * 0.7
    shadow(p, x, top, w, h * 0.1, dx=8, dy=14)
    for bx in (x + w * 0.1, x + w * 0.86):
        poly(p, [(bx, top + h * 0.1), (bx + w * 0.04, top + h * 0.1), (bx + w * 0.04, top + h * 0.28)], WOOD[0], sw=3)
    for i in range(3):
        cx = x + w * (0.2 + i * 0.3)
        col = (BRASS[0], BRASS[1], BRASS[2]) if i != 1 else (IRON[0], IRON[2], "#c9d0d8")
        rx, ry = w * 0.1, h * 0.04
        soft_ellipse(p, cx + 8, top + 2, rx * 1.1, ry * 0.8, OUT, 0.5, 5)
        ellipse(p, cx, top - ry * 0.3, rx * 1.1, ry, col[0], sw=3)     # the foot plate
        turns = 6
        for k in range(turns):   # the far half of each turn, in shade
            yy = top - ry - k * h * 0.075
            path(p, f"M{f(cx - rx)} {f(yy)}A{f(rx)} {f(ry)} 0 0 1 {f(cx + rx)} {f(yy - h * 0.0375)}", None,
                 sw=max(4, w * 0.008), stroke=col[0])
        for k in range(turns):   # the near half, lit
            yy = top - ry - k * h * 0.075
            path(p, f"M{f(cx + rx)} {f(yy - h * 0.0375)}A{f(rx)} {f(ry)} 0 0 1 {f(cx - rx)} {f(yy - h * 0.075)}", None,
                 sw=max(7, w * 0.013), stroke=OUT)
            path(p, f"M{f(cx + rx)} {f(yy - h * 0.0375)}A{f(rx)} {f(ry)} 0 0 1 {f(cx - rx)} {f(yy - h * 0.075)}", None,
                 sw=max(4, w * 0.008), stroke=col[1])
        ellipse(p, cx, top - ry - turns * h * 0.075, rx, ry, None, sw=max(4, w * 0.008), stroke=col[2])
    rect(p, x, top, w, h * 0.1, WOOD[1], sw=s)
    line(p, x + 4, top + 5, x + w - 6, top + 5, WOOD[2], 3)


# --------------------------------------------------------------------------- south wall

def cupboard(p, x, y, w, h, open_=False, jug_in=False, handle_in=False, lock_face=False):
    """The tall cupboard: two doors with a lock plate of four number wheels; inside two shelves."""
    contact(p, x, y + h, w)
    s = lw(w, h)
    shadow(p, x, y, w, h)
    rect(p, x - w * 0.04, y - h * 0.04, w * 1.08, h * 0.06, WOOD[2], sw=s)   # cornice
    rect(p, x, y, w, h, WOOD[1], sw=s)
    ix, iy, iw, ih = x + w * 0.07, y + h * 0.05, w * 0.86, h * 0.88
    if open_:
        rect(p, ix, iy, iw, ih, "#2a1b12", sw=4)
        for k, sy in enumerate((0.35, 0.7)):
            rect(p, ix, iy + ih * sy, iw, ih * 0.03, WOOD[2], sw=3)
        rect(p, ix, iy, iw * 0.1, ih, OUT, sw=0, op=0.4)
        # doors swung open, seen edge-on beside the cupboard
        poly(p, [(x, y), (x - w * 0.22, y + h * 0.04), (x - w * 0.22, y + h * 0.96), (x, y + h)], WOOD[0], sw=s)
        poly(p, [(x + w, y), (x + w * 1.22, y + h * 0.04), (x + w * 1.22, y + h * 0.96), (x + w, y + h)], WOOD[2], sw=s)
        if handle_in:
            gate_handle(p, ix + iw * 0.15, iy + ih * 0.58, iw * 0.7, ih * 0.14)
        if jug_in:
            jug(p, ix + iw * 0.3, iy + ih * 0.35 - ih * 0.3, iw * 0.4, ih * 0.3)
        return
    for k in range(2):
        dx = ix + k * iw / 2
        rect(p, dx, iy, iw / 2, ih, WOOD[1], sw=4)
        rect(p, dx + iw * 0.06, iy + ih * 0.05, iw / 2 - iw * 0.12, ih * 0.4, WOOD[0], sw=3, rx=6, op=0.85)
        rect(p, dx + iw * 0.06, iy + ih * 0.55, iw / 2 - iw * 0.12, ih * 0.4, WOOD[0], sw=3, rx=6, op=0.85)
    if not lock_face:
        # the lock plate with its four little wheels
        px, py, pw, ph = x + w * 0.14, y + h * 0.44, w * 0.72, h * 0.1
        rect(p, px, py, pw, ph, BRASS[1], sw=4, rx=6)
        for i in range(4):
            wheel_window(p, px + pw * (0.06 + i * 0.235), py + ph * 0.2, pw * 0.18, ph * 0.6)
    rim(p, x, y, w, h)


def bedroom_door(p, x, y, w, h, open_=False, unlocked=False):
    s = lw(w, h)
    rect(p, x - w * 0.06, y - h * 0.03, w * 1.12, h * 1.03, WOOD[0], sw=s)
    if open_:
        rect(p, x, y, w, h, "#0f131c", sw=s)
        poly(p, [(x, y), (x + w * 0.25, y + h * 0.04), (x + w * 0.25, y + h * 0.98), (x, y + h)], WOOD[1], sw=s)
        return
    rect(p, x, y, w, h, p.lin([(0, "#9a6a40"), (1, WOOD[0])], 0, 0, 1, 0), sw=s)
    for j in range(3):
        for i in range(2):
            rect(p, x + w * (0.1 + i * 0.44), y + h * (0.05 + j * 0.31), w * 0.36, h * 0.26, WOOD[1], sw=3, rx=6)
    keyhole(p, x + w * 0.84, y + h * 0.55, h * 0.09, IRON)
    circle(p, x + w * 0.84, y + h * 0.47, h * 0.03, BRASS[1], sw=3)
    rim(p, x, y, w, h)


def doorway(p, x, y, w, h, sw=6):
    """The open doorway to the hall: a warm lit room beyond."""
    rect(p, x - w * 0.1, y - h * 0.04, w * 1.2, h * 1.04, WOOD[0], sw=sw)
    rect(p, x, y, w, h, p.lin([(0, "#7a5a3a"), (1, "#3a2a1e")]), sw=sw)
    glow(p, x + w * 0.5, y + h * 0.3, w * 0.7, 0.6)
    # a glimpse of the hall: the grandfather clock's silhouette and the floor
    rect(p, x + w * 0.2, y + h * 0.25, w * 0.22, h * 0.6, "#2a1c12", sw=0, op=0.8)
    circle(p, x + w * 0.31, y + h * 0.33, w * 0.08, GLOW, sw=0, op=0.6)
    poly(p, [(x, y + h * 0.85), (x + w, y + h * 0.85), (x + w, y + h), (x, y + h)], "#5c4737", sw=0)


def stove(p, x, y, w, h, kettle=True, pipe=True):
    contact(p, x, y + h, w)
    s = 4
    cx = x + w / 2
    # The fire's light falls forward onto the floor in front of the stove, warm, in every view.
    light_pool(p, cx, y + h * 1.02, w * 0.75, h * 0.16, GLOW, 0.55)
    if pipe:
        rect(p, cx - w * 0.08, y - h * 1.2, w * 0.16, h * 1.2, p.lin([(0, IRON[1]), (1, IRON[0])], 0, 0, 1, 0), sw=s)
        rect(p, cx - w * 0.1, y - h * 0.35, w * 0.2, h * 0.06, IRON[0], sw=3)
    # the cast-iron body: solid, lit on its upper left, its belly rounded
    rect(p, x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8, p.lin([(0, IRON[2]), (0.4, IRON[1]), (1, IRON[0])], 0, 0, 1, 1),
         sw=s, rx=w * 0.15)
    # the firebox door: iron frame, a little mica window with the fire behind it, a latch
    rect(p, x + w * 0.28, y + h * 0.32, w * 0.44, h * 0.42, IRON[0], sw=s, rx=8)
    rect(p, x + w * 0.33, y + h * 0.4, w * 0.34, h * 0.25, p.rad([(0, "#ffd38a"), (0.6, "#ff9a4a"), (1, "#a8443a")]), sw=3)
    for k in range(3):
        line(p, x + w * (0.4 + k * 0.1), y + h * 0.41, x + w * (0.4 + k * 0.1), y + h * 0.64, IRON[0], 3)
    rect(p, x + w * 0.66, y + h * 0.48, w * 0.08, h * 0.06, IRON[2], sw=3, rx=3)
    # the fire's glow, only around the window, soft
    soft_ellipse(p, cx, y + h * 0.53, w * 0.22, h * 0.16, GLOW, 0.35, 14)
    # the top plate, with a ring for the kettle
    rect(p, x + w * 0.04, y + h * 0.02, w * 0.92, h * 0.12, p.lin([(0, IRON[2]), (1, IRON[1])], 0, 0, 0, 1), sw=s, rx=4)
    for lx in (x + w * 0.18, x + w * 0.76):
        rect(p, lx, y + h * 0.88, w * 0.06, h * 0.12, IRON[0], sw=3)
    if kettle:
        kettle_(p, x + w * 0.55, y - h * 0.4, w * 0.36, h * 0.42)


def kettle_(p, x, y, w, h):
    """The copper kettle; its foot ring stands on the line y + h."""
    soft_ellipse(p, x + w / 2 + 4, y + h, w * 0.46, max(5, h * 0.05), OUT, 0.55, 5)
    rect(p, x + w * 0.18, y + h * 0.9, w * 0.64, h * 0.1, "#6a3a1a", sw=3, rx=4)
    ellipse(p, x + w / 2, y + h * 0.6, w * 0.48, h * 0.4, p.lin([(0, "#d8aa6a"), (0.5, "#b07a42"), (1, "#6a3a1a")], 0, 0, 1, 1), sw=4)
    ellipse(p, x + w * 0.34, y + h * 0.46, w * 0.1, h * 0.12, "#f3d3a0", sw=0, op=0.6)
    poly(p, [(x + w * 0.05, y + h * 0.55), (x - w * 0.25, y + h * 0.2), (x - w * 0.18, y + h * 0.18), (x + w * 0.1, y + h * 0.4)],
         "#a8743a", sw=3)
    path(p, f"M{f(x + w * 0.15)} {f(y + h * 0.3)}Q{f(x + w / 2)} {f(y - h * 0.2)} {f(x + w * 0.85)} {f(y + h * 0.3)}", None,
         sw=max(4, w * 0.06), stroke=OUT)
    ellipse(p, x + w / 2, y + h * 0.22, w * 0.12, h * 0.06, BRASS[1], sw=3)
    path(p, f"M{f(x - w * 0.25)} {f(y + h * 0.1)}q{f(-w * 0.1)} {f(-h * 0.2)} 0 {f(-h * 0.4)}", None, sw=max(3, w * 0.04),
         stroke=MOON, op=0.5)


def coat(p, x, y, w, h):
    line(p, x + w * 0.5, y, x + w * 0.5, y + h * 0.08, BRASS[1], 6)
    d = (f"M{f(x + w * 0.35)} {f(y + h * 0.08)}L{f(x + w * 0.65)} {f(y + h * 0.08)}L{f(x + w * 0.95)} {f(y + h * 0.3)}"
         f"L{f(x + w * 0.88)} {f(y + h)}L{f(x + w * 0.12)} {f(y + h)}L{f(x + w * 0.05)} {f(y + h * 0.3)}Z")
    path(p, d, p.lin([(0, "#4a5a4a"), (1, "#2d3a2d")], 0, 0, 1, 0), sw=4)
    line(p, x + w * 0.5, y + h * 0.1, x + w * 0.5, y + h, OUT, 3)
    for k in range(3):
        circle(p, x + w * 0.56, y + h * (0.35 + k * 0.2), max(3, w * 0.035), BRASS[1], sw=2)
    poly(p, [(x + w * 0.35, y + h * 0.08), (x + w * 0.5, y + h * 0.35), (x + w * 0.65, y + h * 0.08)], "#3a4a3a", sw=3)


def mirror(p, x, y, w, h):
    """The south wall's mirror (models.MIRROR): an upright oval in a brass frame."""
    models.drawn("mirror", **models.MIRROR)
    cx, cy = x + w / 2, y + h / 2
    # the oval's own proportions, as large as the rectangle allows
    h = min(h, w / models.MIRROR["aspect"])
    w = h * models.MIRROR["aspect"]
    ellipse(p, cx + 6, cy + 8, w * 0.48, h * 0.48, OUT, sw=0, op=0.25)
    ellipse(p, cx, cy, w * 0.48, h * 0.48, BRASS[1], sw=4)
    ellipse(p, cx, cy, w * 0.38, h * 0.38, p.lin([(0, "#b9c8d8"), (1, "#56677d")], 0, 0, 1, 1), sw=3)
    line(p, cx - w * 0.2, cy - h * 0.05, cx - w * 0.05, cy - h * 0.22, "#eef3f8", max(3, w * 0.04), op=0.8)


def boots(p, x, y, w, h):
    for k, dx in enumerate((0.08, 0.5)):
        bx = x + w * dx
        d = (f"M{f(bx)} {f(y)}L{f(bx + w * 0.22)} {f(y)}L{f(bx + w * 0.24)} {f(y + h * 0.7)}L{f(bx + w * 0.42)} {f(y + h * 0.8)}"
             f"L{f(bx + w * 0.42)} {f(y + h)}L{f(bx - w * 0.02)} {f(y + h)}Z")
        path(p, d, "#3a2618" if k == 0 else "#4a3020", sw=4)
        line(p, bx + w * 0.02, y + h * 0.12, bx + w * 0.2, y + h * 0.12, "#6a4a30", 3)


# --------------------------------------------------------------------------- west wall

def water_clock(p, x, y, w, h, full=False, panel_open=False, pipes_lit=False):
    """The water clock: a brass funnel on top, a glass column with a float, a dial, the side panel below.
    Open, the base shows its pipes on the left and the iron box standing on the right;
    pipes_lit: the pipes catch the light too (seen close, where they can be tapped)."""
    contact(p, x, y + h, w)
    m = mark(p)
    s = lw(w, h)
    cx = x + w / 2
    # funnel
    poly(p, [(x + w * 0.15, y), (x + w * 0.85, y), (cx + w * 0.08, y + h * 0.14), (cx - w * 0.08, y + h * 0.14)], BRASS[1], sw=s)
    ellipse(p, cx, y, w * 0.35, h * 0.025, BRASS[0], sw=4)
    if full:
        ellipse(p, cx, y + h * 0.005, w * 0.3, h * 0.018, WATER[0], sw=0)
    # the column
    gx, gy, gw, gh = cx - w * 0.16, y + h * 0.14, w * 0.32, h * 0.44
    rect(p, gx, gy, gw, gh, "#2a3646", sw=4)
    level = gy + gh * (0.12 if full else 0.92)
    if full:
        rect(p, gx + 3, level, gw - 6, gy + gh - level - 3, p.lin([(0, WATER[1]), (1, WATER[0])]), sw=0)
    rect(p, gx + gw * 0.25, level - gh * 0.08, gw * 0.5, gh * 0.08, RED, sw=3, rx=4)   # the float
    line(p, gx + gw * 0.15, gy + 8, gx + gw * 0.15, gy + gh - 8, "#eef6fb", 3, op=0.5)
    # the dial on the right
    clock_face(p, x + w * 0.82, y + h * 0.34, w * 0.14, 6 if full else 12, 0, rim_col=BRASS[1], sw=3)
    # cabinet base with the side panel
    bx, by, bw, bh = x + w * 0.05, y + h * 0.58, w * 0.9, h * 0.42
    rect(p, bx, by, bw, bh, WOOD[1], sw=s, rx=4)
    rect(p, bx - w * 0.03, by - h * 0.02, bw + w * 0.06, h * 0.04, WOOD[2], sw=4)
    water_clock_panel(p, bx, by, bw, bh, panel_open, pipes_lit)
    rim_since(p, m)


def water_clock_panel(p, bx, by, bw, bh, open_, pipes_lit=False):
    """The side panel of the water clock's base (the same rectangle in every view)."""
    px, py, pw, ph = bx + bw * 0.14, by + bh * 0.12, bw * 0.72, bh * 0.76
    if open_:
        rect(p, px, py, pw, ph, "#1a120c", sw=4)
        m = mark(p)
        box = (px + pw * 0.52, py + ph * 0.38, pw * 0.33, ph * 0.56)
        water_clock_pipes(p, px + pw * 0.04, py + 6, pw * 0.4, box)
        if pipes_lit:
            rim_since(p, m)
        iron_box(p, *box)
        poly(p, [(px + pw, py), (px + pw * 0.84, py + ph * 0.1), (px + pw * 0.84, py + ph * 0.9), (px + pw, py + ph)],
             WOOD[2], sw=4)
    else:
        rect(p, px, py, pw, ph, WOOD[2], sw=4, rx=4)
        rect(p, px + pw * 0.12, py + ph * 0.12, pw * 0.76, ph * 0.76, WOOD[1], sw=3, rx=4)
        circle(p, px + pw * 0.85, py + ph * 0.5, max(4, pw * 0.05), BRASS[1], sw=3)


def water_clock_pipes(p, x, y, w, box, thick=None):
    """The water clock's copper pipes (models.WATER_CLOCK_PIPES): down from y at places across
    x..x+w, each turning right into the left side of the iron box drawn at `box` (draw the box
    after them). The facts it reports are read off what is drawn, so a view that hides the
    bends behind the box or stops the pipes short of it disagrees with the others."""
    m = models.WATER_CLOCK_PIPES
    n = m["count"]
    bx, by, bw, bh = box
    body_top, body_h = by + bh * 0.3, bh * 0.7   # iron_box's body, under its lid
    pw = thick or max(4, w * 0.1)
    r = pw * 1.2
    ends = []
    for k in range(n):
        px = x + w * (0.15 + k * 0.7 / max(1, n - 1))
        ey = body_top + body_h * (0.3 + 0.2 * (n - 1 - k))
        d = f"M{f(px)} {f(y)}V{f(ey - r)}q0 {f(r)} {f(r)} {f(r)}H{f(bx + pw)}"
        path(p, d, None, sw=pw, stroke=m["colour"])
        path(p, d, None, sw=max(2, pw * 0.18), stroke="#e0a070", op=0.6)
        ends.append((px, ey))
    seen_bends = all(px + r + pw / 2 < bx for px, _ in ends)
    into_side = all(body_top < ey < by + bh for _, ey in ends) and y < body_top
    nested = all(a[1] > b[1] for a, b in zip(ends, ends[1:]))
    route = m["route"] if seen_bends and into_side and nested else (
        f"bends seen {seen_bends}, into the box's side {into_side}, nested {nested}")
    models.drawn("water clock pipes", count=n, colour=m["colour"], runs=m["runs"], route=route)


def lantern(p, x, y, w, h, lit=False, stand=True, lens=False):
    """The magic lantern: a brass body with a chimney, a lens tube to the right, on a stand."""
    s = lw(w, h)
    bx, by, bw, bh = x + w * 0.15, y + h * 0.18, w * 0.5, h * 0.45
    if stand:
        poly(p, [(x + w * 0.38, by + bh), (x + w * 0.42, by + bh), (x + w * 0.55, y + h), (x + w * 0.25, y + h)], WOOD[0], sw=4)
        line(p, x + w * 0.4, by + bh, x + w * 0.4, y + h, WOOD[0], 8)
    shadow(p, bx, by, bw, bh, rx=8)
    m = mark(p)
    rect(p, bx + bw * 0.3, y, bw * 0.4, h * 0.2, IRON[1], sw=4)
    rect(p, bx + bw * 0.2, y - h * 0.02, bw * 0.6, h * 0.05, BRASS[1], sw=3, rx=4)
    rect(p, bx, by, bw, bh, p.lin([(0, "#5a616b"), (0.5, "#3a3f46"), (1, "#1f2329")], 0, 0, 1, 1), sw=s, rx=8)
    for sx, sy in ((bx + bw * 0.08, by + bh * 0.1), (bx + bw * 0.92, by + bh * 0.1), (bx + bw * 0.08, by + bh * 0.9),
                   (bx + bw * 0.92, by + bh * 0.9)):
        circle(p, sx, sy, max(3, bw * 0.03), BRASS[1], sw=2)
    # a little window in the side, glowing when lit
    rect(p, bx + bw * 0.2, by + bh * 0.25, bw * 0.35, bh * 0.4, GLOW if lit else "#2a2016", sw=3, rx=6)
    # lens tube
    tx, ty, tw, th = bx + bw, by + bh * 0.25, w * 0.3, bh * 0.5
    rect(p, tx, ty, tw, th, p.lin([(0, BRASS[2]), (1, BRASS[0])]), sw=4, rx=4)
    rect(p, tx + tw * 0.6, ty - th * 0.1, tw * 0.4, th * 1.2, BRASS[1], sw=4, rx=4)
    # the tube's front: its brass cap shut over the empty holder; with the lens in, the cap
    # swung up above it and the glass catching the light
    fx, fy, fr = tx + tw, ty + th / 2, th * 0.55
    if lens:
        ellipse(p, fx, fy, max(5, tw * 0.14), fr, GLASS[1], sw=3)
        path(p, f"M{f(fx)} {f(fy - fr * 0.6)}Q{f(fx + tw * 0.08)} {f(fy)} {f(fx)} {f(fy + fr * 0.6)}", None,
             sw=max(2, tw * 0.03), stroke="#ffffff", op=0.8)
        ellipse(p, fx + tw * 0.05, fy - fr * 1.15, max(4, tw * 0.1), fr * 0.35, BRASS[2], sw=3)
    else:
        ellipse(p, fx, fy, tw * 0.08, fr, BRASS[1], sw=3)
    if lit:
        glow(p, bx + bw * 0.4, by + bh * 0.45, bw * 0.8, 0.5)
    rim_since(p, m)


def projection(p, x, y, w, h, beam_from=None):
    """The lantern's picture on the wall: a disc of warm light, four groups of dots (2, 5, 7, 4)."""
    cx, cy = x + w / 2, y + h / 2
    if beam_from:
        sx, sy = beam_from
        poly(p, [(sx, sy - 10), (x + w * 0.08, y + h * 0.1), (x + w * 0.08, y + h * 0.9), (sx, sy + 10)], GLOW, sw=0, op=0.12)
    ellipse(p, cx, cy, w * 0.55, h * 0.6, p.rad([(0, (GLOW, 0.5)), (1, (GLOW, 0))]), sw=0)
    ellipse(p, cx, cy, w * 0.5, h * 0.46, "#f4dca4", sw=0, op=0.55)
    s = min(w * 0.15, h * 0.5)
    for i, n in enumerate((2, 5, 7, 4)):
        gx = x + w * (0.14 + i * 0.24)
        circle(p, gx, cy, s * 0.7, "#fbecc4", sw=0, op=0.9)
        dot_group(p, gx, cy, s * 0.9, n, "#3a2616")


def stone_box(p, x, y, w, h, open_=False, cog_in=False, lock_face=False):
    """The stone box with four symbol wheels on its front."""
    s = lw(w, h)
    shadow(p, x, y + h * 0.2, w, h * 0.8, rx=6)
    m = mark(p)
    if open_:
        rect(p, x, y + h * 0.3, w, h * 0.7, p.lin([(0, STONE[2]), (1, STONE[0])], 0, 0, 1, 1), sw=s, rx=6)
        poly(p, [(x + w * 0.06, y + h * 0.3), (x + w * 0.12, y), (x + w * 0.88, y), (x + w * 0.94, y + h * 0.3)], STONE[0], sw=s)
        ellipse(p, x + w / 2, y + h * 0.38, w * 0.42, h * 0.08, "#2a2420", sw=4)
        if cog_in:
            cog(p, x + w / 2, y + h * 0.3, min(w, h) * 0.2)
        return
    rect(p, x, y + h * 0.3, w, h * 0.7, p.lin([(0, STONE[2]), (1, STONE[0])], 0, 0, 1, 1), sw=s, rx=6)
    rect(p, x - w * 0.03, y + h * 0.15, w * 1.06, h * 0.2, STONE[1], sw=s, rx=6)
    if not lock_face:
        for i in range(4):
            circle(p, x + w * (0.17 + i * 0.22), y + h * 0.65, min(w, h) * 0.08, STONE[0], sw=3)
            circle(p, x + w * (0.17 + i * 0.22), y + h * 0.65, min(w, h) * 0.03, GLOW, sw=0)
    rim_since(p, m)


def side_table(p, x, top, w, floor_y):
    """A narrow table whose top is at y = top, its legs down to the floor line."""
    rect(p, x, top, w, 17, WOOD[1], sw=4)
    for lx in (x + 12, x + w - 25):
        rect(p, lx, top + 17, 13, floor_y - top - 17, WOOD[0], sw=3)


def music_box(p, x, y, w, h, big=False):
    """The music box (models.MUSIC_BOX): a rosewood case, its lid propped open behind on a pale
    lining, the pinned brass cylinder and the steel comb inside, the symbol dial on its front
    (drawn here only from afar: up close the dial is its own picture) and a butterfly key at its
    right side. Returns the centres of the dial and of the key."""
    mb = models.MUSIC_BOX
    models.drawn("music box", **mb)
    s = 6 if big else 4
    thin = 3 if big else 2
    shadow(p, x, y + h * 0.3, w, h * 0.7, rx=8)
    m = mark(p)
    # the lid, propped open behind the case: its lining faces the player
    poly(p, [(x + w * 0.04, y + h * 0.28), (x + w * 0.1, y), (x + w * 0.9, y), (x + w * 0.96, y + h * 0.28)], "#a85a48", sw=s)
    poly(p, [(x + w * 0.11, y + h * 0.25), (x + w * 0.15, y + h * 0.04), (x + w * 0.85, y + h * 0.04), (x + w * 0.89, y + h * 0.25)],
         p.lin([(0, PAPER[1]), (1, PAPER[0])]), sw=thin)
    # the open top: the works seen over the front edge
    ox, oy, ow, oh = x + w * 0.02, y + h * 0.24, w * 0.96, h * 0.15
    rect(p, ox, oy, ow, oh, "#2a1812", sw=s, rx=4)
    # the brass cylinder, its pins, and the steel comb in front of it
    cy_ = oy + oh * 0.36
    rect(p, ox + ow * 0.12, cy_ - oh * 0.26, ow * 0.6, oh * 0.52, p.lin([(0, BRASS[2]), (0.5, BRASS[1]), (1, BRASS[0])], 0, 0, 0, 1),
         sw=thin, rx=oh * 0.3)
    for k in range(mb["pins"]):
        px_ = ox + ow * (0.15 + 0.54 * k / (mb["pins"] - 1))
        circle(p, px_, cy_ - oh * 0.12 + (oh * 0.16 if k % 2 else 0), max(1.5, oh * 0.05), "#fff4cf", sw=0)
    # the comb: a steel bar along the front, its teeth reaching back to the pins
    comb_y = oy + oh * 0.72
    for k in range(mb["comb_teeth"]):
        tx_ = ox + ow * (0.14 + 0.56 * k / (mb["comb_teeth"] - 1))
        rect(p, tx_ - ow * 0.012, cy_ + oh * 0.12, ow * 0.024, comb_y - cy_ - oh * 0.1, "#d6dde5", sw=max(1, thin * 0.5))
    rect(p, ox + ow * 0.1, comb_y, ow * 0.64, oh * 0.2, IRON[2], sw=thin, rx=2)
    # the spring barrel to the right of the cylinder, where the key's shaft comes in
    circle(p, ox + ow * 0.86, cy_, oh * 0.34, BRASS[0], sw=thin)
    # the case's front
    fy = y + h * 0.36
    rect(p, x, fy, w, y + h - fy, p.lin([(0, "#8e4a3a"), (1, "#5e2a24")], 0, 0, 1, 1), sw=s, rx=8)
    line(p, x + w * 0.04, fy + h * 0.04, x + w * 0.96, fy + h * 0.04, "#b06a55", thin)   # the front's moulding
    dial = (x + w / 2, y + h * 0.66)
    if not big:
        r = min(w, h) * 0.22
        circle(p, dial[0], dial[1], r, BRASS[1], sw=3)
        for i in range(8):
            px_, py_ = arc_pt(dial[0], dial[1], r * 0.68, i * 45)
            circle(p, px_, py_, max(2, w * 0.015), OUT, sw=0)
    # the butterfly winding key: a shaft out of the right side, two round wings
    kx, ky = x + w * 1.075, y + h * 0.66
    rect(p, x + w, ky - h * 0.025, w * 0.05, h * 0.05, BRASS[0], sw=thin)
    for dy in (-1, 1):
        ellipse(p, kx, ky + dy * h * 0.09, w * 0.04, h * 0.085, BRASS[1], sw=thin)
        circle(p, kx, ky + dy * h * 0.1, max(1.5, w * 0.012), BRASS[0], sw=0)
    circle(p, kx, ky, w * 0.03, BRASS[2], sw=thin)
    rim_since(p, m)
    return dial, (kx, ky)


def town_map(p, x, y, w, h):
    shadow(p, x, y, w, h)
    rect(p, x, y, w, h, PAPER[0], sw=4)
    rect(p, x + w * 0.05, y + h * 0.08, w * 0.9, h * 0.84, "#e4d5b0", sw=2)
    # the river, streets and the town clock's square
    path(p, f"M{f(x + w * 0.05)} {f(y + h * 0.7)}C{f(x + w * 0.3)} {f(y + h * 0.5)} {f(x + w * 0.6)} {f(y + h * 0.9)} {f(x + w * 0.95)} {f(y + h * 0.6)}",
         None, sw=max(4, h * 0.06), stroke=WATER[0])
    for i in range(1, 5):
        line(p, x + w * i / 5, y + h * 0.1, x + w * i / 5 + w * 0.04, y + h * 0.9, "#a48a62", 2)
    line(p, x + w * 0.05, y + h * 0.35, x + w * 0.95, y + h * 0.3, "#a48a62", 2)
    circle(p, x + w * 0.6, y + h * 0.35, min(w, h) * 0.08, RED, sw=2)
    circle(p, x + w * 0.3, y + h * 0.5, min(w, h) * 0.04, "#5b4a3a", sw=0)


def chessboard(p, x, y, w, h):
    """A small table with a chessboard in perspective, a game half played."""
    rect(p, x + w * 0.1, y + h * 0.55, w * 0.08, h * 0.45, WOOD[0], sw=3)
    rect(p, x + w * 0.82, y + h * 0.55, w * 0.08, h * 0.45, WOOD[0], sw=3)
    poly(p, [(x + w * 0.1, y + h * 0.2), (x + w * 0.9, y + h * 0.2), (x + w, y + h * 0.55), (x, y + h * 0.55)], WOOD[1], sw=4)
    n = 6
    for j in range(n):
        for i in range(n):
            if (i + j) % 2:
                continue
            def P(u, v):
                top, bot = y + h * 0.24, y + h * 0.51
                yy = top + (bot - top) * v
                half = w * (0.34 + 0.1 * v)
                return (x + w / 2 - half + 2 * half * u, yy)
            poly(p, [P(i / n, j / n), P((i + 1) / n, j / n), P((i + 1) / n, (j + 1) / n), P(i / n, (j + 1) / n)], PAPER[1], sw=0)
    for u, v, c, kind in ((0.35, 0.36, "#2a1c12", "rook"), (0.6, 0.46, PAPER[1], "king"), (0.45, 0.27, "#2a1c12", "pawn"),
                          (0.7, 0.3, "#2a1c12", "king"), (0.27, 0.47, PAPER[1], "pawn")):
        chess_piece(p, x + w * u, y + h * v, h * 0.2, c, kind)


def chess_piece(p, cx, base, s, colour, kind):
    """A turned chess piece standing at (cx, base), s tall: a pawn, a rook or a king."""
    dark = colour == "#2a1c12"
    fill = p.lin([(0, "#5a4636"), (1, "#140d08")], 0, 0, 1, 0) if dark else p.lin([(0, "#fffaf0"), (1, "#cdbb98")], 0, 0, 1, 0)
    edge = "#7a6a5a" if dark else OUT
    soft_ellipse(p, cx + s * 0.08, base, s * 0.24, s * 0.06, OUT, 0.5, 3)
    # the foot and the stem, the same on each
    pts_ = [(-0.22, 0), (-0.22, -0.08), (-0.15, -0.13), (-0.1, -0.45), (0.1, -0.45), (0.15, -0.13), (0.22, -0.08), (0.22, 0)]
    poly(p, [(cx + a * s, base + b * s) for a, b in pts_], fill, sw=2.5, stroke=edge)
    if kind == "pawn":
        rect(p, cx - s * 0.14, base - s * 0.52, s * 0.28, s * 0.07, fill, sw=2.5, stroke=edge, rx=s * 0.03)
        circle(p, cx, base - s * 0.66, s * 0.13, fill, sw=2.5, stroke=edge)
    elif kind == "rook":
        poly(p, [(cx - s * 0.16, base - s * 0.45), (cx - s * 0.16, base - s * 0.78), (cx - s * 0.1, base - s * 0.78),
                 (cx - s * 0.1, base - s * 0.7), (cx - s * 0.03, base - s * 0.7), (cx - s * 0.03, base - s * 0.78),
                 (cx + s * 0.03, base - s * 0.78), (cx + s * 0.03, base - s * 0.7), (cx + s * 0.1, base - s * 0.7),
                 (cx + s * 0.1, base - s * 0.78), (cx + s * 0.16, base - s * 0.78), (cx + s * 0.16, base - s * 0.45)],
             fill, sw=2.5, stroke=edge)
    else:
        ellipse(p, cx, base - s * 0.62, s * 0.15, s * 0.19, fill, sw=2.5, stroke=edge)
        rect(p, cx - s * 0.17, base - s * 0.5, s * 0.34, s * 0.06, fill, sw=2.5, stroke=edge, rx=s * 0.03)
        line(p, cx, base - s * 0.8, cx, base - s * 0.98, edge if not dark else "#c9b48a", max(3, s * 0.05))
        line(p, cx - s * 0.07, base - s * 0.9, cx + s * 0.07, base - s * 0.9, edge if not dark else "#c9b48a", max(3, s * 0.05))
    line(p, cx - s * 0.06, base - s * 0.4, cx - s * 0.06, base - s * 0.16, "#ffffff", max(1.5, s * 0.02), op=0.35)


def fern(p, x, y, w, h):
    rect(p, x + w * 0.25, y + h * 0.62, w * 0.5, h * 0.38, "#9a5a3a", sw=4, rx=4)
    for k in range(7):
        a = -70 + k * 23
        ex, ey = arc_pt(x + w / 2, y + h * 0.62, h * 0.58, a)
        path(p, f"M{f(x + w / 2)} {f(y + h * 0.62)}Q{f((x + w / 2 + ex) / 2)} {f(ey - h * 0.05)} {f(ex)} {f(ey)}", None,
             sw=max(5, w * 0.06), stroke=GREEN)


def oil_lamp(p, x, y, w, h, lit=True):
    """A wall oil lamp on its bracket. Lit, its flame washes the wall round it, brightest
    just above the chimney's mouth, and the brass font below the flame shades the wall
    under the lamp: the same at any size, so the wall lamp and its close-up agree."""
    cx = x + w / 2
    if lit:
        light_pool(p, cx, y + h * 0.4, w * 1.9, h * 1.2, GLOW, 0.38)
        soft_ellipse(p, cx, y + h * 1.02, w * 0.36, h * 0.2, OUT, 0.3, max(6, w * 0.06))
        light_pool(p, cx, y + h * 0.02, w * 0.4, h * 0.1, GLOW, 0.55)
        glow(p, cx, y + h * 0.38, w * 0.9, 0.6)
    line(p, x + w * 0.05, y + h * 0.75, cx, y + h * 0.75, IRON[1], 6)
    rect(p, x, y + h * 0.4, w * 0.1, h * 0.5, IRON[1], sw=3)
    ellipse(p, cx, y + h * 0.7, w * 0.28, h * 0.12, BRASS[1], sw=4)
    path(p, f"M{f(cx - w * 0.15)} {f(y + h * 0.62)}Q{f(cx - w * 0.3)} {f(y + h * 0.3)} {f(cx - w * 0.1)} {f(y + h * 0.1)}"
            f"L{f(cx + w * 0.1)} {f(y + h * 0.1)}Q{f(cx + w * 0.3)} {f(y + h * 0.3)} {f(cx + w * 0.15)} {f(y + h * 0.62)}Z",
         "#f6e6c0", sw=3, fop=0.6)
    if lit:
        ellipse(p, cx, y + h * 0.42, w * 0.06, h * 0.1, "#ffb25a", sw=0)


def bookshelf(p, x, y, w, h):
    rect(p, x, y, w, h, WOOD[0], sw=4)
    for k in range(2):
        sy = y + h * (0.08 + k * 0.46)
        bx = x + w * 0.06
        for i, c in enumerate((RED, GREEN, BLUE, WOOD[1], "#6b4a6e", BRASS[0])):
            bw = w * 0.12
            bh = h * (0.32 + 0.06 * ((i + k) % 3))
            rect(p, bx, sy + h * 0.4 - bh, bw, bh, c, sw=2)
            bx += bw + w * 0.02
        rect(p, x, sy + h * 0.4, w, h * 0.05, WOOD[1], sw=3)


# --------------------------------------------------------------------------- hall

@scenery
def hall_wall(p, floor_y=800):
    """The entrance hall: striped paper, a warm lamp glow."""
    rect(p, 0, 0, 1000, floor_y, p.lin([(0, "#5f5a6e"), (1, "#3e3a4c")], 0, 0, 0, floor_y, True), sw=0)
    for i in range(0, 1000, 60):
        rect(p, i, 0, 24, floor_y, "#6c6780", sw=0, op=0.35)
    rect(p, 0, floor_y - 170, 1000, 170, "#4b3a2e", sw=0)
    rect(p, 0, floor_y - 180, 1000, 16, WOOD[1], sw=3)
    floor(p, floor_y)
    rect(p, -4, -4, 1008, 34, WOOD[0], sw=4)
    moon_wash(p, 0.08)


def front_door(p, x, y, w, h, open_=False, street=False):
    s = lw(w, h)
    rect(p, x - w * 0.1, y - h * 0.05, w * 1.2, h * 1.05, WOOD[0], sw=s)
    if open_:
        dawn_street(p, x, y, w, h)
        poly(p, [(x, y), (x - w * 0.3, y + h * 0.05), (x - w * 0.3, y + h * 0.97), (x, y + h)], "#5a2a24", sw=s)
        return
    rect(p, x, y, w, h, p.lin([(0, "#7a3a30"), (1, "#4a2420")], 0, 0, 1, 0), sw=s)
    # a fanlight
    path(p, f"M{f(x + w * 0.1)} {f(y + h * 0.2)}A{f(w * 0.4)} {f(w * 0.4)} 0 0 1 {f(x + w * 0.9)} {f(y + h * 0.2)}Z", "#22304a", sw=4)
    for k in range(1, 4):
        ex, ey = arc_pt(x + w / 2, y + h * 0.2, w * 0.4, -90 + k * 45)
        line(p, x + w / 2, y + h * 0.2, ex, ey, WOOD[0], 4)
    for j in range(2):
        rect(p, x + w * 0.12, y + h * (0.28 + j * 0.34), w * 0.76, h * 0.28, "#6a3028", sw=3, rx=6)
    keyhole(p, x + w * 0.8, y + h * 0.55, h * 0.12, BRASS)
    rect(p, x + w * 0.3, y + h * 0.34, w * 0.4, h * 0.06, BRASS[1], sw=3, rx=4)   # letterbox
    rim(p, x, y, w, h)


@scenery
def dawn_street(p, x, y, w, h):
    """The snowy street through the open front door, the same night as on the doorstep."""
    night_sky(p, x, y, w, h * 0.62, moon=(x + w * 0.72, y + h * 0.14, w * 0.08), roofs=True)
    snow_ground(p, y + h * 0.62, x, w, y + h)
    # the hall's lamplight falls out through the door onto the snow
    light_pool(p, x + w * 0.5, y + h * 0.95, w * 0.45, h * 0.12, GLOW, 0.45)


def stair_door(p, x, y, w, h, open_=False, plate_slid=False):
    s = lw(w, h)
    rect(p, x - w * 0.08, y - h * 0.03, w * 1.16, h * 1.03, WOOD[0], sw=s)
    if open_:
        rect(p, x, y, w, h, "#1a120c", sw=s)
        # the stairs climbing away from the door: each step a dark riser and a lit tread,
        # narrower and dimmer as they go up, a handrail on the left, lamplight at the top
        n = 8
        for k in range(n - 1, -1, -1):
            t = k / n
            fy = y + h * (0.97 - t * 0.82)        # the step's front edge
            l, r = x + w * (0.06 + t * 0.16), x + w * (0.94 - t * 0.16)
            rise, tread = h * 0.075 * (1 - t * 0.5), h * 0.03 * (1 - t * 0.5)
            poly(p, [(l, fy - rise - tread), (r, fy - rise - tread), (r + w * 0.01, fy - rise), (l - w * 0.01, fy - rise)],
                 p.lin([(0, WOOD[2]), (1, WOOD[1])], 0, 0, 1, 0), sw=3, op=1 - t * 0.55)
            rect(p, l - w * 0.01, fy - rise, r - l + w * 0.02, rise, "#3a2618", sw=3, op=1 - t * 0.55)
        line(p, x + w * 0.1, y + h * 0.62, x + w * 0.27, y + h * 0.12, WOOD[0], max(6, w * 0.03))
        line(p, x + w * 0.1, y + h * 0.6, x + w * 0.27, y + h * 0.1, WOOD[2], 3)
        for k in range(6):
            bx = x + w * (0.11 + k * 0.03)
            by = y + h * (0.6 - k * 0.09)
            line(p, bx, by, bx, by + h * (0.16 - k * 0.012), WOOD[0], 4)
        glow(p, x + w * 0.5, y + h * 0.12, w * 0.6, 0.6)
        light_pool(p, x + w * 0.5, y + h * 0.3, w * 0.35, h * 0.12, GLOW, 0.3)
        poly(p, [(x + w, y), (x + w * 1.25, y + h * 0.05), (x + w * 1.25, y + h * 0.97), (x + w, y + h)], WOOD[1], sw=s)
        return
    rect(p, x, y, w, h, p.lin([(0, "#8a5a35"), (1, "#4e331f")], 0, 0, 1, 0), sw=s)
    for j in range(4):
        line(p, x + w * 0.05, y + h * (0.2 + j * 0.2), x + w * 0.95, y + h * (0.2 + j * 0.2), WOOD[0], 4)
    # the brass plate over the keyhole, or slid aside to show it
    px, py, pw, ph = x + w * 0.3, y + h * 0.4, w * 0.4, h * 0.2
    if plate_slid:
        keyhole(p, px + pw / 2, py + ph / 2, ph * 0.7, IRON, "square")
        rect(p, px + pw * 0.75, py - ph * 0.1, pw * 0.5, ph * 1.2, BRASS[1], sw=4, rx=6)
    else:
        rect(p, px, py, pw, ph, BRASS[1], sw=4, rx=6)
        rect(p, px + pw * 0.12, py + ph * 0.12, pw * 0.76, ph * 0.76, BRASS[2], sw=0, op=0.4)
        circle(p, px + pw * 0.15, py + ph * 0.5, max(3, pw * 0.04), BRASS[0], sw=0)
        circle(p, px + pw * 0.85, py + ph * 0.5, max(3, pw * 0.04), BRASS[0], sw=0)
    rim(p, x, y, w, h)


def grandfather_clock(p, x, y, w, h, running=False, pendulum_in=False, hands=models.HALL_CLOCK_HANDS):
    """The tall case clock: hood with its face, a glazed door over the pendulum, a plinth."""
    contact(p, x, y + h, w)
    m = mark(p)
    s = lw(w, h)
    cx = x + w / 2
    rect(p, x + w * 0.12, y + h * 0.3, w * 0.76, h * 0.58, WOOD[1], sw=s)
    rect(p, x, y + h * 0.86, w, h * 0.14, WOOD[0], sw=s)
    path(p, f"M{f(x)} {f(y + h * 0.3)}L{f(x)} {f(y + h * 0.08)}Q{f(cx)} {f(y - h * 0.03)} {f(x + w)} {f(y + h * 0.08)}L{f(x + w)} {f(y + h * 0.3)}Z",
         WOOD[0], sw=s)
    grandfather_face(p, cx, y + h * 0.17, w * 0.36, hands)
    # the glazed door
    dx, dy, dw, dh = x + w * 0.24, y + h * 0.36, w * 0.52, h * 0.46
    rect(p, dx, dy, dw, dh, "#1a1410", sw=4, rx=dw * 0.2)
    if pendulum_in:
        sw_ = 8 if running else 0
        group(p, f"rotate({sw_} {f(cx)} {f(dy + 4)})")
        pendulum(p, cx - dw * 0.25, dy + 4, dw * 0.5, dh * 0.9)
        end(p)
    else:
        circle(p, cx, dy + dh * 0.05, max(3, dw * 0.05), BRASS[0], sw=2)   # the empty hook
    rect(p, dx, dy, dw, dh, None, sw=4, rx=dw * 0.2, stroke=BRASS[1])
    line(p, dx + dw * 0.2, dy + dh * 0.15, dx + dw * 0.2, dy + dh * 0.6, "#ffffff", 3, op=0.25)
    rim_since(p, m, drop=True)   # its shadow the shape of its hood and case, not a box


def grandfather_face(p, cx, cy, r, hands):
    models.drawn("hall clock hands", hands=tuple(hands))
    clock_face(p, cx, cy, r, hands[0], hands[1], rim_col=BRASS[1], sw=4 if r < 100 else 6)


def automaton(p, x, y, w, h, lid_open=False):
    """The automaton cabinet: a wooden case with a painted front and a domed lid."""
    s = lw(w, h)
    m = mark(p)
    rect(p, x, y + h * 0.3, w, h * 0.7, p.lin([(0, "#4f6d5a"), (1, "#2f4a3a")], 0, 0, 1, 1), sw=s, rx=8)
    # a little painted scene: a dancer on a stage
    rect(p, x + w * 0.15, y + h * 0.42, w * 0.7, h * 0.42, "#233a2e", sw=3, rx=6)
    circle(p, x + w * 0.5, y + h * 0.52, min(w, h) * 0.05, PAPER[1], sw=2)
    poly(p, [(x + w * 0.5, y + h * 0.56), (x + w * 0.42, y + h * 0.76), (x + w * 0.58, y + h * 0.76)], RED, sw=2)
    for k in range(2):
        circle(p, x + w * (0.25 + k * 0.5), y + h * 0.7, min(w, h) * 0.04, BRASS[1], sw=2)
    automaton_lid(p, x, y, w, h, lid_open)
    rim_since(p, m, drop=True)   # its shadow the shape of its lid, open or shut


def automaton_lid(p, x, y, w, h, open_):
    """The lid: shut, a brass-bound dome; open, tipped back to show the dark inside."""
    if open_:
        # tipped back on its hinge: it stands up behind the cabinet, the dark inside below it
        poly(p, [(x + w * 0.02, y + h * 0.3), (x + w * 0.06, y + h * 0.16), (x + w * 0.94, y + h * 0.16), (x + w * 0.98, y + h * 0.3)],
             "#120d09", sw=4)
        path(p, f"M{f(x + w * 0.06)} {f(y + h * 0.17)}L{f(x + w * 0.1)} {f(y - h * 0.08)}Q{f(x + w / 2)} {f(y - h * 0.2)} "
                f"{f(x + w * 0.9)} {f(y - h * 0.08)}L{f(x + w * 0.94)} {f(y + h * 0.17)}Z", "#3f5e4c", sw=4)
        line(p, x + w * 0.1, y + h * 0.1, x + w * 0.9, y + h * 0.1, BRASS[1], 4)
    else:
        path(p, f"M{f(x + w * 0.01)} {f(y + h * 0.3)}L{f(x + w * 0.01)} {f(y + h * 0.2)}Q{f(x + w / 2)} {f(y + h * 0.01)} "
                f"{f(x + w * 0.99)} {f(y + h * 0.2)}L{f(x + w * 0.99)} {f(y + h * 0.3)}Z", "#5a7d66", sw=4)
        rect(p, x + w * 0.01, y + h * 0.24, w * 0.98, h * 0.055, BRASS[1], sw=3)
        rect(p, x + w * 0.45, y + h * 0.2, w * 0.1, h * 0.095, BRASS[1], sw=3, rx=3)


def tall_cabinet(p, x, y, w, h, open_=False, slide_in=False, lower_open=False, wheel_watered=False):
    """The tall cabinet: an upper glazed door with a keyhole, a lower door below. Returns
    where the keyhole is drawn (None when open)."""
    key_at = None
    contact(p, x, y + h, w)
    m = mark(p)
    s = lw(w, h)
    shadow(p, x, y, w, h)
    rect(p, x - w * 0.04, y - h * 0.03, w * 1.08, h * 0.05, WOOD[2], sw=s)
    rect(p, x, y, w, h, WOOD[1], sw=s)
    ux, uy, uw, uh = x + w * 0.08, y + h * 0.04, w * 0.84, h * 0.55
    if open_:
        rect(p, ux, uy, uw, uh, "#20160e", sw=4)
        rect(p, ux, uy + uh * 0.62, uw, uh * 0.04, WOOD[2], sw=3)
        poly(p, [(ux + uw, uy), (ux + uw * 1.3, uy + uh * 0.05), (ux + uw * 1.3, uy + uh * 0.95), (ux + uw, uy + uh)], WOOD[2], sw=s)
        # the shelf (models.CABINET_SHELF): the water wheel in the middle, the slide to its left
        models.drawn("cabinet shelf", **models.CABINET_SHELF)
        water_wheel(p, ux + uw * 0.3, uy + uh * 0.3, uw * 0.4, uh * 0.32, watered=wheel_watered)
        if slide_in:
            glass_slide(p, ux + uw * 0.04, uy + uh * 0.46, uw * 0.26, uh * 0.16)
    else:
        rect(p, ux, uy, uw, uh, WOOD[1], sw=4)
        rect(p, ux + uw * 0.1, uy + uh * 0.06, uw * 0.8, uh * 0.88, "#2a3646", sw=3)
        line(p, ux + uw * 0.5, uy + uh * 0.06, ux + uw * 0.5, uy + uh * 0.94, WOOD[1], 5)
        line(p, ux + uw * 0.1, uy + uh * 0.5, ux + uw * 0.9, uy + uh * 0.5, WOOD[1], 5)
        poly(p, [(ux + uw * 0.12, uy + uh * 0.3), (ux + uw * 0.3, uy + uh * 0.08), (ux + uw * 0.4, uy + uh * 0.08), (ux + uw * 0.12, uy + uh * 0.45)],
             "#ffffff", sw=0, op=0.12)
        key_at = (ux + uw * 0.88, uy + uh * 0.55)
        keyhole(p, *key_at, uh * 0.14, BRASS)
    lower_door(p, x + w * 0.08, y + h * 0.63, w * 0.84, h * 0.33, lower_open)
    # the carving across the top
    for k in range(5):
        circle(p, x + w * (0.14 + k * 0.18), y - h * 0.005, max(3, w * 0.025), BRASS[1], sw=2)
    rim_since(p, m)
    return key_at


def lower_door(p, x, y, w, h, open_=False, inside=None):
    """The cabinet's lower door with its gear lock; open, the compartment behind it."""
    if open_:
        rect(p, x, y, w, h, "#150f0a", sw=4)
        rect(p, x, y + h * 0.8, w, h * 0.2, "#2a1e14", sw=0)
        poly(p, [(x, y), (x + w * 0.16, y + h * 0.08), (x + w * 0.16, y + h * 0.92), (x, y + h)], WOOD[2], sw=4)
        circle(p, x + w * 0.1, y + h * 0.5, max(4, h * 0.04), BRASS[0], sw=2)
        return
    rect(p, x, y, w, h, WOOD[2], sw=4)
    rect(p, x + w * 0.08, y + h * 0.1, w * 0.84, h * 0.8, WOOD[1], sw=3, rx=6)
    gear_lock(p, x + w * 0.5, y + h * 0.5, min(w, h) * 0.22, sw=3)


def gear_lock(p, cx, cy, r, sw=6):
    """The lower door's gear lock (models.GEAR_LOCK): a brass disc round the empty axle, and
    beside it the iron gear the fitted one will turn, bolted to the door with two straps, so
    it reads as part of the lock and not as a thing to take."""
    m = models.GEAR_LOCK
    models.drawn("gear lock", **m)
    circle(p, cx, cy, r, BRASS[0], sw=sw)
    gx, gy, gr = cx - r * m["fixed_at"][0], cy + r * m["fixed_at"][1], r * m["fixed_size"]
    gear(p, gx, gy, gr, 10, IRON, sw=max(2, sw * 0.7))
    for a in (-35, 145):
        ex, ey = arc_pt(gx, gy, gr * 1.25, a)
        line(p, gx, gy, ex, ey, IRON[0], max(4, gr * 0.22))
        circle(p, ex, ey, max(2, gr * 0.1), IRON[2], sw=max(1, sw * 0.4))
    poly(p, [arc_pt(gx, gy, gr * 0.22, k * 60 + 30) for k in range(6)], IRON[2], sw=max(1, sw * 0.5))
    circle(p, cx, cy, r * 0.2, IRON[2], sw=max(2, sw * 0.8))
    circle(p, cx, cy, r * 0.08, OUT, sw=0)


def water_wheel(p, x, y, w, h, watered=False):
    """A little water wheel with a trough above it. Watered (models.WATERED_WHEEL), the trough
    is full, water falls from its end onto the paddles, which stand turned and wet, and runs
    off the plank below, down toward the lower door."""
    cx, cy = x + w / 2, y + h * 0.58
    r = min(w, h) * 0.4
    m = models.WATERED_WHEEL
    turn = m["turned_by"] if watered else 0
    if watered:
        models.drawn("watered wheel", **m)
    rect(p, x + w * 0.05, y, w * 0.45, h * 0.1, WOOD[2], sw=3)
    if watered:
        rect(p, x + w * 0.07, y + h * 0.015, w * 0.41, h * 0.05, WATER[1], sw=0)
        # the fall from the trough's end onto the paddles on its far side
        fx = x + w * 0.5
        path(p, f"M{f(fx - w * 0.02)} {f(y + h * 0.04)}Q{f(fx + w * 0.05)} {f(y + h * 0.1)} {f(fx + w * 0.05)} {f(cy - r * 0.5)}"
                f"L{f(fx + w * 0.2)} {f(cy - r * 0.42)}Q{f(fx + w * 0.16)} {f(y + h * 0.04)} {f(fx - w * 0.02)} {f(y + h * 0.005)}Z",
             WATER[0], sw=max(2, r * 0.04), stroke=WATER[1])
    circle(p, cx, cy, r, None, sw=max(4, r * 0.1), stroke=WOOD[2])
    for k in range(8):
        ex, ey = arc_pt(cx, cy, r, k * 45 + turn)
        line(p, cx, cy, ex, ey, WOOD[1], max(3, r * 0.06))
        bx, by = arc_pt(cx, cy, r * 1.05, k * 45 + 10 + turn)
        # on the falling side the paddles carry the water down
        full = watered and 0 <= (k * 45 + 10 + turn) % 360 < 180
        rect(p, bx - r * 0.12, by - r * 0.08, r * 0.24, r * 0.16, m["water"] if full else WOOD[1], sw=2)
    circle(p, cx, cy, r * 0.14, BRASS[1], sw=3)
    if watered:
        # the turn, shown by arcs around the rim
        for a in (20, 200):
            a0, a1 = arc_pt(cx, cy, r * 1.28, a), arc_pt(cx, cy, r * 1.28, a + 60)
            path(p, f"M{f(a0[0])} {f(a0[1])}A{f(r * 1.28)} {f(r * 1.28)} 0 0 1 {f(a1[0])} {f(a1[1])}",
                 None, sw=max(2.5, r * 0.08), stroke=WATER[1])
    rect(p, x + w * 0.05, y + h * 0.95, w * 0.9, h * 0.05, WOOD[0], sw=3)
    if watered:
        # the wet plank and the water running off its end
        rect(p, x + w * 0.05, y + h * 0.94, w * 0.9, h * 0.03, WATER[0], sw=0)
        line(p, x + w * 0.9, y + h * 0.97, x + w * 0.92, y + h * 1.08, WATER[0], max(2.5, r * 0.09))
        for k in range(3):
            circle(p, x + w * (0.7 + k * 0.09), y + h * (1.02 + 0.03 * (k % 2)), max(2, r * 0.05), WATER[1], sw=0)


def coat_rack(p, x, y, w, h):
    cx = x + w / 2
    line(p, cx, y + h * 0.05, cx, y + h, WOOD[0], max(8, w * 0.08))
    line(p, x + w * 0.15, y + h, x + w * 0.85, y + h, WOOD[0], 6)
    for dx in (-0.3, 0.3):
        line(p, cx, y + h * 0.12, cx + w * dx, y + h * 0.04, WOOD[0], 6)
    d = f"M{f(cx - w * 0.05)} {f(y + h * 0.1)}L{f(cx - w * 0.4)} {f(y + h * 0.3)}L{f(cx - w * 0.35)} {f(y + h * 0.75)}L{f(cx - w * 0.05)} {f(y + h * 0.7)}Z"
    path(p, d, "#6a3a4a", sw=4)
    ellipse(p, cx + w * 0.25, y + h * 0.1, w * 0.22, h * 0.05, "#2a2a34", sw=3)


def portrait(p, x, y, w, h, who="teacher"):
    """A framed portrait: the clockmaker (spectacles, white beard) or his teacher (top hat)."""
    shadow(p, x, y, w, h)
    rect(p, x, y, w, h, BRASS[1], sw=4)
    ix, iy, iw, ih = x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8
    rect(p, ix, iy, iw, ih, "#3a3040" if who == "teacher" else "#2f3e4a", sw=3)
    cx = ix + iw / 2
    path(p, f"M{f(ix + iw * 0.15)} {f(iy + ih)}Q{f(cx)} {f(iy + ih * 0.45)} {f(ix + iw * 0.85)} {f(iy + ih)}Z", "#22201f", sw=3)
    circle(p, cx, iy + ih * 0.42, min(iw, ih) * 0.2, "#e0b898", sw=3)
    if who == "teacher":
        rect(p, cx - iw * 0.18, iy + ih * 0.02, iw * 0.36, ih * 0.22, "#1a1718", sw=3)
        rect(p, cx - iw * 0.26, iy + ih * 0.22, iw * 0.52, ih * 0.04, "#1a1718", sw=3)
        path(p, f"M{f(cx - iw * 0.1)} {f(iy + ih * 0.52)}q{f(iw * 0.1)} {f(ih * 0.04)} {f(iw * 0.2)} 0", None, sw=3, stroke="#4a3a30")
    else:
        path(p, f"M{f(cx - iw * 0.16)} {f(iy + ih * 0.45)}Q{f(cx)} {f(iy + ih * 0.85)} {f(cx + iw * 0.16)} {f(iy + ih * 0.45)}Z",
             "#f3f1ea", sw=3)
        circle(p, cx - iw * 0.07, iy + ih * 0.39, min(iw, ih) * 0.05, None, sw=2, stroke=BRASS[1])
        circle(p, cx + iw * 0.07, iy + ih * 0.39, min(iw, ih) * 0.05, None, sw=2, stroke=BRASS[1])
        path(p, f"M{f(cx - iw * 0.2)} {f(iy + ih * 0.3)}Q{f(cx)} {f(iy + ih * 0.12)} {f(cx + iw * 0.2)} {f(iy + ih * 0.3)}", None,
             sw=max(3, iw * 0.05), stroke="#e6e4dc")


def hall_window(p, x, y, w, h):
    window(p, x, y, w, h, curtain=False, sw=4)


def hall_lamp(p, x, y, w, h):
    cx = x + w / 2
    glow(p, cx, y + h * 0.55, w * 0.9, 0.7)
    line(p, cx, y, cx, y + h * 0.3, IRON[1], 4)
    poly(p, [(cx - w * 0.3, y + h * 0.8), (cx - w * 0.18, y + h * 0.3), (cx + w * 0.18, y + h * 0.3), (cx + w * 0.3, y + h * 0.8)],
         "#f3d79a", sw=4, fop=0.9)
    rect(p, cx - w * 0.32, y + h * 0.78, w * 0.64, h * 0.08, BRASS[1], sw=3)


def dried_flowers(p, x, y, w, h):
    cx = x + w / 2
    for k in range(6):
        a = -40 + k * 16
        ex, ey = arc_pt(cx, y + h * 0.6, h * 0.55, a)
        line(p, cx, y + h * 0.6, ex, ey, "#7a6a3a", 3)
        circle(p, ex, ey, max(5, w * 0.06), ("#c9885a", "#b06a6a", "#d9c07a")[k % 3], sw=2)
    path(p, f"M{f(cx - w * 0.2)} {f(y + h * 0.55)}L{f(cx + w * 0.2)} {f(y + h * 0.55)}Q{f(cx + w * 0.3)} {f(y + h)} {f(cx)} {f(y + h)}"
            f"Q{f(cx - w * 0.3)} {f(y + h)} {f(cx - w * 0.2)} {f(y + h * 0.55)}Z", BLUE, sw=4)


def doormat_top(p, x, y, w, h):
    """The coir doormat seen from straight above: a bound edge, bristles in rows, worn in
    the middle where the feet go."""
    shadow(p, x, y, w, h, rx=14)
    rect(p, x, y, w, h, "#5a4022", sw=6, rx=14)
    rect(p, x + 24, y + 24, w - 48, h - 48, p.lin([(0, "#b08a52"), (1, "#8a6a3a")], 0, 0, 1, 1), sw=3, rx=8)
    for j in range(int((h - 60) / 26)):
        yy = y + 40 + j * 26
        for i in range(int((w - 60) / 22)):
            xx = x + 36 + i * 22 + (j % 2) * 11
            line(p, xx, yy, xx + (6 if (i + j) % 2 else -6), yy + 14, "#6e5330", 3, op=0.6)
    light_pool(p, x + w / 2, y + h / 2, w * 0.3, h * 0.3, "#3a2a18", 0.35)
    rect(p, x + 60, y + 60, w - 120, h - 120, None, sw=6, stroke="#5a4022", rx=6)


def doormat(p, x, y, w, h):
    poly(p, [(x + w * 0.1, y + h * 0.2), (x + w * 0.9, y + h * 0.2), (x + w, y + h * 0.85), (x, y + h * 0.85)], "#8a6a3a", sw=4)
    poly(p, [(x + w * 0.18, y + h * 0.32), (x + w * 0.82, y + h * 0.32), (x + w * 0.88, y + h * 0.72), (x + w * 0.12, y + h * 0.72)],
         None, sw=3, stroke="#5a4022")


def ceiling_rose(p, x, y, w, h):
    """The hall ceiling's beam with its carved rose and a hook."""
    shadow(p, x, y, w, h * 0.6, dx=12, dy=16)
    rect(p, x, y, w, h * 0.6, WOOD[0], sw=4)
    circle(p, x + w / 2, y + h * 0.55, min(w, h) * 0.35, WOOD[2], sw=4)
    for k in range(8):
        ex, ey = arc_pt(x + w / 2, y + h * 0.55, min(w, h) * 0.22, k * 45)
        circle(p, ex, ey, min(w, h) * 0.07, WOOD[1], sw=2)


# --------------------------------------------------------------------------- locks and boxes

def iron_box(p, x, y, w, h, open_=False, can_in=False, lock_face=False):
    """The iron box behind the water clock, three number wheels on its lock plate."""
    s = lw(w, h)
    shadow(p, x, y + h * 0.2, w, h * 0.8, rx=6)
    m = mark(p)
    if open_:
        rect(p, x, y + h * 0.3, w, h * 0.7, p.lin([(0, IRON[2]), (1, IRON[0])], 0, 0, 1, 1), sw=s, rx=6)
        poly(p, [(x + w * 0.04, y + h * 0.3), (x + w * 0.1, y - h * 0.1), (x + w * 0.9, y - h * 0.1), (x + w * 0.96, y + h * 0.3)],
             IRON[1], sw=s)
        rect(p, x + w * 0.06, y + h * 0.3, w * 0.88, h * 0.12, "#101215", sw=0)
        if can_in:
            watering_can(p, x + w * 0.15, y - h * 0.15, w * 0.7, h * 0.6)
        return
    rect(p, x, y + h * 0.3, w, h * 0.7, p.lin([(0, IRON[2]), (1, IRON[0])], 0, 0, 1, 1), sw=s, rx=6)
    rect(p, x - w * 0.03, y + h * 0.15, w * 1.06, h * 0.2, IRON[1], sw=s, rx=6)
    for k in range(2):
        rect(p, x + w * (0.15 + k * 0.6), y + h * 0.3, w * 0.1, h * 0.7, IRON[0], sw=3)
    if not lock_face:
        rect(p, x + w * 0.3, y + h * 0.5, w * 0.4, h * 0.3, BRASS[1], sw=3, rx=4)
        for i in range(3):
            wheel_window(p, x + w * (0.34 + i * 0.115), y + h * 0.56, w * 0.09, h * 0.18)
    rim_since(p, m)


def strongbox(p, x, y, w, h, open_=False, gear_in=False, lock_face=False):
    """The strongbox on the landing: dark green iron, brass corners, a handle on top. Returns
    the rectangle of its lock's plate with the wheel windows (None when open or drawn apart)."""
    s = lw(w, h)
    m = mark(p)
    body = p.lin([(0, "#4f6d5a"), (1, "#23342a")], 0, 0, 1, 1)
    if open_:
        rect(p, x, y + h * 0.3, w, h * 0.7, body, sw=s, rx=6)
        poly(p, [(x + w * 0.04, y + h * 0.3), (x + w * 0.1, y - h * 0.1), (x + w * 0.9, y - h * 0.1), (x + w * 0.96, y + h * 0.3)],
             "#2f4a3a", sw=s)
        rect(p, x + w * 0.06, y + h * 0.3, w * 0.88, h * 0.12, "#0f1512", sw=0)
        if gear_in:
            spring_gear(p, x + w / 2, y + h * 0.22, min(w, h) * 0.22)
        drop_since(p, m)
        return
    rect(p, x, y + h * 0.3, w, h * 0.7, body, sw=s, rx=6)
    rect(p, x - w * 0.03, y + h * 0.15, w * 1.06, h * 0.2, "#3f5a4a", sw=s, rx=6)
    path(p, f"M{f(x + w * 0.35)} {f(y + h * 0.15)}L{f(x + w * 0.35)} {f(y + h * 0.03)}L{f(x + w * 0.65)} {f(y + h * 0.03)}L{f(x + w * 0.65)} {f(y + h * 0.15)}",
         None, sw=max(5, h * 0.04), stroke=BRASS[1])
    for cx_, cy_ in ((0, 0.3), (0.92, 0.3), (0, 0.9), (0.92, 0.9)):
        rect(p, x + w * cx_, y + h * cy_, w * 0.08, h * 0.1, BRASS[1], sw=2)
    if not lock_face:
        rect(p, x + w * 0.3, y + h * 0.5, w * 0.4, h * 0.3, BRASS[1], sw=3, rx=4)
        for i in range(3):
            wheel_window(p, x + w * (0.34 + i * 0.115), y + h * 0.56, w * 0.09, h * 0.18)
    rim_since(p, m, drop=True)
    return None if lock_face else (x + w * 0.3, y + h * 0.5, w * 0.4, h * 0.3)


def wheel_window(p, x, y, w, h):
    """A number wheel's little window seen from afar, showing the 0 every wheel starts on, as
    its wheel does up close."""
    rect(p, x, y, w, h, PAPER[1], sw=2, rx=min(3, w * 0.2))
    ellipse(p, x + w / 2, y + h / 2, w * 0.2, h * 0.28, None, sw=max(1.2, w * 0.1), stroke="#3a2616")


def wheel_frame(p, cx, cy, s, colour=BRASS[0]):
    """The sunken window a lock wheel turns in (the wheel is a separate picture over it); a
    clue colour's frame carries its shape just below it, clear of the wheel."""
    rect(p, cx - s / 2 - 14, cy - s / 2 - 14, s + 28, s + 28, colour, sw=5, rx=30)
    rect(p, cx - s / 2 - 4, cy - s / 2 - 4, s + 8, s + 8, OUT, sw=0, rx=26, op=0.7)
    if colour in CLUE_MARKS:
        r = s * 0.12
        clue_mark(p, cx, cy + s / 2 + 24 + r, r, colour)


def lock_face(p, plate_rect, wheel_centres, wheel_size, plate=BRASS, frames=None, button=True):
    """A lock's face: the plate, the wheel windows (framed in clue colours if given) and the button's recess."""
    x, y, w, h = plate_rect
    shadow(p, x, y, w, h, rx=24, dx=14, dy=16)
    rect(p, x, y, w, h, p.lin([(0, plate[2]), (0.4, plate[1]), (1, plate[0])], 0, 0, 1, 1), sw=6, rx=24)
    rect(p, x + 16, y + 16, w - 32, h - 32, None, sw=3, rx=16, stroke=plate[0])
    for i, (cx, cy) in enumerate(wheel_centres):
        wheel_frame(p, cx, cy, wheel_size, frames[i] if frames else plate[0])
    if button:
        rect(p, 500 - 205, 730 - 90, 410, 180, OUT, sw=0, rx=40, op=0.35)
    for sx, sy in ((x + 34, y + 34), (x + w - 34, y + 34), (x + 34, y + h - 34), (x + w - 34, y + h - 34)):
        circle(p, sx, sy, 10, plate[0], sw=3)
        line(p, sx - 6, sy, sx + 6, sy, OUT, 2)
