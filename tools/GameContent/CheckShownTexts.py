#!/usr/bin/env python3
"""Fails when a text the content shows by key has no text, or does not fit its box, in English or in Arabic,
naming the key, the text and the box. Each text is laid out as its text mesh draws it (ShownTextLayout.py:
the built fonts' advances and line height, Arabic shaped, the text mesh's wrap, scale and anchor, the
characters it keeps; an Arabic text of several lines needs a wrapping text mesh to read top to bottom) and
set in the frame of its box: the nearest plate its text mesh sits on (a sliced
panel, a sprite or a tap area beside it or on one of its parents) or, for a conversation's line, the room
its balloon has on the screen. A text cut short, a glyph its font lacks, or a drawn block wider or taller
than its box is reported.

The texts the game's C# looks up by keys of its own are measured too (--code: the code folder and the table
of where each is drawn, ShownCodeTexts.py), named by their C# file and line.

    CheckShownTexts.py --metrics <font metrics folder> [--code <code folder> <table>] <content folder>
                       <scene folder>...
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ShownTextLayout import FontMetrics, Layout, arabic_for_display  # noqa: E402
from ShownCodeTexts import CodeTexts  # noqa: E402

# Scale, in the ways a box or a text may stray past the other from rounding to texels: world units.
SLACK = 0.5
# The room a sign keeps clear beside each button at the HUD frame's ends: world units.
BUTTON_GAP = 8.0
# The screen the conversation's container sits in (pixels; the container draws at twice its size).
SCREEN = (960.0, 640.0)
LANGUAGES = (("EN", 44, "Latin"), ("AR", 5, "Arabic"))

BLOCK = re.compile(r'^(object|prefab)\s+(\d+|[A-Za-z]\w*)\s*(?:(\w+)|"([^"]*)"\s+at\s+(\S+)\s+(\S+)\s+(\S+))')
FIELD = re.compile(r'^\s+([A-Za-z0-9_.]+)\s*=\s*(.*?)\s*(?:#.*)?$')
RESOURCE = re.compile(r'^resource\s+"([^"]*)"\s+@(\d+|[A-Za-z]\w*)')
MAKE_FONT = re.compile(r'make bitmapfont @\d+ "([^"]+)" (\d+)')
# A TextLine prefab's objects by their offset from the copy's id (Prefabs/TextLine.part's 2110-2115).
LINE_TRANSFORM, LINE_MESH, LINE_LOCALIZED = 1, 4, 5
LINE_MESH_DEFAULTS = {"settings.anchor": "4", "settings.maxCharacters": "48", "settings.scale": "48 48 1"}
LINE_LOCALIZED_DEFAULTS = {"keepCase": "1", "styles.0.languageCode": "44", "styles.0.fontIndex": "1",
                           "styles.0.scale": "48 48 1", "styles.1.languageCode": "5", "styles.1.fontIndex": "2"}


class Obj:
    def __init__(self, number, kind, path, line):
        self.id, self.kind, self.path, self.line = number, kind, path, line
        self.fields = {}


def numbers(text, count, default=0.0):
    values = [float(v) for v in (text or "").split()[:count]]
    return values + [default] * (count - len(values))


# A named object's number here: one of its own, far above the numbered ranges and spaced so that a named
# prefab copy's objects keep their offsets from it; the data tool's own numbers for names do not matter.
NAMED_IDS = {}


def local_id(text):
    if text.isdigit():
        return int(text)
    return NAMED_IDS.setdefault(text, 0x40000000 + 0x1000 * len(NAMED_IDS))


def ref(text):
    match = re.match(r"@(\d+|[A-Za-z]\w*)", text or "")
    return local_id(match.group(1)) if match else None


def read_tables(folder):
    """{language: {table: {key: text}}}; the table named "Texts" is EN.texts and AR.texts."""
    tables = {"EN": {}, "AR": {}}
    for name in sorted(os.listdir(folder)):
        match = re.match(r"^(.*)(EN|AR)\.texts$", name)
        if not match:
            continue
        texts = {}
        with open(os.path.join(folder, name), encoding="utf-8") as source:
            for line in source:
                entry = re.match(r"^([^#\s][^\s=]*)\s*=\s?(.*?)\s*$", line)
                if entry:
                    texts[entry.group(1)] = entry.group(2).replace("\\n", "\n")
        tables[match.group(2)][match.group(1) or "Texts"] = texts
    return tables


class Source:
    """The objects of one part or scene file, TextLine copies expanded into their transform, text mesh
    and localised text mesh."""

    def __init__(self, path):
        self.path = path
        self.objects = {}
        self.resources = {}
        self.fonts = {}
        current = None
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source.read().split("\n"), 1):
                start = BLOCK.match(line)
                if start:
                    current = Obj(local_id(start.group(2)), start.group(1), path, number)
                    current.type = start.group(3) or ""
                    current.prefab = start.group(4)
                    current.at = tuple(float(v) for v in start.group(5, 6, 7)) if start.group(4) else None
                    self.objects[current.id] = current
                    continue
                resource = RESOURCE.match(line)
                if resource:
                    self.resources[resource.group(1)] = local_id(resource.group(2))
                    continue
                if not line.startswith((" ", "\t")):
                    if line.strip() and not line.startswith("#"):
                        current = None
                    continue
                if current is None:
                    continue
                font = MAKE_FONT.search(line)
                if font:
                    self.fonts[current.id] = "%s-%s.metrics" % (font.group(1), font.group(2))
                    continue
                field = FIELD.match(line)
                if field:
                    current.fields.setdefault(field.group(1), field.group(2))
                    current.fields.setdefault("@line " + field.group(1), number)
        for obj in list(self.objects.values()):
            if obj.kind == "prefab" and obj.prefab == "Prefabs/TextLine":
                self.expand_text_line(obj)

    def expand_text_line(self, copy):
        def part(offset, kind, prefix, defaults):
            obj = Obj(copy.id + offset, "object", self.path, copy.line)
            obj.type, obj.prefab, obj.at = kind, None, None
            obj.fields.update(defaults)
            for key, value in copy.fields.items():
                if key.startswith(prefix):
                    obj.fields[key[len(prefix):]] = value
                elif key.startswith("@line " + prefix):
                    obj.fields["@line " + key[len("@line " + prefix):]] = value
            obj.fields["m_GameObject"] = "@%d" % copy.id
            self.objects[obj.id] = obj
            return obj

        transform = part(LINE_TRANSFORM, "Transform", "Transform.", {})
        transform.fields["m_LocalPosition"] = "%g %g %g" % copy.at
        part(LINE_MESH, "MonoBehaviour", "sp2dTextMesh.", LINE_MESH_DEFAULTS)
        localized = part(LINE_LOCALIZED, "MonoBehaviour", "LocalizedTextMesh.", LINE_LOCALIZED_DEFAULTS)
        localized.fields["textMesh"] = "@%d" % (copy.id + LINE_MESH)
        copy.type = "GameObject"
        copy.fields = {"m_Name": copy.fields.get("GameObject.m_Name", '"Text Line"')}

    def game_object_parts(self, game_object):
        return [o for o in self.objects.values() if ref(o.fields.get("m_GameObject")) == game_object]

    def transform_of(self, game_object):
        return next((o for o in self.game_object_parts(game_object) if o.type == "Transform"), None)

    def name_of(self, game_object):
        obj = self.objects.get(game_object)
        return (obj.fields.get("m_Name", "") if obj else "").strip('"')


class Checker:
    def __init__(self, content, scenes, metrics, code=None):
        self.code = code
        self.tables = read_tables(os.path.join(content, "Texts"))
        self.content = content
        paths = []
        for folder in [content] + scenes:
            for root, _, names in os.walk(folder):
                paths += [os.path.join(root, n) for n in sorted(names) if n.endswith((".part", ".scene"))]
        self.sources = [Source(p) for p in sorted(paths)]
        self.fonts = self.read_fonts(metrics)
        self.problems = []

    def read_fonts(self, metrics):
        """{font index: metrics}: the fonts a localised text mesh switches to ("Fonts/TextFont01", ...)."""
        fonts = {}
        for source in self.sources:
            for name, game_object in source.resources.items():
                match = re.match(r"^Fonts/TextFont(\d+)$", name)
                if not match:
                    continue
                font = next((o.id for o in source.game_object_parts(game_object) if o.id in source.fonts), None)
                if font is not None:
                    fonts[int(match.group(1))] = FontMetrics(os.path.join(metrics, source.fonts[font]))
        return fonts

    def layout(self, source, mesh, localized, language, code):
        settings = mesh.fields
        style = None
        styles = {}
        for key, value in (localized.fields if localized else {}).items():
            match = re.match(r"^styles\.(\d+)\.(\w+)$", key)
            if match:
                styles.setdefault(int(match.group(1)), {})[match.group(2)] = value
        by_language = {int(s.get("languageCode", "0")): s for s in styles.values()}
        style, fallback = by_language.get(code), by_language.get(44)
        font = self.fonts.get(int(style.get("fontIndex", "0"))) if style else None
        if font is None:
            font = self.fonts.get(1 if language == "EN" else 2)
        scale = numbers(settings.get("settings.scale"), 2, 1.0)
        wrap = int(settings.get("settings.wrapWidth", "0") or 0)
        spacing, line_spacing = 0.0, 0.0
        if style is not None:
            wrap = int(style.get("wrapWidth", "0") or 0)
            if wrap <= 0 and fallback is not None:
                wrap = int(fallback.get("wrapWidth", "0") or 0)
            style_scale = numbers(style.get("scale"), 2)
            if style_scale == [0.0, 0.0] and fallback is not None:
                style_scale = numbers(fallback.get("scale"), 2)
            scale = style_scale
            spacing = float(style.get("spacing", "0") or 0)
            line_spacing = float(style.get("lineSpacing", "0") or 0)
        if settings.get("settings.formatting", "0") in ("0", "false"):
            wrap = 0
        anchor = int(settings.get("settings.anchor", "6"))
        kept = int(settings.get("settings.maxCharacters", "16"))
        return Layout(font, scale, kept, anchor, wrap, spacing, line_spacing)

    def shown(self, text, language, localized, layout):
        if language == "AR":
            return layout.wrap(arabic_for_display(text), True)
        keep = localized is not None and localized.fields.get("keepCase", "0") in ("1", "true")
        return layout.wrap(text if keep else text.upper(), False)

    def boxed(self, source, mesh, block):
        """(box name, box rect, text rect in the box's frame) for the nearest plate the text sits on."""
        game_object = ref(mesh.fields.get("m_GameObject"))
        node = source.transform_of(game_object) if game_object is not None else None
        left, bottom, right, top = block
        came_from = None
        while node is not None:
            plates = self.plates(source, node, came_from)
            for name, rect in plates:
                x, y = (left + right) / 2.0, (bottom + top) / 2.0
                if rect[0] <= x <= rect[2] and rect[1] <= y <= rect[3]:
                    return name, rect, (left, bottom, right, top)
            father = source.objects.get(ref(node.fields.get("m_Father")))
            if father is None:
                return None
            px, py = numbers(node.fields.get("m_LocalPosition"), 2)
            sx, sy = numbers(node.fields.get("m_LocalScale"), 2, 1.0)
            left, right = sorted((px + sx * left, px + sx * right))
            bottom, top = sorted((py + sy * bottom, py + sy * top))
            came_from, node = node, father
        return None

    def plates(self, source, node, came_from):
        """(name, rect) of the plates in node's frame: its own object's and its other children's."""
        found = []
        own = ref(node.fields.get("m_GameObject"))
        children = [o for o in source.objects.values() if o.type == "Transform" and
                    ref(o.fields.get("m_Father")) == node.id and o is not came_from]
        for holder, transform in [(own, None)] + [(ref(c.fields.get("m_GameObject")), c) for c in children]:
            if holder is None:
                continue
            rects = [r for r in (self.plate_rect(p) for p in source.game_object_parts(holder)) if r]
            name = source.name_of(holder) or "object %d" % holder
            if not rects and transform is not None:
                # A holder that only scales or places its plate (a sliced panel drawn in pixels).
                rects = [r for _, r in self.plates(source, transform, None) if transform is not node]
                rects = rects if source.name_of(holder) else []
                name = next((n for n, _ in self.plates(source, transform, None)), name)
            for rect in rects:
                if transform is not None:
                    rect = self.placed(transform, rect)
                found.append((name, rect))
        return found

    @staticmethod
    def placed(transform, rect):
        px, py = numbers(transform.fields.get("m_LocalPosition"), 2)
        sx, sy = numbers(transform.fields.get("m_LocalScale"), 2, 1.0)
        xs = sorted((px + sx * rect[0], px + sx * rect[2]))
        ys = sorted((py + sy * rect[1], py + sy * rect[3]))
        return xs[0], ys[0], xs[1], ys[1]

    @staticmethod
    def plate_rect(part):
        """A sliced panel (dimensions in pixels, its anchor), a sprite of the game's sheet (a unit cell,
        centred) or a tap area, in its object's frame; None for anything else."""
        fields = part.fields
        if part.type == "BoxCollider2D" and "m_Size" in fields:
            w, h = numbers(fields["m_Size"], 2)
            ox, oy = numbers(fields.get("m_Offset"), 2)
            return ox - w / 2, oy - h / 2, ox + w / 2, oy + h / 2
        if part.type != "MonoBehaviour" or "spriteId" not in fields:
            return None
        sx, sy = numbers(fields.get("scale"), 2, 1.0)
        if "dimensions" in fields:
            w, h = numbers(fields["dimensions"], 2)
            w, h = w * sx / 64.0, h * sy / 64.0
            anchor = int(fields.get("anchor", "0"))
            x0 = {0: 0.0, 1: -w / 2, 2: -w}[anchor % 3]
            y0 = {0: 0.0, 1: -h / 2, 2: -h}[anchor // 3]
            return x0, y0, x0 + w, y0 + h
        return -sx / 2, -sy / 2, sx / 2, sy / 2

    def check_text(self, source, where, key, table, mesh, localized, box=None):
        for language, code, _ in LANGUAGES:
            if table:
                text = self.tables[language].get(table, {}).get(key)
            else:
                text = next((t[key] for t in self.tables[language].values() if key in t), None)
            if not text:
                self.problems.append('%s: the key "%s" has no %s text' % (where, key, language))
                continue
            if mesh is None:
                continue
            layout = self.layout(source, mesh, localized, language, code)
            if layout.font is None:
                continue
            shown = self.shown(text, language, localized, layout)
            unwrapped = self.shown(text, language, localized, Layout(layout.font, layout.scale, 0))
            about = '%s: the %s text of "%s" ("%s")' % (where, language, key, text.replace("\n", "\\n"))
            if language == "AR" and "\n" in text and not (layout.wrap_width and layout.font.texel):
                # Only the right-to-left wrap puts an Arabic text's lines back in reading order.
                self.problems.append("%s shows its lines last first: its text mesh does not wrap" % about)
            count = layout.visible_characters(shown)
            if count > layout.max_characters:
                self.problems.append("%s is cut at %d of its %d characters" % (about, layout.max_characters, count))
            missing = layout.missing(unwrapped)
            if missing:
                self.problems.append("%s has characters its font does not draw: %s" %
                                     (about, " ".join("U+%04X" % ord(c) for c in missing)))
            block = layout.block(shown)
            fitted = self.fitted_width(source, mesh)
            if fitted is not None and block[2] - block[0] > fitted:
                # Its width fitter shrinks it in x about its anchor.
                ratio = fitted / (block[2] - block[0])
                block = (block[0] * ratio, block[1], block[2] * ratio, block[3])
            found = self.boxed(source, mesh, block) if mesh.id != getattr(box, "mesh", None) else None
            if found is None and box is not None:
                found = box(block)
            if found is None:
                continue
            name, rect, drawn = found
            wide, high = drawn[2] - drawn[0], drawn[3] - drawn[1]
            if (drawn[0] < rect[0] - SLACK or drawn[2] > rect[2] + SLACK or drawn[1] < rect[1] - SLACK or
                    drawn[3] > rect[3] + SLACK):
                self.problems.append("%s, drawn %.0f x %.0f, runs past its box %s (%.0f x %.0f)" %
                                     (about, wide, high, name, rect[2] - rect[0], rect[3] - rect[1]))

    @staticmethod
    def fitted_width(source, mesh):
        """The most width a text width fitter on the text mesh lets it draw, or None."""
        for obj in source.objects.values():
            if ref(obj.fields.get("textMesh")) == mesh.id and "maximumWidth" in obj.fields:
                return float(obj.fields["maximumWidth"])
        return None

    def bubble_mesh(self):
        """The battle's action bubble's name line (Prefabs/ActionInfo.part), which shows an action's
        description key: (source, text mesh) or None."""
        for source in self.sources:
            for obj in source.objects.values():
                if obj.type == "MonoBehaviour" and "firstLine" in obj.fields and "firstMaxWidth" in obj.fields:
                    mesh = source.objects.get(ref(obj.fields["firstLine"]))
                    if mesh is not None:
                        return source, mesh, source.objects.get(mesh.id + 1)
        return None

    def conversation_meshes(self):
        """The balloon line's and the answer label's text meshes (Prefabs/Conversation.part), with the box
        a balloon's line has: the balloon's wrap across, the screen's room above the balloon up."""
        for source in self.sources:
            names = {source.name_of(o.id): o for o in source.objects.values() if o.type == "GameObject"}
            if "Balloon Line" not in names or "Answer Text" not in names:
                continue
            line = source.objects[names["Balloon Line"].id + LINE_MESH]
            answer = source.objects[names["Answer Text"].id + LINE_MESH]
            player = next(o for o in source.objects.values() if "leftBalloonPosition" in o.fields)
            container = next(o for o in source.objects.values()
                             if o.type == "Transform" and "m_LocalScale" in o.fields)
            scale = numbers(container.fields["m_LocalScale"], 1, 1.0)[0]
            balloon_y = numbers(player.fields["leftBalloonPosition"], 2)[1]
            line_at = source.objects[names["Balloon Line"].id + LINE_TRANSFORM]
            lx, ly = numbers(line_at.fields["m_LocalPosition"], 2)

            def balloon_box(block, line=line):  # noqa: E306
                layout_limit = float(line.fields.get("settings.wrapWidth", "0")) / 64.0
                room = SCREEN[1] / 2.0 / scale - balloon_y - ly
                return "Balloon Line's balloon", (0.0, 0.0, layout_limit, room), block

            balloon_box.mesh = line.id  # a balloon's line is boxed by the balloon's room alone
            return source, line, source.objects[line.id + 1], balloon_box, answer, source.objects[answer.id + 1]
        return None

    def sign_strip(self):
        """The box of a room's sign, in the room's frame: the HUD frame it stands on, between the buttons at
        the frame's ends (the pause button and the badge medal) and clear of them, or None without a HUD
        frame."""
        frame = None
        for source in self.sources:
            for obj in source.objects.values():
                if obj.type == "GameObject" and source.name_of(obj.id) == "HUD Frame":
                    transform = source.transform_of(obj.id)
                    plate = next((self.plate_rect(p) for p in source.game_object_parts(obj.id)
                                  if self.plate_rect(p)), None)
                    if transform is not None and plate is not None:
                        frame = transform.id, numbers(transform.fields.get("m_LocalPosition"), 2), plate
        if frame is None:
            return None
        (x, y), plate = frame[1], frame[2]
        left, right = x + plate[0], x + plate[2]
        for source in self.sources:
            for obj in source.objects.values():
                if obj.type != "Transform" or ref(obj.fields.get("m_Father")) != frame[0]:
                    continue
                holder = ref(obj.fields.get("m_GameObject"))
                bx = numbers(obj.fields.get("m_LocalPosition"), 1)[0]
                for part in source.game_object_parts(holder):
                    if part.type == "BoxCollider2D":
                        half = numbers(part.fields.get("m_Size"), 1)[0] / 2.0
                        if bx < 0:
                            left = max(left, x + bx + half + BUTTON_GAP)
                        else:
                            right = min(right, x + bx - half - BUTTON_GAP)
        return left, y + plate[1], right, y + plate[3]

    def sign_box(self, source, mesh, strip):
        """A room's sign (a text line named after its key's "_sign"): boxed by the strip on the HUD frame."""
        game_object = ref(mesh.fields.get("m_GameObject")) if mesh else None
        if strip is None or game_object is None or not source.name_of(game_object).endswith("_sign"):
            return None
        transform = source.transform_of(game_object)
        px, py = numbers(transform.fields.get("m_LocalPosition"), 2)

        def box(block):
            return ("the HUD frame between its buttons", strip,
                    (px + block[0], py + block[1], px + block[2], py + block[3]))
        return box

    def run(self):
        talk = self.conversation_meshes()
        strip = self.sign_strip()
        bubble = self.bubble_mesh()
        for source in self.sources:
            meshes_of = {}
            for obj in source.objects.values():
                if obj.type == "MonoBehaviour" and "textKey" in obj.fields:
                    mesh = source.objects.get(ref(obj.fields.get("textMesh")))
                    meshes_of[obj.id] = mesh
            for obj in sorted(source.objects.values(), key=lambda o: (o.line, o.id)):
                game_object = ref(obj.fields.get("m_GameObject"))
                name = source.name_of(game_object) if game_object is not None else ""
                name = name or obj.fields.get("m_Name", "").strip('"')
                if obj.id in meshes_of:
                    key = obj.fields["textKey"].strip('"')
                    where = self.where(source, obj.fields.get("@line textKey", obj.line), name or None, obj.line)
                    table = obj.fields.get("tableName", "").strip('"') or None
                    mesh = meshes_of[obj.id]
                    self.check_text(source, where, key, table, mesh, obj, self.sign_box(source, mesh, strip))
                for field in ("descriptionKey", "secondDescriptionKey"):
                    if field in obj.fields and bubble and obj.fields[field].strip('"'):
                        where = self.where(source, obj.fields.get("@line " + field, obj.line),
                                           (name + " " if name else "") + field, obj.line)
                        self.check_text(bubble[0], where, obj.fields[field].strip('"'), None, bubble[1], bubble[2])
                for field, value in obj.fields.items():
                    match = re.match(r"^(.*\.)textKey$", field)
                    if not match or field.startswith("@"):
                        continue
                    key = value.strip('"')
                    named = (name + " " if name else "") + field
                    where = self.where(source, obj.fields.get("@line " + field, obj.line), named, obj.line)
                    if ".answers." in field and talk:
                        self.check_text(talk[0], where, key, None, talk[4], talk[5])
                    elif ".lines." in field and talk:
                        self.check_text(talk[0], where, key, None, talk[1], talk[2], talk[3])
                    elif field.startswith("steps.") and ref(obj.fields.get("text")) in source.objects:
                        # A step's text is the localised text mesh it fills.
                        owner = source.objects[ref(obj.fields["text"])]
                        mesh = source.objects.get(ref(owner.fields.get("textMesh")))
                        self.check_text(source, where, key, None, mesh, owner, self.sign_box(source, mesh, strip))
                    else:
                        self.check_text(source, where, key, None, None, None)
        if self.code:
            self.run_code()
        return self.problems

    @staticmethod
    def script_classes(sources):
        """{MonoScript id: class name} of the sources' scripts."""
        return {o.id: o.fields.get("m_ClassName", "").strip('"') for source in sources
                for o in source.objects.values() if o.type == "MonoScript"}

    def named_meshes(self, where, classes):
        """(source, text mesh, its localised text mesh) that a content object of the script names in the
        field (an array field's every element), for where = "Class.field"."""
        name, _, field = where.partition(".")
        found = []
        for source in self.sources:
            # A file's own scripts first: numbers repeat from file to file; shared ones come from elsewhere.
            own = self.script_classes([source])
            for obj in source.objects.values():
                script = ref(obj.fields.get("m_Script"))
                if obj.type != "MonoBehaviour" or own.get(script, classes.get(script)) != name:
                    continue
                for key, value in obj.fields.items():
                    if key == field or re.match(r"^%s\.\d+$" % re.escape(field), key):
                        mesh = source.objects.get(ref(value))
                        if mesh is not None:
                            localized = next((o for o in source.objects.values()
                                              if ref(o.fields.get("textMesh")) == mesh.id), None)
                            found.append((source, mesh, localized))
        return found

    def popup_mesh(self):
        """The presenter's floating text line ("PopupText"): (source, text mesh, localised text mesh)."""
        for source in self.sources:
            for obj in source.objects.values():
                if obj.type == "GameObject" and source.name_of(obj.id) == "PopupText":
                    parts = source.game_object_parts(obj.id)
                    mesh = next((p for p in parts if "settings.scale" in p.fields), None)
                    localized = next((p for p in parts if mesh and ref(p.fields.get("textMesh")) == mesh.id), None)
                    if mesh is not None:
                        return source, mesh, localized
        return None

    def run_code(self):
        """Measures the texts the code looks up, where CodeTexts.table says they are drawn."""
        texts = CodeTexts(*self.code)
        placed, problems = texts.placed()
        self.problems += problems
        classes = self.script_classes(self.sources)
        popup = self.popup_mesh()
        for here, keys, table, where in placed:
            expanded = []
            for key in keys:
                if key.endswith("*"):
                    expanded += sorted(k for k in self.tables["EN"].get(table, {}) if k.startswith(key[:-1]))
                else:
                    expanded.append(key)
            if where == "screen":
                targets = [popup] if popup else []
            else:
                targets = self.named_meshes(where, classes)
            if not targets:
                self.problems.append("%s: no content object draws its text in %s" % (here, where))
                continue
            for key in expanded:
                for source, mesh, localized in targets:
                    box = None
                    if where == "screen":
                        half = (SCREEN[0] / 2.0, SCREEN[1] / 2.0)

                        def box(block, half=half):  # noqa: E306
                            return "the screen", (-half[0], -half[1], half[0], half[1]), block
                        box.mesh = mesh.id  # the floating line is boxed by the screen alone
                    self.check_text(source, "%s (%s)" % (here, where), key, table, mesh, localized, box)

    def where(self, source, line, name, start):
        return "%s:%d (%s)" % (os.path.relpath(source.path, os.path.dirname(self.content)), line,
                               name or "object at line %d" % start)


def main():
    args = sys.argv[1:]
    code = None
    if len(args) >= 5 and args[2] == "--code":
        code = (args[3], args[4])
        args = args[:2] + args[5:]
    if len(args) < 3 or args[0] != "--metrics":
        print(__doc__.strip().split("\n\n")[-1].strip())
        return 2
    problems = Checker(args[2], args[3:], args[1], code).run()
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
