/*
 * Interns strings as ids and answers tag queries through them. One container maps a case-folded
 * string to its id and the other maps the id back, so the two must grow and empty together.
 */
#include "Runtime/Shading/ShaderTags.h"

#include <vector>

#include "Runtime/Foundation/Utility/StringUtility.h"

namespace ShaderKit
{
namespace
{
struct FoldedLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};

struct TagRegistry
{
    std::map<std::string, int, FoldedLess> ids;
    std::vector<std::string> names;
};

TagRegistry& Registry()
{
    static TagRegistry registry;
    return registry;
}
} // namespace

int GetTagID(const std::string& name)
{
    TagRegistry& registry = Registry();
    std::map<std::string, int, FoldedLess>::const_iterator it = registry.ids.find(name);
    if (it != registry.ids.end())
        return it->second;
    // On an empty registry "LightMode" gets 0, "Always" 1, and "LIGHTMODE" then finds 0 again.
    const int id = int(registry.names.size());
    registry.ids.emplace(name, id);
    registry.names.push_back(name);
    return id;
}

const char* GetTagName(int id)
{
    const TagRegistry& registry = Registry();
    // Use the pointer before the next registration or clear, as a growing names vector may move
    // its strings.
    return id >= 0 && id < int(registry.names.size()) ? registry.names[size_t(id)].c_str() : "<unknown tag>";
}

void ClearShaderTags()
{
    // Tag maps filled before this hold ids that later registrations may give to other strings.
    Registry().ids.clear();
    Registry().names.clear();
}

int FindTag(const ShaderTagMap& tags, int nameID)
{
    ShaderTagMap::const_iterator it = tags.find(nameID);
    return it == tags.end() ? -1 : it->second;
}

const char* FindTagValue(const ShaderTagMap& tags, const char* name)
{
    // Looking a name up registers it when new, so a query can grow the registry.
    const int value = FindTag(tags, GetTagID(name));
    return value == -1 ? nullptr : GetTagName(value);
}

bool TagValueIs(const ShaderTagMap& tags, const char* name, const char* value)
{
    const char* found = FindTagValue(tags, name);
    return found && StrICmp(found, value) == 0;
}
} // namespace ShaderKit
