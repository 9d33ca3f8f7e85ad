#pragma once
// The scene's precomputed occlusion data: the kit's data object loaded from "m_PVSData", and the two
// lists that name the scene objects behind the kit's numbers (object user id u: m_PVSObjectsArray[u];
// gate user id g: m_PVSPortalsArray[g - objects]). One per loaded scene (manager context). It culls
// nothing itself: loading it asks the renderer scene to bind the data before the next camera, and
// destroying it while its data is bound unbinds it. Its class steps own the renderer scene.
//
// Reading may run on the loading thread; everything else on the main thread.
#include <vector>

#include "Runtime/CameraRendering/ReferencedClassNames.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"

class OcclusionPortal;
struct OcclusionData;

class SceneSettings : public LevelGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(SceneSettings, ClassID::kSceneSettings, LevelGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SceneSettings(MemLabel label) : LevelGameManager(label) {}
    ~SceneSettings() override;

    // Class steps: the renderer scene's lifetime.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Null when the scene has none (or its data could not be used).
    const OcclusionData* GetOcclusionData() const { return m_OcclusionData; }
    // Kept beside the data and compared with the renderer scene's copy; 0 after a load.
    int GetOcclusionDataSize() const { return m_OcclusionDataSize; }
    // Takes the data (freeing what it held); for the project's own bake, not for the player.
    void SetOcclusionData(OcclusionData* data);

    typedef std::vector<PPtr<RendererClassName>> RendererList;
    typedef std::vector<PPtr<OcclusionPortal>> PortalList;
    RendererList& GetPVSObjects() { return m_PVSObjectsArray; }
    const RendererList& GetPVSObjects() const { return m_PVSObjectsArray; }
    PortalList& GetPVSPortals() { return m_PVSPortalsArray; }
    const PortalList& GetPVSPortals() const { return m_PVSPortalsArray; }

  private:
    template <class TransferFunction> void TransferOcclusionData(TransferFunction& transfer);
    void LoadOcclusionDataFrom(const std::vector<uint8_t>& bytes);

    OcclusionData* m_OcclusionData = nullptr;
    int m_OcclusionDataSize = 0;
    RendererList m_PVSObjectsArray;
    PortalList m_PVSPortalsArray;
};

SceneSettings* GetSceneSettingsPtr();
