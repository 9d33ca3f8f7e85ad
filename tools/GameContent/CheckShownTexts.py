#!/usr/bin/env python3
"""Fails when a text the content shows by key has no text, or more characters than its text mesh draws,
in English or in Arabic, naming the key, the text and the text mesh (the file, line and object that
name the key). A localised text mesh keeps as many glyphs as its maxCharacters: a longer text is cut off.

    CheckShownTexts.py <content folder> <scene folder>...
"""
import os
import re
import sys

DEFAULT_MAX = 48  # Prefabs/TextLine.part's text mesh
# A conversation's lines show in the speech balloon, its answers on the answer labels
# (Prefabs/Conversation.part); any other key a component names (a tutorial's step) has no text mesh of
# its own here and is only looked up.
BALLOON_MAX = 160
ANSWER_MAX = 48
KEY = re.compile(r'^\s*(?:[A-Za-z]+/)?(?:LocalizedTextMesh\.)?textKey\s*=\s*"([^"]*)"')
OTHER_KEY = re.compile(r'^\s*([A-Za-z0-9_.]*\.)textKey\s*=\s*"([^"]*)"')
TABLE = re.compile(r'^\s*(?:LocalizedTextMesh\.)?tableName\s*=\s*"([^"]*)"')
MAX = re.compile(r'^\s*(?:sp2dTextMesh\.)?settings\.maxCharacters\s*=\s*(\d+)')
BLOCK = re.compile(r'^(object|prefab)\s+(\d+)')
NAME = re.compile(r'^\s*GameObject\.m_Name\s*=\s*"([^"]*)"|^\s*m_Name\s*=\s*"([^"]*)"')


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


def shown_texts(paths):
    """(key, table or None, maxCharacters, where) for each block of a part or scene that names a key."""
    found = []
    for path in paths:
        with open(path, encoding="utf-8") as source:
            lines = source.read().split("\n")
        block = None
        for number, line in enumerate(lines, 1):
            start = BLOCK.match(line)
            if start:
                block = {"start": number, "name": None, "key": None, "table": None, "max": None,
                         "prefab": start.group(1) == "prefab" and "Prefabs/TextLine" in line}
                found.append(block)
                continue
            if block is None:
                continue
            other = OTHER_KEY.match(line)
            if other and not other.group(1).endswith("LocalizedTextMesh."):
                limit = ANSWER_MAX if ".answers." in other.group(1) else BALLOON_MAX if ".lines." in other.group(1) \
                    else None
                named = (block["name"] + " " if block["name"] else "") + other.group(1) + "textKey"
                found.append({"start": block["start"], "name": named, "key": other.group(2),
                              "table": None, "max": limit, "fixed": True, "line": number, "path": path})
                continue
            for pattern, field in ((KEY, "key"), (TABLE, "table"), (MAX, "max"), (NAME, "name")):
                match = pattern.match(line)
                if match and block[field] is None:
                    block[field] = next(g for g in match.groups() if g is not None)
                    if field == "key":
                        block["line"] = number
            block["path"] = path
    return [b for b in found if b["key"]]


def main():
    content, scenes = sys.argv[1], sys.argv[2:]
    tables = read_tables(os.path.join(content, "Texts"))
    paths = []
    for folder in [content] + scenes:
        for root, _, names in os.walk(folder):
            paths += [os.path.join(root, n) for n in sorted(names) if n.endswith((".part", ".scene"))]
    problems = []
    for block in shown_texts(sorted(paths)):
        where = "%s:%d (%s)" % (os.path.relpath(block["path"], os.path.dirname(content)), block["line"],
                                block["name"] or "object at line %d" % block["start"])
        if block.get("fixed"):
            limit = block["max"] or sys.maxsize
        else:
            limit = int(block["max"]) if block["max"] else DEFAULT_MAX
        for language in ("EN", "AR"):
            if block["table"]:
                text = tables[language].get(block["table"], {}).get(block["key"])
            else:
                text = next((t[block["key"]] for t in tables[language].values() if block["key"] in t), None)
            if not text:
                problems.append('%s: the key "%s" has no %s text' % (where, block["key"], language))
            elif len(text) > limit:
                problems.append('%s: the %s text of "%s" (%d characters, "%s") is longer than its text mesh\'s '
                                "%d" % (where, language, block["key"], len(text), text, limit))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
