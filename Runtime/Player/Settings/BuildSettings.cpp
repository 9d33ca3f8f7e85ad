#include "Runtime/Player/Settings/BuildSettings.h"

#include <algorithm>
#include <type_traits>

#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Utility/StringUtility.h"
#include "Runtime/Foundation/Utility/VersionString.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(BuildSettings)

namespace
{
const char* const kDefaultVersion = "1.6.0";
}

template <class TransferFunction> void RuntimeClassHash::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    TRANSFER(second);
}

BuildSettings::BuildSettings(MemLabel label)
    : GlobalGameManager(label), m_NumericVersion(static_cast<int32_t>(VersionStringToNumber(kDefaultVersion))),
      m_Version(kDefaultVersion)
{
}

BuildSettings::~BuildSettings() {}

template <class TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Nothing here references objects.
    if (std::is_same<TransferFunction, RemapPPtrTransfer>::value)
        return;

    transfer.SetVersion(2);
    TRANSFER(levels);
    TRANSFER(hasRenderTexture);
    // Fields of other platforms' builds: read and dropped, written as 0.
    bool reserved[7] = {};
    for (int i = 0; i < 6; ++i)
    {
        const std::string name = Format("m_Reserved%d", i);
        transfer.Transfer(reserved[i], name.c_str());
    }
    TRANSFER(hasShadows);
    TRANSFER(hasSoftShadows);
    TRANSFER(hasLocalLightShadows);
    transfer.Transfer(reserved[6], "m_Reserved6");
    TRANSFER(enableDynamicBatching);
    TRANSFER(isDebugBuild);
    TRANSFER(usesOnMouseEvents);
    TRANSFER(hasOculusPlugin);
    transfer.Align();
    TRANSFER(m_Version);
    std::string reservedText;
    transfer.Transfer(reservedText, "m_ReservedText");
    TRANSFER(runtimeClassHashes);
}

NORVO_IMPLEMENT_TRANSFER(BuildSettings)

void BuildSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_LevelFileNames = levels;
    if (levels.empty())
    {
        m_LevelFileNames.assign(1, "mainData");
        levels.push_back(std::string());
    }
    else
    {
        m_LevelFileNames[0] = "mainData";
        for (size_t i = 1; i < m_LevelFileNames.size(); ++i)
            m_LevelFileNames[i] = Format("level%d", static_cast<int>(i) - 1);
    }
    m_NumericVersion = static_cast<int32_t>(VersionStringToNumber(m_Version.c_str()));
}

std::string BuildSettings::GetLevelFileName(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_LevelFileNames.size()))
        return std::string();
    return m_LevelFileNames[static_cast<size_t>(index)];
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || index >= static_cast<int>(levels.size()))
        return std::string();
    return GetLastPathComponent(RemovePathExtension(levels[static_cast<size_t>(index)]));
}

int BuildSettings::GetLevelIndexByName(const std::string& name) const
{
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (StrICmp(GetLevelName(i).c_str(), name.c_str()) == 0)
            return i;
    return -1;
}

uint32_t BuildSettings::GetRuntimeClassHash(int classID) const
{
    const std::vector<RuntimeClassHash>& entries = runtimeClassHashes.entries;
    std::vector<RuntimeClassHash>::const_iterator it =
        std::lower_bound(entries.begin(), entries.end(), classID,
                         [](const RuntimeClassHash& entry, int id) { return entry.first < id; });
    return it != entries.end() && it->first == classID ? it->second : 0;
}

BuildSettings* GetBuildSettingsPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kBuildSettings);
    if (!manager || !Object::IsDerivedFromClassID(manager->GetCachedClassID(), BuildSettings::kClassID))
        return nullptr;
    return static_cast<BuildSettings*>(manager);
}

BuildSettings& GetBuildSettings()
{
    return *static_cast<BuildSettings*>(GetManagerPtrFromContext(ManagerContext::kBuildSettings));
}
