/*
 * Turns the text of a scene into live engine objects and hands them to the serialized-file
 * writers. BuildSceneFromText runs the passes over the text in a fixed order and ends in Build,
 * which makes the objects, then sets their fields, then runs the generators. m_Objects and
 * m_Shared, both keyed by local id, carry the result on to AddTo and AddResourcesTo, so those come
 * after a Build that succeeded. Objects made here go through Keep, whose list the destructor
 * deletes.
 */
#include "tools/SceneBuilder/SceneBuilder.h"

#include <cstdlib>
#include <set>

#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Utility/StringUtility.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Loading/PreloadData.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "tools/SceneBuilder/SceneHandNumbers.h"
#include "tools/SceneBuilder/SceneIncludes.h"
#include "tools/SceneBuilder/SceneNames.h"
#include "tools/SceneBuilder/ScenePrefabs.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// A shared-assets file holds the scene's preload list here.
const int kPreloadDataPathID = 1;
// Build compares field paths with this twice: to find the objects that serve as scripts, and to
// find the components to bind to them.
const char* const kScriptField = "m_Script";

// The number has to come first with a colon right after it, because BuildSceneFromText reads it
// back with strtol and puts the source's name in its place.
std::string AtLine(int line, const std::string& reason)
{
    return std::to_string(line) + ": " + reason;
}
} // namespace

SceneBuilder::~SceneBuilder()
{
    DeleteObjectBatch(m_Made);
}

// The two lists grow in step, so index i means the same object in both. The id is taken while the
// object is alive, since a destroyed one can no longer be asked for it.
void SceneBuilder::Keep(Object* object)
{
    m_Made.push_back(object);
    m_MadeIDs.push_back(object->GetInstanceID());
}

Object* SceneBuilder::FindObject(int localID) const
{
    auto found = m_Objects.find(localID);
    if (found != m_Objects.end())
        return found->second;
    auto builtin = m_Builtins.find(localID);
    return builtin != m_Builtins.end() ? builtin->second.standIn : nullptr;
}

int SceneBuilder::GetInstanceID(int localID) const
{
    Object* object = FindObject(localID);
    return object ? object->GetInstanceID() : 0;
}

Object* SceneBuilder::FindReference(const std::string& word) const
{
    // 0 is read as "no reference", so an object with local id 0 could not be reached through a
    // word.
    const int localID = SceneReferenceID(word, false);
    return localID ? FindObject(localID) : nullptr;
}

bool SceneBuilder::AddBuiltin(const SceneSourceObject& entry, int classID, std::string& error)
{
    BuiltinResourceManager& table = GetBuiltinResourceManager();
    // Only a table filled here is cleared again, so one that was already in use stays filled.
    const bool filledHere = !table.IsFilled();
    if (filledHere)
        table.InitializeDefaultResources();
    // Path and file ids are copied out while the table is filled, since Clear may follow.
    m_BuiltinPath = table.GetResourcePath();
    int fileID = 0;
    // The loop runs to the end, so the last matching row counts if there are several.
    for (const BuiltinResourceManager::Resource& row : table.GetResources())
        if (row.classID == classID && entry.builtinName == row.name)
            fileID = row.fileID;
    if (filledHere)
        table.Clear();
    // Both class and name must match a row, so a right name under the wrong class ends here too.
    if (!fileID)
    {
        error =
            AtLine(entry.line, "the built-in resources hold no " + entry.className + " \"" + entry.builtinName + "\"");
        return false;
    }
    Object* standIn = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (!standIn)
    {
        error = AtLine(entry.line, "'" + entry.className + "' cannot be made");
        return false;
    }
    Keep(standIn);
    m_Builtins[entry.localID] = Builtin{standIn, fileID};
    return true;
}

// All objects exist before the first field is set, so a line may refer to an object further down
// the source. A failure returns at once and leaves the maps partly filled, with the objects still
// owned through m_Made.
bool SceneBuilder::Build(const SceneSource& source, std::string& error)
{
    for (const SceneSourceObject& entry : source.objects)
    {
        const int classID = Object::GetClassIDByName(entry.className);
        // A negative class id means an unknown name and must not reach GetClassInfo.
        const ClassInfo* info = classID >= 0 ? Object::GetClassInfo(classID) : nullptr;
        if (!info || info->isAbstract)
        {
            error = AtLine(entry.line, "'" + entry.className + "' is not a class that can be made");
            return false;
        }
        // Only the shared part is checked, because AddTo writes the preload list to that file
        // alone. A level object may have local id 1.
        if (entry.shared && entry.localID == kPreloadDataPathID)
        {
            error = AtLine(entry.line, "local id 1 of the shared part is the scene's preload list");
            return false;
        }
        // Loading a level takes an instance id for every path id up to the file's highest, so the level's
        // own objects keep small numbers (its names are numbered densely): the hashed ids, from
        // kFirstNamedLocalID up, are for shared objects.
        if (!entry.shared && entry.builtinName.empty() && entry.localID >= kFirstLevelNameID)
        {
            error = AtLine(entry.line, "local id " + std::to_string(entry.localID) +
                                           " is in the level's part, where loading numbers every id up to the "
                                           "highest: a level's object is numbered below " +
                                           std::to_string(kFirstLevelNameID) + " or named");
            return false;
        }
        // A built-in gets no entry in m_Objects, so each later stage has to pass over it, either
        // by its builtinName or by looking its id up first.
        if (!entry.builtinName.empty())
        {
            if (!AddBuiltin(entry, classID, error))
                return false;
            continue;
        }
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (!object)
        {
            error = AtLine(entry.line, "'" + entry.className + "' cannot be made");
            return false;
        }
        // Fields that the source does not mention keep the values set here.
        object->ResetToDefaults();
        Keep(object);
        m_Objects[entry.localID] = object;
        m_Shared[entry.localID] = entry.shared;
        // Kept as a count because generators can destroy shared objects. When it is back at 0,
        // AddTo puts nothing into the shared file.
        m_SharedCount += entry.shared ? 1 : 0;
    }
    // Script assets first: a script component's own fields exist once its script is bound.
    std::set<int> scripts;
    // The first character is skipped, so "@12" gives 12. The size test drops a word with nothing
    // after that character.
    for (const SceneSourceObject& entry : source.objects)
        for (const SceneSourceField& field : entry.fields)
            if (field.path == kScriptField && field.values.size() == 1 && field.values[0].size() > 1)
                scripts.insert(std::atoi(field.values[0].c_str() + 1));
    for (const SceneSourceObject& entry : source.objects)
        if (entry.builtinName.empty() && scripts.count(entry.localID) && !ApplyFields(entry, error))
            return false;
    // Every component is bound before any field is set, so that references between script components
    // find their targets' managed side.
    if (m_ScriptBinder)
        for (const SceneSourceObject& entry : source.objects)
            for (const SceneSourceField& field : entry.fields)
                if (entry.builtinName.empty() && field.path == kScriptField && !field.quoted[0] &&
                    !ApplyScript(*m_Objects[entry.localID], field, error))
                    return false;
    // The rest of the objects. Without the test against `scripts`, a script asset would have its
    // fields set, and be passed to the hook, a second time.
    for (const SceneSourceObject& entry : source.objects)
        if (entry.builtinName.empty() && !scripts.count(entry.localID) && !ApplyFields(entry, error))
            return false;
    // The assets' generators first, so that a scene object's generator finds them made (an Avatar before
    // the Animator that optimises its hierarchy).
    for (bool sharedPart : {true, false})
        for (const SceneSourceObject& entry : source.objects)
            if (entry.shared == sharedPart && m_Objects.count(entry.localID) && !RunGenerators(entry, error))
                return false;
    // Checked after the generators, so that a resource whose object was destroyed by one is
    // refused as well. The count test goes first, because m_Shared[] would add an entry for an
    // unknown id.
    for (const SceneSourceResource& resource : source.resources)
        if (!m_Objects.count(resource.localID) || !m_Shared[resource.localID])
            return (error = AtLine(resource.line, "a resource is an object of the shared part")), false;
    // Copied, because AddResourcesTo needs the list after the caller's source may be gone.
    m_Resources = source.resources;
    return true;
}

void SceneBuilder::AddResourcesTo(ResourceManager& resources, SerializedFileWriter& mainData,
                                  const std::string& sharedPath) const
{
    // Returning before AddExternal keeps a file without resources free of a reference to the
    // shared file.
    if (m_Resources.empty())
        return;
    const int sharedFileID = mainData.AddExternal(sharedPath);
    for (const SceneSourceResource& resource : m_Resources)
    {
        // at() finds each id, since Build accepted only resources whose object exists in the
        // shared part.
        Object* object = m_Objects.at(resource.localID);
        // The entry below holds just a pointer to the object. This mapping lets the writer store
        // it as the shared file's id plus the object's local id there.
        mainData.MapReference(object->GetInstanceID(), sharedFileID, resource.localID);
        // Paths are listed in lower case: "UI/Logo" becomes "ui/logo".
        resources.AddEntry(ToLowerAscii(resource.path), PPtr<Object>(object));
    }
}

// Runs an object's make lines in source order, so each generator sees what the ones before it
// left. The first failure ends the build.
bool SceneBuilder::RunGenerators(const SceneSourceObject& entry, std::string& error)
{
    for (const SceneSourceField& make : entry.makes)
    {
        auto generator = m_Generators.find(make.path);
        if (generator == m_Generators.end())
            return (error = AtLine(make.line, "no generator '" + make.path + "'")), false;
        std::string reason;
        const bool made = generator->second(*m_Objects[entry.localID], make, *this, reason);
        // Done before the result is looked at: a generator that fails may have destroyed objects
        // too, and the destructor must not meet their pointers.
        ForgetDestroyedObjects();
        if (!made)
            return (error = AtLine(make.line, "make " + make.path + ": " + reason)), false;
        // The generator destroyed the very object it was run on, so the remaining make lines have
        // nothing to fill.
        if (!m_Objects.count(entry.localID))
            break;
    }
    return true;
}

// An object's life is tested by its recorded instance id, not through its pointer, which may
// dangle. The pointer's value is only compared, to find the entry in m_Objects.
void SceneBuilder::ForgetDestroyedObjects()
{
    std::vector<Object*> kept;
    for (size_t i = 0; i < m_Made.size(); ++i)
        if (Object::IDToPointer(m_MadeIDs[i]))
            kept.push_back(m_Made[i]);
        else
            for (auto entry = m_Objects.begin(); entry != m_Objects.end(); ++entry)
                if (entry->second == m_Made[i])
                {
                    // The flag is read before its entry is erased. The loop must end right after
                    // the erase from m_Objects, which makes the iterator invalid.
                    m_SharedCount -= m_Shared[entry->first] ? 1 : 0;
                    m_Shared.erase(entry->first);
                    m_Objects.erase(entry);
                    break;
                }
    // Equal sizes mean that nothing was destroyed, and both lists are still right.
    if (kept.size() == m_Made.size())
        return;
    m_Made.swap(kept);
    // Rebuilt from the survivors so that the indexes match again: if B of A, B, C was destroyed,
    // both lists now hold A and C.
    m_MadeIDs.clear();
    for (Object* object : m_Made)
        m_MadeIDs.push_back(object->GetInstanceID());
}

// Called only when m_ScriptBinder is set. The script is looked up through FindReference, so it has
// to exist already, which Build's first loop ensures.
bool SceneBuilder::ApplyScript(Object& object, const SceneSourceField& field, std::string& error)
{
    Object* script = field.values.size() == 1 ? FindReference(field.values.front()) : nullptr;
    if (!script)
        return (error = AtLine(field.line, "'" + field.values.front() + "' names no script of the scene")), false;
    m_ScriptBinder(object, *script);
    return true;
}

// Collects the values in the editor and calls Apply once after the last line, so a bad line
// returns before it. The component and parent links are held back in `owner` and `parent` and made
// at the end.
bool SceneBuilder::ApplyFields(const SceneSourceObject& entry, std::string& error)
{
    Object* object = m_Objects[entry.localID];
    SerializedFieldEditor editor(*object);
    Norvo::GameObject* owner = nullptr;
    Transform* parent = nullptr;
    std::string reason;
    // Game objects of a scene are active unless the source says otherwise.
    if (object->GetClassID() == ClassID::kGameObject && !editor.SetNumbers("m_IsActive", {"true"}, reason))
        return (error = AtLine(entry.line, reason)), false;
    for (const SceneSourceField& field : entry.fields)
    {
        // front() and quoted[0] need a field with at least one word.
        const std::string& first = field.values.front();
        // The first word decides for the whole field: after an unquoted "@5" each further word
        // must name an object too, so "@5 7" is refused at "7". A quoted "@5" is plain text.
        if (!field.quoted[0] && !first.empty() && first[0] == '@')
        {
            std::vector<int> targets;
            for (const std::string& word : field.values)
            {
                Object* target = FindReference(word);
                if (!target)
                    return (error = AtLine(field.line, "'" + word + "' names no object of the scene")), false;
                // References are set by instance id. The local ids of the source come back only
                // when the writers map them.
                targets.push_back(target->GetInstanceID());
            }
            Object* targetObject = FindReference(first);
            // The two links between objects that a file stores on both sides.
            if (targets.size() == 1 && field.path == "m_GameObject" &&
                targetObject->GetClassID() == ClassID::kGameObject &&
                Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kComponent))
                owner = static_cast<Norvo::GameObject*>(targetObject);
            else if (targets.size() == 1 && field.path == "m_Father" &&
                     Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kTransform) &&
                     Object::IsDerivedFromClassID(targetObject->GetClassID(), ClassID::kTransform))
                parent = static_cast<Transform*>(targetObject);
            else if (!editor.SetReferences(field.path, targets, reason))
                return (error = AtLine(field.line, reason)), false;
        }
        else if (field.quoted[0])
        {
            // An empty reason means that SetString was not reached, so the number of words was at
            // fault.
            if (field.values.size() != 1 || !editor.SetString(field.path, first, reason))
                return (error = AtLine(field.line, reason.empty() ? "one text per field" : reason)), false;
        }
        else if (!editor.SetNumbers(field.path, field.values, reason))
            return (error = AtLine(field.line, reason)), false;
    }
    editor.Apply();
    // The hook sees the fields set, but this object is not yet in its game object's component list
    // or its parent's children.
    if (m_FieldsApplied)
        m_FieldsApplied(*object);
    if (owner)
        owner->AddComponentEntry(static_cast<Norvo::Component*>(object));
    if (parent)
    {
        auto* transform = static_cast<Transform*>(object);
        // Children are appended as their entries are applied, so the order of the source decides
        // the order of siblings. Both ends of the link are set here, as `m_Father` was kept from
        // the editor.
        parent->GetChildrenInternal().push_back(Transform::TransformRef(transform));
        transform->SetParentInternal(parent);
    }
    return true;
}

// Splits the objects between two files. With an offset of 100 the level's object 7 is written at
// path id 107, while a shared object keeps its local id as its path id.
void SceneBuilder::AddTo(SerializedFileWriter& level, int levelPathIDOffset, SerializedFileWriter& shared,
                         const std::string& sharedPath)
{
    PreloadData* preload = nullptr;
    if (m_SharedCount)
    {
        preload =
            static_cast<PreloadData*>(Object::Produce(PreloadData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Keep(preload);
        // The list is still empty at this point; the loop over m_Objects fills it.
        shared.AddObject(kPreloadDataPathID, *preload);
    }
    // The 0 is never used: a reference into the shared file is mapped only for a shared object,
    // and then the count is not 0.
    const int sharedFileID = m_SharedCount ? level.AddExternal(sharedPath) : 0;
    if (!m_Builtins.empty())
    {
        // Each file needs its own external entry for the built-in resources, so the two file ids
        // may differ.
        const int levelBuiltins = level.AddExternal(m_BuiltinPath);
        const int sharedBuiltins = m_SharedCount ? shared.AddExternal(m_BuiltinPath) : 0;
        for (const auto& builtin : m_Builtins)
        {
            level.MapReference(builtin.second.standIn->GetInstanceID(), levelBuiltins, builtin.second.fileID);
            if (m_SharedCount)
                shared.MapReference(builtin.second.standIn->GetInstanceID(), sharedBuiltins, builtin.second.fileID);
        }
    }
    // The map is walked by rising local id, so the writers and the preload list get the objects in
    // that order, not in the source's.
    for (const auto& entry : m_Objects)
    {
        // A shared entry implies a count above 0, so `preload` has been made when it is used here.
        if (m_Shared[entry.first])
        {
            shared.AddObject(entry.first, *entry.second);
            level.MapReference(entry.second->GetInstanceID(), sharedFileID, entry.first);
            preload->m_Assets.push_back(PPtr<Object>(entry.second));
        }
        else
            level.AddObject(entry.first + levelPathIDOffset, *entry.second);
    }
}

std::string SceneBuilder::ContentPath(const std::string& path) const
{
    return m_ContentFolder.empty() ? path : AppendPathName(m_ContentFolder, path);
}

bool BuildSceneFromText(SceneBuilder& builder, const std::string& text, const std::string& origin, std::string& name,
                        std::string& error)
{
    SceneSource source;
    // Errors of the steps up to AssignSceneSourceNames are returned as they stand. Those of the
    // later steps begin with a bare line number of the merged source, which is translated at the
    // end.
    if (!ParseSceneSource(text, origin, source, error))
        return false;
    if (!MergeSceneIncludes(source, origin, builder, error) || !AssignSceneSourceNames(source, origin, error))
        return false;
    name = source.name;
    // The ids present before prefab copies add their objects. NumberSceneLevelNames lets only
    // these move its counter.
    std::set<int> written;
    for (const SceneSourceObject& object : source.objects)
        written.insert(object.localID);
    // The check for hand numbers has to see the words before paths are resolved and copies
    // expanded into them.
    const bool expanded = (!builder.NamesRequired() || RefuseSceneHandNumbers(source, error)) &&
                          ResolveScenePrefabPaths(source, error) && ExpandScenePrefabs(source, error);
    // Runs after the expansion, so that the objects of the copies are in the list and their ids
    // are taken into account.
    if (expanded)
        NumberSceneLevelNames(source, written);
    if (!expanded || !builder.Build(source, error))
    {
        // "<line>: <reason>", the line named with its source.
        char* end = nullptr;
        const long line = std::strtol(error.c_str(), &end, 10);
        error = end != error.c_str() && *end == ':' ? DescribeSceneSourceLine(source, origin, int(line)) + end
                                                    : origin + ":" + error;
        return false;
    }
    return true;
}
