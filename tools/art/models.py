"""The things the room shows in more than one view, each defined once.

A player compares views: the jars on the shelf seen from the wall and up close, the tin
closed on the shelf and open on the bench, the hall clock from the hall and from its
face. Every view that shows one of these draws it from the definition here, and says so
with `drawn`; `check` then finds a view in SHOWN_IN that drew the thing some other way (it
did not say so) and two views that drew it with different facts.
"""
from svg import BLUE, GREEN, RED, WATER, WOOD

# The shelf above the workbench: three jars (colour, height as a share of the shelf's
# height) and seven books, in this order from the left.
SHELF_JARS = ((GREEN, 0.5), ("#8a6a9a", 0.38), (BLUE, 0.46))
SHELF_BOOKS = (RED, WOOD[1], GREEN, "#6b4a6e", BLUE, WOOD[0], "#9a6b2e")

# The biscuit tin: round, red, with a brass gear badge on its side and a spring lid.
TIN = {"shape": "round", "body": "#9b3d33", "lid": "#b84a3e"}

# The water clock's pipes: three copper pipes inside its base, behind the side panel. Each
# comes down the back of the base and turns right into the iron box's left side, the
# leftmost lowest, so they nest; every view that shows them shows the bends.
WATER_CLOCK_PIPES = {"count": 3, "colour": "#b06a3a", "runs": "inside the base",
                     "route": "down, then right into the iron box's left side, the leftmost lowest"}

# The chalk tallies behind the oak panel (the cupboard's code), top to bottom. Each group is
# laid out in the panel's own proportions with gaps wider than a stroke, so the wall view
# and the close-up are the same drawing at two sizes and the strokes stay apart on a phone.
PANEL_TALLIES = {"groups": (4, 3, 8, 5), "height": 0.16, "stroke": 0.11, "step": 0.34}

# The grandfather clock in the hall: its hands stand at ten past twelve, stopped or going.
HALL_CLOCK_HANDS = (12, 10)

# The clock painted on the landing's wall: it reads 7:34 (lock 5's code), from the landing
# and up close, over sixty minute ticks, its minute hand long and thin with its point on
# the 34th tick, so it is not read as 7:35 on a phone.
PAINTED_CLOCK = (7, 34)

# The iron gate to the courtyard: upright sides under a round arch, eight bars, seen far off
# through the east wall's archway, on the pinned drawing and up close.
GATE = {"top": "arched", "bars": 8}

# The mirror on the south wall: an upright oval (width over height).
MIRROR = {"shape": "oval", "aspect": 0.72}

# The tall cabinet's shelf: a little water wheel in the middle, the glass slide lying to
# its left until it is taken.
CABINET_SHELF = {"middle": "water wheel", "left": "glass slide, until taken"}

# The little water wheel once the watering can has been poured on it: its trough full, its
# wheel turned by this many degrees, the paddles on the falling side carrying water.
WATERED_WHEEL = {"turned_by": 22.5, "water": WATER[0], "paddles": "full on the falling side"}

# The tall cabinet's lower door: a gear lock, its empty axle in a brass disc and, beside it to
# its left (in disc radii), a smaller iron gear bolted fast to the door.
GEAR_LOCK = {"fixed_at": (1.75, 0.2), "fixed_size": 0.72, "fixed": "bolted with two straps"}

# The music box on the west wall's little table: a rosewood case with its lid propped open on
# a pale lining, the brass pinned cylinder and the steel comb showing inside, the symbol dial
# on its front and a butterfly winding key at its right side.
MUSIC_BOX = {"case": "#8e4a3a", "lid": "propped open, lined", "inside": "pinned brass cylinder over a steel comb",
             "pins": 14, "comb_teeth": 11, "dial": "front", "key": "butterfly, right side"}

# Where each shared thing is seen: views by number, overlays by name.
SHOWN_IN = {
    "shelf jars": [1, 11],
    "shelf books": [1, 11, 120],
    "tin": [1, 11, 13, 14],
    "water clock pipes": [4, 43, 44, 45, 68, 70, 71],
    "hall clock hands": [5, 90, 91, "kesi7"],
    "painted clock": [81, 124],
    "panel tallies": [2, 63],
    "gate": [2, 61, 99, "kesi4"],
    "mirror": [3, 104],
    "cabinet shelf": [5, 72, 74, 75],
    "watered wheel": [5, 72, 75],
    "gear lock": [5, 72, 74, 76, "kesi9"],
    "music box": [4, 52],
}

VIEW = None      # the view or overlay being drawn, set by the generator
_drawn = {}      # name -> {view: {facts as text}}


def drawn(name, **facts):
    """Says that the current view shows `name`, drawn from its definition with these facts."""
    _drawn.setdefault(name, {}).setdefault(VIEW, set()).add(repr(sorted(facts.items())))


def check():
    """The problems found, one line each: a view listed that did not draw a shared thing from
    its definition, a view that drew one not listed, or two views with different facts."""
    out = []
    for name, views in SHOWN_IN.items():
        seen = _drawn.get(name, {})
        for v in views:
            if v not in seen:
                out.append(f"{name}: view {v} does not draw it from tools/art/models.py")
        for v in seen:
            if v not in views:
                out.append(f"{name}: view {v} draws it but is not listed in SHOWN_IN")
        facts = {}
        for v, fs in seen.items():
            for k in fs:
                facts.setdefault(k, v)
        if len(facts) > 1:
            out.append(f"{name}: views disagree: " + "; ".join(f"{v}: {k}" for k, v in facts.items()))
    for name in _drawn:
        if name not in SHOWN_IN:
            out.append(f"{name}: drawn but not listed in SHOWN_IN")
    return out
