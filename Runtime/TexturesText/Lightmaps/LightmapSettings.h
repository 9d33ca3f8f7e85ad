#pragma once
// The scene's baked lightmaps (pairs of Texture2D references, by lightmap index), the lightmapping
// mode, the colour space they were baked in and the scene's light probes asset. Renderers refer to a
// lightmap by index; the render loops read the device texture ids of that index from the id table,
// which is rebuilt whenever the lightmaps change (ids are taken at rebuild time). Additively loaded
// scenes append theirs, up to kMaxLightmaps. One per loaded scene (manager context). Main thread.
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class Texture2D;

// Only a reference is kept here: light probes belong to the rendering code above this library.
struct LightProbesClassName
{
    static const char* GetClassStringStatic() { return "LightProbes"; }
};

struct LightmapData
{
    NORVO_DECLARE_SERIALIZE(LightmapData)

    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    PPtr<Texture2D> m_ThirdLightmap; // never serialized nor set by scripts
};

enum : int
{
    kLightmapsModeSingle = 0,
    kLightmapsModeDual = 1,
    kLightmapsModeDirectional = 2,
    kLightmapsModeLast = 3, // the highest mode scripts may set
};

class LightmapSettings : public LevelGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(LightmapSettings, ClassID::kLightmapSettings, LevelGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    static const int kMaxLightmaps = 254;

    explicit LightmapSettings(MemLabel label);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    // Appends at most up to kMaxLightmaps in all; the excess is refused with a message.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    // Three device texture ids per lightmap, 0 for a missing texture.
    const std::vector<TextureID>& GetLightmapTextureIDs() const { return m_TextureIDs; }

    int GetLightmapsMode() const { return m_LightmapsMode; }
    // Refuses (with a message, answering false) modes below 0 or above kLightmapsModeLast.
    bool SetLightmapsMode(int mode);
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    bool UseDualLightmapsInForward() const;
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }

    int GetLightProbesInstanceID() const { return m_LightProbes.GetInstanceID(); }
    void SetLightProbesInstanceID(int instanceID) { m_LightProbes.SetInstanceID(instanceID); }

    // What the additive scene load asks of the current and the loaded settings (assembly point).
    static int CountOf(Object* settings);
    static int ModeOf(Object* settings);
    static void AppendFrom(Object* current, Object* loaded);

  private:
    void RebuildTextureIDs();

    std::vector<TextureID> m_TextureIDs;
    PPtr<LightProbesClassName> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode;
    int m_BakedColorSpace;
    bool m_UseDualLightmapsInForward;
};
