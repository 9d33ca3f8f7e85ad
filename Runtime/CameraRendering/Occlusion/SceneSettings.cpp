/*
 * Owns a scene's occlusion data and converts it between stored bytes and the kit's object. Reading
 * replaces the data without telling the renderer scene; AwakeFromLoad sends that notice
 * afterwards. Setting other data or destroying the settings sends it before the old data is freed,
 * if that data is the bound one.
 */
#include "Runtime/CameraRendering/Occlusion/SceneSettings.h"

#include <string>

#include "Platform/OcclusionKit/OcclusionData.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SceneSettings)

SceneSettings::~SceneSettings()
{
    // The renderer scene may already be destroyed, hence the first test. The notice goes out only
    // when the bound pointer and size are this object's, and it must precede the free so that the
    // renderer scene is not left with a dangling pointer unawares.
    if (IsRendererScene() && m_OcclusionData && GetRendererScene().GetOcclusionData() == m_OcclusionData &&
        GetRendererScene().GetOcclusionDataSize() == m_OcclusionDataSize)
        GetRendererScene().NotifyOcclusionDataChanged();
    FreeOcclusionData(m_OcclusionData);
}

void SceneSettings::InitializeClass()
{
    // The result is dropped: the call is made so that the renderer scene exists.
    GetRendererScene();
}

void SceneSettings::CleanupClass()
{
    DestroyRendererScene();
}

void SceneSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    GetRendererScene().NotifyOcclusionDataChanged();
}

void SceneSettings::SetOcclusionData(OcclusionData* data)
{
    // Setting the pointer already held must do nothing, or the free below would destroy the very
    // data being set.
    if (data == m_OcclusionData)
        return;
    if (IsRendererScene() && m_OcclusionData && GetRendererScene().GetOcclusionData() == m_OcclusionData)
        GetRendererScene().NotifyOcclusionDataChanged();
    FreeOcclusionData(m_OcclusionData);
    m_OcclusionData = data;
    m_OcclusionDataSize = 0;
}

void SceneSettings::LoadOcclusionDataFrom(const std::vector<uint8_t>& bytes)
{
    // The members are cleared first, so each early return below leaves the scene without data and
    // not with a freed pointer.
    FreeOcclusionData(m_OcclusionData);
    m_OcclusionData = nullptr;
    m_OcclusionDataSize = 0;
    if (bytes.empty())
        return;
    std::string error;
    OcclusionData* data = LoadOcclusionData(bytes.data(), bytes.size(), &error);
    if (!data)
    {
        NORVO_ERROR(("The scene's occlusion data could not be loaded (" + error + "); the scene is culled without it.")
                        .c_str());
        return;
    }
    // Outdated data can load without an error. No member owns it yet, so it has to be freed here.
    if (IsOcclusionDataOutdated(*data))
    {
        NORVO_WARNING(
            "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.");
        FreeOcclusionData(data);
        return;
    }
    m_OcclusionData = data;
}

// "m_PVSData" is the kit's data object in memory; the bytes exist only while they are read or written.
template <class TransferFunction> void SceneSettings::TransferOcclusionData(TransferFunction& transfer)
{
    std::vector<uint8_t> bytes;
    // Without data the array is written empty, which reads back as no data.
    if (transfer.IsWriting() && m_OcclusionData)
    {
        const uint8_t* start = GetOcclusionDataBytes(*m_OcclusionData);
        bytes.assign(start, start + GetOcclusionDataSerializedSize(*m_OcclusionData));
    }
    transfer.Transfer(bytes, "m_PVSData");
    transfer.Align();
    if (transfer.IsReading())
        LoadOcclusionDataFrom(bytes);
}

template <class TransferFunction> void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferOcclusionData(transfer);
    TRANSFER(m_PVSObjectsArray);
    TRANSFER(m_PVSPortalsArray);
}

NORVO_IMPLEMENT_TRANSFER(SceneSettings)

SceneSettings* GetSceneSettingsPtr()
{
    return static_cast<SceneSettings*>(GetManagerPtrFromContext(ManagerContext::kSceneSettings));
}
