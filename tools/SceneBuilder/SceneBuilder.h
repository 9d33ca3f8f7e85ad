#pragma once
// Turns a scene source into engine objects and adds them to the serialized-file writers of a level file
// and its shared-assets file, so that a scene is written through the engine's own write transfer. The
// shared part gets the scene's preload list at path id 1. Needs the class registry of the classes the
// source names; owns the objects it made until it is destroyed.
#include <map>
#include <string>
#include <vector>

#include "tools/SceneBuilder/SceneSource.h"

class Object;
class SerializedFileWriter;

class SceneBuilder
{
  public:
    SceneBuilder() = default;
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Produces the objects, sets their fields and links components and transforms. False with
    // "<line>: <reason>" in error; what was made so far is still owned and freed.
    bool Build(const SceneSource& source, std::string& error);
    // Scene objects go to `level` under their local id plus levelPathIDOffset (clear of the ids already
    // in that file); references into the shared part become references into sharedPath.
    void AddTo(SerializedFileWriter& level, int levelPathIDOffset, SerializedFileWriter& shared,
               const std::string& sharedPath);
    bool HasSharedObjects() const { return m_SharedCount != 0; }
    // 0 for an unknown local id.
    int GetInstanceID(int localID) const;

  private:
    bool ApplyFields(const SceneSourceObject& object, std::string& error);

    std::map<int, Object*> m_Objects;
    std::map<int, bool> m_Shared;
    std::vector<Object*> m_Made;
    int m_SharedCount = 0;
};

// Parses and builds; false with "<origin>:<line>: <reason>".
bool BuildSceneFromText(SceneBuilder& builder, const std::string& text, const std::string& origin, std::string& name,
                        std::string& error);
