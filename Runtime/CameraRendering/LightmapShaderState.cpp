/*
 * Switches the global shader state to one object's lightmap, or to none. The set-up first decides
 * from the index and the texture ids whether a usable lightmap exists, then sets the keywords to
 * match, and only with a lightmap goes on to the textures and the scale-offset. The keywords are
 * global, so they hold for later draws until the next call.
 */
#include "Runtime/CameraRendering/LightmapShaderState.h"

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/DefaultTextures.h"

namespace
{
// Leaves one keyword of each pair enabled and the other disabled. Both halves are written because
// the global set still holds the previous object's choice. Directional counts only together with a
// lightmap.
void SetKeywords(bool lightmapped, bool directional)
{
    const int off = GetShaderKeywordIndex("LIGHTMAP_OFF");
    const int on = GetShaderKeywordIndex("LIGHTMAP_ON");
    const int dirOff = GetShaderKeywordIndex("DIRLIGHTMAP_OFF");
    const int dirOn = GetShaderKeywordIndex("DIRLIGHTMAP_ON");
    if (lightmapped)
    {
        g_ShaderKeywords.Enable(on);
        g_ShaderKeywords.Disable(off);
    }
    else
    {
        g_ShaderKeywords.Enable(off);
        g_ShaderKeywords.Disable(on);
    }
    if (lightmapped && directional)
    {
        g_ShaderKeywords.Enable(dirOn);
        g_ShaderKeywords.Disable(dirOff);
    }
    else
    {
        g_ShaderKeywords.Enable(dirOff);
        g_ShaderKeywords.Disable(dirOn);
    }
}

void SetBuiltinTexture(const char* name, TextureID id)
{
    int index = -1;
    if (FindBuiltinTexEnvParam(name, &index))
        GetBuiltinTexEnv(index).SetTextureInfo(id, 1, 1);
}
} // namespace

const LightmapSettings* GetCurrentLightmapSettings()
{
    return static_cast<const LightmapSettings*>(GetManagerPtrFromContext(ManagerContext::kLightmapSettings));
}

bool SetupLightmapShaderState(const LightmapSettings* settings, int lightmapIndex, const float tilingOffset[4],
                              bool setMatrix)
{
    const std::vector<TextureID>* ids = settings ? &settings->GetLightmapTextureIDs() : nullptr;
    const int count = settings ? int(settings->GetLightmaps().size()) : 0;
    // Each lightmap has three consecutive ids: index 2 uses entries 6, 7 and 8. The order of the
    // tests matters: without settings the count is 0, so the index test fails before the null ids
    // pointer is read.
    const bool lightmapped = lightmapIndex >= 0 && lightmapIndex < count && ids->size() >= size_t(count) * 3 &&
                             (*ids)[size_t(lightmapIndex) * 3] != 0;
    if (!lightmapped)
    {
        SetKeywords(false, false);
        return false;
    }
    SetKeywords(true, settings->GetLightmapsMode() == kLightmapsModeDirectional);
    const TextureID fallback = GetDefaultTextureID(kTexDim2D);
    const TextureID* entry = &(*ids)[size_t(lightmapIndex) * 3];
    SetBuiltinTexture("norvo_Lightmap", entry[0]);
    // Only the first texture is required. The other two fall back to the default texture so that
    // neither slot keeps one from an earlier object.
    SetBuiltinTexture("norvo_LightmapInd", entry[1] ? entry[1] : fallback);
    SetBuiltinTexture("norvo_LightmapThird", entry[2] ? entry[2] : fallback);
    GfxDevice& device = GetGfxDevice();
    SetBuiltinVector(device, "norvo_LightmapST", tilingOffset[0], tilingOffset[1], tilingOffset[2], tilingOffset[3]);
    if (setMatrix)
    {
        Matrix4x4f matrix;
        // The same mapping as the vector, with scale on the diagonal and offset in the last
        // column: (0.5, 0.5, 0.25, 0) takes the coordinate (1, 1) to (0.75, 0.5).
        matrix.Get(0, 0) = tilingOffset[0];
        matrix.Get(1, 1) = tilingOffset[1];
        matrix.Get(0, 3) = tilingOffset[2];
        matrix.Get(1, 3) = tilingOffset[3];
        SetBuiltinMatrix(device, "norvo_LightmapMatrix", matrix);
    }
    return true;
}
