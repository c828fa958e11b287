"""Where each tappable thing of each view sits, read from the room's scene file.

The pictures are drawn around these rectangles, so a drawn handle is always under the
control that takes its tap. Rectangles are in picture units: x right, y down, origin at the
view's top-left corner, 1000 x 1000 per view.
"""
import os
import yaml

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = os.path.join(ROOT, "content", "scenes", "room1.yaml")

DEFAULT_SIZE = {"spot": (200, 200), "view": (160, 160)}


class Rect(tuple):
    """(x, y, w, h) with a few conveniences."""

    def __new__(cls, x, y, w, h):
        return super().__new__(cls, (x, y, w, h))

    x = property(lambda s: s[0])
    y = property(lambda s: s[1])
    w = property(lambda s: s[2])
    h = property(lambda s: s[3])
    cx = property(lambda s: s[0] + s[2] / 2)
    cy = property(lambda s: s[1] + s[3] / 2)
    right = property(lambda s: s[0] + s[2])
    bottom = property(lambda s: s[1] + s[3])

    def inset(self, dx, dy=None):
        dy = dx if dy is None else dy
        return Rect(self.x + dx, self.y + dy, self.w - 2 * dx, self.h - 2 * dy)


def _place(rects, child, ox=0, oy=0):
    """Records a control and the controls inside it (their positions are offsets from it)."""
    size = DEFAULT_SIZE.get(child.get("prefab"), (200, 200))
    px, py = child.get("pos", [0, 0])
    px, py = px + ox, py + oy
    w, h = child.get("size", size)
    rects[child["name"]] = Rect(500 + px - w / 2, 500 - py - h / 2, w, h)
    for inner in child.get("children", []):
        _place(rects, inner, px, py)


def load(path=SCENE):
    """{stage number: {control name: Rect}} for every stage of the room."""
    with open(path, encoding="utf-8") as f:
        scene = yaml.safe_load(f)
    frame = next(o for o in scene["objects"] if o["name"] == "RoomFrame")
    panel = next(c for c in frame["children"] if c["name"] == "PanelRooms")
    stages = {}
    for entry in panel["children"]:
        if "repeat" in entry:
            r = entry["repeat"]
            numbers = range(r["from"], r["to"] + 1)
        else:
            numbers = [entry["vars"]["n"]]
        for n in numbers:
            rects = stages.setdefault(n, {})
            for child in entry.get("children", []):
                _place(rects, child)
            # A place's back arrow comes with its prefab: recorded as "Back".
            if entry.get("prefab") == "place":
                for child in scene["prefabs"]["place"].get("children", []):
                    _place(rects, {**child, "name": "Back"})
    return stages
