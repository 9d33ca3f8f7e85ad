#pragma once
// The player's sample data: a "mainData" holding the global managers that this build knows, each with
// its defaults, written with the serialized-file writer, and the scenes compiled from their sources.
// Used by the sample data folder that the build makes and by the player tests' fixtures.
#include <string>
#include <vector>

class Object;
class SceneBuilder;

struct SampleSceneSource
{
    std::string origin; // for messages: the source's file name
    std::string text;
};

struct SampleMainDataOptions
{
    std::vector<int> leaveOutClassIDs;     // managers not written
    std::string engineVersion = "4.6.3f1"; // the build settings' "m_Version"
    // Registers the classes of further global managers to write (the scripting manager...); null: none.
    void (*registerClasses)() = nullptr;
    // Adds generators beyond the sample's own to each scene's builder (the tool's sound); null: none.
    void (*addGenerators)(SceneBuilder& builder) = nullptr;
    // Fills each produced manager after its defaults, before it is written; null: defaults only.
    void (*prepareManager)(Object* manager) = nullptr;
    // Called once the class registry stands, before the scenes are built (the scripting bridge loads the
    // game assemblies here); null: nothing.
    void (*beforeScenes)() = nullptr;
    // Called with each object of a scene once its fields are set; null: nothing.
    void (*fieldsApplied)(Object& object) = nullptr;
    // Binds a script component to the script its scene source names, before its other fields are set;
    // null: the script is an ordinary reference.
    void (*bindScript)(Object& component, Object& script) = nullptr;
    // The first scene goes into "mainData", the others into "level0", "level1"... beside it, each scene
    // i with its "sharedassets<i>.assets"; their names make the build settings' level list.
    std::vector<SampleSceneSource> scenes;
};

// Builds a registry of its own (with the stand-ins), writes the file and leaves the registry empty
// again. Call while no engine runs. False when a file cannot be written or a scene source is wrong (the
// reason in error when given).
bool WriteSampleMainData(const std::string& path, const SampleMainDataOptions& options = SampleMainDataOptions(),
                         std::string* error = nullptr);
