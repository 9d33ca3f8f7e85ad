#include "tools/SceneBuilder/SceneNames.h"

#include <cstdint>
#include <map>
#include <set>

#include "tools/SceneBuilder/SceneSource.h"

namespace
{
const int kLastLocalID = 0x3fffffff;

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
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    const uint32_t span = uint32_t(kLastLocalID - kFirstNamedLocalID) + 1;
    return kFirstNamedLocalID + int(hash % span);
}

bool AssignSceneSourceNames(SceneSource& source, const std::string& origin, std::string& error)
{
    Naming naming{source, origin, error, {}, {}};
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
    // In byte order, so that which of two meeting names moves on depends on the two names only.
    for (const auto& given : naming.lines)
    {
        int id = NamedLocalID(given.first);
        while (!used.insert(id).second)
            id = id == kLastLocalID ? kFirstNamedLocalID : id + 1;
        naming.numbers[given.first] = id;
    }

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
