#!/usr/bin/env python3
"""Fails when a panel of the game's content would draw under something it covers, naming both and their
files and lines. A panel is a plate (a nine-slice sprite of known dimensions, or a sprite stretched to a
plate) of a panel, popup, dialogue box, balloon, card, shop, badge screen or HUD strip (its object's name
or one of its parents' names says which). What it covers is every sprite or text of the same screen (a
scene or a content file, its prefab copies made as the data tool makes them) outside the panel's own
objects whose place lies in the panel's rectangle. Each is drawn in the renderer's order: the sorting layer
("SortingLayers.list", the layer a component on the object names, else "Default"), then the order in the
layer; one later in that order than the panel is reported.

    CheckPanelOrder.py [--layers <layer list>] <content folder> <scene folder>...

The layer list is the content folder's "SortingLayers.list" unless another is given.
"""
import os
import re
import sys

# What a panel's own name (or a parent's) says it is.
PANEL_WORDS = re.compile(r"panel|popup|dialogue|box|balloon|card|shop|badges? ?screen|hud ?strip|hud ?frame|"
                         r"pause ?screen|defeat ?screen", re.IGNORECASE)
SPRITES = {"sp2dSprite", "sp2dNineSliceSprite", "sp2dCroppedSprite", "sp2dRepeatingSprite", "sp2dTextMesh"}
# The names of the overlays that fade, flash or dim the whole screen.
OVERLAYS = re.compile(r"fade|flash|veil|overlay|dim", re.IGNORECASE)
# A plain sprite scaled at least this much on both axes is a plate stretched to that size (pixels).
PLATE_SCALE = 16.0

BLOCK = re.compile(r'^(object|prefab)\s+(\d+)\s*(?:(\w+)|"([^"]*)"(?:\s+at\s+(\S+)\s+(\S+)\s+(\S+))?)')
FIELD = re.compile(r'^\s+([A-Za-z0-9_./ ]+?)\s*=\s*(.*?)\s*(?:#.*)?$')
RESOURCE = re.compile(r'^resource\s+"([^"]*)"\s+@(\d+)')
REFERENCE = re.compile(r"@(\d+)")


class Obj:
    def __init__(self, number, kind, cls, path, line):
        self.id, self.kind, self.cls, self.path, self.line = number, kind, cls, path, line
        self.fields = {}
        self.prefab, self.at = None, None
        self.origin = "%s:%d" % (path, line)


def numbers(text, count, default=0.0):
    try:
        values = [float(v) for v in (text or "").split()[:count]]
    except ValueError:
        values = []
    return values + [default] * (count - len(values))


def reference(text):
    match = REFERENCE.match(text or "")
    return int(match.group(1)) if match else None


def read_layers(path):
    """{name: value}: the renderer's layer values, Default 0 and the layers before it below 0."""
    names = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            name = line.split("#", 1)[0].strip()
            if name:
                names.append(name)
    default = names.index("Default") if "Default" in names else 0
    return {name: index - default for index, name in enumerate(names)}


class Source:
    """One scene or part file: its objects, its prefab lines and the resources it names."""

    def __init__(self, path, shown):
        self.path, self.shown = path, shown
        self.objects, self.prefabs, self.resources = {}, [], {}
        current = None
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source.read().split("\n"), 1):
                start = BLOCK.match(line)
                if start:
                    current = Obj(int(start.group(2)), start.group(1), start.group(3) or "", shown, number)
                    if start.group(1) == "prefab":
                        current.prefab = start.group(4)
                        if start.group(5):
                            current.at = " ".join(start.group(5, 6, 7))
                        self.prefabs.append(current)
                    else:
                        self.objects[current.id] = current
                    continue
                resource = RESOURCE.match(line)
                if resource:
                    self.resources[resource.group(1)] = int(resource.group(2))
                    continue
                if not line.startswith((" ", "\t")):
                    if line.strip() and not line.startswith("#"):
                        current = None
                    continue
                field = FIELD.match(line)
                if current is not None and field:
                    current.fields.setdefault(field.group(1), field.group(2))


class Checker:
    def __init__(self, content, scenes, layers):
        self.layers = layers
        paths = []
        for folder in [content] + scenes:
            for root, _, names in os.walk(folder):
                paths += [os.path.join(root, n) for n in sorted(names) if n.endswith((".part", ".scene"))]
        top = os.path.dirname(os.path.abspath(content))
        self.sources = [Source(p, os.path.relpath(os.path.abspath(p), top)) for p in sorted(paths)]
        self.by_resource = {}
        self.scripts = {}
        for source in self.sources:
            for name in source.resources:
                self.by_resource.setdefault(name, source)
            for obj in source.objects.values():
                if obj.cls == "MonoScript":
                    self.scripts[obj.id] = obj.fields.get("m_ClassName", "").strip('"')
        self.expanded = {}
        self.problems = []

    def class_of(self, obj):
        if obj.cls == "MonoBehaviour":
            return self.scripts.get(reference(obj.fields.get("m_Script")), "")
        return obj.cls

    def objects_of(self, source, depth=0):
        """The file's objects with its prefab copies made: a copy's ids are its members' plus the line's id
        less its root's, its root placed at the line's position and given the line's overrides."""
        if source.path in self.expanded:
            return self.expanded[source.path]
        objects = dict(source.objects)
        self.expanded[source.path] = objects
        for line in source.prefabs:
            origin = self.by_resource.get(line.prefab)
            if origin is None or depth > 8:
                continue
            inner = self.objects_of(origin, depth + 1)
            root = origin.resources[line.prefab]
            members = self.members(inner, root)
            offset = line.id - root
            for member in members:
                obj = inner[member]
                copy = Obj(member + offset, obj.kind, obj.cls, obj.path, obj.line)
                copy.origin = "%s (%s:%d)" % (obj.origin, line.path, line.line)
                for key, value in obj.fields.items():
                    target = reference(value)
                    copy.fields[key] = "@%d" % (target + offset) if target in members else value
                objects[copy.id] = copy
            root_parts = [objects[m + offset] for m in members if reference(inner[m].fields.get("m_GameObject")) == root]
            for key, value in line.fields.items():
                cls, _, field = key.rpartition(".")
                if "/" in cls or not cls:
                    continue
                head = cls.split(".")[0]
                if head == "GameObject" and line.id in objects:
                    objects[line.id].fields[key[len("GameObject."):]] = value
                    continue
                for part in root_parts:
                    if self.class_of(part) == head:
                        part.fields[key[len(head) + 1:]] = value
            if line.at is not None:
                for part in root_parts:
                    if part.cls == "Transform":
                        part.fields["m_LocalPosition"] = line.at
        return objects

    def members(self, objects, root):
        """The prefab root's game object, its components and the hierarchy below its transform."""
        parts = {}
        for obj in objects.values():
            owner = reference(obj.fields.get("m_GameObject"))
            if owner is not None:
                parts.setdefault(owner, []).append(obj.id)
        children = {}
        for obj in objects.values():
            father = reference(obj.fields.get("m_Father"))
            if obj.cls == "Transform" and father is not None:
                children.setdefault(father, []).append(reference(obj.fields.get("m_GameObject")))
        found, todo = set(), [root]
        while todo:
            game_object = todo.pop()
            if game_object in found or game_object not in objects:
                continue
            found.add(game_object)
            for part in parts.get(game_object, []):
                found.add(part)
                if objects[part].cls == "Transform":
                    todo += children.get(part, [])
        return found

    def check(self):
        seen = set()
        for source in self.sources:
            objects = self.objects_of(source)
            for panel, covered in self.check_screen(objects, set(source.resources.values())):
                key = (panel.origin, covered.origin)
                if key in seen:
                    continue
                seen.add(key)
                self.problems.append(
                    "%s: the panel '%s' (%s, %s) draws under '%s' (%s, %s) that it covers" %
                    (panel.origin, panel.name, panel.layer, panel.order, covered.name, covered.layer,
                     covered.order) + (", at %s" % covered.origin))
        return self.problems

    def check_screen(self, objects, kept):
        """The panels of one screen and what each would draw under. A prefab the file keeps (a resource) is
        a screen of its own: it is copied where it is shown, not drawn where the file holds it. Only what the
        screen shows from its start is judged as covered (a thing code shows later may never stand beside
        the panel), and not the overlays that fade or flash the whole screen, panels included."""
        transforms, parts = {}, {}
        for obj in objects.values():
            owner = reference(obj.fields.get("m_GameObject"))
            if owner is None:
                continue
            parts.setdefault(owner, []).append(obj)
            if obj.cls == "Transform":
                transforms[owner] = obj
        father_of = {}
        for owner, transform in transforms.items():
            father = objects.get(reference(transform.fields.get("m_Father")))
            father_of[owner] = reference(father.fields.get("m_GameObject")) if father else None

        def chain(game_object):
            names = []
            while game_object is not None and game_object not in names:
                names.append(game_object)
                game_object = father_of.get(game_object)
            return names

        def place(game_object):
            x, y, z, sx, sy, sz = 0.0, 0.0, 0.0, 1.0, 1.0, 1.0
            for link in reversed(chain(game_object)):
                transform = transforms.get(link)
                if transform is None:
                    continue
                px, py, pz = numbers(transform.fields.get("m_LocalPosition"), 3)
                x, y, z = x + px * sx, y + py * sy, z + pz * sz
                lx, ly, lz = numbers(transform.fields.get("m_LocalScale"), 3, 1.0)
                sx, sy, sz = sx * lx, sy * ly, sz * lz
            return x, y, z, sx, sy

        def name(game_object):
            obj = objects.get(game_object)
            return (obj.fields.get("m_Name", "") if obj else "").strip('"')

        def shown(game_object):
            for link in chain(game_object):
                obj = objects.get(link)
                if obj is not None and obj.fields.get("m_IsActive", "true") in ("false", "0"):
                    return False
            return True

        drawn = []
        for game_object, components in parts.items():
            sprite = next((c for c in components if self.class_of(c) in SPRITES), None)
            if sprite is None:
                continue
            item = self.drawn_item(sprite, components)
            item.game_object, item.name = game_object, name(game_object)
            x, y, z, sx, sy = place(game_object)
            item.x, item.y = x, y
            # Within a layer and an order the renderer draws the farther first; the camera looks along +z.
            item.key = item.key + (-z,)
            if item.size:
                w, h = abs(item.size[0] * sx), abs(item.size[1] * sy)
                column, row = item.anchor % 3, item.anchor // 3
                left = x - w * column / 2.0
                top = y + h * row / 2.0
                item.rect = (left, top - h, left + w, top)
            else:
                item.rect = None
            item.chain = chain(game_object)
            item.shown = shown(game_object) and all(
                c.fields.get("m_Enabled", "true") not in ("false", "0") for c in components if c.cls == "MeshRenderer")
            item.screen = next((link for link in item.chain if link in kept), None)
            drawn.append(item)

        for item in drawn:
            group = [g for g in item.chain if PANEL_WORDS.search(name(g))]
            item.group = group[-1] if group else None
        for panel in drawn:
            if panel.rect is None or panel.group is None:
                continue
            left, bottom, right, top = panel.rect
            for other in drawn:
                # Another panel's own things stand over it when that panel is shown over this one.
                if other.group is not None or other.key <= panel.key or other.screen != panel.screen:
                    continue
                if not other.shown or OVERLAYS.search(other.name):
                    continue
                if left < other.x < right and bottom < other.y < top:
                    yield panel, other

    def drawn_item(self, sprite, components):
        class Item:
            pass

        item = Item()
        item.origin = sprite.origin
        fields = sprite.fields
        order = fields.get("sortingOrder", fields.get("settings.sortingOrder"))
        renderer = next((c for c in components if c.cls == "MeshRenderer"), None)
        if order is None and renderer is not None:
            order = renderer.fields.get("m_SortingOrder")
        item.order = int(numbers(order, 1)[0])
        layer = "Default"
        for component in components:
            named = component.fields.get("sortingLayerName")
            if named is not None and named.strip('"'):
                layer = named.strip('"')
        item.layer = layer
        item.key = (self.layers.get(layer, 0), item.order)
        item.anchor = int(numbers(fields.get("anchor"), 1, 4.0)[0])
        item.size = None
        cls = self.class_of(sprite)
        if cls == "sp2dNineSliceSprite" and "dimensions" in fields:
            item.size = numbers(fields.get("dimensions"), 2)
        elif cls == "sp2dSprite":
            sx, sy = numbers(fields.get("scale"), 2, 1.0)
            if abs(sx) >= PLATE_SCALE and abs(sy) >= PLATE_SCALE:
                item.size = (sx, sy)
                item.anchor = 4
        return item


def main(arguments):
    layers_path = None
    if arguments[:1] == ["--layers"] and len(arguments) > 1:
        layers_path, arguments = arguments[1], arguments[2:]
    if len(arguments) < 1:
        sys.stderr.write(__doc__)
        return 2
    content, scenes = arguments[0], arguments[1:]
    layers = read_layers(layers_path or os.path.join(content, "SortingLayers.list"))
    problems = Checker(content, scenes, layers).check()
    for problem in problems:
        print(problem)
    if problems:
        print("%d panel%s would draw under what %s" % (len(problems), "" if len(problems) == 1 else "s",
                                                      "it covers" if len(problems) == 1 else "they cover"))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
