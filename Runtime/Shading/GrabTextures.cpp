/*
 * Copies the screen for grab passes and publishes the copy as a global texture. GrabScreenForPass
 * asks the installed source for the camera, finds or takes a pool texture, fills it when it is
 * new, then sets texture and matrix on the global property sheet. Two file-level records, one
 * shared id and a list of named ids, carry the copies from pass to pass until ReleaseGrabTextures
 * returns them or ForgetGrabTextures drops them.
 */
#include "Runtime/Shading/GrabTextures.h"

#include <vector>

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/GrabPassCamera.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace ShaderKit
{
namespace
{
// Render texture formats of the copies: the camera's target format, HDR or not.
const int kGrabFormatLDR = 7;
const int kGrabFormatHDR = 9;
const int kGrabDepthArgument = 2;
const int kTexGenEyeLinear = 3;

struct NamedGrab
{
    int nameID;
    int textureID; // instance id: a texture the pool destroyed reads back as gone
};

// Kept as instance ids rather than pointers, so a pool emptied behind our back leaves nothing
// dangling.
int gSharedGrabID = 0;
std::vector<NamedGrab> gNamedGrabs;

RenderTexture* TextureOf(int instanceID)
{
    return instanceID ? dynamic_cast<RenderTexture*>(Object::IDToPointer(instanceID)) : nullptr;
}

void GiveBack(int instanceID)
{
    RenderTexture* texture = TextureOf(instanceID);
    if (texture && HasTemporaryRenderTexturePool())
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(texture);
}

RenderTexture* TakeTemporary(int width, int height, bool hdr)
{
    return GetTemporaryRenderTexturePool().GetTempBuffer(width, height, kGrabDepthArgument,
                                                         hdr ? kGrabFormatHDR : kGrabFormatLDR, 0, 0, 1);
}

void CopyScreenInto(RenderTexture& texture, const GrabPassCamera& camera)
{
    const int* r = camera.renderRect;
    texture.GrabPixels(r[0], r[1], r[2], r[3]);
    texture.CorrectVerticalTexelSize(false);
}

// Maps clip space to the copy's texture space: B × P, with the vertical sign following the
// device's projection inversion and the texture origin.
void SetScreenMatrix(TexEnv& env, const GrabPassCamera& camera)
{
    const GfxDevice& device = GetGfxDevice();
    const bool flipped = device.GetInvertProjectionMatrix() || device.GetRenderer() == kGfxRendererMetal;
    float b[16] = {};
    // B scales by a half and, through w, adds a half: at w = 1, x = -1 lands on 0 and x = 1 on 1.
    // With b[5] = -0.5, y = 1 lands on 0 instead.
    b[0] = 0.5f;
    b[5] = flipped ? 0.5f : -0.5f;
    b[10] = 0.5f;
    b[12] = b[13] = b[14] = 0.5f;
    b[15] = 1;
    float m[16];
    const float* p = camera.projection;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            // Matrices are stored column by column, so p is applied first and b second.
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += b[k * 4 + row] * p[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    env.SetMatrix(m);
    env.SetTexGen(kTexGenEyeLinear);
}
} // namespace

void GrabScreenForPass(int grabTextureName)
{
    GrabPassCamera camera;
    // All three checks come before anything changes, so a refused call leaves the last published
    // texture in place.
    if (!GetGrabPassCamera(camera) || !HasTemporaryRenderTexturePool() || !IsGfxDevice())
        return;
    int width, height;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetWidth();
        height = active->GetHeight();
    }
    else
    {
        // Adding a half before truncating rounds to nearest: 799.6 becomes 800, 799.4 becomes 799.
        width = int(camera.pixelWidth + 0.5f);
        height = int(camera.pixelHeight + 0.5f);
    }

    RenderTexture* texture = nullptr;
    bool fresh = false;
    if (grabTextureName == -1)
    {
        // The old shared copy goes back first, so at most one is held.
        GiveBack(gSharedGrabID);
        texture = TakeTemporary(width, height, camera.hdr);
        gSharedGrabID = texture ? texture->GetInstanceID() : 0;
        fresh = true;
    }
    else
    {
        // An entry whose texture is gone yields null and the search goes on, so a later entry of
        // the same name can still match.
        for (const NamedGrab& grab : gNamedGrabs)
            if (grab.nameID == grabTextureName && (texture = TextureOf(grab.textureID)) != nullptr)
                break;
        if (!texture)
        {
            texture = TakeTemporary(width, height, camera.hdr);
            if (texture)
                gNamedGrabs.push_back({grabTextureName, texture->GetInstanceID()});
            fresh = true;
        }
    }
    if (!texture)
        return;
    if (fresh)
        CopyScreenInto(*texture, camera);

    texture->SetFilterMode(1);
    int nameID = grabTextureName;
    if (nameID == -1)
    {
        // -1 becomes a real property id just here, since the branches above use -1 to tell the
        // shared copy apart.
        FastPropertyName shared;
        shared.Init("_GrabTexture");
        nameID = shared.index;
    }
    PropertySheet& globals = GetGlobalProperties();
    globals.SetTexture(nameID, texture);
    if (TexEnv* env = globals.GetTexEnv(nameID))
        SetScreenMatrix(*env, camera);
}

void ReleaseGrabTextures()
{
    GiveBack(gSharedGrabID);
    for (const NamedGrab& grab : gNamedGrabs)
        GiveBack(grab.textureID);
    // The ids are dropped last, as GiveBack needs them to find the textures.
    ForgetGrabTextures();
}

void ForgetGrabTextures()
{
    gSharedGrabID = 0;
    gNamedGrabs.clear();
}
} // namespace ShaderKit
