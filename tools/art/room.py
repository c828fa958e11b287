#!/usr/bin/env python3
"""Draws the room: the 125 views, the scenery overlays, the automaton's boxes, the spot.

    python3 tools/art/room.py          # writes content/pictures/room/stages/*.svg and the overlays
    python3 tools/art/room.py --check  # only checks that shared things agree (models.py)

Each view is composed from the parts in parts.py, placed under the rectangles of the
controls that room1.yaml gives the view, so every drawn handle sits under its tap.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import layout  # noqa: E402
import models  # noqa: E402
from parts import *  # noqa: E402,F401,F403
from svg import *  # noqa: E402,F401,F403

L = layout.load()
OUT_DIR = os.path.join(layout.ROOT, "content", "pictures", "room")
STAGES = {}


def stage(*numbers):
    def deco(fn):
        for n in numbers:
            STAGES[n] = fn
        return fn
    return deco


def R(n, name):
    return L[n][name]


def tap_covers(n, name, at, what):
    """A thing drawn apart from the control that takes its tap is drawn under it all the same:
    a player taps what they see."""
    r = R(n, name)
    x, y = at
    if not (r.x + r.w * 0.2 <= x <= r.right - r.w * 0.2 and r.y + r.h * 0.2 <= y <= r.bottom - r.h * 0.2):
        BAD.append(f"stage{n:03}: {what} is drawn at ({f(x)}, {f(y)}), away from the middle of {name}'s tap")


def big(cx=500, cy=500, w=600, h=600):
    return (cx - w / 2, cy - h / 2, w, h)


# ============================================================================ the walls

def north_wall(p, n=1, safe_open=False, tin_open=False):
    """safe_open, tin_open: drawn as they stand once their things are taken (the overlays)."""
    wall(p, 800)
    calendar(p, *R(1, "Calendar"))
    mantel_clocks(p, *R(1, "MantelClocks"))
    shelf(p, *R(1, "Shelf"), tin_open=tin_open)
    tool_board(p, *R(1, "ToolBoard"))
    gear_wall(p, *R(1, "GearWall"))
    stone_safe(p, *R(1, "StoneSafe"), open_=safe_open)
    workbench(p, *R(1, "Workbench"), key_in=False)
    rug(p, *R(1, "Rug"))


@stage(1)
def s1(p):
    north_wall(p)


def east_wall(p, crank=True, panel_open=True, gate_open=False):
    wall(p, 820)
    # the moon through the window lays a pale pool on the boards below it, down and to the right
    light_pool(p, 300, 900, 230, 60, MOON, 0.3)
    birdcage(p, *R(2, "Birdcage"))
    spring_shelf(p, *R(2, "SpringShelf"))
    barometer(p, *R(2, "Barometer"))
    window(p, 130, 230, 200, 280, curtain=True, sill=True)
    seat = R(2, "WindowSeat")
    window_seat(p, *seat)
    # the little locked box stands on the seat's right end, as it does up close
    small_box(p, seat.x + seat.w * 0.63, seat.y - seat.h * 0.04, seat.w * 0.24, seat.h * 0.2, WOOD)
    gate_drawing(p, *R(2, "GateDrawing"))
    east_winch_and_panel(p, crank, panel_open)
    archway(p, *R(2, "Archway"), gate_open=gate_open)
    umbrella_stand(p, *R(2, "UmbrellaStand"))


def east_winch_and_panel(p, crank, panel_open):
    pr = R(2, "OakPanel")
    wr = R(2, "Winch")
    # the rope from the winch's drum up to the panel's pulley
    line(p, wr.cx, wr.cy, wr.cx, pr.bottom + 20, "#c9b48a", 6)
    circle(p, wr.cx, pr.bottom + 22, 14, IRON[2], sw=3)
    oak_panel(p, *pr, open_=panel_open)
    winch(p, *wr, crank_in=crank, turned=crank)


@stage(2)
def s2(p):
    east_wall(p)


def south_wall(p, cupboard_open=False, handle_in=False, door_ajar=False):
    wall(p, 780)
    mirror(p, *R(3, "Mirror"))
    coat(p, *R(3, "Coat"))
    cupboard(p, *R(3, "Cupboard"), open_=cupboard_open, handle_in=handle_in)
    bedroom_door(p, *R(3, "BedroomDoor"), open_=door_ajar, unlocked=door_ajar)
    doorway(p, *R(3, "Doorway"))
    stove(p, *R(3, "Stove"), kettle=True, pipe=False)
    boots(p, *R(3, "Boots"))


@stage(3)
def s3(p):
    south_wall(p)


def west_wall(p, panel_open=True, box_open=False, lantern_lens=False):
    wall(p, 700)
    bookshelf(p, *R(4, "Bookshelf"))
    town_map(p, *R(4, "TownMap"))
    ol = R(4, "OilLamp")
    light_pool(p, ol.cx, 760, 240, 40, GLOW, 0.32)   # the lamp's light on the boards below it
    oil_lamp(p, *ol)
    water_clock(p, *R(4, "WaterClock"), full=panel_open, panel_open=panel_open)
    mb = R(4, "MusicBox")
    side_table(p, mb.x - 5, mb.bottom, mb.w + 10, 700)
    music_box(p, mb.x + 10, mb.y + 10, mb.w - 30, mb.h - 20)
    lantern(p, *R(4, "Lantern"), lens=lantern_lens)
    chessboard(p, *R(4, "Chessboard"))
    stone_box(p, *R(4, "StoneBox"), open_=box_open)
    fern(p, *R(4, "Fern"))


@stage(4)
def s4(p):
    west_wall(p)


def hall(p, lid_open=True, stair_open=False, cabinet_open=False, pendulum_in=False, wheel_watered=False,
         lower_open=False):
    hall_wall(p, 730)
    lamp = R(5, "HallLamp")
    light_pool(p, lamp.cx, 780, 300, 60, GLOW, 0.4)   # the hall lamp's light on the floor under it
    ceiling_rose(p, *R(5, "HallCeiling"))
    hall_lamp(p, *R(5, "HallLamp"))
    portrait(p, *R(5, "Portrait"), who="teacher")
    hall_window(p, *R(5, "HallWindow").inset(14))
    coat_rack(p, *R(5, "CoatRack"))
    stair_door(p, *R(5, "StairDoor"), open_=stair_open)
    front_door(p, *R(5, "FrontDoor"))
    grandfather_clock(p, *R(5, "GrandfatherClock"), running=pendulum_in, pendulum_in=pendulum_in)
    a = R(5, "Automaton")
    side_table(p, a.x + 6, a.bottom, a.w - 12, 730)
    automaton(p, *a, lid_open=lid_open)
    dried_flowers(p, *R(5, "DriedFlowers"))
    tall_cabinet(p, *R(5, "TallCabinet"), open_=cabinet_open, wheel_watered=wheel_watered, lower_open=lower_open)
    umbrella_stand(p, *R(5, "Umbrella"), umbrellas=1)
    d, back = R(5, "Doormat"), R(5, "Back")
    doormat(p, back.right + 6, d.y + 10, d.right + 16 - back.right, d.h - 20)   # beside the back arrow


@stage(5)
def s5(p):
    hall(p)


# ============================================================================ the workbench and the shelf

@stage(6, 7)
def s6(p, n):
    tray_close(p, key_in=(n == 6))


@stage(8)
def s8(p):
    # the bench seen from in front: the top across the view, the drawer in the apron below
    close_wall(p)
    tool_board(p, 40, 40, 220, 200)
    tr = R(8, "PencilTray")
    sk = R(8, "Sketchbook")
    dr = R(8, "Drawer")
    top_y = 540
    rect(p, 0, top_y, 1000, 60, p.lin([(0, WOOD[2]), (1, WOOD[1])]), sw=6)
    rect(p, 30, 600, 940, 400, WOOD[1], sw=6)
    for lx in (30, 900):
        rect(p, lx, 600, 70, 400, WOOD[0], sw=6)
    # the pencil tray standing on the top, seen from the front
    pencil_tray(p, tr.x + 10, tr.y + 60, tr.w - 20, top_y - tr.y - 60, key_in=True)
    # the lamp and the sketchbook, lit from the shade's mouth down and to the left, as from the wall
    lx = sk.x + sk.w * 0.75
    ellipse(p, lx, top_y, 50, 12, BRASS[0], sw=4)
    line(p, lx, top_y, lx - 40, sk.y + 40, BRASS[0], 10)
    # the spiral-bound sketchbook propped against the lamp's foot
    sx, sy, sw_, sh = sk.x + 10, sk.y + 100, 180, sk.h - 110
    rect(p, sx + 8, sy + 10, sw_, sh, OUT, sw=0, op=0.25)
    rect(p, sx - 6, sy - 4, sw_ + 12, sh + 8, "#5a2a24", sw=4, rx=6)
    rect(p, sx, sy + 8, sw_, sh - 8, PAPER[1], sw=3, rx=3)
    for k in range(7):
        ellipse(p, sx + 14 + k * (sw_ - 28) / 6, sy + 8, 5, 11, None, sw=3, stroke="#4a3a2c")
    gear(p, sx + sw_ * 0.35, sy + sh * 0.45, sh * 0.16, 9, ("#5b4d42", PAPER[0], PAPER[1]), sw=2)
    for k in range(3):
        line(p, sx + 20, sy + sh * (0.72 + k * 0.08), sx + sw_ - 20, sy + sh * (0.72 + k * 0.08), "#b8a88c", 3)
    rim(p, sx - 6, sy - 4, sw_ + 12, sh + 8, rx=6)
    lamp_light(p, (lx - 120, sk.y + 85), lx - 170, top_y, 190, 16, 60)
    poly(p, [(lx - 140, sk.y + 60), (lx - 20, sk.y - 10), (lx + 10, sk.y + 40), (lx - 100, sk.y + 110)], "#3f6d52", sw=5)
    glow(p, lx - 118, sk.y + 88, 44, 0.7)
    # the drawer
    rect(p, dr.x, dr.y + 20, dr.w, dr.h - 30, WOOD[2], sw=6, rx=6)
    rect(p, dr.cx - 60, dr.cy - 10, 120, 36, BRASS[1], sw=4, rx=12)
    rim(p, dr.x, dr.y + 20, dr.w, dr.h - 30, rx=6)


@stage(9, 10)
def s9(p, n):
    drawer_open(p, lens_in=(n == 9))


@stage(11)
def s11(p, *, tin_open=False):
    close_wall(p)
    # the shelf board seen from close by, the tin in the middle, the books on the right
    rect(p, 0, 640, 1000, 40, WOOD[1], sw=6)
    line(p, 0, 646, 1000, 646, WOOD[2], 3)
    for bx in (120, 820):
        poly(p, [(bx, 680), (bx + 40, 680), (bx + 40, 860)], WOOD[0], sw=4)
    # the three jars of the shelf, as on the wall
    models.drawn("shelf jars", jars=models.SHELF_JARS)
    for i, (col, jh) in enumerate(models.SHELF_JARS):
        jx, jh = 30 + i * 95, jh * 440
        rect(p, jx, 640 - jh, 82, jh, col, sw=4, rx=10, fop=0.85)
        rect(p, jx - 4, 640 - jh - 26, 90, 30, WOOD[2], sw=4, rx=4)
        line(p, jx + 16, 640 - jh + 20, jx + 16, 620, "#e8f0f6", 4, op=0.5)
    t = R(11, "Tin")
    tin(p, t.x + 20, t.y + 10, t.w - 40, 640 - t.y - 10, lid_up=tin_open)
    b = R(11, "Books")
    bx = b.x
    models.drawn("shelf books", books=models.SHELF_BOOKS)
    m = mark(p)
    for i, c in enumerate(models.SHELF_BOOKS):
        bw = 30 + (i % 3) * 4
        bh = b.h * (0.8 + 0.06 * (i % 3)) - 20
        rect(p, bx, 640 - bh, bw, bh, c, sw=4, rx=3)
        line(p, bx + 6, 640 - bh * 0.8, bx + bw - 6, 640 - bh * 0.8, BRASS[2], 3)
        line(p, bx + 6, 640 - bh * 0.3, bx + bw - 6, 640 - bh * 0.3, BRASS[2], 3)
        bx += bw + 4
    rim_since(p, m)


@stage(12)
def s12(p):
    wood_top(p, 0)
    o = R(12, "OpenSketchbook")
    # the lamp stands right of the book, as it does on the bench, and its light falls down
    # and to the left across the page
    ellipse(p, 890, 770, 70, 24, BRASS[0], sw=4)
    line(p, 890, 770, 860, 330, BRASS[0], 12)
    sketchbook_open(p, *o)
    light_pool(p, 700, 540, 330, 250, GLOW, 0.4)
    poly(p, [(1000, 360), (840, 240), (770, 320), (920, 430)], "#3f6d52", sw=5)
    glow(p, 830, 390, 60, 0.7)


def sketchbook_open(p, x, y, w, h):
    """The clockmaker's sketchbook, spiral-bound as up close, open on a page of pencil drawings."""
    shadow(p, x, y, w, h, rx=8)
    rect(p, x - 10, y - 6, w + 20, h + 16, "#5a2a24", sw=5, rx=10)
    rect(p, x, y + 14, w, h - 14, PAPER[1], sw=4, rx=4)
    for k in range(14):
        rx_ = x + 20 + k * (w - 40) / 13
        ellipse(p, rx_, y + 14, 7, 16, None, sw=4, stroke="#4a3a2c")
    pen = "#5b4d42"
    gear(p, x + w * 0.27, y + h * 0.45, h * 0.2, 10, (pen, PAPER[0], PAPER[1]), sw=3)
    clock_face(p, x + w * 0.72, y + h * 0.45, h * 0.17, None, 0, rim_col=PAPER[0], face=PAPER[1], sw=3, hands_col=pen)
    line(p, x + w * 0.42, y + h * 0.45, x + w * 0.56, y + h * 0.45, pen, 3)
    poly(p, [(x + w * 0.56, y + h * 0.45), (x + w * 0.53, y + h * 0.42), (x + w * 0.53, y + h * 0.48)], pen, sw=0)
    for k in range(3):
        line(p, x + w * 0.1, y + h * (0.76 + k * 0.06), x + w * 0.9, y + h * (0.76 + k * 0.06), "#b8a88c", 3)
    rim(p, x - 10, y - 6, w + 20, h + 16, rx=10)


@stage(13, 14)
def s13(p, n):
    wood_top(p, 0)
    t = R(13, "Shears")
    tin(p, 240, 250, 520, 520, open_=True, shears_in=(n == 13))
    # the lid, sprung open, leaning on the right with its lever
    lv = R(13, "TinLever")
    ellipse(p, 820, 560, 130, 250, "#b84a3e", sw=5)
    ellipse(p, 820, 560, 100, 210, "#9b3d33", sw=3)
    rect(p, lv.x + 30, lv.y + 20, 70, lv.h - 40, BRASS[1], sw=4, rx=10)
    circle(p, lv.cx, lv.y + 40, 22, BRASS[2], sw=4)
    rim(p, lv.x + 30, lv.y + 20, 70, lv.h - 40, rx=10)


# ============================================================================ the cupboard

CUPBOARD_CLOSE = (180, 60, 640, 830)


@stage(15)
def s15(p):
    close_wall(p, floor_y=900)
    cupboard(p, *CUPBOARD_CLOSE, lock_face=True)
    centres = [(500 + dx, 460) for dx in (-300, -100, 100, 300)]
    lock_face(p, (70, 330, 860, 500), centres, 180)


@stage(16, 17, 18)
def s16(p, n):
    close_wall(p, floor_y=900)
    x, y, w, h = CUPBOARD_CLOSE
    cupboard(p, x, y, w, h, open_=True)
    ix, iy, iw, ih = x + w * 0.07, y + h * 0.05, w * 0.86, h * 0.88
    shelf_y = iy + ih * 0.7   # the lower shelf, with the handle on it
    # the jug stands on the lower shelf on top of the gate handle, which shows at either side
    # of its foot: it is taken second
    if n in (16, 17):
        gr = R(17, "GateHandle")
        gate_handle(p, gr.x, gr.y, gr.w, gr.h)
    if n == 16:
        jr = R(16, "Jug")
        with lit(p):
            jug(p, jr.x, jr.y, jr.w, jr.h)
    if n == 18:
        hr = R(18, "CupboardHinge")
        for k in range(2):
            rect(p, hr.x + 60, hr.y + 20 + k * 110, 50, 70, BRASS[1], sw=4, rx=6)
            circle(p, hr.x + 85, hr.y + 55 + k * 110, 8, BRASS[0], sw=2)


# ============================================================================ the window seat

@stage(19)
def s19(p):
    close_wall(p)
    window(p, 320, 160, 280, 360, curtain=False, sill=True)
    c = R(19, "Curtain")
    curtain_(p, c.x + 20, c.y, c.w - 40, c.h)
    lat = R(19, "WindowLatch")
    rect(p, lat.cx - 40, 20, 80, 40, BRASS[1], sw=4, rx=8)   # the top latch
    line(p, lat.cx, 60, lat.cx, 140, BRASS[0], 8)
    t = R(19, "Tassel")
    ellipse(p, t.cx, t.cy - 20, 22, 50, BRASS[1], sw=4)
    for k in range(5):
        line(p, t.cx - 16 + k * 8, t.cy + 20, t.cx - 18 + k * 9, t.cy + 70, BRASS[0], 4)
    lid = R(19, "SeatLid")
    window_seat(p, lid.x - 150, lid.y - 100, lid.w + 300, 520, cushion=False)
    cu = R(19, "Cushion")
    cushion_(p, *cu)
    b = R(19, "LittleBox")
    small_box(p, b.x + 10, b.y + 10, b.w - 20, b.h - 14, WOOD)
    sc = R(19, "SeatCarving")
    circle(p, sc.cx, sc.cy, 40, WOOD[2], sw=4)
    for k in range(6):
        ex, ey = arc_pt(sc.cx, sc.cy, 50, k * 60)
        circle(p, ex, ey, 14, WOOD[2], sw=3)


@stage(20)
def s20(p):
    # under the lid: the inside of the seat chest, blankets and the spare cushion cover
    rect(p, 0, 0, 1000, 1000, "#24170e", sw=0)
    poly(p, [(0, 0), (1000, 0), (900, 120), (100, 120)], WOOD[0], sw=6)
    poly(p, [(0, 1000), (1000, 1000), (900, 880), (100, 880)], WOOD[1], sw=6)
    poly(p, [(0, 0), (100, 120), (100, 880), (0, 1000)], WOOD[0], sw=6)
    poly(p, [(1000, 0), (900, 120), (900, 880), (1000, 1000)], "#4a2f1c", sw=6)
    rect(p, 100, 120, 800, 760, "#2e1e13", sw=4)
    for k, col in enumerate(("#6b5a7a", "#7a6a52", "#5a6b7a")):
        rect(p, 150 + k * 20, 560 - k * 90, 700 - k * 40, 110, col, sw=4, rx=30)
        line(p, 190 + k * 20, 600 - k * 90, 810 - k * 20, 600 - k * 90, OUT, 3, op=0.25)
    cushion_(p, 280, 170, 440, 200)
    moon_wash(p, 0.1)


@stage(21)
def s21(p):
    # the little box on the seat, open: the clockmaker's note in it
    rect(p, 0, 0, 1000, 1000, WOOD[1], sw=0)
    rect(p, 0, 760, 1000, 240, WOOD[2], sw=6)
    vignette(p)
    small_box(p, 250, 520, 500, 320, WOOD, lid_open=True)
    note_sketch(p, 200, 110, 600, 400)


def note_sketch(p, x, y, w, h):
    """The clockmaker's note: the lantern, a lens beside it, and open shutters with the moon."""
    shadow(p, x, y, w, h)
    poly(p, [(x, y + 8), (x + w, y), (x + w - 6, y + h), (x + 6, y + h - 6)], PAPER[1], sw=4)
    pen = "#4a3a2c"
    # shutters with the moon between them (left)
    sx, sy = x + w * 0.06, y + h * 0.16
    rect(p, sx, sy, w * 0.26, h * 0.6, "#dfe3ea", sw=3, stroke=pen)
    circle(p, sx + w * 0.13, sy + h * 0.2, h * 0.09, "#fff6d8", sw=3, stroke=pen)
    poly(p, [(sx, sy), (sx - w * 0.05, sy + h * 0.05), (sx - w * 0.05, sy + h * 0.55), (sx, sy + h * 0.6)], None, sw=3, stroke=pen)
    poly(p, [(sx + w * 0.26, sy), (sx + w * 0.31, sy + h * 0.05), (sx + w * 0.31, sy + h * 0.55), (sx + w * 0.26, sy + h * 0.6)],
         None, sw=3, stroke=pen)
    # an arrow of light from the moon to the lantern
    line(p, sx + w * 0.34, sy + h * 0.3, x + w * 0.55, y + h * 0.5, pen, 3)
    poly(p, [(x + w * 0.56, y + h * 0.51), (x + w * 0.52, y + h * 0.43), (x + w * 0.5, y + h * 0.52)], pen, sw=0)
    # the lantern (right) with the lens going into its tube
    lx, ly = x + w * 0.58, y + h * 0.35
    rect(p, lx, ly, w * 0.2, h * 0.3, None, sw=3, stroke=pen)
    rect(p, lx + w * 0.06, ly - h * 0.12, w * 0.08, h * 0.12, None, sw=3, stroke=pen)
    rect(p, lx + w * 0.2, ly + h * 0.1, w * 0.1, h * 0.1, None, sw=3, stroke=pen)
    circle(p, x + w * 0.9, ly + h * 0.15, h * 0.08, "#cfe3ef", sw=3, stroke=pen)
    line(p, x + w * 0.84, ly + h * 0.15, x + w * 0.8, ly + h * 0.15, pen, 3)
    # the slide going in from above
    rect(p, lx + w * 0.02, ly - h * 0.25, w * 0.16, h * 0.08, None, sw=3, stroke=pen)
    line(p, lx + w * 0.1, ly - h * 0.16, lx + w * 0.1, ly - h * 0.02, pen, 3)


@stage(22)
def s22(p):
    rect(p, 0, 0, 1000, 1000, WOOD[1], sw=0)
    vignette(p)
    cushion_(p, 60, 200, 880, 600, big=True)


# ============================================================================ the doorstep basin

def doorstep(p):
    """The doorstep at night: the snowy street under the moon, the town across it."""
    night_sky(p, 0, 0, 1000, 560, moon=(760, 160, 60), roofs=True)
    snow_ground(p, 560)


def basin(p, x, y, w, h, lid=True):
    cx = x + w / 2
    contact(p, x, y + h * 0.95, w)
    ellipse(p, cx + 14, y + h * 0.9, w * 0.5, h * 0.14, OUT, sw=0, op=0.25)
    path(p, f"M{f(x)} {f(y + h * 0.3)}L{f(x + w * 0.08)} {f(y + h * 0.9)}Q{f(cx)} {f(y + h * 1.02)} {f(x + w * 0.92)} {f(y + h * 0.9)}L{f(x + w)} {f(y + h * 0.3)}Z",
         p.lin([(0, STONE[2]), (1, STONE[0])], 0, 0, 1, 0), sw=6)
    if lid:
        ellipse(p, cx, y + h * 0.3, w * 0.52, h * 0.16, STONE[1], sw=6)
        ellipse(p, cx, y + h * 0.27, w * 0.42, h * 0.11, STONE[2], sw=3)
        rect(p, cx - w * 0.1, y + h * 0.16, w * 0.2, h * 0.1, STONE[0], sw=4, rx=8)
        # the dry channel cut round the lid, where water would run in under it
        ellipse(p, cx, y + h * 0.3, w * 0.47, h * 0.135, None, sw=7, stroke=STONE[0])
        ellipse(p, cx, y + h * 0.3, w * 0.52, h * 0.16, None, sw=2, stroke=RIM, extra='stroke-opacity="0.9"')
    else:
        ellipse(p, cx, y + h * 0.3, w * 0.5, h * 0.15, "#1a1612", sw=6)
        # steps going down into the dark
        for k in range(4):
            ry = y + h * (0.22 + k * 0.05)
            path(p, f"M{f(cx - w * (0.36 - k * 0.06))} {f(ry + h * 0.08)}Q{f(cx)} {f(ry + h * 0.13)} {f(cx + w * (0.36 - k * 0.06))} {f(ry + h * 0.08)}",
                 None, sw=5, stroke=STONE[1 if k % 2 else 2])
        glow(p, cx, y + h * 0.36, w * 0.25, 0.5)
        ellipse(p, x + w * 1.05, y + h * 0.85, w * 0.22, h * 0.08, STONE[1], sw=5)   # the lid pushed aside


@stage(23, 24)
def s23(p, n):
    doorstep(p)
    b = R(23, "Basin")
    basin(p, b.x - 40, b.y + 40, b.w + 80, b.h, lid=(n == 23))


# ============================================================================ the sill

def sill(p, lens_in, drawer_shown=True):
    """Behind the curtain: the east window's lower part and its deep sill, as the wall shows
    them, with the window seat's lid and cushion below."""
    close_wall(p)
    # the seat below the sill, as on the wall: its lid and the top of its front, the cushion
    rect(p, 40, 718, 920, 100, WOOD[2], sw=6, rx=6)
    rect(p, 60, 818, 880, 182, WOOD[1], sw=6)
    for i in range(3):
        rect(p, 90 + i * 285, 860, 250, 160, WOOD[0], sw=3, rx=6, op=0.8)
    cushion_(p, 136, 560, 630, 190)
    window(p, 150, -40, 700, 520, curtain=False)
    drawer = sill_ledge(p, 150, 494, 700)
    curtain_(p, 760, -40, 200, 600, drawn_back=True)
    if not lens_in:
        rim(p, *drawer, rx=5.6)


@stage(25, 26)
def s25(p, n):
    sill(p, n == 25)
    if n == 25:
        # the other half of the lens on the sill, where the curtain hangs over it from the wall
        o = R(25, "OtherHalfLens")
        lens_half(p, o.cx, 494, 84, flat_down=True)
        rim_circle(p, o.cx, 452, 88)


@stage(27)
def s27(p):
    rect(p, 0, 0, 1000, 1000, WOOD[0], sw=0)
    night_sky(p, 60, 60, 880, 880, moon=(640, 280, 80))
    line(p, 500, 60, 500, 940, WOOD[1], 24)
    line(p, 60, 500, 940, 500, WOOD[1], 24)
    rect(p, 60, 60, 880, 880, None, sw=8)
    rect(p, 470, 470, 60, 60, BRASS[1], sw=4)


# ============================================================================ the stair door

@stage(28, 80)
def s28(p, n):
    hall_wall(p, 1000)
    x, y, w, h = 260, 40, 480, 960
    stair_door(p, x, y, w, h, plate_slid=(n == 28))
    if n == 28:
        k = R(28, "InnerKeyhole")
        with lit(p):
            keyhole(p, k.cx, k.cy, 200, IRON, "square")
    else:
        k = R(80, "KeyPlate")
        rect(p, k.x, k.y, k.w, k.h, BRASS[1], sw=6, rx=14)
        rect(p, k.x + 24, k.y + 24, k.w - 48, k.h - 48, BRASS[2], sw=0, op=0.4)
        for sy in (k.y + 30, k.bottom - 30):
            circle(p, k.cx, sy, 9, BRASS[0], sw=3)
        path(p, f"M{f(k.x + 30)} {f(k.cy)}h{f(k.w - 60)}", None, sw=3, stroke=BRASS[0])
        rim(p, k.x, k.y, k.w, k.h, rx=14)


@stage(79)
def s79(p):
    hall_wall(p, 1000)
    g = R(79, "GoUp")
    stair_door(p, g.x - 40, 40, g.w + 80, 960, open_=True)


# ============================================================================ the bedroom

@stage(29)
def s29(p):
    close_wall(p, floor_y=920)
    d = R(29, "Door")
    bedroom_door(p, d.x, d.y - 40, d.w, d.h + 80)


def bedroom(p, lit):
    tone = ("#242c3a", "#2e3848", "#3a4658") if not lit else WALL
    wall(p, 700, tone=tone, panels=False)
    # a rail along the wall and a rag rug on the boards
    rect(p, 0, 560, 1000, 14, WOOD[0], sw=3)
    poly(p, [(250, 735), (860, 735), (900, 850), (210, 850)], "#6a3a4a", sw=4)
    for k in range(3):
        line(p, 245 - k * 12, 765 + k * 30, 866 + k * 12, 765 + k * 30, "#a8443a", 4, op=0.7)
    # the spy hole to the workshop, right of the window: a brass-rimmed round hole, the
    # workshop's lamplight showing through it
    circle(p, 935, 330, 38, BRASS[1], sw=5)
    circle(p, 935, 330, 26, "#120c08", sw=4)
    circle(p, 935, 330, 16, p.rad([(0, GLOW), (1, (GLOW, 0.2))]), sw=0)
    soft_ellipse(p, 935, 330, 60, 60, GLOW, 0.25, 14)
    s = R(31, "OpenShutters")
    window_shutters(p, *s, open_=lit)
    # a night table under the window, a candle on it
    rect(p, 480, 600, 130, 16, WOOD[2], sw=4)
    rect(p, 490, 616, 110, 84, WOOD[1], sw=4)
    rect(p, 530, 640, 30, 10, BRASS[1], sw=2, rx=4)
    contact(p, 490, 700, 110)
    rect(p, 535, 560, 20, 40, PAPER[1], sw=3)
    ellipse(p, 545, 600, 26, 6, BRASS[1], sw=3)
    b = R(31, "Bed")
    bed(p, *b)
    pr = R(31, "ClockmakerPortrait")
    portrait(p, *pr, who="clockmaker")
    if lit:
        # the moonlight through the open shutters falls across the rug and the bed's foot
        poly(p, [(s.x, s.bottom), (s.right, s.bottom), (s.right + 120, 860), (s.x - 120, 860)],
             p.lin([(0, (MOON, 0.35)), (1, (MOON, 0))]), sw=0)
    else:
        rect(p, 0, 0, 1000, 1000, "#05070c", sw=0, op=0.4)
        # shut, the shutters still let thin blades of moonlight through their slats
        for k in range(7):
            yy = s.y + 40 + k * 38
            poly(p, [(s.x + 20, yy), (s.right - 20, yy), (s.right + 40 + k * 8, yy + 380), (s.x - k * 8, yy + 380),
                     (s.x - k * 8, yy + 372), (s.x + 20, yy - 6)], MOON, sw=0, op=0.06)


def window_shutters(p, x, y, w, h, open_):
    if open_:
        night_sky(p, x + 20, y + 20, w - 40, h - 40, moon=(x + w * 0.6, y + h * 0.35, w * 0.1), roofs=True)
        rect(p, x, y, w, h, None, sw=8, stroke=WOOD[0])
        for sx, d in ((x, -1), (x + w, 1)):
            poly(p, [(sx, y), (sx + d * w * 0.3, y + h * 0.05), (sx + d * w * 0.3, y + h * 0.95), (sx, y + h)], WOOD[1], sw=5)
        return
    rect(p, x, y, w, h, WOOD[1], sw=6)
    for k in range(2):
        rect(p, x + k * w / 2 + 10, y + 10, w / 2 - 20, h - 20, WOOD[0], sw=3)
        for j in range(8):
            line(p, x + k * w / 2 + 20, y + 30 + j * (h - 60) / 7, x + (k + 1) * w / 2 - 20, y + 30 + j * (h - 60) / 7, WOOD[2], 4)
    rect(p, x + w / 2 - 12, y + h / 2 - 30, 24, 60, IRON[2], sw=3)
    rim(p, x, y, w, h)


def bed(p, x, y, w, h):
    """The clockmaker's narrow bed, drawn a little larger than its tap so it is bed-sized
    against the window: a tall headboard, the quilt, the pillow, a low footboard."""
    x, y, w, h = x - 40, y - 90, w + 60, h + 110
    contact(p, x, y + h, w)
    rect(p, x, y, w * 0.1, h, WOOD[0], sw=4, rx=6)                      # the headboard
    circle(p, x + w * 0.05, y, w * 0.05, WOOD[1], sw=4)
    rect(p, x + w * 0.08, y + h * 0.5, w * 0.88, h * 0.18, "#e6e0d0", sw=4, rx=8)   # the mattress
    path(p, f"M{f(x + w * 0.34)} {f(y + h * 0.44)}H{f(x + w * 0.97)}V{f(y + h * 0.82)}Q{f(x + w * 0.66)} {f(y + h * 0.9)} "
            f"{f(x + w * 0.34)} {f(y + h * 0.82)}Z", p.lin([(0, "#8a4a5a"), (1, "#4a2432")], 0, 0, 1, 1), sw=4)   # the quilt
    for k in range(1, 4):
        line(p, x + w * (0.34 + k * 0.16), y + h * 0.46, x + w * (0.34 + k * 0.16), y + h * 0.84, "#b06a7a", 2, op=0.6)
    ellipse(p, x + w * 0.22, y + h * 0.47, w * 0.12, h * 0.09, "#f3efe6", sw=3)   # the pillow
    rect(p, x + w * 0.93, y + h * 0.36, w * 0.07, h * 0.64, WOOD[0], sw=4, rx=4)  # the footboard
    for lx in (x + w * 0.02, x + w * 0.93):
        rect(p, lx, y + h * 0.88, w * 0.05, h * 0.12, WOOD[0], sw=3)


@stage(30)
def s30(p):
    bedroom(p, False)
    s = R(30, "Shutters")
    # the shutters stand out in the dark: a little moonlight leaks round their edges
    rect(p, s.x - 6, s.y - 6, s.w + 12, s.h + 12, None, sw=4, stroke=MOON, op=0.5)
    window_shutters(p, *s, open_=False)
    rim(p, *s)


@stage(31)
def s31(p):
    bedroom(p, True)


@stage(32)
def s32(p):
    wall(p, 600, panels=False)
    bed(p, 80, 300, 840, 560)


@stage(34)
def s34(p):
    wall(p, 900, panels=False)
    window_shutters(p, 170, 100, 500, 540, True)
    # the round hole in the wall, moonlight streaming through it toward the workshop
    poly(p, [(560, 260), (880, 370), (880, 510), (600, 620)], MOON, sw=0, op=0.25)
    circle(p, 880, 440, 70, "#0e1118", sw=6)
    circle(p, 880, 440, 42, MOON, sw=0, op=0.4)


# ============================================================================ the sill drawer

@stage(35, 36)
def s35(p, n):
    rect(p, 0, 0, 1000, 1000, WOOD[0], sw=0)
    x, y, w, h = 120, 200, 760, 560
    rect(p, x + 14, y + 16, w, h, OUT, sw=0, op=0.3)
    rect(p, x, y, w, h, WOOD[2], sw=6, rx=8)
    rect(p, x + 30, y + 30, w - 60, h - 60, p.lin([(0, WOOD[0]), ("1", "#43291a")]), sw=4)
    rect(p, x - 20, y + h - 10, w + 40, 110, WOOD[1], sw=6, rx=6)
    rect(p, 440, y + h + 25, 120, 40, BRASS[1], sw=4, rx=12)
    ws = R(36, "Whetstone")
    whetstone(p, ws.x + 20, ws.y + 40, ws.w - 40, ws.h - 70, tappable=(n == 36))
    if n == 35:
        # the iron key lies across the whetstone
        k = R(35, "IronKey")
        with lit(p):
            key(p, k.cx, k.cy - 10, 250, ("#23272d", "#3a3f46", "#7b838e"), angle=-8, bow="ring")


def whetstone(p, x, y, w, h, tappable=True):
    shadow(p, x, y, w, h, rx=10)
    rect(p, x, y, w, h, "#a08a6a", sw=4, rx=10)
    rect(p, x, y, w, h * 0.4, "#c9b48e", sw=4, rx=10)
    for k in range(4):
        line(p, x + w * (0.15 + k * 0.2), y + h * 0.15, x + w * (0.25 + k * 0.2), y + h * 0.25, "#e6d8ba", 3)
    if tappable:
        rim(p, x, y, w, h, rx=10)


# ============================================================================ close views, north wall

@stage(41)
def s41(p):
    rect(p, 0, 0, 1000, 1000, FLOOR[1], sw=0)
    floor(p, 0)
    rug(p, 80, 200, 840, 560)


# ============================================================================ the water clock

WATER_CLOCK_CLOSE = (250, 40, 500, 880)


@stage(42, 43)
def s42(p, n):
    close_wall(p, floor_y=920)
    full = n == 43
    # open (43), the copper pipes inside the base catch the light: a closer look is there
    water_clock(p, *WATER_CLOCK_CLOSE, full=full, panel_open=full, pipes_lit=full)
    if n == 42:
        # the funnel's rim catches the light: that is where the water goes
        x, y, w, h = WATER_CLOCK_CLOSE
        path(p, f"M{f(x + w * 0.17)} {f(y + 6)}Q{f(x + w * 0.3)} {f(y - h * 0.018)} {f(x + w * 0.5)} {f(y - h * 0.02)}", None, sw=3,
             stroke=RIM)


@stage(44)
def s44(p, *, box_open=False):
    b = R(44, "IronBox")
    niche(p, b)
    iron_box(p, *b, open_=box_open)


def niche(p, box=None):
    """Inside the water clock's base, behind its side panel: the copper pipes come down on
    the left into the iron box (drawn after, at `box`)."""
    rect(p, 0, 0, 1000, 1000, WOOD[1], sw=0)
    rect(p, 100, 80, 800, 820, "#1a120c", sw=8)
    poly(p, [(100, 80), (900, 80), (820, 160), (180, 160)], "#2a1e14", sw=4)
    poly(p, [(100, 900), (900, 900), (820, 800), (180, 800)], "#3a2a1c", sw=4)
    if box:
        water_clock_pipes(p, 150, 160, 170, box)


# The pipes' closer look: the pipes large, the iron box they run into at the right.
PIPES_BOX = (620, 460, 270, 360)


@stage(45)
def s45(p):
    niche(p)
    water_clock_pipes(p, 160, 160, 440, PIPES_BOX, thick=44)
    iron_box(p, *PIPES_BOX)
    n = models.WATER_CLOCK_PIPES["count"]
    for k in range(n):
        rect(p, 160 + 440 * (0.15 + k * 0.7 / (n - 1)) - 28, 260, 56, 30, BRASS[1], sw=4)
    circle(p, 380, 400, 70, BRASS[1], sw=5)
    clock_face(p, 380, 400, 50, None)


# ============================================================================ the magic lantern

LANTERN_CLOSE = (60, 380, 600, 500)


@stage(46, 47)
def s46(p, n, *, lens_in=False):
    close_wall(p, floor_y=880)
    lit = n == 47
    lens_in = lens_in or lit   # the lantern lights only with its lens
    x, y, w, h = LANTERN_CLOSE
    lens_x, lens_y = x + w * 0.97, y + h * 0.405   # the front of the lens tube
    # the cloth the clockmaker pinned up to show his slides on
    pr = R(47, "Projection")
    rect(p, pr.x - 10, pr.y - 20, pr.w + 20, pr.h + 40, "#d8d2c4", sw=4, op=0.55 if not lit else 0.35)
    for px_ in (pr.x, pr.right):
        circle(p, px_, pr.y - 12, 8, BRASS[1], sw=2)
    if lit:
        rect(p, 0, 0, 1000, 1000, "#05070c", sw=0, op=0.3)
        pr = R(47, "Projection")
        poly(p, [(lens_x, lens_y - 30), (pr.x + pr.w * 0.1, pr.y + 20), (pr.right - 20, pr.y + pr.h * 0.4),
                 (lens_x, lens_y + 30)], GLOW, sw=0, op=0.14)
        projection(p, *pr)
    lantern(p, x, y, w, h, lit=lit, lens=lens_in)
    lh = R(46, "LensHolder")
    sg = R(46, "SlideGate")
    # the holder at the tube's front and the slide's slot in the side: its cap shut while the
    # holder is empty, swung up on the lens once the lens is in (`LensFitted`)
    if lens_in:
        lens_holder(p, lh.cx, lh.cy, 62, lens=True, cap_open=True)
    else:
        lens_cap(p, lh.cx, lh.cy, 62)
        rim_circle(p, lh.cx, lh.cy, 76)
    m = mark(p)
    rect(p, sg.cx - 26, sg.y + 30, 52, sg.h - 60, "#1a140e" if not lit else "#2f3947", sw=5, rx=8)
    if lit:
        # the slide set in its slot: the smoked glass behind the slot's window, its wooden
        # frame standing up out of the slot, as it was pushed in from above
        rect(p, sg.cx - 18, sg.y + 40, 36, sg.h - 80, "#3c4654", sw=2, rx=4)
        for k in range(4):
            circle(p, sg.cx, sg.y + 60 + k * (sg.h - 120) / 3, 9, "#2a323d", sw=0, op=0.8)
        rect(p, sg.cx - 30, sg.y - 14, 60, 40, WOOD[1], sw=4, rx=5)
        line(p, sg.cx - 24, sg.y - 6, sg.cx + 24, sg.y - 6, WOOD[2], 3)
    rect(p, sg.cx - 40, sg.y + 18, 80, 24, BRASS[1], sw=4, rx=6)
    if not lit:
        rim_since(p, m)


@stage(48)
def s48(p):
    rect(p, 0, 0, 1000, 1000, "#2a3140", sw=0)
    projection(p, 30, 200, 940, 600)


# ============================================================================ the stone safe

SAFE_CLOSE = (90, 96, 820, 760)   # its foot clear of the back arrow


@stage(49)
def s49(p):
    close_wall(p)
    x, y, w, h = SAFE_CLOSE
    rect(p, x, y, w, h, p.lin([(0, STONE[2]), (1, STONE[0])], 0, 0, 1, 1), sw=6, rx=10)
    centres = [(500 + dx, 460) for dx in (-220, 0, 220)]
    lock_face(p, (150, 320, 700, 510), centres, 190, plate=IRON, frames=(RED, GREEN, BLUE))


@stage(50, 51)
def s50(p, n):
    close_wall(p)
    stone_safe(p, *SAFE_CLOSE, open_=True, crank_in=False)
    if n == 50:
        c = R(50, "Crank")
        with lit(p):
            crank(p, c.x - 30, c.y - 20, c.w + 60, c.h + 40)


# ============================================================================ the music box

@stage(52)
def s52(p):
    wood_top(p, 700)
    rect(p, 0, 0, 1000, 700, p.lin([(0, WALL[2]), (1, WALL[0])]), sw=0)
    wood_top(p, 760)
    dial, key = music_box(p, 110, 60, 780, 800, big=True)
    d = R(52, "DialWheel")
    circle(p, d.cx, d.cy, d.w / 2 + 24, BRASS[0], sw=6)
    tap_covers(52, "DialWheel", dial, "the music box's dial")
    tap_covers(52, "WindingKey", key, "the winding key")


# ============================================================================ the stone box

STONE_BOX_CLOSE = (80, 150, 840, 720)


@stage(53)
def s53(p):
    wood_top(p, 820)
    rect(p, 0, 0, 1000, 820, p.lin([(0, WALL[2]), (1, WALL[0])]), sw=0)
    stone_box(p, *STONE_BOX_CLOSE, lock_face=True)
    centres = [(500 + dx, 460) for dx in (-300, -100, 100, 300)]
    lock_face(p, (80, 340, 840, 490), centres, 180, plate=STONE)


@stage(54, 55)
def s54(p, n):
    rect(p, 0, 0, 1000, 820, p.lin([(0, WALL[2]), (1, WALL[0])]), sw=0)
    wood_top(p, 820)
    if n == 55:
        lp = R(55, "LanternPicture")
        with lit(p):
            rect(p, lp.x - 6, lp.y - 10, lp.w + 12, lp.h + 20, "#d8d2c4", sw=3, op=0.45)
            projection(p, *lp)
    stone_box(p, 100, 330, 800, 560, open_=True, cog_in=False)
    if n == 54:
        c = R(54, "Cog")
        cog(p, c.cx, c.cy, c.w * 0.45, sw=5)
        rim_circle(p, c.cx, c.cy, c.w * 0.47)


# ============================================================================ close views, east wall

@stage(59, 60)
def s59(p, n):
    close_wall(p)
    s = R(59, "WinchSocket")
    turned = n == 60
    # the rope up to the oak panel: slack before, taut and wound on once the crank has turned
    if turned:
        line(p, 500, 0, 500, s.y - 150 + 30, "#c9b48a", 18)
        # the panel's pulley at the top, turned with it
        circle(p, 500, 40, 34, IRON[2], sw=4)
    else:
        path(p, f"M500 0Q470 {f((s.y - 120) / 2)} 500 {f(s.y - 120)}", None, sw=14, stroke="#c9b48a")
    winch(p, s.x - 150, s.y - 150, s.w + 300, s.h + 300, crank_in=turned, turned=turned)


@stage(61)
def s61(p):
    gate_view(p)


def gate_opening(p, x, y, w, h):
    """What shows through the gate's arch: the courtyard under the moon."""
    night_sky(p, x, y, w, h * 0.6, moon=(x + w * 0.7, y + h * 0.2, w * 0.09), roofs=False)
    rect(p, x, y + h * 0.6, w, h * 0.4, "#4a4a52", sw=0)
    for k in range(5):
        line(p, x, y + h * (0.64 + k * 0.08), x + w, y + h * (0.64 + k * 0.08), "#3a3a42", 3)
    ellipse(p, x + w * 0.6, y + h * 0.6, w * 0.2, h * 0.05, STONE[1], sw=3)   # the well, far off


def gate_view(p):
    close_wall(p, floor_y=800)
    g = R(61, "Gate")
    # the stone arch around the gate
    path(p, gate_arch(g.x - 60, g.y - 60, g.w + 120, g.h + 90), STONE[1], sw=6)
    gate_opening(p, *g)
    gate_spandrels(p, *g)
    # the gate swung open: its leaf folded against the inside of the arch
    poly(p, [(g.x, g.y), (g.x + 40, g.y + 30), (g.x + 40, g.bottom - 20), (g.x, g.bottom)], IRON[1], sw=4)
    for k in range(3):
        line(p, g.x + 12 + k * 12, g.y + 20, g.x + 12 + k * 12, g.bottom - 10, IRON[0], 5)
    # the handle's socket (left) and the cog's axle (right), on stone posts
    hs = R(61, "HandleSocket")
    ca = R(61, "CogAxle")
    for r_ in (hs, ca):
        rect(p, r_.x + 10, r_.y + 10, r_.w - 20, r_.h - 20, STONE[2], sw=5, rx=12)
        rim(p, r_.x + 10, r_.y + 10, r_.w - 20, r_.h - 20, rx=12)
    circle(p, hs.cx, hs.cy, 34, IRON[1], sw=4)
    rect(p, hs.cx - 14, hs.cy - 14, 28, 28, OUT, sw=0)
    # the cog's axle, hexagonal like the cog's hole
    circle(p, ca.cx, ca.cy, 26, IRON[1], sw=4)
    poly(p, [arc_pt(ca.cx, ca.cy, 14, 30 + k * 60) for k in range(6)], IRON[2], sw=3)


def gate_spandrels(p, x, y, w, h):
    """The stone over the gate's arch, in the corners of its rectangle, and the arch's edge."""
    models.drawn("gate", **models.GATE)
    r = w / 2
    for side in (0, 1):
        ex = x + side * w
        path(p, f"M{f(ex)} {f(y - 1)}L{f(ex)} {f(y + r)}A{f(r)} {f(r)} 0 0 {1 - side} {f(x + r)} {f(y)}L{f(x + r)} {f(y - 1)}Z",
             STONE[1], sw=0)
    path(p, gate_arch(x, y, w, h), None, sw=6)


def gate_shut(p, x, y, w, h):
    gate_opening(p, x, y, w, h)
    gate_spandrels(p, x, y, w, h)
    m = mark(p)   # the rim light follows the bars and their spikes, not the opening
    gate_bars(p, x, y, w, h)
    rim_since(p, m)


@stage(62, 63)
def s62(p, n):
    close_wall(p)
    # the wall's wainscot rail runs behind the panel's frame
    rect(p, 0, 700, 1000, 20, WOOD[0], sw=4)
    rect(p, 150, 52, 700, 856, p.lin([(0, WOOD[1]), (1, WOOD[0])], 0, 0, 1, 1), sw=6, rx=6)   # the frame
    line(p, 158, 60, 842, 60, WOOD[2], 3)
    oak_panel(p, 180, 80, 640, 800, open_=(n == 63))


# ============================================================================ the courtyard

def courtyard(p):
    night_sky(p, 0, 0, 1000, 560, moon=(760, 160, 60), roofs=True)
    snow_ground(p, 560)


def well(p, x, y, w, h):
    cx = x + w / 2
    contact(p, x, y + h, w)
    for px_ in (x + w * 0.1, x + w * 0.84):
        rect(p, px_, y, w * 0.06, h * 0.6, WOOD[0], sw=4)
    poly(p, [(x, y + h * 0.05), (cx, y - h * 0.15), (x + w, y + h * 0.05)], WOOD[1], sw=4)
    line(p, x + w * 0.1, y + h * 0.15, x + w * 0.9, y + h * 0.15, WOOD[0], 6)
    line(p, cx, y + h * 0.15, cx, y + h * 0.45, "#c9b48a", 4)
    rect(p, cx - w * 0.06, y + h * 0.45, w * 0.12, h * 0.1, WOOD[2], sw=3)
    rect(p, x, y + h * 0.55, w, h * 0.45, p.lin([(0, STONE[2]), (1, STONE[0])], 0, 0, 1, 0), sw=5, rx=8)
    ellipse(p, cx, y + h * 0.55, w / 2, h * 0.07, "#1a1612", sw=5)
    for k in range(3):
        line(p, x, y + h * (0.7 + k * 0.1), x + w, y + h * (0.7 + k * 0.1), STONE[0], 3)


def key_hook(p, x, y, w, h, silver=True, key_len=None):
    shadow(p, x + w * 0.15, y, w * 0.7, h * 0.26, rx=8)
    rect(p, x + w * 0.15, y, w * 0.7, h * 0.26, WOOD[1], sw=4, rx=8)
    for sx in (x + w * 0.25, x + w * 0.75):
        circle(p, sx, y + h * 0.08, max(3, w * 0.025), BRASS[0], sw=2)
    path(p, f"M{f(x + w / 2)} {f(y + h * 0.16)}v{f(h * 0.2)}q0 {f(h * 0.06)} {f(w * 0.1)} {f(h * 0.03)}", None,
         sw=max(6, w * 0.04), stroke=IRON[2])
    if silver:
        kl = key_len or h * 0.55
        key(p, x + w / 2, y + h * 0.38 + kl * 0.45, kl, ("#8e98a4", "#d4dae2", "#f4f6f9"), angle=90, bow="clover")


@stage(65)
def s65(p, *, silver=True):
    courtyard(p)
    # the house wall on the left with the key hook
    rect(p, 0, 0, 180, 1000, STONE[1], sw=6)
    k = R(65, "KeyHook")
    rect(p, k.x + 10, k.y, k.w - 20, k.h, STONE[2], sw=4, rx=8)
    key_hook(p, k.x + 20, k.y + 20, k.w - 40, k.h - 40, silver=silver)
    rim(p, k.x + 10, k.y, k.w - 20, k.h, rx=8)
    w = R(65, "Well")
    well(p, *w)


@stage(64, 66)
def s64(p, n):
    rect(p, 0, 0, 1000, 1000, p.lin([(0, STONE[2]), (1, STONE[0])], 0, 0, 1, 1), sw=0)
    for k in range(6):
        line(p, 0, 160 * k + 80, 1000, 160 * k + 80, STONE[0], 4)
        for j in range(4):
            line(p, (j * 260 + (k % 2) * 130) % 1000, 160 * k + 80, (j * 260 + (k % 2) * 130) % 1000, 160 * k + 240, STONE[0], 4)
    moon_wash(p)
    s = R(64, "SilverKey")
    m = mark(p)
    key_hook(p, s.x - 60, s.y - 150, s.w + 120, s.h + 170, silver=(n == 64), key_len=360)
    if n == 64:
        rim_since(p, m)


@stage(67)
def s67(p):
    courtyard(p)
    well(p, 160, 260, 680, 640)


# ============================================================================ the iron box

# Closer than 44, the box still stands right of the pipes, so their bends stay in sight.
IRON_BOX_CLOSE = (340, 330, 520, 460)


@stage(68)
def s68(p):
    niche(p, IRON_BOX_CLOSE)
    iron_box(p, *IRON_BOX_CLOSE)
    x, y, w, h = IRON_BOX_CLOSE
    tap_covers(68, "IronBoxLock", (x + w * 0.5, y + h * 0.65), "the iron box's lock plate")


@stage(69)
def s69(p):
    niche(p)
    centres = [(500 + dx, 460) for dx in (-220, 0, 220)]
    lock_face(p, (150, 310, 700, 520), centres, 190, plate=IRON)


@stage(70, 71)
def s70(p, n):
    niche(p, IRON_BOX_CLOSE)
    iron_box(p, *IRON_BOX_CLOSE, open_=True)
    if n == 70:
        c = R(70, "WateringCan")
        watering_can(p, *c)


# ============================================================================ the tall cabinet

CABINET_CLOSE = (230, 40, 540, 940)


@stage(72)
def s72(p):
    cabinet_front(p)


def cabinet_front(p, open_=False, wheel_watered=False, lower_open=False):
    """Stage 72: the tall cabinet, shut; open_ draws it as it stands once it has been opened."""
    hall_wall(p, 960)
    x, y, w, h = CABINET_CLOSE
    key_at = tall_cabinet(p, x, y + 30, w, h - 30, open_=open_, wheel_watered=wheel_watered, lower_open=lower_open)
    if key_at:
        tap_covers(72, "CabinetKeyhole", key_at, "the cabinet's keyhole")
    c = R(72, "CabinetCarving")
    # the carved crest on top of the cabinet
    path(p, f"M{f(c.x + 20)} {f(c.bottom - 10)}Q{f(c.cx)} {f(c.y - 20)} {f(c.right - 20)} {f(c.bottom - 10)}Z", WOOD[2], sw=5)
    circle(p, c.cx, c.cy + 20, 26, BRASS[1], sw=4)


@stage(73)
def s73(p):
    rect(p, 0, 0, 1000, 1000, p.lin([(0, "#9a6a40"), (1, WOOD[0])], 0, 0, 1, 1), sw=0)
    rect(p, 60, 60, 880, 880, WOOD[1], sw=6)
    rect(p, 100, 100, 500, 800, "#2a3646", sw=5)
    k = R(73, "CabinetLock")
    keyhole(p, k.cx, k.cy, k.h * 0.9, BRASS)
    rim_circle(p, k.cx, k.cy, k.w * 0.4)


def cabinet_inside(p, item, lower_open=True):
    hall_wall(p, 1000)
    rect(p, 60, 0, 880, 1000, WOOD[1], sw=6)
    rect(p, 120, 40, 760, 480, "#20160e", sw=5)
    rect(p, 120, 400, 760, 24, WOOD[2], sw=4)
    poly(p, [(880, 40), (960, 60), (960, 500), (880, 520)], WOOD[2], sw=5)
    lr = R(75, "LowerDoor")
    lower_door(p, *lr, open_=lower_open)


@stage(74)
def s74(p, *, slide=True, lower_open=False):
    cabinet_inside(p, "slide", lower_open=lower_open)
    # the shelf as on 75, the slide still lying beside the water wheel until it is taken
    models.drawn("cabinet shelf", **models.CABINET_SHELF)
    water_wheel(p, *R(75, "WaterWheel"))
    if slide:
        s = R(74, "Slide")
        glass_slide(p, s.x + 10, s.y + 30, s.w - 20, s.h - 60)
        rim(p, s.x + 10, s.y + 30, s.w - 20, s.h - 60, rx=6)


@stage(75)
def s75(p, *, watered=False):
    cabinet_inside(p, "wheel")
    w = R(75, "WaterWheel")
    models.drawn("cabinet shelf", **models.CABINET_SHELF)
    with lit(p):
        water_wheel(p, *w, watered=watered)


@stage(76)
def s76(p):
    rect(p, 0, 0, 1000, 1000, WOOD[2], sw=0)
    rect(p, 60, 60, 880, 880, WOOD[1], sw=6, rx=10)
    g = R(76, "GearLock")
    gear_lock(p, g.cx, g.cy, g.w * 0.48)
    rim_circle(p, g.cx, g.cy, g.w * 0.48)


@stage(77, 78)
def s77(p, n, *, can=False):
    """The lower compartment sprung open: the pendulum (77) or nothing (78); can: and the
    watering can on its floor beside where the pendulum hangs, run down from the wheel."""
    rect(p, 0, 0, 1000, 1000, WOOD[1], sw=0)
    rect(p, 80, 60, 840, 840, "#150f0a", sw=6)
    poly(p, [(80, 60), (0, 100), (0, 940), (80, 900)], WOOD[2], sw=6)
    spring_gear(p, 60, 500, 44, sw=3)  # the strongbox's gear, fitted in the lock, turns with the door
    rect(p, 80, 840, 840, 60, "#2a1e14", sw=0)
    if n == 77:
        pr = R(77, "Pendulum")
        pendulum(p, pr.x + 10, pr.y, pr.w - 20, pr.h)
        rim_circle(p, pr.cx, pr.y + pr.h * 0.8, (pr.w - 20) * 0.3)
    if can:
        c = R(n, "CanBesidePendulum" if n == 77 else "CanAgain")
        watering_can(p, *c)


# ============================================================================ the landing and the strongbox

@stage(81)
def s81(p, *, box_open=False):
    wall(p, 720, tone=("#4a4258", "#5a5068", "#6e6480"))
    # the window to the town clock
    t = R(81, "TownClockWindow")
    window(p, t.x + 10, t.y + 10, t.w - 20, t.h - 20, curtain=False, moon=False, sw=5)
    town_clock_small(p, t.cx, t.cy - 10, t.w * 0.25)
    # the painted clock on the wall: lock 5's code, seen closer on 124
    c = R(81, "PaintedClock")
    painted_clock(p, c.cx, c.cy, 130, sw=6)
    sb = R(81, "Strongbox")
    strongbox(p, *sb, open_=box_open)
    # the stair rail coming up on the right
    line(p, 620, 1000, 1000, 720, WOOD[0], 18)
    for k in range(5):
        line(p, 660 + k * 70, 980 - k * 52, 660 + k * 70, 1000, WOOD[0], 10)


def town_clock_small(p, cx, cy, r):
    rect(p, cx - r * 1.2, cy - r * 1.4, r * 2.4, r * 4, "#2a2836", sw=3)
    clock_face(p, cx, cy, r, 12, 0, rim_col=BRASS[1], face="#f3e7c0", sw=3)


@stage(82)
def s82(p):
    wall(p, 760, tone=("#4a4258", "#5a5068", "#6e6480"), panels=False)
    x, y, w, h = strongbox(p, 150, 260, 700, 600)
    tap_covers(82, "StrongboxLock", (x + w / 2, y + h / 2), "the strongbox's lock")


@stage(83)
def s83(p):
    rect(p, 0, 0, 1000, 1000, p.lin([(0, "#4f6d5a"), (1, "#23342a")], 0, 0, 1, 1), sw=0)
    centres = [(500 + dx, 460) for dx in (-220, 0, 220)]
    lock_face(p, (150, 310, 700, 520), centres, 190)


@stage(84, 85)
def s84(p, n):
    wall(p, 760, tone=("#4a4258", "#5a5068", "#6e6480"), panels=False)
    strongbox(p, 120, 380, 760, 520, open_=True)
    if n == 84:
        g = R(84, "Gear")
        spring_gear(p, g.cx, g.cy, g.w * 0.45, sw=5)
        rim_circle(p, g.cx, g.cy, g.w * 0.47)


# ============================================================================ the automaton and the clock

AUTOMATON_CLOSE = (140, 180, 720, 720)


@stage(86)
def s86(p):
    hall_wall(p, 900)
    automaton(p, *AUTOMATON_CLOSE, lid_open=False)


@stage(87)
def s87(p):
    automaton_inside(p)
    c = R(87, "Cord")
    path(p, f"M{f(c.cx)} {f(c.y)}C{f(c.cx + 60)} {f(c.y + 100)} {f(c.cx - 60)} {f(c.y + 220)} {f(c.cx)} {f(c.bottom)}", None, sw=14,
         stroke="#c9b48a")
    path(p, f"M{f(c.cx)} {f(c.y)}C{f(c.cx + 60)} {f(c.y + 100)} {f(c.cx - 60)} {f(c.y + 220)} {f(c.cx)} {f(c.bottom)}", None, sw=3,
         stroke=OUT)
    circle(p, c.cx, c.y, 16, BRASS[1], sw=4)


def automaton_inside(p, drawer=False):
    rect(p, 0, 0, 1000, 1000, "#2f4a3a", sw=0)
    rect(p, 60, 60, 880, 880, "#141c17", sw=6)
    poly(p, [(60, 60), (940, 60), (860, 140), (140, 140)], "#233a2e", sw=4)
    poly(p, [(60, 940), (940, 940), (860, 860), (140, 860)], "#233a2e", sw=4)
    # the three stands where the boxes sat, and their rods into the mechanism
    for cx in (250, 500, 750):
        rect(p, cx - 90, 620, 180, 24, BRASS[0], sw=4)
        line(p, cx, 644, cx, 700, BRASS[0], 10)
    gear(p, 820, 230, 60, 10, BRASS, sw=3)
    gear(p, 180, 230, 45, 8, IRON, sw=3)
    if drawer:
        # the cord, cut: its two ends hang loose
        c = R(87, "Cord")
        circle(p, c.cx, c.y, 16, BRASS[1], sw=4)
        path(p, f"M{f(c.cx)} {f(c.y)}C{f(c.cx + 40)} {f(c.y + 50)} {f(c.cx - 10)} {f(c.y + 80)} {f(c.cx + 6)} {f(c.y + 110)}", None,
             sw=14, stroke="#c9b48a")
        path(p, f"M{f(c.cx - 60)} {f(c.bottom + 40)}C{f(c.cx - 20)} {f(c.bottom + 20)} {f(c.cx + 10)} {f(c.bottom + 60)} {f(c.cx + 70)} {f(c.bottom + 44)}",
             None, sw=14, stroke="#c9b48a")
        d = R(92, "HiddenDrawer")
        rect(p, d.x, d.y + 10, d.w, d.h - 20, WOOD[2], sw=5, rx=6)
        rect(p, d.cx - 50, d.cy - 12, 100, 24, BRASS[1], sw=4, rx=10)
        rim(p, d.x, d.y + 10, d.w, d.h - 20, rx=6)


@stage(92)
def s92(p):
    automaton_inside(p, drawer=True)


@stage(88, 89)
def s88(p, n):
    rect(p, 0, 0, 1000, 1000, "#2f4a3a", sw=0)
    rect(p, 100, 200, 800, 600, WOOD[2], sw=6, rx=8)
    rect(p, 140, 240, 720, 520, p.lin([(0, WOOD[0]), (1, "#43291a")]), sw=4)
    rect(p, 80, 760, 840, 120, WOOD[1], sw=6, rx=6)
    rect(p, 440, 795, 120, 40, BRASS[1], sw=4, rx=12)
    if n == 88:
        g = R(88, "GoldenKey")
        key(p, g.cx, g.cy, 240, ("#a57a1c", "#e0b443", "#f8e6a2"), angle=-4, bow="sun")


CLOCK_CLOSE = (320, 40, 360, 960)


def clock_close(p, running, pendulum_in, hands):
    hall_wall(p, 1000)
    x, y, w, h = 280, 60, 440, 960
    cx = x + w / 2
    m = mark(p)
    # hood
    path(p, f"M{f(x)} {f(y + 330)}L{f(x)} {f(y + 60)}Q{f(cx)} {f(y - 60)} {f(x + w)} {f(y + 60)}L{f(x + w)} {f(y + 330)}Z", WOOD[0], sw=6)
    # trunk
    rect(p, x + 40, y + 330, w - 80, h - 330, WOOD[1], sw=6)
    grandfather_face(p, 500, 250, 100, hands)
    dx, dy, dw, dh = x + 90, 430, w - 180, 500
    rect(p, dx, dy, dw, dh, "#1a1410", sw=5, rx=40)
    if pendulum_in:
        group(p, f"rotate({8 if running else 0} 500 {dy + 4})")
        pendulum(p, 500 - 60, dy + 10, 120, 440)
        end(p)
    else:
        circle(p, 500, dy + 30, 10, BRASS[0], sw=3)
        path(p, f"M500 {dy + 30}q0 24 -14 30", None, sw=6, stroke=BRASS[1])
        tap_covers(90, "PendulumHook", (500, dy + 40), "the empty pendulum hook")
    rect(p, dx, dy, dw, dh, None, sw=6, rx=40, stroke=BRASS[1])
    line(p, dx + 30, dy + 60, dx + 30, dy + 300, "#ffffff", 4, op=0.25)
    rim(p, dx, dy, dw, dh, rx=40)
    drop_since(p, m)


@stage(90)
def s90(p):
    clock_close(p, running=True, pendulum_in=False, hands=models.HALL_CLOCK_HANDS)


@stage(91)
def s91(p):
    clock_close(p, running=True, pendulum_in=True, hands=models.HALL_CLOCK_HANDS)


# ============================================================================ the front door

@stage(93)
def s93(p):
    hall_wall(p, 960)
    front_door(p, 230, 40, 540, 920)
    with lit(p):   # the keyhole that front_door drew, lit along its own plate
        keyhole(p, 230 + 540 * 0.8, 40 + 920 * 0.55, 920 * 0.12, BRASS)
    lb = R(93, "Letterbox")
    rect(p, lb.x + 10, lb.y + 30, lb.w - 20, lb.h - 60, BRASS[1], sw=5, rx=10)
    rect(p, lb.x + 30, lb.cy - 6, lb.w - 60, 12, OUT, sw=0)
    rim(p, lb.x + 10, lb.y + 30, lb.w - 20, lb.h - 60, rx=10)


@stage(94)
def s94(p):
    rect(p, 0, 0, 1000, 1000, p.lin([(0, "#7a3a30"), (1, "#4a2420")], 0, 0, 1, 0), sw=0)
    rect(p, 100, 60, 800, 880, "#6a3028", sw=5, rx=12)
    k = R(94, "GoldenKeyhole")
    with lit(p):
        keyhole(p, k.cx, k.cy, k.h * 0.95, ("#a07a1a", "#e0b83a", "#fbe8a0"))


@stage(95)
def s95(p):
    hall_wall(p, 1000)
    front_door(p, 180, 60, 640, 940, open_=True)
    so = R(95, "StepOut")
    # footprints in the snow going out
    for k in range(4):   # smaller as they go off into the street
        s_ = 1 - k * 0.18
        ellipse(p, so.cx - 30 * s_ + (k % 2) * 60 * s_, 840 - k * 55 * s_, 18 * s_, 9 * s_, "#8f9fbb", sw=0, op=0.8)
    b = R(95, "DoorstepBasin")
    basin(p, b.x + 20, b.y + 10, b.w - 40, b.h - 20, lid=True)


# ============================================================================ the other close views

@stage(96)
def s96(p):
    rect(p, 0, 0, 1000, 1000, "#7a3a30", sw=0)
    for k in range(8):
        line(p, 60 + k * 125, 0, 60 + k * 125, 1000, "#5e2a24", 16)
    rect(p, 0, 260, 1000, 70, BRASS[1], sw=5)
    ellipse(p, 500, 500, 90, 140, BRASS[1], sw=6)
    ellipse(p, 470, 470, 40, 80, BRASS[2], sw=0, op=0.5)
    for k in range(11):
        line(p, 420 + k * 16, 620, 410 + k * 18, 850, BRASS[0], 8)


@stage(97)
def s97(p):
    rect(p, 0, 0, 1000, 1000, WOOD[1], sw=0)
    night_sky(p, 60, 60, 400, 880, moon=None, roofs=False)
    night_sky(p, 540, 60, 400, 880, moon=None, roofs=False)
    rect(p, 420, 420, 160, 160, BRASS[1], sw=6, rx=10)
    rect(p, 300, 470, 400, 60, BRASS[2], sw=5, rx=20)
    circle(p, 500, 500, 24, BRASS[0], sw=4)


@stage(98)
def s98(p):
    rect(p, 0, 0, 1000, 1000, WOOD[1], sw=0)
    rect(p, 100, 100, 800, 800, WOOD[0], sw=6, rx=20)
    circle(p, 500, 500, 140, WOOD[2], sw=6)
    for k in range(8):
        ex, ey = arc_pt(500, 500, 250, k * 45)
        ellipse(p, ex, ey, 60, 60, WOOD[2], sw=5)
    circle(p, 500, 500, 50, BRASS[1], sw=5)


@stage(101)
def s101(p):
    close_wall(p, floor_y=820)
    stove(p, 200, 420, 600, 460, kettle=False)
    k = R(101, "Kettle")
    kettle_(p, k.x + 40, 429 - 160, 160, 160)   # standing on the stove's top plate


@stage(102)
def s102(p):
    close_wall(p)
    rect(p, 0, 800, 1000, 200, IRON[1], sw=6)
    kettle_(p, 320, 260, 440, 560)


@stage(107)
def s107(p):
    rect(p, 0, 0, 1000, 1000, WOOD[0], sw=0)
    chessboard(p, 40, 0, 920, 1000)


@stage(110)
def s110(p):
    close_wall(p)
    bookshelf(p, 80, 80, 840, 840)
    s = R(110, "WaterClockSketch")
    # a rolled sketch tucked between the books
    rect(p, s.x + 30, s.y + 10, s.w - 60, s.h - 20, PAPER[1], sw=5, rx=14)
    water_clock(p, s.x + 60, s.y + 40, s.w - 120, s.h - 80)
    rim(p, s.x + 30, s.y + 10, s.w - 60, s.h - 20, rx=14)


@stage(117)
def s117(p):
    # the doormat seen from above, on the boards, the front door's threshold beyond it
    rect(p, 0, 0, 1000, 1000, FLOOR[1], sw=0)
    floor(p, 0)
    rect(p, -10, -10, 1020, 110, p.lin([(0, "#4a2420"), (1, "#7a3a30")]), sw=6)
    rect(p, -10, 100, 1020, 40, STONE[1], sw=5)
    occlusion(p, 140, 0.5, up=False)
    doormat_top(p, 90, 200, 820, 620)


@stage(118)
def s118(p):
    rect(p, 0, 0, 1000, 1000, p.lin([(0, "#7a3a30"), (1, "#4a2420")], 0, 0, 1, 0), sw=0)
    # the door's panel mouldings around the letterbox
    rect(p, 90, 120, 820, 680, None, sw=5, rx=12, stroke="#3a1a16")
    shadow(p, 200, 360, 600, 200, rx=20, dx=14, dy=18)
    rect(p, 200, 360, 600, 200, p.lin([(0, BRASS[2]), (0.5, BRASS[1]), (1, BRASS[0])]), sw=8, rx=20)
    rect(p, 260, 440, 480, 40, OUT, sw=0)
    path(p, "M260 440h480v-60h-480z", BRASS[2], sw=5)
    line(p, 270, 392, 730, 392, "#fbf0c8", 4, op=0.8)
    for sx in (230, 770):
        circle(p, sx, 460, 12, BRASS[0], sw=3)
        line(p, sx - 7, 460, sx + 7, 460, OUT, 3)


@stage(119)
def s119(p):
    # the hall ceiling seen from below: boards between beams, lit warm from the lamp below
    rect(p, 0, 0, 1000, 1000, "#4a3a2e", sw=0)
    grain(p, 0, 0, 1000, 1000, op=0.25)
    for k in range(20):
        line(p, 0, k * 50 + 25, 1000, k * 50 + 25, "#2e2219", 2, op=0.7)
    light_pool(p, 380, 780, 520, 360, GLOW, 0.35)
    for k in range(4):
        by = 100 + k * 240
        rect(p, -10, by + 80, 1020, 22, "#2e2219", sw=0, op=0.9)          # the beam's side, in shade
        rect(p, -10, by, 1020, 80, p.lin([(0, WOOD[1]), (1, WOOD[0])], 0, 0, 0, 1), sw=6)
        line(p, -10, by + 8, 1010, by + 8, WOOD[2], 3, op=0.7)
        occlusion(p, by, 0.3)
    ceiling_rose(p, 300, 300, 400, 400)
    # the hook under the rose
    path(p, "M500 520v40q0 30 -26 30q-20 0 -22 -20", None, sw=10, stroke=OUT)
    path(p, "M500 520v40q0 30 -26 30q-20 0 -22 -20", None, sw=5, stroke=BRASS[1])


@stage(120)
def s120(p):
    close_wall(p)
    rect(p, 0, 800, 1000, 60, WOOD[1], sw=6)
    # the shelf's seven books, close up
    models.drawn("shelf books", books=models.SHELF_BOOKS)
    bx = 90
    for i, c in enumerate(models.SHELF_BOOKS):
        bw = 100 + (i % 3) * 14
        bh = 440 + (i * 37) % 180
        rect(p, bx, 800 - bh, bw, bh, c, sw=5, rx=4)
        line(p, bx + 10, 800 - bh * 0.85, bx + bw - 10, 800 - bh * 0.85, BRASS[2], 4)
        line(p, bx + 10, 800 - bh * 0.2, bx + bw - 10, 800 - bh * 0.2, BRASS[2], 4)
        bx += bw + 6


@stage(121)
def s121(p):
    """The clockmaker's pencil sketch of the water clock: water poured in its funnel lifts
    the float, and the float opens the side panel."""
    wood_top(p, 0)
    shadow(p, 120, 60, 760, 860)
    poly(p, [(120, 70), (880, 60), (870, 920), (130, 910)], PAPER[1], sw=4)
    pen = "#5b4d42"
    sketch = dict(sw=4, stroke=pen)
    poly(p, [(360, 140), (640, 140), (540, 240), (460, 240)], None, **sketch)      # the funnel
    rect(p, 440, 240, 120, 330, None, **sketch)                                    # the column
    rect(p, 452, 300, 96, 260, WATER[1], sw=0, op=0.6)
    rect(p, 465, 280, 70, 34, None, **sketch)                                      # the float, up
    clock_face(p, 650, 330, 50, None, 0, rim_col=PAPER[1], face=PAPER[1], sw=3)
    rect(p, 330, 570, 340, 280, None, **sketch)                                    # the base
    rect(p, 380, 610, 240, 200, None, **sketch)                                    # its panel
    poly(p, [(620, 610), (700, 640), (700, 780), (620, 810)], None, **sketch)      # swung open
    # the water drops in, the float rises, the panel swings
    for k in range(3):
        path(p, f"M{470 + k * 30} 70q-10 20 0 30q10 -10 0 -30z", WATER[0], sw=2, stroke=pen)
    line(p, 600, 420, 600, 300, pen, 4)
    poly(p, [(600, 290), (588, 312), (612, 312)], pen, sw=0)
    path(p, "M560 450Q720 480 720 660", None, sw=4, stroke=pen)
    poly(p, [(720, 676), (708, 654), (732, 654)], pen, sw=0)


@stage(122)
def s122(p):
    # the cupboard's side and the edge of its open door, the two hinges between them
    rect(p, 0, 0, 1000, 1000, p.lin([(0, WOOD[2]), (1, WOOD[1])]), sw=0)
    rect(p, 500, 0, 500, 1000, p.lin([(0, WOOD[1]), (1, WOOD[0])]), sw=6)
    for k in range(7):
        path(p, f"M{60 + k * 60} 0C{40 + k * 60} 300 {90 + k * 60} 600 {60 + k * 60} 1000", None, sw=3, stroke=WOOD[0], op=0.35)
    moon_wash(p, 0.1)
    for k in range(2):
        y = 150 + k * 460
        shadow(p, 360, y, 280, 240, rx=12)
        rect(p, 360, y, 140, 240, BRASS[1], sw=5, rx=12)
        rect(p, 500, y, 140, 240, BRASS[0], sw=5, rx=12)
        rect(p, 478, y - 10, 44, 260, p.lin([(0, BRASS[2]), (1, BRASS[0])], 0, 0, 1, 0), sw=5, rx=20)   # the knuckle
        for sy in (y + 50, y + 190):
            for sx in (410, 590):
                circle(p, sx, sy, 14, BRASS[2], sw=3)
                line(p, sx - 8, sy, sx + 8, sy, OUT, 3)


@stage(123)
def s123(p):
    # the tall cabinet's carved crest: a moulded arch with scrolls, a brass gear inlaid
    rect(p, 0, 0, 1000, 1000, p.lin([(0, WOOD[2]), (1, WOOD[0])], 0, 0, 1, 1), sw=0)
    rect(p, 0, 800, 1000, 200, WOOD[0], sw=6)
    grain(p, 0, 800, 1000, 200)
    rect(p, 0, 790, 1000, 26, WOOD[2], sw=4)
    path(p, "M100 800Q500 100 900 800Z", p.lin([(0, WOOD[2]), (1, WOOD[1])], 0, 0, 1, 1), sw=8)
    path(p, "M170 790Q500 210 830 790", None, sw=6, stroke=WOOD[0], op=0.8)
    path(p, "M176 784Q500 206 824 784", None, sw=3, stroke="#d7a06a", op=0.8)
    for d in (-1, 1):   # the scrolls at the arch's feet, carved in relief
        cx = 500 + d * 250
        path(p, f"M{cx - d * 80} 760q{d * 60} -90 {d * 130} -30q{d * 40} 50 {-d * 10} 70q{-d * 40} 20 {-d * 50} -20", None,
             sw=12, stroke=WOOD[0])
        path(p, f"M{cx - d * 82} 756q{d * 60} -90 {d * 130} -30q{d * 40} 50 {-d * 10} 70q{-d * 40} 20 {-d * 50} -20", None,
             sw=4, stroke="#d7a06a", op=0.8)
    soft_ellipse(p, 508, 572, 120, 120, OUT, 0.5, 8)
    circle(p, 500, 560, 110, p.lin([(0, BRASS[2]), (1, BRASS[0])], 0, 0, 1, 1), sw=6)
    gear(p, 500, 560, 80, 12, BRASS, sw=4)


def painted_clock(p, cx, cy, r, sw):
    """The clock painted on the landing's wall (models.PAINTED_CLOCK), its minutes marked."""
    hour, minute = models.PAINTED_CLOCK
    models.drawn("painted clock", hands=(hour, minute), minute_ticks=60, minute_hand="thin, long, its point on its tick")
    clock_face(p, cx, cy, r, hour, minute, rim_col=WOOD[1], face=PAPER[1], sw=sw, minutes=True)


@stage(124)
def s124(p):
    # the painted clock up close: the minute hand on the fourth minute tick past the six
    wall(p, 1000, tone=("#4a4258", "#5a5068", "#6e6480"), panels=False)
    painted_clock(p, 500, 470, 330, sw=10)


@stage(125)
def s125(p):
    night_sky(p, 0, 0, 1000, 1000, moon=(180, 160, 50), roofs=True)
    rect(p, 380, 200, 240, 800, "#2a2836", sw=6)
    poly(p, [(360, 200), (500, 60), (640, 200)], "#3a2a30", sw=6)
    clock_face(p, 500, 360, 100, 12, 0, rim_col=BRASS[1], face="#f3e7c0", sw=6)
    rect(p, 0, 0, 1000, 1000, None, sw=40, stroke=WOOD[0])


# Close views of one thing on its wall or in its corner: the background, the part, where.
# A thing that stands on the floor or hangs low ends above the back arrow's place (from
# y 870 down), so its foot neither hides under the arrow nor reads as part of it.
CLOSE_VIEWS = {
    33: (close_wall, portrait, (230, 120, 540, 700), {"who": "clockmaker"}),
    37: (close_wall, calendar, (250, 100, 500, 640), {}),
    38: (close_wall, tool_board, (120, 100, 760, 700), {}),
    39: (close_wall, mantel_clocks, (40, 220, 920, 430), {"big": True}),
    40: (close_wall, gear_wall, (100, 80, 800, 760), {}),
    56: (close_wall, birdcage, (200, 60, 600, 800), {}),
    57: (close_wall, barometer, (340, 50, 320, 790), {}),
    58: (lambda p: close_wall(p, floor_y=840), umbrella_stand, (270, 40, 460, 800), {}),
    99: (close_wall, gate_drawing, (160, 80, 680, 800), {}),
    100: (close_wall, spring_shelf, (80, 120, 840, 700), {}),
    103: (close_wall, coat, (220, 60, 560, 860), {}),
    104: (close_wall, mirror, (220, 80, 560, 820), {}),
    105: (lambda p: close_wall(p, floor_y=700), boots, (160, 260, 680, 620), {}),
    106: (close_wall, town_map, (60, 180, 880, 600), {}),
    108: (lambda p: close_wall(p, floor_y=800), fern, (220, 90, 560, 740), {}),
    109: (close_wall, oil_lamp, (250, 120, 500, 760), {}),
    111: (lambda p: hall_wall(p, 840), coat_rack, (310, 60, 380, 780), {}),
    112: (lambda p: hall_wall(p, 1000), portrait, (230, 120, 540, 700), {"who": "teacher"}),
    113: (lambda p: hall_wall(p, 1000), window, (180, 120, 640, 700), {"curtain": False}),
    114: (lambda p: hall_wall(p, 840), umbrella_stand, (290, 40, 420, 800), {"umbrellas": 1}),
    115: (lambda p: hall_wall(p, 1000), hall_lamp, (250, 80, 500, 700), {}),
    116: (lambda p: hall_wall(p, 900), dried_flowers, (250, 80, 500, 820), {}),
}


def close_view(p, n):
    background, part, where, args = CLOSE_VIEWS[n]
    background(p)
    part(p, *where, **args)


stage(*CLOSE_VIEWS)(close_view)


# ============================================================================ overlays

# Overlays that are their view redrawn in another state and cropped: what they show is that
# view's (models.py counts it so); every other overlay is a picture of its own.
CROPPED_VIEWS = {"Kesi2", "Kesi3", "Kesi8", "DoorAjar", "CabinetAjar"}

# Things opened or taken, drawn so in the views that show them from afar: (overlay, view,
# how the view is drawn with it done). room1.yaml shows each while its flag is set.
DONE_OVERLAYS = [
    ("SafeOpen", 1, lambda p: north_wall(p, safe_open=True)),
    ("ArchwayGateOpen", 2, lambda p: east_wall(p, gate_open=True)),
    ("TinOpen", 1, lambda p: north_wall(p, tin_open=True)),
    ("ShelfTinOpen", 11, lambda p: s11(p, tin_open=True)),
    ("CupboardHandle", 3, lambda p: south_wall(p, cupboard_open=True, handle_in=True)),
    ("CupboardEmpty", 3, lambda p: south_wall(p, cupboard_open=True)),
    ("BedroomDoorAjar", 3, lambda p: south_wall(p, door_ajar=True)),
    ("StoneBoxOpen", 4, lambda p: west_wall(p, box_open=True)),
    ("IronBoxOpen", 44, lambda p: s44(p, box_open=True)),
    ("StairDoorOpen", 5, lambda p: hall(p, stair_open=True)),
    ("HallCabinetOpen", 5, lambda p: hall(p, cabinet_open=True)),
    ("ClockPendulum", 5, lambda p: hall(p, pendulum_in=True)),
    ("HookEmpty", 65, lambda p: s65(p, silver=False)),
    ("SlideTaken", 74, lambda p: s74(p, slide=False)),
    # the lower door sprung by the gear, as 75 shows it once its shut door is gone
    ("CabinetLowerDoorOpen", 74, lambda p: s74(p, lower_open=True)),
    # and from the cabinet's front and from the hall
    ("CabinetFrontLowerOpen", 72, lambda p: cabinet_front(p, open_=True, lower_open=True)),
    ("HallLowerDoorOpen", 5, lambda p: hall(p, cabinet_open=True, lower_open=True)),
    ("StrongboxOpen", 81, lambda p: s81(p, box_open=True)),
    ("LanternLit", 46, lambda p: s46(p, 47)),
    # the lens in the lantern, its cap swung up, before the slide lights it
    ("LensFitted", 46, lambda p: s46(p, 46, lens_in=True)),
    ("LanternLens", 4, lambda p: west_wall(p, lantern_lens=True)),
    # the little water wheel once the watering can has been poured on it, wherever it shows
    ("WheelWatered", 75, lambda p: s75(p, watered=True)),
    ("CabinetWheelWatered", 72, lambda p: cabinet_front(p, open_=True, wheel_watered=True)),
    ("HallWheelWatered", 5, lambda p: hall(p, cabinet_open=True, wheel_watered=True)),
    # the watering can back in the lower compartment, beside the pendulum and alone
    ("PendulumCan", 77, lambda p: s77(p, 77, can=True)),
    ("CompartmentCan", 78, lambda p: s77(p, 78, can=True)),
]
CROPPED_VIEWS |= {name for name, _, _ in DONE_OVERLAYS}


def snake(name):
    """An overlay's picture name: "SafeOpen" -> "safe_open"."""
    return "".join("_" + c.lower() if c.isupper() and i else c.lower() for i, c in enumerate(name))


def overlay(name, n, draw, background=None):
    r = L[n][name]
    models.VIEW = n if name in CROPPED_VIEWS else name.lower()
    p = Pic()
    p.tiled = False
    if background:
        background(p)
    draw(p, r)
    return p.svg(tuple(r))


def covers_what_changes(name, n, shown, covered):
    """A cover cropped from a wall drawn in its other state hides all that the state changes:
    whatever is left outside it shows the wall's other state through (an open panel's leaf
    beside the shut panel)."""
    r = L[n][name]
    models.VIEW = n
    a, b = Pic(), Pic()
    shown(a)
    covered(b)
    for x0, y0, x1, y1 in sorted(set(a.boxes) ^ set(b.boxes)):
        if x0 < r.x - 1 or y0 < r.y - 1 or x1 > r.right + 1 or y1 > r.bottom + 1:
            BAD.append(f"{name.lower()}: ({f(x0)}, {f(y0)})-({f(x1)}, {f(y1)}) changes with it on stage {n} "
                       f"but lies outside it")
            return


def overlays():
    out = {}
    out["kesi1"] = overlay("Kesi1", 1, lambda p, r: parcel(p, r.x + 10, r.y + 5, r.w - 20, r.h - 10))

    # These lie over a whole wall: each is the wall drawn in the other state, cropped.
    out["kesi2"] = overlay("Kesi2", 4, lambda p, r: west_wall(p, panel_open=False))
    out["kesi3"] = overlay("Kesi3", 2, lambda p, r: east_wall(p, crank=False, panel_open=False))
    covers_what_changes("Kesi2", 4, west_wall, lambda p: west_wall(p, panel_open=False))
    covers_what_changes("Kesi3", 2, east_wall, lambda p: east_wall(p, crank=False, panel_open=False))
    out["kesi4"] = overlay("Kesi4", 61, lambda p, r: gate_shut(p, *r))

    def k5(p, r):
        gate_handle(p, r.cx - 21, r.cy - 44, 92, 80)   # the knob inside the overlay, not cut off
    out["kesi5"] = overlay("Kesi5", 61, k5)

    def k6(p, r):
        cog(p, r.cx, r.cy, 62, pin=True)
    out["kesi6"] = overlay("Kesi6", 61, k6)

    def k7(p, r):
        grandfather_face(p, 500, 250, 100, models.HALL_CLOCK_HANDS)
    out["kesi7"] = overlay("Kesi7", 90, k7)

    out["kesi8"] = overlay("Kesi8", 5, lambda p, r: hall(p, lid_open=False))

    # The bedroom door ajar once its key has turned; the tall cabinet standing open.
    def ajar(p, r):
        close_wall(p, floor_y=920)
        d = R(29, "Door")
        bedroom_door(p, d.x, d.y - 40, d.w, d.h + 80, open_=True)
    out["door_ajar"] = overlay("DoorAjar", 29, ajar)
    out["cabinet_ajar"] = overlay("CabinetAjar", 72, lambda p, r: cabinet_front(p, open_=True))
    for name, n, draw in DONE_OVERLAYS:
        out[snake(name)] = overlay(name, n, lambda p, r, draw=draw: draw(p))

    def k9(p, r):
        lower_door(p, *r, open_=False)
        rim(p, *r)
    out["kesi9"] = overlay("Kesi9", 75, k9)
    return out


def boxes():
    out = {}
    looks = [
        (("#5a2a24", "#8e4a3a", "#b86a58"), BRASS),      # a red lacquered box
        (("#23342a", "#3f5a4a", "#5f806a"), IRON),       # a green box with iron bands
        ((BLUE, "#5a7db0", "#86a4cc"), BRASS),           # a blue box
    ]
    for i, (colour, band) in enumerate(looks, start=1):
        p = Pic()
        small_box(p, 20, 30, 180, 170, colour, lid_open=False, band=band, lock=False)
        if i == 1:
            circle(p, 110, 150, 26, BRASS[1], sw=3)
        elif i == 2:
            for k in range(3):
                line(p, 40 + k * 60, 110, 60 + k * 60, 190, band[2], 4)
        else:
            poly(p, star_points(110, 150, 30, 13, 5), BRASS[2], sw=3)
        out[f"box{i}"] = p.svg((0, 0, 220, 220))
    return out


SPOT = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
        '<rect width="200" height="200" fill="#000000" fill-opacity="0"/>\n</svg>\n')


def under_back_arrow(n, p):
    """Nothing but the scenery lies where a place's back arrow is drawn: a thing there would
    be hidden under it, or read as part of it."""
    back = L[n].get("Back")
    if not back:
        return
    for x0, y0, x1, y1 in p.boxes:
        # A small thing there (a handle, a mat, a pull) would be lost under the arrow.
        # (A surface that runs on out of the view at the bottom is the ground under it.)
        small = x1 - x0 < 300 and y1 - y0 < 300 and (x1 - x0) * (y1 - y0) > 0 and y1 < 1000
        if small and x0 < back.right - 4 and x1 > back.x + 4 and y0 < back.bottom - 4 and y1 > back.y + 4:
            BAD.append(f"stage{n:03}: something drawn at ({f(x0)}, {f(y0)})-({f(x1)}, {f(y1)}) lies under the back arrow")
            return


BAD = []


def main():
    stage_dir = os.path.join(OUT_DIR, "stages")
    os.makedirs(stage_dir, exist_ok=True)
    missing = [n for n in range(1, 126) if n not in STAGES]
    if missing:
        sys.exit(f"no drawing for stages {missing}")
    # the views that overlays lie over
    overlaid = {1, 2, 4, 5, 61, 75, 90} | {n for _, n, _ in DONE_OVERLAYS}
    stages = {}
    for n in range(1, 126):
        models.VIEW = n
        p = Pic()
        p.tiled = n not in overlaid   # the same noise as their overlays, to the pixel
        fn = STAGES[n]
        if fn.__code__.co_argcount == 2:
            fn(p, n)
        else:
            fn(p)
        stages[n] = p.svg()
        under_back_arrow(n, p)
        while RIM_ASTRAY:
            BAD.append(f"stage{n:03}: a rim light along {RIM_ASTRAY.pop()}, where no rectangle was drawn")
    pictures = {**overlays(), **boxes()}
    models.VIEW = None
    # A thing seen in several views is drawn from one definition in all of them.
    problems = models.check()
    if problems:
        sys.exit("tools/art/models.py: the views disagree:\n  " + "\n  ".join(problems))
    # Nothing is written while a view is drawn wrong.
    if BAD:
        sys.exit("\n".join(BAD))
    if "--check" in sys.argv[1:]:
        return
    for n, svg in stages.items():
        with open(os.path.join(stage_dir, f"stage{n:03}.svg"), "w", encoding="utf-8") as fh:
            fh.write(svg)
    for name, svg in pictures.items():
        with open(os.path.join(OUT_DIR, f"{name}.svg"), "w", encoding="utf-8") as fh:
            fh.write(svg)
    with open(os.path.join(OUT_DIR, "spot.svg"), "w", encoding="utf-8") as fh:
        fh.write(SPOT)


if __name__ == "__main__":
    main()
