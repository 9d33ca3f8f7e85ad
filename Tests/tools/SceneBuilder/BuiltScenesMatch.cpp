// Builds two scene sources as the data tool does (its classes, scripts and content generators) and
// compares the built scenes object by object. The scene part's root game objects are paired by name;
// from each pair every reference (components, children, parents, script fields, assets) pairs what it
// reaches, in order; shared objects nothing reaches are paired by local id. Each pair must be of one
// class and, once references are named by their pairs, hold the same serialized state. Objects of the
// second scene's shared part that nothing reaches play no part (the prefabs its copies come from).
//   norvo_built_scenes_match <data folder with Managed> <content folder> <scene> <scene>
// Exits 0 when the scenes match, 1 with the differences on the error output.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "tools/Player/SampleDataToolSetup.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/Player/WriterRuntime.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#ifdef NORVO_PLAYER_HAS_SCRIPTING
#include "tools/Player/SampleScriptingData.h"
#endif

namespace
{
class ReferenceList : public GenerateIDFunctor
{
  public:
    int GenerateInstanceID(int instanceID, TransferMetaFlags) override
    {
        ids.push_back(instanceID);
        return instanceID;
    }
    std::vector<int> ids;
};

std::vector<int> References(Object& object)
{
    ReferenceList list;
    RemapPPtrTransfer walk(0, false);
    walk.SetGenerateIDFunctor(&list);
    object.VirtualRedirectTransfer(walk);
    return list.ids;
}

struct BuiltScene
{
    std::string origin;
    SceneBuilder builder;
    std::map<int, int> localIDs; // instance id to local id

    std::string Describe(int instanceID) const
    {
        Object* object = Object::IDToPointer(instanceID);
        if (!object)
            return "nothing";
        auto* component = dynamic_cast<Norvo::Component*>(object);
        const std::string name =
            component && component->GetGameObject() ? component->GetGameObject()->GetName() : object->GetName();
        auto local = localIDs.find(instanceID);
        return object->GetClassName() + " \"" + name + "\" @" +
               (local != localIDs.end() ? std::to_string(local->second) : std::string("built-in"));
    }
};

bool Build(BuiltScene& scene, const std::string& content)
{
    std::string text, name, error;
    if (!ReadStringFromFile(&text, scene.origin))
        return std::fprintf(stderr, "cannot read %s\n", scene.origin.c_str()), false;
    AddSampleSceneGenerators(scene.builder);
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    scene.builder.SetFieldsAppliedHook(&BindSampleScript);
    scene.builder.SetScriptBinder(&BindSampleScriptComponent);
#endif
    AddSampleToolGenerators(scene.builder, content);
    if (!BuildSceneFromText(scene.builder, text, scene.origin, name, error))
        return std::fprintf(stderr, "%s\n", error.c_str()), false;
    for (const auto& entry : scene.builder.GetObjects())
        scene.localIDs[entry.second->GetInstanceID()] = entry.first;
    return true;
}

class SceneMatch
{
  public:
    SceneMatch(BuiltScene& first, BuiltScene& second) : m_First(first), m_Second(second) {}

    int Run()
    {
        PairRoots();
        for (const auto& entry : m_First.builder.GetObjects())
            if (m_First.builder.IsShared(entry.first) && m_Second.builder.GetObjects().count(entry.first))
                Pair(entry.second->GetInstanceID(), m_Second.builder.GetInstanceID(entry.first), "by local id");
        for (size_t i = 0; i < m_Order.size(); ++i)
            FollowReferences(m_Order[i]);
        for (const auto& entry : m_First.builder.GetObjects())
            if (!m_Pairs.count(entry.second->GetInstanceID()))
                Differ(m_First.Describe(entry.second->GetInstanceID()) + " has no counterpart");
        std::map<int, int> back;
        for (const auto& pair : m_Pairs)
            back[pair.second] = pair.first;
        for (const auto& entry : m_Second.builder.GetObjects())
            if (!m_Second.builder.IsShared(entry.first) && !back.count(entry.second->GetInstanceID()))
                Differ(m_Second.Describe(entry.second->GetInstanceID()) + " of the second has no counterpart");
        for (int first : m_Order)
            CompareState(first);
        std::printf("%zu objects compared, %d differences\n", m_Order.size(), m_Differences);
        return m_Differences ? 1 : 0;
    }

  private:
    void Differ(const std::string& what)
    {
        if (++m_Differences <= 40)
            std::fprintf(stderr, "%s\n", what.c_str());
    }

    void PairRoots()
    {
        std::map<std::string, int> firstRoots, secondRoots;
        for (BuiltScene* scene : {&m_First, &m_Second})
            for (const auto& entry : scene->builder.GetObjects())
            {
                auto* gameObject = dynamic_cast<Norvo::GameObject*>(entry.second);
                auto* transform = gameObject ? dynamic_cast<Transform*>(gameObject->GetTransform()) : nullptr;
                if (!transform || transform->GetParent() || scene->builder.IsShared(entry.first))
                    continue;
                auto& roots = scene == &m_First ? firstRoots : secondRoots;
                if (!roots.emplace(gameObject->GetName(), gameObject->GetInstanceID()).second)
                    Differ(scene->origin + ": two root game objects are named \"" + gameObject->GetName() + "\"");
            }
        for (const auto& root : firstRoots)
        {
            auto other = secondRoots.find(root.first);
            if (other == secondRoots.end())
                Differ("the second has no root game object \"" + root.first + "\"");
            else
                Pair(root.second, other->second, "by name");
        }
    }

    void Pair(int first, int second, const std::string& how)
    {
        auto known = m_Pairs.find(first);
        if (known != m_Pairs.end())
        {
            if (known->second != second)
                Differ(m_First.Describe(first) + " pairs with " + m_Second.Describe(known->second) + " and, " + how +
                       ", with " + m_Second.Describe(second));
            return;
        }
        if (!first != !second)
            return Differ(m_First.Describe(first) + " stands where the second has " + m_Second.Describe(second));
        Object* a = Object::IDToPointer(first);
        Object* b = Object::IDToPointer(second);
        if (!a || !b || a->GetClassID() != b->GetClassID())
            return Differ(m_First.Describe(first) + " meets " + m_Second.Describe(second) + ", " + how);
        m_Pairs[first] = second;
        m_Order.push_back(first);
    }

    void FollowReferences(int first)
    {
        Object* a = Object::IDToPointer(first);
        Object* b = Object::IDToPointer(m_Pairs[first]);
        const std::vector<int> mine = References(*a), theirs = References(*b);
        if (mine.size() != theirs.size())
            return Differ(m_First.Describe(first) + " holds " + std::to_string(mine.size()) + " references, " +
                          m_Second.Describe(m_Pairs[first]) + " " + std::to_string(theirs.size()));
        for (size_t i = 0; i < mine.size(); ++i)
            if (mine[i] || theirs[i])
                Pair(mine[i], theirs[i], "reference " + std::to_string(i) + " of " + m_First.Describe(first));
    }

    // Built-in stand-ins hold nothing of their own. In memory a reference is written as its instance id
    // and a zero word: the first's are renamed to their pairs in its bytes (a managed script's fields
    // cannot be renamed in place).
    void CompareState(int first)
    {
        if (!m_First.localIDs.count(first))
            return;
        Object& a = *Object::IDToPointer(first);
        Object& b = *Object::IDToPointer(m_Pairs[first]);
        std::vector<uint8_t> mine, theirs;
        WriteObjectToVector(a, mine, kIgnoreGameObjectLink);
        WriteObjectToVector(b, theirs, kIgnoreGameObjectLink);
        std::vector<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> renames;
        for (int id : References(a))
            if (id)
                renames.emplace_back(ReferenceBytes(id), ReferenceBytes(m_Pairs[id]));
        for (size_t at = 0; at + 8 <= mine.size(); ++at)
            for (const auto& rename : renames)
                if (std::equal(rename.first.begin(), rename.first.end(), mine.begin() + long(at)))
                {
                    std::copy(rename.second.begin(), rename.second.end(), mine.begin() + long(at));
                    at += 7;
                    break;
                }
        if (mine != theirs)
            Differ(m_First.Describe(first) + " and " + m_Second.Describe(m_Pairs[first]) + " differ in their fields");
    }

    static std::vector<uint8_t> ReferenceBytes(int instanceID)
    {
        std::vector<uint8_t> bytes(8, 0);
        std::memcpy(bytes.data(), &instanceID, sizeof(instanceID));
        return bytes;
    }

    BuiltScene& m_First;
    BuiltScene& m_Second;
    std::map<int, int> m_Pairs; // instance ids, the first scene's to the second's
    std::vector<int> m_Order;   // the first scene's paired objects, as they were paired
    int m_Differences = 0;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return std::fprintf(stderr, "usage: %s <data folder> <content folder> <scene> <scene>\n", argv[0]), 2;
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    if (!StartSampleScripting(argv[1]))
        return std::fprintf(stderr, "no game assemblies under %s\n", argv[1]), 1;
#endif
    WriterRuntime runtime(&RegisterSampleToolClasses);
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    LoadSampleScriptAssemblies();
#endif
    BuiltScene first, second;
    first.origin = argv[3];
    second.origin = argv[4];
    if (!Build(first, argv[2]) || !Build(second, argv[2]))
        return 1;
    return SceneMatch(first, second).Run();
}
