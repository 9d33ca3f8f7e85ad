"""Lays a text out as the game's text mesh draws it, for the shown-texts check: the glyph advances and line
height of the bitmap font the content build made (the metrics the data tool writes with --font-metrics),
Arabic reversed and shaped into its joined forms as the game's language service does it, word wrap at the
text mesh's wrap width (Arabic wrapped from its end), and the drawn block's width and height.
"""
import unicodedata

# The text mesh's anchors, by row (anchor // 3) and column (anchor % 3).
UPPER, MIDDLE, LOWER = 0, 1, 2


class FontMetrics:
    """A bitmap font's line height and glyphs {code: (advance, left, right)}, in font units."""

    def __init__(self, path):
        self.path = path
        self.line_height = 0.0
        self.texel = 0.0
        self.glyphs = {}
        with open(path, encoding="utf-8") as source:
            for line in source:
                words = line.split()
                if not words or words[0].startswith("#"):
                    continue
                if words[0] == "lineHeight":
                    self.line_height = float(words[1])
                elif words[0] == "texelSize":
                    self.texel = float(words[1])
                elif words[0] == "glyph":
                    self.glyphs[int(words[1])] = tuple(float(w) for w in words[2:5])

    def resolve(self, code):
        """The code the font draws for a character: itself, or 0 for one it lacks (a glyph with no width)."""
        return code if code in self.glyphs else 0

    def glyph(self, code):
        return self.glyphs.get(self.resolve(code), (0.0, 0.0, 0.0))


# Arabic letters and their isolated presentation forms; the final, initial and medial forms follow at +1,
# +2 and +3.
ISOLATED = dict(zip(
    [0x621 + i for i in range(26)] + [0x641 + i for i in range(10)] + [0x67E, 0x686, 0x698, 0x6AF],
    [0xFE80, 0xFE81, 0xFE83, 0xFE85, 0xFE87, 0xFE89, 0xFE8D, 0xFE8F, 0xFE93, 0xFE95, 0xFE99, 0xFE9D, 0xFEA1,
     0xFEA5, 0xFEA9, 0xFEAB, 0xFEAD, 0xFEAF, 0xFEB1, 0xFEB5, 0xFEB9, 0xFEBD, 0xFEC1, 0xFEC5, 0xFEC9, 0xFECD,
     0xFED1, 0xFED5, 0xFED9, 0xFEDD, 0xFEE1, 0xFEE5, 0xFEE9, 0xFEED, 0xFEEF, 0xFEF1,
     0xFB56, 0xFB7A, 0xFB8A, 0xFB92]))
NON_JOINING = {chr(c) for c in (0xFE80, 0xFE81, 0xFE83, 0xFE85, 0xFE87, 0xFE8D, 0xFEA9, 0xFEAB, 0xFEAD, 0xFEAF,
                                0xFB8A, 0xFEED, 0xFEEF)}
LAM_ALEF = {chr(0xFE87): chr(0xFEF7), chr(0xFE8D): chr(0xFEF9), chr(0xFE83): chr(0xFEF5), chr(0xFE81): chr(0xFEF3)}
LAM, HAMZA, DROPPED = chr(0xFEDD), chr(0xFE80), "\uffff"
MIRROR = {"(": ")", ")": "(", "<": ">", ">": "<"}


def _category(c):
    return unicodedata.category(c)


def _punctuation(c):
    return _category(c).startswith("P")


def _symbol(c):
    return _category(c).startswith("S")


def _number(c):
    return _category(c) in ("Nd", "Nl", "No")


def _lower(c):
    return _category(c) == "Ll"


def _upper(c):
    return _category(c) == "Lu"


def _exempt(c):
    if _punctuation(c) or _number(c) or _lower(c) or _upper(c) or _symbol(c):
        return True
    code = ord(c)
    presentation = 0xFE70 <= code <= 0xFEFF or code in (0xFB56, 0xFB7A, 0xFB8A, 0xFB92)
    return not presentation or c in "a><\u061b"


def _medial(w, i):
    if i <= 0 or i >= len(w) - 1:
        return False
    prev, cur, nxt = w[i - 1], w[i], w[i + 1]
    if cur == " " or cur in NON_JOINING:
        return False
    if prev in NON_JOINING or prev in "<> *" or _punctuation(prev):
        return False
    return nxt not in (" ", "\r", "A", ">", "<", HAMZA) and not _punctuation(nxt)


def _final(w, i):
    if i <= 0 or i >= len(w):
        return False
    prev, cur = w[i - 1], w[i]
    if prev in " *A><" or prev in NON_JOINING or _punctuation(prev):
        return False
    return cur != " " and cur != HAMZA


def _initial(w, i):
    if i < 0 or i >= len(w) - 1:
        return False
    if i > 0:
        prev = w[i - 1]
        if not (prev in " *A><" or _punctuation(prev) or prev in NON_JOINING):
            return False
    cur, nxt = w[i], w[i + 1]
    if cur == " " or cur in NON_JOINING:
        return False
    return nxt != " " and not _punctuation(nxt) and nxt != HAMZA


def _visual_order(forms):
    result, run = [], []
    last = len(forms) - 1
    for i in range(last, -1, -1):
        c = forms[i]
        inside = 0 < i < last
        if _punctuation(c) and inside and (_punctuation(forms[i - 1]) or _punctuation(forms[i + 1])):
            result.append(MIRROR.get(c, c))
        elif c == " " and inside and _letter_or_number(forms[i - 1]) and _letter_or_number(forms[i + 1]):
            run.append(c)
        elif _number(c) or _lower(c) or _upper(c) or _symbol(c) or _punctuation(c):
            run.append(MIRROR.get(c, c))
        else:
            result.extend(reversed(run))
            run = []
            if c != DROPPED:
                result.append(c)
    result.extend(reversed(run))
    return "".join(result)


def _letter_or_number(c):
    return _lower(c) or _upper(c) or _number(c)


def shape_line(line):
    """One line in reading order to its presentation forms in drawing order (diacritics dropped)."""
    line = "".join(c for c in line if not "\u064b" <= c <= "\u0653")
    working = [chr(ISOLATED.get(ord(c), ord(c))) for c in line]
    output = list(line)
    i = 0
    while i < len(working):
        skip = False
        if working[i] == LAM and i < len(working) - 1 and working[i + 1] in LAM_ALEF:
            working[i] = LAM_ALEF[working[i + 1]]
            output[i + 1] = DROPPED
            skip = True
        if not _exempt(working[i]):
            if _medial(working, i):
                output[i] = chr(ord(working[i]) + 3)
            elif _final(working, i):
                output[i] = chr(ord(working[i]) + 1)
            elif _initial(working, i):
                output[i] = chr(ord(working[i]) + 2)
        if skip:
            i += 1
        i += 1
    return _visual_order(output)


def arabic_for_display(text):
    """A table source's Arabic text (in reading order) as the language service hands it out: the table
    stores each line reversed in its place and the service reverses the whole text back before it shapes
    it, line by line, so the lines come out last first (the text mesh's right-to-left wrap turns them
    back)."""
    text = text.replace("\u2028", "\n")
    return "\n".join(shape_line(line) for line in reversed(text.split("\n"))).upper()


class Layout:
    """A text mesh's settings as the check needs them: font metrics, scale (x, y), characters kept, anchor,
    wrap width in font texels (0: no wrap), spacing in font units."""

    def __init__(self, font, scale, max_characters, anchor=4, wrap_width=0, character_spacing=0.0,
                 line_spacing=0.0):
        self.font = font
        self.scale = scale
        self.max_characters = max_characters
        self.anchor = anchor
        self.wrap_width = wrap_width
        self.character_spacing = character_spacing
        self.line_spacing = line_spacing

    def pen_step(self, code):
        return (self.font.glyph(code)[0] + self.character_spacing) * self.scale[0]

    def line_step(self):
        return (self.font.line_height + self.line_spacing) * self.scale[1]

    def _fits(self, limit, x, code):
        return not limit < x + self.font.glyph(code)[2] * self.scale[0]

    def wrap(self, text, right_to_left):
        """The text with the line breaks the text mesh's word wrap puts in."""
        if not self.wrap_width or not self.font.texel:
            return text
        limit = self.font.texel * self.wrap_width
        codes = [self.font.resolve(ord(c)) for c in text]
        out = []
        x = word_x = 0.0
        last_out = last_in = -1
        order = range(len(codes) - 1, -1, -1) if right_to_left else range(len(codes))
        order = list(order)
        k = 0
        while k < len(order):
            i = order[k]
            c = codes[i]
            if c == 10 or c == 32:
                x = 0.0 if c == 10 else x + self.pen_step(c)
                word_x = 0.0 if c == 10 else x
                last_out, last_in = len(out), k
                out.append(chr(c))
            elif self._fits(limit, x, c):
                x += self.pen_step(c)
                out.append(chr(c))
            elif not word_x > 0.0:
                out.append("\n")
                x = self.pen_step(c)
                out.append(chr(c))
            else:
                word_x = x = 0.0
                del out[last_out + 1:]
                out.append("\n")
                k = last_in
            k += 1
        wrapped = "".join(out)
        if not right_to_left:
            return wrapped
        # Collected from the end, the logical first line first: each line back in drawing order.
        return "\n".join(line[::-1] for line in wrapped.split("\n"))

    def visible_characters(self, text):
        return sum(1 for c in text if c != "\n")

    def measure(self, text):
        """(width, height) of the drawn block, both >= 0, of the characters the text mesh keeps. A space a
        wrapped line ends on (or, drawn right to left, starts with) draws nothing and takes no width."""
        kept, drawn = [], 0
        for c in text:
            if drawn >= self.max_characters:
                break
            kept.append(c)
            drawn += c != "\n"
        lines = "".join(kept).split("\n")
        width = max(sum(self.pen_step(ord(c)) for c in line.strip(" ")) for line in lines)
        return width, len(lines) * self.line_step()

    def block(self, text):
        """(left, bottom, right, top) of the drawn block about the text mesh's origin."""
        width, height = self.measure(text)
        left = {0: 0.0, 1: -width / 2.0, 2: -width}[self.anchor % 3]
        bottom = {UPPER: -height, MIDDLE: -height / 2.0, LOWER: 0.0}[self.anchor // 3]
        return left, bottom, left + width, bottom + height

    def missing(self, text):
        """The characters of the text the font has no glyph for."""
        return sorted({c for c in text if c not in "\n" and self.font.resolve(ord(c)) == 0})
