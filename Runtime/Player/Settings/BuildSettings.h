#pragma once
// The build settings (class id 141, "BuildSettings", slot 10): what was built into the player: the
// levels in build order and the files holding them, the rendering features the build allows, the
// debug flag, the engine version of the build and the serialization hash of every engine class.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct RuntimeClassHash
{
    NORVO_DECLARE_SERIALIZE(pair)

    int32_t first = 0;   // class id
    uint32_t second = 0; // hash
};

// Sorted by class id; serialized as a "map".
struct RuntimeClassHashTable
{
    std::vector<RuntimeClassHash> entries;
};

template <> struct SerializeTraits<RuntimeClassHashTable>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(RuntimeClassHashTable& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries, kNoTransferMetaFlags);
    }
};

class BuildSettings : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(BuildSettings, ClassID::kBuildSettings, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit BuildSettings(MemLabel label);
    ~BuildSettings() override;

    // Rebuilds the level file names (level 0 in "mainData", level i in "level<i-1>") and the numeric
    // version. A build without levels gets one level with an empty path.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Empty out of range.
    std::string GetLevelFileName(int index) const;
    // The level path without folders and extension; empty out of range.
    std::string GetLevelName(int index) const;
    // First level whose name matches ignoring ASCII case; -1 when none.
    int GetLevelIndexByName(const std::string& name) const;
    // 0 when the class is not in the table.
    uint32_t GetRuntimeClassHash(int classID) const;

    std::vector<std::string> levels;
    std::vector<std::string> m_LevelFileNames;
    RuntimeClassHashTable runtimeClassHashes;
    bool hasRenderTexture = true;
    bool enableDynamicBatching = true;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasOculusPlugin = false;
    int32_t m_NumericVersion = 0;
    std::string m_Version;
};

// The manager of slot 10, or null while it is not loaded.
BuildSettings* GetBuildSettingsPtr();
BuildSettings& GetBuildSettings();
