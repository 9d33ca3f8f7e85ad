/*
 * Gives named objects their local ids in two passes and rewrites the "@name" words to match.
 * AssignSceneSourceNames comes first: level names get spaced place-holders by their position,
 * other names an id hashed from the name itself. Once prefab copies are expanded,
 * NumberSceneLevelNames swaps the place-holders for small ids. In between, the range tells what an
 * id is: a place-holder from kFirstLevelNameID up, a hashed id from kFirstNamedLocalID up.
 */
#include "tools/SceneBuilder/SceneNames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "tools/SceneBuilder/ScenePrefabMembers.h"
#include "tools/SceneBuilder/SceneSource.h"

namespace
{
const int kLastLocalID = 0x3fffffff;

// A built-in object counts as neither part, even without the shared mark, since it is never
// written.
bool IsLevelObject(const SceneSourceObject& object)
{
    return !object.shared && object.builtinName.empty();
}

// The state of one AssignSceneSourceNames call. `lines` is filled first, which catches repeated
// names, then `numbers`; Number and Repoint may be used only after that.
struct Naming
{
    SceneSource& source;
    const std::string& origin;
    std::string& error;
    std::map<std::string, int> lines;   // a name, the line that gives it
    std::map<std::string, int> numbers; // a name, its local id

    bool Fail(int line, const std::string& reason)
    {
        error = DescribeSceneSourceLine(source, origin, line) + ": " + reason;
        return false;
    }

    // An empty name is accepted, as that item has a number of its own. emplace leaves the first
    // entry in place, so its line is there for the message.
    bool Give(const std::string& name, int line)
    {
        if (name.empty())
            return true;
        auto given = lines.emplace(name, line);
        if (!given.second)
            return Fail(line, "local name " + name + " is used twice (first at " +
                                  DescribeSceneSourceLine(source, origin, given.first->second) + ")");
        return true;
    }

    bool Number(const std::string& name, int line, int& id)
    {
        auto found = numbers.find(name);
        if (found == numbers.end())
            return Fail(line, "no object is named " + name);
        id = found->second;
        return true;
    }

    // Replaces an unquoted "@" plus name by the name's number: if Door has 900, "@Door" becomes
    // "@900". Quoted text and words that do not have this form stay as they are. A name that
    // nobody gave is an error.
    bool Repoint(SceneSourceField& field)
    {
        for (size_t i = 0; i < field.values.size(); ++i)
        {
            const std::string& value = field.values[i];
            if (field.quoted[i] || value.size() < 2 || value[0] != '@' || !IsSceneSourceName(value.substr(1)))
                continue;
            int id = 0;
            if (!Number(value.substr(1), field.line, id))
                return false;
            field.values[i] = "@" + std::to_string(id);
        }
        return true;
    }
};
} // namespace

int NamedLocalID(const std::string& name)
{
    // FNV-1a over the name's bytes.
    uint32_t hash = 2166136261u;
    // Reading the bytes as unsigned keeps those above 127 from being sign-extended, so a name has
    // the same id on every platform.
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // The added 1 makes kLastLocalID itself reachable, as the remainder runs from 0 to span - 1.
    const uint32_t span = uint32_t(kLastLocalID - kFirstNamedLocalID) + 1;
    return kFirstNamedLocalID + int(hash % span);
}

// Collects all names, numbers them, and only then rewrites the words, so a field may name an
// object further down.
bool AssignSceneSourceNames(SceneSource& source, const std::string& origin, std::string& error)
{
    Naming naming{source, origin, error, {}, {}};
    // Ids written by hand, and later the blocks given out below. Hashed names have to step round
    // both.
    std::set<int> used;
    for (const SceneSourceObject& object : source.objects)
        if (!naming.Give(object.localName, object.line))
            return false;
        else if (object.localName.empty())
            used.insert(object.localID);
    for (const SceneSourcePrefab& prefab : source.prefabs)
        if (!naming.Give(prefab.localName, prefab.line))
            return false;
        else if (prefab.localName.empty())
            used.insert(prefab.localID);
    // A named prefab's members and the copies it holds are numbered from its root, after it.
    ScenePrefabLayout layout;
    // The error starts with a merged line number, which is swapped for the source's own line; the
    // text from `end` on is kept.
    if (!LayScenePrefabMembers(source, layout, error))
    {
        char* end = nullptr;
        const long line = std::strtol(error.c_str(), &end, 10);
        error = DescribeSceneSourceLine(source, origin, int(line)) + end;
        return false;
    }
    // How many ids in a row a name needs; 1 if the layout lists no span for it.
    auto span = [&](const std::string& name)
    {
        auto found = layout.spans.find(name);
        return found != layout.spans.end() ? found->second : 1;
    };
    // The level's own names in merged source order, a copy where its objects will be written.
    std::vector<std::string> levelNames;
    // Goes one step past the last object, to pick up copies that stand after it. Names in
    // layout.inner are left out, since they are numbered from their root.
    for (size_t i = 0; i <= source.objects.size(); ++i)
    {
        for (const SceneSourcePrefab& prefab : source.prefabs)
            if (prefab.objectsBefore == i && !prefab.shared && !prefab.localName.empty() &&
                !layout.inner.count(prefab.localName))
                levelNames.push_back(prefab.localName);
        if (i < source.objects.size() && IsLevelObject(source.objects[i]) && !source.objects[i].localName.empty() &&
            !layout.inner.count(source.objects[i].localName))
            levelNames.push_back(source.objects[i].localName);
    }
    // Keeps the place-holders below kFirstNamedLocalID, where they would be taken for hashed ids.
    if (levelNames.size() > size_t((kFirstNamedLocalID - kFirstLevelNameID) / kLevelNameStride))
        return naming.Fail(source.objects.back().line, "the level names more objects than it can number");
    // The third name gets kFirstLevelNameID + 2 * kLevelNameStride.
    for (size_t i = 0; i < levelNames.size(); ++i)
        naming.numbers[levelNames[i]] = kFirstLevelNameID + int(i) * kLevelNameStride;
    // In byte order, so that which of two meeting names moves on depends on the two names only. A prefab or
    // a copy takes a block of ids, its members' and its copy's: the first free one from its name's number.
    for (const auto& given : naming.lines)
    {
        if (naming.numbers.count(given.first) || layout.inner.count(given.first))
            continue;
        const int size = span(given.first);
        int id = NamedLocalID(given.first);
        auto free = [&](int first)
        {
            // The whole block must fit: with a size of 3 the highest possible start is
            // kLastLocalID - 2.
            if (first > kLastLocalID - size + 1)
                return false;
            for (int k = 0; k < size; ++k)
                if (used.count(first + k))
                    return false;
            return true;
        };
        // Tries the next id until a block is free, and starts again at kFirstNamedLocalID after
        // the last place where one fits.
        while (!free(id))
            id = id >= kLastLocalID - size + 1 ? kFirstNamedLocalID : id + 1;
        for (int k = 0; k < size; ++k)
            used.insert(id + k);
        naming.numbers[given.first] = id;
    }
    // The roots have their numbers by now, and a member adds its offset: root 5000 and offset 2
    // give 5002. Members that the source gives no name are passed over.
    for (const auto& member : layout.inner)
        if (naming.lines.count(member.first))
            naming.numbers[member.first] = naming.numbers[member.second.first] + member.second.second;

    for (SceneSourceObject& object : source.objects)
    {
        if (!object.localName.empty())
            object.localID = naming.numbers[object.localName];
        for (SceneSourceField& field : object.fields)
            if (!naming.Repoint(field))
                return false;
        for (SceneSourceField& make : object.makes)
            if (!naming.Repoint(make))
                return false;
    }
    for (SceneSourcePrefab& prefab : source.prefabs)
    {
        if (!prefab.localName.empty())
            prefab.localID = naming.numbers[prefab.localName];
        if (!prefab.rootName.empty() && !naming.Number(prefab.rootName, prefab.line, prefab.rootID))
            return false;
        for (SceneSourceField& field : prefab.overrides)
            if (!naming.Repoint(field))
                return false;
    }
    for (SceneSourceResource& resource : source.resources)
        if (!resource.localName.empty() && !naming.Number(resource.localName, resource.line, resource.localID))
            return false;
    return true;
}

void NumberSceneLevelNames(SceneSource& source, const std::set<int>& written)
{
    auto placeHolder = [](int id) { return id >= kFirstLevelNameID && id < kFirstNamedLocalID; };
    std::set<int> used; // the numbers of both parts
    bool named = false;
    // Shared and built-in ids are kept out of reach as well, because an "@id" word does not say
    // which part it means.
    for (const SceneSourceObject& object : source.objects)
        if (!IsLevelObject(object) || !placeHolder(object.localID))
            used.insert(object.localID);
        else
            named = true;
    if (!named)
        return;
    // A name takes the first free id after the object before it, so that it wakes where a number there
    // would have: loading orders a level's objects by their ids. A numbered copy's objects follow its
    // prefab's numbers rather than their neighbours', so they do not move the names after them.
    std::map<int, int> numbers; // a place-holder, its id
    // Take the objects 5, a name, a name, 7, a name, with both numbers in `written`. The first
    // name gets 6, the second finds 7 used and gets 8. Object 7 sets `next` back to 8, which is
    // used, so the last name gets 9.
    int next = 1;
    for (const SceneSourceObject& object : source.objects)
    {
        if (!IsLevelObject(object))
            continue;
        if (!placeHolder(object.localID))
        {
            if (written.count(object.localID))
                next = object.localID + 1;
            continue;
        }
        while (used.count(next))
            ++next;
        numbers[object.localID] = next;
        used.insert(next++);
    }
    auto repoint = [&](SceneSourceField& field)
    {
        for (size_t i = 0; i < field.values.size(); ++i)
        {
            // A word that is no reference gives 0, which is never a key here, so it stays
            // unchanged.
            auto found = numbers.find(SceneReferenceID(field.values[i], field.quoted[i]));
            if (found != numbers.end())
                field.values[i] = "@" + std::to_string(found->second);
        }
    };
    for (SceneSourceObject& object : source.objects)
    {
        auto found = numbers.find(object.localID);
        // The part is tested as well, so a shared or built-in object keeps its id even if that
        // falls in the place-holder range. The words below are rewritten for every object, since
        // any of them may refer to a renumbered one.
        if (found != numbers.end() && IsLevelObject(object))
            object.localID = found->second;
        for (SceneSourceField& field : object.fields)
            repoint(field);
        for (SceneSourceField& make : object.makes)
            repoint(make);
    }
}
