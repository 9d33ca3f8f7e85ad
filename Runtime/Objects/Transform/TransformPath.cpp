// Lookup by name and by path of game object names.
#include <cstring>

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

using Norvo::GameObject;

namespace
{
// Bounds the recursion through paths and ".." steps. Main thread only, like every path lookup.
int s_FindNesting = 0;
const int kMaxFindNesting = 2000;

struct FindNestingScope
{
    FindNestingScope() { ++s_FindNesting; }
    ~FindNestingScope() { --s_FindNesting; }
    bool TooDeep() const { return s_FindNesting > kMaxFindNesting; }
};

bool NameEquals(const Transform& transform, const char* segment, size_t length)
{
    GameObject* gameObject = transform.GetGameObject();
    if (!gameObject)
        return false;
    const char* name = gameObject->GetName();
    return std::strlen(name) == length && std::memcmp(name, segment, length) == 0;
}

bool IsGameObjectActive(const Transform* transform)
{
    GameObject* gameObject = transform ? transform->GetGameObject() : nullptr;
    return gameObject && gameObject->IsActive();
}

// The transform at the end of path below (or at) the candidate, or null.
Transform* MatchCandidate(GameObject& candidate, const char* segment, size_t length, const char* rest, bool rootOnly)
{
    const char* name = candidate.GetName();
    if (std::strlen(name) != length || std::memcmp(name, segment, length) != 0)
        return nullptr;
    Transform* transform = static_cast<Transform*>(candidate.GetTransform());
    if (!transform || (rootOnly && transform->GetParent()))
        return nullptr;
    Transform* found = rest ? transform->FindChildByPath(rest) : transform;
    return IsGameObjectActive(found) ? found : nullptr;
}

Transform* SearchActiveList(Norvo::GameObjectList* list, const char* segment, size_t length, const char* rest,
                            bool rootOnly)
{
    if (!list)
        return nullptr;
    for (Norvo::GameObjectList::Node* node = list->First(); node && node != list->End(); node = node->next)
        if (Transform* found = MatchCandidate(*node->owner, segment, length, rest, rootOnly))
            return found;
    return nullptr;
}
} // namespace

Transform* Transform::FindChildByPath(const char* path)
{
    FindNestingScope scope;
    if (scope.TooDeep() || !path)
        return nullptr;
    if (*path == '\0')
        return this;

    const char* slash = std::strchr(path, '/');
    const size_t length = slash ? static_cast<size_t>(slash - path) : std::strlen(path);
    const char* rest = slash ? slash + 1 : nullptr;

    if (length == 2 && path[0] == '.' && path[1] == '.')
    {
        Transform* father = GetParent();
        if (!rest || !father)
            return father;
        return father->FindChildByPath(rest);
    }
    if (path[0] == '/')
        return FindGameObjectTransformByPath(path);

    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i].Get();
        if (!child || !NameEquals(*child, path, length))
            continue;
        if (!rest)
            return child;
        if (Transform* found = child->FindChildByPath(rest))
            return found;
    }
    return nullptr;
}

Transform* Transform::FindDescendantByName(const char* name)
{
    if (!name)
        return nullptr;
    if (NameEquals(*this, name, std::strlen(name)))
        return this;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            if (Transform* found = child->FindDescendantByName(name))
                return found;
    return nullptr;
}

Transform* FindGameObjectTransformByPath(const char* path)
{
    if (!path)
        return nullptr;
    const bool rootOnly = *path == '/';
    if (rootOnly)
        ++path;
    if (*path == '\0')
        return nullptr;

    const char* slash = std::strchr(path, '/');
    const size_t length = slash ? static_cast<size_t>(slash - path) : std::strlen(path);
    const char* rest = slash ? slash + 1 : nullptr;

    // Tagged objects first, then the untagged ones.
    Norvo::ActiveGameObjectLists lists = Norvo::GetActiveGameObjectLists();
    if (Transform* found = SearchActiveList(lists.first, path, length, rest, rootOnly))
        return found;
    return SearchActiveList(lists.second, path, length, rest, rootOnly);
}

void AppendTransformPath(std::string& path, const char* name)
{
    if (path.empty())
        path = name;
    else
    {
        path += '/';
        path += name;
    }
}

std::string Transform::CalculateTransformPath(const Transform* transform, const Transform* root)
{
    std::string path;
    if (!transform || transform == root)
        return path;
    // Collected innermost first, then joined outermost first.
    std::vector<const char*> names;
    for (const Transform* t = transform; t && t != root; t = t->GetParent())
        names.push_back(t->GetName());
    for (size_t i = names.size(); i-- > 0;)
        AppendTransformPath(path, names[i]);
    return path;
}
