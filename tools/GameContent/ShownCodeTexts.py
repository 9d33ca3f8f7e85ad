"""The texts the game's C# shows by a key of its own, for the shown-texts check: every `Language.GetText` call
of the game's code, its key and table resolved from the code's string constants and key arrays, and the row of
CodeTexts.table that says where the text is drawn:

    <C# file below the code folder> | <key expression> [= <constant it stands for>] | <where it is drawn>

where it is drawn: `Class.field`, the text mesh a content object of that script names in that field (boxed by
the plate it sits on); `screen`, the presenter's floating text line (Prefabs' "PopupText"), boxed by the
screen; or `content: <why>`, a key the content gives, measured where the content names it, or a text the
game hands to the platform. A call no row names is reported, so a new one cannot go unmeasured.
"""
import os
import re

GET_TEXT = re.compile(r'\bLanguage\.GetText\(')
CONSTANT = re.compile(r'\b(?:const\s+string|static\s+readonly\s+string)\s+(\w+)\s*=\s*"([^"]*)"')
ARRAY = re.compile(r'\bstatic\s+readonly\s+string\[\]\s+(\w+)\s*=\s*(?:new\s*string\[\]\s*)?\{([^}]*)\}', re.S)
CLASS = re.compile(r'\b(?:class|struct)\s+(\w+)')
# The table a one-argument look-up reads: the settings' first table.
DEFAULT_TABLE = "Texts"


def look_ups(line):
    """The argument lists (texts, split at their own commas) of the line's Language.GetText calls."""
    found = []
    for match in GET_TEXT.finditer(line):
        depth, start, arguments = 0, match.end(), []
        for i in range(match.end(), len(line)):
            c = line[i]
            if c in "([{":
                depth += 1
            elif c in ")]}" and depth > 0:
                depth -= 1
            elif c == ")" or (c == "," and depth == 0):
                arguments.append(line[start:i].strip())
                start = i + 1
                if c == ")":
                    break
        found.append(arguments or [""])
    return found


class Site:
    def __init__(self, path, line, key, table):
        self.path, self.line, self.key, self.table = path, line, key.strip(), (table or "").strip()


class CodeTexts:
    """The C# files below a folder: their constants and look-ups, and the rows that place them."""

    def __init__(self, folder, table_path):
        self.folder = folder
        self.constants = {}  # (class or None, name) -> [values]
        self.file_constants = {}  # C# file -> (its first class, {name: [values]})
        self.sites = []
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if name.endswith(".cs"):
                    self.read(os.path.join(root, name))
        self.rows = self.read_rows(table_path)

    def read(self, path):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        classes = CLASS.findall(text)
        owner = classes[0] if classes else None
        relative = os.path.relpath(path, self.folder)
        own = {}
        found = [(name, [value]) for name, value in CONSTANT.findall(text)]
        found += [(name, re.findall(r'"([^"]*)"', body)) for name, body in ARRAY.findall(text)]
        for name, values in found:
            own.setdefault(name, values)
            for key in ((owner, name), (None, name)):
                self.constants.setdefault(key, values)
        self.file_constants[relative] = (owner, own)
        if relative.replace(os.sep, "/") == "Flow/Language/Language.cs":
            return  # the service itself
        for number, line in enumerate(text.split("\n"), 1):
            if line.strip().startswith("//"):
                continue
            for arguments in look_ups(line):
                self.sites.append(Site(relative, number, arguments[0], arguments[1] if len(arguments) > 1 else None))

    @staticmethod
    def read_rows(path):
        rows = {}
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                if not line.strip() or line.startswith("#"):
                    continue
                cells = [c.strip() for c in line.split("|")]
                if len(cells) != 3:
                    raise ValueError("%s:%d: expected '<file> | <key> | <where>'" % (path, number))
                expression, _, stands_for = cells[1].partition("=")
                rows[(cells[0], expression.strip())] = (stands_for.strip() or expression.strip(), cells[2], number)
        return rows

    def values(self, expression, path):
        """The texts a key or table expression of the file can be: literals, a constant (Class.kName too;
        the file's own and its class's first) or the elements of a constant array; None for anything
        else."""
        expression = expression.strip()
        if re.match(r'^("[^"]*"\s*)+$', expression):
            return re.findall(r'"([^"]*)"', expression)
        name = re.match(r'^(?:(\w+)\.)?(\w+)(?:\[.*\])?$', expression)
        if not name:
            return None
        owner, own = self.file_constants.get(path, (None, {}))
        if name.group(1) is None and name.group(2) in own:
            return own[name.group(2)]
        return (self.constants.get((name.group(1) or owner, name.group(2))) or
                self.constants.get((None, name.group(2))))

    def placed(self):
        """(site, keys, table, where) for every look-up a row places; (site, problem) for the others."""
        placed, problems = [], []
        for site in self.sites:
            row = self.rows.get((site.path.replace(os.sep, "/"), site.key))
            here = "%s/%s:%d" % (os.path.basename(os.path.normpath(self.folder)), site.path.replace(os.sep, "/"),
                                 site.line)
            if row is None:
                problems.append("%s: Language.GetText(%s) shows a text the shown-texts check does not measure: "
                                "CodeTexts.table has no row for it" % (here, site.key))
                continue
            stands_for, where, _ = row
            if where.startswith("content:"):
                continue
            keys = self.values(stands_for, site.path)
            tables = self.values(site.table, site.path) if site.table else [DEFAULT_TABLE]
            if not keys or not tables:
                problems.append("%s: the key %s or the table %s of Language.GetText is no string constant of "
                                "the code" % (here, stands_for, site.table or DEFAULT_TABLE))
                continue
            placed.append((here, keys, tables[0], where))
        return placed, problems
