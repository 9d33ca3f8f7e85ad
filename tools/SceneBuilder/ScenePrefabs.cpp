/*
 * Turns each prefab copy of a scene source into real objects: the prefab's members are duplicated,
 * their ids shifted by one offset, and the copy's position and overrides written over the result.
 * A copy whose prefab holds other copies waits until those are made, so nested copies are carried
 * along as ordinary members. References of the form "@<copy>/<child>/<component>" become numbers
 * in a separate step, which tries the expansion on a scratch source. That step needs the copies
 * still listed in the source, so it has to run before the real expansion empties the list. Both
 * steps work on numeric local ids and report failures as a line number and a reason.
 */
#include "tools/SceneBuilder/ScenePrefabs.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "tools/SceneBuilder/SceneNames.h"
#include "tools/SceneBuilder/SceneSource.h"

namespace
{
const char* const kGameObjectField = "m_GameObject";
const char* const kFatherField = "m_Father";

// The one reference of a field the object sets, 0 when it sets none.
int FieldReference(const SceneSourceObject& object, const std::string& path)
{
    // A field with several values is passed over even when its path matches, so only a
    // single-valued field counts as a reference here.
    for (const SceneSourceField& field : object.fields)
        if (field.path == path && field.values.size() == 1)
            return SceneReferenceID(field.values[0], field.quoted[0]);
    return 0;
}

const SceneSourceField* FindField(const SceneSourceObject& object, const std::string& path)
{
    // The first field with this path wins, whatever its number of values, so callers check the
    // size themselves. The pointer goes into the object's own list and lasts only while that list
    // is unchanged.
    for (const SceneSourceField& field : object.fields)
        if (field.path == path)
            return &field;
    return nullptr;
}

bool IsTransform(const SceneSourceObject& object)
{
    const int classID = Object::GetClassIDByName(object.className);
    // A negative class id means the name is not registered, and such an object counts as no
    // transform. Classes derived from the transform class pass too, so callers must not compare
    // class names instead.
    return classID >= 0 && Object::IsDerivedFromClassID(classID, ClassID::kTransform);
}

std::string AtLine(int line, const std::string& reason)
{
    return std::to_string(line) + ": " + reason;
}

// Works directly on the caller's source through a reference. Find, and with it FindRoot and
// ScriptClass, reads m_Index, so Index() must have run since the object list last changed.
class PrefabCopier
{
  public:
    explicit PrefabCopier(SceneSource& source) : m_Source(source) {}

    bool ExpandAll(std::string& error)
    {
        // Each pass expands exactly one copy or fails, so the list shrinks by one a pass and the
        // loop ends. On failure the source is left partly expanded, with the copies of earlier
        // passes already made.
        while (!m_Source.prefabs.empty())
        {
            // The previous pass inserted objects and shifted the places after them, so the index
            // is built afresh before anything is looked up.
            Index();
            bool expanded = false;
            for (size_t i = 0; i < m_Source.prefabs.size() && !expanded; ++i)
            {
                const SceneSourcePrefab& prefab = m_Source.prefabs[i];
                int root = 0;
                if (!FindRoot(prefab, root, error))
                    return false;
                const std::vector<int> members = Members(root);
                const std::set<int> memberSet(members.begin(), members.end());
                // A copy placed under one of these members must be made first, because only then
                // do its objects show up in Members. With a lamp copied into a room and the room
                // copied twice, the lamp goes first and both room copies then carry it.
                bool holdsCopies = false;
                for (const SceneSourcePrefab& other : m_Source.prefabs)
                    if (memberSet.count(PlacedUnder(other)))
                    {
                        // The copy would have to contain itself, and waiting for it to be made
                        // first would never end.
                        if (&other == &prefab)
                            return (error = AtLine(prefab.line, "a copy of a prefab is placed inside that prefab")),
                                   false;
                        holdsCopies = true;
                    }
                if (holdsCopies)
                    continue;
                if (!Expand(i, root, members, error))
                    return false;
                // Ends the scan, since Expand has erased an entry and `prefab` no longer refers to
                // the copy just made.
                expanded = true;
            }
            // Every remaining copy waits for another one, which can only be a circle. The line
            // given is that of the first copy left in the list.
            if (!expanded)
                return (error = AtLine(m_Source.prefabs.front().line, "prefabs hold copies of each other")), false;
        }
        return true;
    }

    // Turns each "@<copy>/<child>/.../<component>" into the number of the copy's object it names. The path
    // is followed through the copy's prefab as the prefab names its objects (with the copies it holds
    // made), and the copy's object is the copy's id plus that object's distance from the prefab's root.
    bool ResolvePaths(std::string& error)
    {
        auto isPath = [](const std::string& value, bool quoted)
        { return !quoted && value.size() > 1 && value[0] == '@' && value.find('/') != std::string::npos; };
        // A source without any such path returns before the costly trial expansion, and so meets
        // no expansion error in this step.
        bool any = false;
        for (const SceneSourceObject& object : m_Source.objects)
            for (const std::vector<SceneSourceField>* fields : {&object.fields, &object.makes})
                for (const SceneSourceField& field : *fields)
                    for (size_t i = 0; i < field.values.size(); ++i)
                        any = any || isPath(field.values[i], field.quoted[i]);
        for (const SceneSourcePrefab& prefab : m_Source.prefabs)
            for (const SceneSourceField& field : prefab.overrides)
                for (size_t i = 0; i < field.values.size(); ++i)
                    any = any || isPath(field.values[i], field.quoted[i]);
        if (!any)
            return true;
        // The trial runs on a duplicate because m_Source must keep its copies: their names and ids
        // are looked up below, and the real expansion still has to make them.
        SceneSource expanded = m_Source;
        PrefabCopier copier(expanded);
        if (!copier.ExpandAll(error))
            return false;
        // ExpandAll indexes at the start of a pass, so after its last insertion the index is out
        // of date.
        copier.Index();
        std::map<std::string, const SceneSourcePrefab*> copies;
        // These pointers stay good during the resolving below, which rewrites field values but
        // never adds or removes a copy. If two copies share a name, the later one is used.
        for (const SceneSourcePrefab& prefab : m_Source.prefabs)
            if (!prefab.localName.empty())
                copies[prefab.localName] = &prefab;
        // The key is the whole value with its "@" and copy name, so a path used many times is
        // walked once.
        std::map<std::string, int> resolved; // a path, its number
        auto resolve = [&](SceneSourceField& field)
        {
            for (size_t i = 0; i < field.values.size(); ++i)
            {
                std::string& value = field.values[i];
                if (!isPath(value, field.quoted[i]))
                    continue;
                auto known = resolved.find(value);
                if (known != resolved.end())
                {
                    value = "@" + std::to_string(known->second);
                    continue;
                }
                const size_t slash = value.find('/');
                const std::string name = value.substr(1, slash - 1);
                auto copy = copies.find(name);
                if (copy == copies.end())
                    return (error = AtLine(field.line, "'" + value + "': no prefab copy is named '" + name + "'")),
                           false;
                // The path is followed through the prefab itself, not through the copy's finished
                // objects, so an override that renames a child of this copy does not change how
                // the child is referred to.
                int root = 0;
                if (!copier.FindRoot(*copy->second, root, error))
                    return false;
                std::vector<SceneSourceObject> members;
                for (int member : copier.Members(root))
                    members.push_back(*copier.Find(member));
                size_t target = 0;
                // The last argument asks for names without their spaces: a child "Left Arm" is
                // written "LeftArm" in a reference.
                if (!copier.Locate(members, root, value.substr(slash + 1), field.line, target, error, true))
                    return (error += " (in '" + value + "')"), false;
                // With a copy at 500 of a root at 100, a target at 103 becomes 500 + 103 - 100 =
                // 503, the same number Expand gives that member.
                const int id = copy->second->localID + members[target].localID - root;
                resolved[value] = id;
                value = "@" + std::to_string(id);
            }
            return true;
        };
        for (SceneSourceObject& object : m_Source.objects)
            for (std::vector<SceneSourceField>* fields : {&object.fields, &object.makes})
                for (SceneSourceField& field : *fields)
                    if (!resolve(field))
                        return false;
        // Override values may hold paths too, for instance one that hangs this copy below an
        // object of another copy.
        for (SceneSourcePrefab& prefab : m_Source.prefabs)
            for (SceneSourceField& field : prefab.overrides)
                if (!resolve(field))
                    return false;
        return true;
    }

  private:
    void Index()
    {
        m_Index.clear();
        for (size_t i = 0; i < m_Source.objects.size(); ++i)
            m_Index[m_Source.objects[i].localID] = i;
    }

    const SceneSourceObject* Find(int localID) const
    {
        // Returns null for an unknown id. The pointer goes into the object vector and does not
        // outlive an insertion there.
        auto found = m_Index.find(localID);
        return found != m_Index.end() ? &m_Source.objects[found->second] : nullptr;
    }

    bool FindRoot(const SceneSourcePrefab& prefab, int& root, std::string& error) const
    {
        // A resource whose path matches takes precedence over the id written on the copy; with
        // several matches the last one counts.
        root = prefab.rootID;
        if (!prefab.resource.empty())
            for (const SceneSourceResource& resource : m_Source.resources)
                if (resource.path == prefab.resource)
                    root = resource.localID;
        const SceneSourceObject* object = Find(root);
        // The root must be a game object written in the source itself; a builtin object has
        // nothing here to duplicate.
        if (!object || object->className != "GameObject" || !object->builtinName.empty())
            return (error = AtLine(prefab.line, prefab.resource.empty()
                                                    ? "@" + std::to_string(root) + " is not a game object"
                                                    : "no resource \"" + prefab.resource + "\" is a game object")),
                   false;
        return true;
    }

    // The parent a copy's root transform is given by its overrides (0: none).
    static int PlacedUnder(const SceneSourcePrefab& prefab)
    {
        for (const SceneSourceField& field : prefab.overrides)
        {
            // Without a "/" the path speaks of the root's own component, as in
            // "Transform.m_Father". A deeper path such as "Arm/Transform.m_Father" moves a child
            // and says nothing about where the copy hangs.
            const size_t dot = field.path.find('.');
            if (dot != std::string::npos && field.path.find('/') == std::string::npos &&
                field.path.compare(dot + 1, std::string::npos, kFatherField) == 0 && field.values.size() == 1)
                return SceneReferenceID(field.values[0], field.quoted[0]);
        }
        return 0;
    }

    // The prefab's objects in source order: the root, the components of its game objects and the game
    // objects whose transforms hang below theirs.
    std::vector<int> Members(int root) const
    {
        // Say root 100 has transform 101, and transform 103 has m_GameObject 102 and m_Father 101.
        // Then `components` maps 100 to 101 and 102 to 103, `children` maps 101 to 102, and the
        // walk from 100 reaches 102.
        std::multimap<int, int> components; // game object to its transforms
        std::multimap<int, int> children;   // transform to its children's game objects
        for (const SceneSourceObject& object : m_Source.objects)
            if (IsTransform(object))
            {
                const int owner = FieldReference(object, kGameObjectField);
                components.emplace(owner, object.localID);
                if (const int father = FieldReference(object, kFatherField))
                    children.emplace(father, owner);
            }
        std::set<int> gameObjects{root};
        std::vector<int> pending{root};
        while (!pending.empty())
        {
            const int gameObject = pending.back();
            pending.pop_back();
            for (auto transform = components.equal_range(gameObject); transform.first != transform.second;
                 ++transform.first)
                for (auto child = children.equal_range(transform.first->second); child.first != child.second;
                     ++child.first)
                    if (child.first->second && gameObjects.insert(child.first->second).second)
                        pending.push_back(child.first->second);
        }
        // The second pass over the objects gives source order instead of the order of the walk,
        // and Expand inserts the copies in that same order.
        std::vector<int> members;
        for (const SceneSourceObject& object : m_Source.objects)
            if (gameObjects.count(object.localID) || gameObjects.count(FieldReference(object, kGameObjectField)))
                members.push_back(object.localID);
        return members;
    }

    bool Expand(size_t which, int root, const std::vector<int>& members, std::string& error)
    {
        // Taken by value, as the next line erases the entry. Erasing it first also keeps the
        // copy's own id out of `used`, where the copied root is about to claim it.
        const SceneSourcePrefab prefab = m_Source.prefabs[which];
        m_Source.prefabs.erase(m_Source.prefabs.begin() + long(which));
        // One offset serves all members: a copy at 500 of a root at 100 has offset 400, so 103
        // becomes 503.
        const long offset = long(prefab.localID) - root;
        std::set<int> used;
        for (const SceneSourceObject& object : m_Source.objects)
            used.insert(object.localID);
        // Ids of copies still waiting count as taken, so this copy's block cannot run over the
        // root of another.
        for (const SceneSourcePrefab& other : m_Source.prefabs)
            used.insert(other.localID);
        const std::set<int> memberSet(members.begin(), members.end());
        // Only references to members move with the copy. One to an object outside the prefab, such
        // as a shared material, keeps its number. Override values do not pass through here, so a
        // plain "@103" in an override still means the prefab's own object.
        auto repoint = [&](SceneSourceField& field)
        {
            for (size_t i = 0; i < field.values.size(); ++i)
                if (memberSet.count(SceneReferenceID(field.values[i], field.quoted[i])))
                    field.values[i] = "@" + std::to_string(SceneReferenceID(field.values[i], false) + offset);
        };
        std::vector<SceneSourceObject> copies;
        for (int member : members)
        {
            const long id = member + offset;
            // Members sit at or above the root, so no copied object can land below the id the copy
            // was given.
            if (member < root)
                return (error = AtLine(prefab.line, "the prefab's @" + std::to_string(member) +
                                                        " has a lower id than its root @" + std::to_string(root))),
                       false;
            if (id > 0x3fffffff || !used.insert(int(id)).second)
                return (error = AtLine(prefab.line, "local id " + std::to_string(id) + " (the copy of @" +
                                                        std::to_string(member) + ") is used twice")),
                       false;
            // Find still works here because m_Source.objects is not touched until all copies and
            // overrides are done.
            SceneSourceObject copy = *Find(member);
            copy.localID = int(id);
            copy.shared = prefab.shared;
            for (SceneSourceField& field : copy.fields)
                repoint(field);
            for (SceneSourceField& make : copy.makes)
                repoint(make);
            copies.push_back(copy);
        }
        if (prefab.placed)
        {
            // The position is written as if it were an override, and before the real ones, so an
            // explicit m_LocalPosition among them replaces it.
            SceneSourceField position;
            position.path = "Transform.m_LocalPosition";
            // The root may carry a class derived from Transform, and Locate matches class names
            // exactly, so the path takes the name of the transform actually found. The root's copy
            // is already at prefab.localID and the references to it are repointed.
            for (const SceneSourceObject& copy : copies)
                if (FieldReference(copy, kGameObjectField) == prefab.localID && IsTransform(copy))
                    position.path = copy.className + ".m_LocalPosition";
            position.values.assign(prefab.position, prefab.position + 3);
            position.quoted.assign(3, false);
            position.line = prefab.line;
            if (!Override(copies, copies, prefab.localID, position, error))
                return false;
        }
        // Paths name the prefab's objects as the prefab names them, whatever an override renames.
        const std::vector<SceneSourceObject> named = copies;
        for (const SceneSourceField& field : prefab.overrides)
            if (!Override(named, copies, prefab.localID, field, error))
                return false;
        // Later copies were written after this one: their places move with it.
        for (SceneSourcePrefab& other : m_Source.prefabs)
            if (other.objectsBefore > prefab.objectsBefore)
                other.objectsBefore += copies.size();
        // This makes m_Index out of date, so nothing may use Find again until the next Index().
        m_Source.objects.insert(m_Source.objects.begin() + long(prefab.objectsBefore), copies.begin(), copies.end());
        return true;
    }

    // Sets "<child>/.../<component>.<field>" on the copy whose root game object is `root`; the path is
    // followed through `named`, the copy as the prefab gave it.
    bool Override(const std::vector<SceneSourceObject>& named, std::vector<SceneSourceObject>& copies, int root,
                  const SceneSourceField& field, std::string& error) const
    {
        // The first dot splits the path, so "Arm/Light.m_Color.r" selects "Arm/Light" and sets
        // "m_Color.r".
        const size_t dot = field.path.find('.');
        if (dot == std::string::npos || dot + 1 == field.path.size())
            return (error = AtLine(field.line, "an override is '<object>.<field>'")), false;
        size_t target = 0;
        // The place found in `named` is used in `copies`, which works only while both hold the
        // same objects in the same order. Overrides change fields and never the list.
        if (!Locate(named, root, field.path.substr(0, dot), field.line, target, error))
            return false;
        SceneSourceField value = field;
        value.path = field.path.substr(dot + 1);
        // What the prefab says of the field and of its parts gives way.
        std::vector<SceneSourceField> kept;
        // The added dot limits the match to real parts: setting "m_Color" drops "m_Color" and
        // "m_Color.r" but keeps "m_ColorMask".
        for (const SceneSourceField& own : copies[target].fields)
            if (own.path != value.path && own.path.compare(0, value.path.size() + 1, value.path + ".") != 0)
                kept.push_back(own);
        kept.push_back(value);
        copies[target].fields.swap(kept);
        return true;
    }

    // The place in `objects` of the object "<child>/.../<component>" names below the game object `root`:
    // children by their names (with their spaces left out when `spaceless`), then a component by class or
    // script class, or "GameObject".
    bool Locate(const std::vector<SceneSourceObject>& objects, int root, std::string selector, int line, size_t& target,
                std::string& error, bool spaceless = false) const
    {
        // Spaces are taken out of the object's name only, so the path itself must already be
        // written without them.
        auto said = [&](std::string name)
        {
            if (spaceless)
                name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
            return name;
        };
        auto byID = [&](int id) -> const SceneSourceObject*
        {
            for (const SceneSourceObject& object : objects)
                if (object.localID == id)
                    return &object;
            return nullptr;
        };
        auto fail = [&](const std::string& reason) { return (error = AtLine(line, reason)), false; };
        int gameObject = root;
        // Each round takes one child name off the front: "Arm/Hand/Light" steps to Arm, then to
        // Hand, and leaves "Light" for the component search.
        for (size_t slash = selector.find('/'); slash != std::string::npos; slash = selector.find('/'))
        {
            const std::string name = selector.substr(0, slash);
            selector.erase(0, slash + 1);
            // Children are linked through transforms, so the step goes from the game object to its
            // transform, to a transform with that father, and on to the game object owning it.
            int transform = 0, found = 0;
            for (const SceneSourceObject& object : objects)
                if (FieldReference(object, kGameObjectField) == gameObject && IsTransform(object))
                    transform = object.localID;
            for (const SceneSourceObject& object : objects)
            {
                if (!transform || FieldReference(object, kFatherField) != transform || !IsTransform(object))
                    continue;
                const SceneSourceObject* child = byID(FieldReference(object, kGameObjectField));
                const SceneSourceField* childName = child ? FindField(*child, "m_Name") : nullptr;
                if (childName && childName->values.size() == 1 && said(childName->values[0]) == name)
                {
                    // An ambiguous name is refused instead of taking the first match. When spaces
                    // are ignored, siblings "Left Arm" and "LeftArm" clash as well.
                    if (found)
                        return fail("two children of the prefab's copy are named '" + name + "'");
                    found = child->localID;
                }
            }
            if (!found)
                return fail("the prefab's copy has no child '" + name + "'");
            gameObject = found;
        }
        // The list's size stands for "nothing found yet", since 0 is a valid place.
        target = objects.size();
        for (size_t i = 0; i < objects.size(); ++i)
        {
            const SceneSourceObject& object = objects[i];
            const bool match = selector == "GameObject"
                                   ? object.localID == gameObject
                                   : FieldReference(object, kGameObjectField) == gameObject &&
                                         (object.className == selector || ScriptClass(object) == selector);
            if (!match)
                continue;
            // Two components of one class, or a class name equal to another component's script
            // class, cannot be told apart by the path.
            if (target != objects.size())
                return fail("two components of the prefab's copy are '" + selector + "'");
            target = i;
        }
        if (target == objects.size())
            return fail("the prefab's copy has no '" + selector + "'");
        return true;
    }

    // The class name of the script a component's "m_Script" names (empty for none).
    std::string ScriptClass(const SceneSourceObject& component) const
    {
        // The script is looked up in the whole source and not in the prefab's members, as it
        // belongs to no game object of the copy.
        const SceneSourceObject* script = Find(FieldReference(component, "m_Script"));
        const SceneSourceField* name = script ? FindField(*script, "m_ClassName") : nullptr;
        return name && name->values.size() == 1 ? name->values[0] : std::string();
    }

    SceneSource& m_Source;
    // Holds places and not pointers, yet still goes stale when objects are inserted.
    std::map<int, size_t> m_Index; // local id to its place in m_Source.objects
};
} // namespace

bool ExpandScenePrefabs(SceneSource& source, std::string& error)
{
    // On success the source's list of copies is empty and all their objects stand among the
    // ordinary ones.
    return PrefabCopier(source).ExpandAll(error);
}

// Leaves the list of copies as it is and changes only field values. Once the copies are expanded
// no name could be found any more, so this has to be called first.
bool ResolveScenePrefabPaths(SceneSource& source, std::string& error)
{
    return PrefabCopier(source).ResolvePaths(error);
}
