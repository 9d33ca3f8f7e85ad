#pragma once
// Turns a scene source into engine objects and adds them to the serialized-file writers of a level file
// and its shared-assets file, so that a scene is written through the engine's own write transfer. The
// shared part gets the scene's preload list at path id 1. Needs the class registry of the classes the
// source names; owns the objects it made until it is destroyed. References to built-in objects are
// written as references into the built-in resources file.
#include <map>
#include <string>
#include <vector>

#include "tools/SceneBuilder/SceneSource.h"

class Object;
class ResourceManager;
class SceneBuilder;
class SerializedFileWriter;

// Fills `object` from the words of a "make" line (make.values, make.quoted; make.line for messages).
// False with the reason in error.
typedef bool (*SceneGenerator)(Object& object, const SceneSourceField& make, const SceneBuilder& builder,
                               std::string& error);

class SceneBuilder
{
  public:
    SceneBuilder() = default;
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Generators named by "make" lines; add them before Build.
    void AddGenerator(const std::string& name, SceneGenerator generator) { m_Generators[name] = generator; }
    // Called with each object once its fields are set (the sample data binds script assets to their
    // classes here); objects that "m_Script" fields name get their fields first.
    void SetFieldsAppliedHook(void (*hook)(Object& object)) { m_FieldsApplied = hook; }
    // Binds a component to the script its "m_Script" line names before its other lines are set, so that
    // the script's own fields can be set (null: "m_Script" is an ordinary reference).
    void SetScriptBinder(void (*binder)(Object& component, Object& script)) { m_ScriptBinder = binder; }

    // The folder that "include" lines and content generators read their sources from (empty: the
    // working folder).
    void SetContentFolder(const std::string& folder) { m_ContentFolder = folder; }
    // Refuses an object numbered by hand where the data tool numbers names (RefuseSceneHandNumbers).
    void SetNamesRequired(bool required) { m_NamesRequired = required; }
    bool NamesRequired() const { return m_NamesRequired; }
    // A content source's path within the content folder.
    std::string ContentPath(const std::string& path) const;

    // Produces the objects, sets their fields, links components and transforms, then runs the
    // generators. False with "<line>: <reason>" in error; what was made so far is still owned and freed.
    bool Build(const SceneSource& source, std::string& error);
    // Scene objects go to `level` under their local id plus levelPathIDOffset (clear of the ids already
    // in that file); references into the shared part become references into sharedPath.
    void AddTo(SerializedFileWriter& level, int levelPathIDOffset, SerializedFileWriter& shared,
               const std::string& sharedPath);
    bool HasSharedObjects() const { return m_SharedCount != 0; }
    // Lists the scene's resource lines in the resources; `mainData` (the writer of the file that holds
    // them) then refers to the objects in sharedPath.
    void AddResourcesTo(ResourceManager& resources, SerializedFileWriter& mainData,
                        const std::string& sharedPath) const;
    // 0 for an unknown local id.
    int GetInstanceID(int localID) const;
    // The objects of the source's lines by local id, built-in ones aside (valid until Build or AddTo).
    const std::map<int, Object*>& GetObjects() const { return m_Objects; }
    bool IsShared(int localID) const { return m_Shared.count(localID) && m_Shared.at(localID); }
    // The object an "@id" word names (a built-in one too); null for any other word.
    Object* FindReference(const std::string& word) const;

  private:
    bool ApplyFields(const SceneSourceObject& object, std::string& error);
    bool ApplyScript(Object& object, const SceneSourceField& field, std::string& error);
    bool AddBuiltin(const SceneSourceObject& entry, int classID, std::string& error);
    bool RunGenerators(const SceneSourceObject& entry, std::string& error);
    Object* FindObject(int localID) const;
    void Keep(Object* object);
    // Drops what a generator destroyed (an optimised hierarchy's bones), so it is neither written nor freed
    // twice.
    void ForgetDestroyedObjects();

    struct Builtin
    {
        Object* standIn; // made for its instance id only, never written
        int fileID;      // its local id in the built-in resources file
    };

    std::map<std::string, SceneGenerator> m_Generators;
    std::vector<SceneSourceResource> m_Resources;
    void (*m_FieldsApplied)(Object& object) = nullptr;
    void (*m_ScriptBinder)(Object& component, Object& script) = nullptr;
    std::map<int, Builtin> m_Builtins;
    std::string m_BuiltinPath;
    std::string m_ContentFolder;
    std::map<int, Object*> m_Objects;
    std::map<int, bool> m_Shared;
    std::vector<Object*> m_Made;
    std::vector<int> m_MadeIDs; // of m_Made, to find the ones a generator destroyed
    int m_SharedCount = 0;
    bool m_NamesRequired = false;
};

// Parses, adds the sources its "include" lines name (and theirs), makes the prefab copies, and builds;
// false with "<origin>:<line>: <reason>".
bool BuildSceneFromText(SceneBuilder& builder, const std::string& text, const std::string& origin, std::string& name,
                        std::string& error);
