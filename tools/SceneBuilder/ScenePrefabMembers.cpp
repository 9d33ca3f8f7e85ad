#include "tools/SceneBuilder/ScenePrefabMembers.h"

#include <cstdlib>
#include <set>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "tools/SceneBuilder/SceneSource.h"

namespace
{
// A local id as a word of its own: a name as it stands, a number as "#<number>".
std::string Key(int localID, const std::string& localName)
{
    return localName.empty() ? "#" + std::to_string(localID) : localName;
}

bool Numbered(const std::string& key)
{
    return !key.empty() && key[0] == '#';
}

int Number(const std::string& key)
{
    return std::atoi(key.c_str() + 1);
}

// The key an unquoted "@<name>" or "@<id>" names; empty for any other word (a copy's path too).
std::string ReferenceKey(const std::string& value, bool quoted)
{
    if (quoted || value.size() < 2 || value[0] != '@')
        return std::string();
    const std::string body = value.substr(1);
    if (IsSceneSourceName(body))
        return body;
    char* end = nullptr;
    const long id = std::strtol(body.c_str(), &end, 10);
    return *end == '\0' && id > 0 ? "#" + std::to_string(id) : std::string();
}

// The copy an unquoted "@<copy>/<child>/.../<component>" walks into; empty for any other word.
std::string PathCopyKey(const std::string& value, bool quoted)
{
    const size_t slash = value.find('/');
    if (quoted || value.size() < 2 || value[0] != '@' || slash == std::string::npos)
        return std::string();
    const std::string copy = value.substr(1, slash - 1);
    return IsSceneSourceName(copy) ? copy : std::string();
}

std::string FieldCopyKey(const std::vector<SceneSourceField>& fields, const std::string& path)
{
    for (const SceneSourceField& field : fields)
        if (field.path == path && field.values.size() == 1)
            return PathCopyKey(field.values[0], field.quoted[0]);
    return std::string();
}

std::string FieldKey(const std::vector<SceneSourceField>& fields, const std::string& path)
{
    for (const SceneSourceField& field : fields)
        if (field.path == path && field.values.size() == 1)
            return ReferenceKey(field.values[0], field.quoted[0]);
    return std::string();
}

struct Member
{
    std::string key;
    bool copy = false; // a copy of another prefab the prefab holds
    int offset = 0;
    int line = 0;
};

class Layout
{
  public:
    Layout(const SceneSource& source, std::string& error) : m_Source(source), m_Error(error)
    {
        for (const SceneSourceObject& object : source.objects)
        {
            const std::string key = Key(object.localID, object.localName);
            if (object.className == "GameObject")
                m_GameObjects.insert(key);
            const int classID = Object::GetClassIDByName(object.className);
            if (classID < 0 || !Object::IsDerivedFromClassID(classID, ClassID::kTransform))
                continue;
            const std::string owner = FieldKey(object.fields, "m_GameObject");
            m_Transforms.emplace(owner, key);
            const std::string father = FieldKey(object.fields, "m_Father");
            if (!father.empty())
                m_Children.emplace(father, owner);
            const std::string fatherCopy = FieldCopyKey(object.fields, "m_Father");
            if (!fatherCopy.empty())
                m_HungInCopies.emplace(fatherCopy, owner);
        }
        for (const SceneSourcePrefab& prefab : source.prefabs)
        {
            std::string root = prefab.rootName.empty() && prefab.rootID ? Key(prefab.rootID, "") : prefab.rootName;
            for (const SceneSourceResource& resource : source.resources)
                if (!prefab.resource.empty() && resource.path == prefab.resource)
                    root = Key(resource.localID, resource.localName);
            m_CopyRoots[Key(prefab.localID, prefab.localName)] = root;
        }
    }

    // The members of the prefab whose root game object is `root`, in the order they are written, a copy it
    // holds where its line stands, each at its distance from the root.
    bool Lay(const std::string& root, std::vector<Member>& members, int depth = 0)
    {
        std::set<std::string> gameObjects{root};
        std::vector<std::string> pending{root};
        std::set<std::string> transforms;
        // A component a source adds to a copy the prefab holds (its game object the copy's root) is the
        // prefab's member too: a copy of the prefab carries it. So is a game object the prefab hangs
        // inside a held copy (under one of the copy's transforms), with its components and children.
        std::set<std::string> heldCopies;
        while (!pending.empty())
        {
            while (!pending.empty())
            {
                const std::string gameObject = pending.back();
                pending.pop_back();
                for (auto transform = m_Transforms.equal_range(gameObject); transform.first != transform.second;
                     ++transform.first)
                {
                    transforms.insert(transform.first->second);
                    for (auto child = m_Children.equal_range(transform.first->second); child.first != child.second;
                         ++child.first)
                        if (!child.first->second.empty() && gameObjects.insert(child.first->second).second)
                            pending.push_back(child.first->second);
                }
            }
            for (const SceneSourcePrefab& prefab : m_Source.prefabs)
            {
                const std::string key = Key(prefab.localID, prefab.localName);
                if (!transforms.count(PlacedUnder(prefab)) || !heldCopies.insert(key).second)
                    continue;
                for (auto hung = m_HungInCopies.equal_range(key); hung.first != hung.second; ++hung.first)
                    if (!hung.first->second.empty() && gameObjects.insert(hung.first->second).second)
                        pending.push_back(hung.first->second);
            }
        }
        int next = 0;
        const std::vector<SceneSourceObject>& objects = m_Source.objects;
        for (size_t i = 0; i <= objects.size(); ++i)
        {
            for (const SceneSourcePrefab& prefab : m_Source.prefabs)
            {
                if (prefab.objectsBefore != i || !transforms.count(PlacedUnder(prefab)))
                    continue;
                const std::string key = Key(prefab.localID, prefab.localName);
                if (Numbered(key) && !Numbered(root))
                    continue; // a copy numbered by hand keeps its number
                members.push_back({key, true, next, prefab.line});
                next += Span(key, depth + 1);
            }
            if (i == objects.size())
                break;
            const std::string key = Key(objects[i].localID, objects[i].localName);
            const std::string owner = FieldKey(objects[i].fields, "m_GameObject");
            if ((gameObjects.count(key) || gameObjects.count(owner) || heldCopies.count(owner)) &&
                (Numbered(root) || !Numbered(key)))
                members.push_back({key, false, next++, objects[i].line});
        }
        return true;
    }

    // The ids a copy of the prefab at `key` (a root game object or a copy, itself copied) takes.
    int Span(const std::string& key, int depth = 0)
    {
        auto copy = m_CopyRoots.find(key);
        if (depth > 64)
            return 1; // a prefab inside itself: the copies refuse it
        if (copy != m_CopyRoots.end())
            return Span(copy->second, depth + 1);
        if (!m_GameObjects.count(key))
            return 1;
        std::vector<Member> members;
        Lay(key, members, depth);
        if (!Numbered(key))
            return members.empty()
                       ? 1
                       : members.back().offset + (members.back().copy ? Span(members.back().key, depth + 1) : 1);
        // A numbered prefab: its members sit at their numbers.
        int span = 1;
        for (const Member& member : members)
            if (Numbered(member.key))
                span =
                    std::max(span, Number(member.key) - Number(key) + (member.copy ? Span(member.key, depth + 1) : 1));
        return span;
    }

    bool Fail(int line, const std::string& reason)
    {
        m_Error = std::to_string(line) + ": " + reason;
        return false;
    }

    const SceneSource& m_Source;
    std::string& m_Error;
    std::set<std::string> m_GameObjects;
    std::multimap<std::string, std::string> m_Transforms;   // a game object, its transforms
    std::multimap<std::string, std::string> m_Children;     // a transform, its children's game objects
    std::map<std::string, std::string> m_CopyRoots;         // a copy, the root of the prefab it copies
    std::multimap<std::string, std::string> m_HungInCopies; // a copy, the game objects hung inside it

  private:
    // The transform a copy's root transform is hung under by its overrides (empty: none).
    static std::string PlacedUnder(const SceneSourcePrefab& prefab)
    {
        for (const SceneSourceField& field : prefab.overrides)
        {
            const size_t dot = field.path.find('.');
            if (dot != std::string::npos && field.path.find('/') == std::string::npos &&
                field.path.compare(dot + 1, std::string::npos, "m_Father") == 0 && field.values.size() == 1)
                return ReferenceKey(field.values[0], field.quoted[0]);
        }
        return std::string();
    }
};
} // namespace

bool LayScenePrefabMembers(const SceneSource& source, ScenePrefabLayout& layout, std::string& error)
{
    Layout lay(source, error);
    // The named prefab roots: a resource's game object, or a game object a copy copies.
    std::set<std::string> roots;
    for (const SceneSourceResource& resource : source.resources)
        if (!resource.localName.empty() && lay.m_GameObjects.count(resource.localName))
            roots.insert(resource.localName);
    for (const auto& copy : lay.m_CopyRoots)
        if (!Numbered(copy.second) && lay.m_GameObjects.count(copy.second))
            roots.insert(copy.second);
    std::map<std::string, std::vector<Member>> laid;
    std::set<std::string> held; // members of another named root
    for (const std::string& root : roots)
    {
        std::vector<Member>& members = laid[root];
        lay.Lay(root, members);
        if (members.empty() || members.front().key != root)
            return lay.Fail(members.empty() ? 0 : members.front().line,
                            "the prefab " + root + " is written after a member of its: a prefab is written root first");
        for (const Member& member : members)
            if (member.key != root)
                held.insert(member.key);
    }
    for (const auto& prefab : laid)
    {
        if (held.count(prefab.first))
            continue;
        layout.spans[prefab.first] = lay.Span(prefab.first);
        for (const Member& member : prefab.second)
            if (member.key != prefab.first)
                layout.inner[member.key] = {prefab.first, member.offset};
    }
    // A named copy no named prefab holds takes as many ids as its prefab spans.
    for (const auto& copy : lay.m_CopyRoots)
        if (!Numbered(copy.first) && !held.count(copy.first))
            layout.spans[copy.first] = lay.Span(copy.first);
    return true;
}
