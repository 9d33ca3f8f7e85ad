// The native side of NorvoEngine.RenderTexture (render targets made by scripts, the temporary pool,
// the active target) and of QualitySettings.activeColorSpace, which new render textures follow. A
// refused change of a created render texture is the render texture's logged error.
#include <cstdint>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/ScriptingPropertyID.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace
{
// Depth-buffer bits to the render texture's depth format and back: none, 16 bits, 24 with stencil.
int RenderTextureDepthFormat(int bits)
{
    // Rounds a request up to the next depth format: 0 or less gives none, 1 to 16 gives format 1,
    // and anything above gives format 2. A script that asks for 32 gets format 2 and reads back
    // 24.
    return bits <= 0 ? 0 : bits <= 16 ? 1 : 2;
}

// The reverse, for the depth getter. A format other than 1 or 2 counts as no depth buffer.
int RenderTextureDepthBits(int format)
{
    return format == 1 ? 16 : format == 2 ? 24 : 0;
}

bool IsPowerOfTwoOrZeroSide(int value)
{
    // A power of two has a single bit set, so clearing the lowest set bit leaves nothing: 256 &
    // 255 is 0, while 6 & 5 is 4. Zero passes as well. The sign is tested first, which also keeps
    // value - 1 from overflowing at the smallest int.
    return value >= 0 && (value & (value - 1)) == 0;
}

// The lookup for instance calls that need a live render texture, where a missing one is raised as
// a script exception. The callers still test the pointer, so if null does come back they answer 0
// or false, or change nothing.
RenderTexture* RenderTextureSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<RenderTexture>(self);
}

// The managed caller passes a pointer to its own struct and this code fills it in, so the order
// and sizes of the fields must match on both sides. In a 64-bit process the pointer sits at offset
// 8, after four bytes of padding.
struct RenderBufferValue
{
    // Identifies the owning render texture by instance ID and not by address; 0 means there is
    // none.
    int32_t renderTextureInstanceID;
    // The colour or the depth surface, whichever was asked for; null in an empty buffer.
    void* buffer;
};

void RenderTexture_Internal_CreateRenderTexture(ScriptingObject* self)
{
    // Ties a new native render texture to the managed object the script is constructing. No size
    // or format is given here; those arrive through the setters, and Create is a separate call.
    ConnectAndAwake(self, NewObjectForScript<RenderTexture>());
}

ScriptingObject* RenderTexture_GetTemporary(int width, int height, int depthBuffer, int format, int readWrite,
                                            int antiAliasing)
{
    // Without the pool the script gets null and nothing is logged here, so callers have to be
    // ready for a null texture.
    if (!HasTemporaryRenderTexturePool())
        return nullptr;
    // Only the depth argument is translated, from bits to a depth format: 24 becomes 2. The
    // remaining arguments go to the pool as the script gave them. The texture comes from the pool,
    // so a script gives it back with ReleaseTemporary.
    RenderTexture* texture =
        GetTemporaryRenderTexturePool().GetTempBuffer(width, height, RenderTextureDepthFormat(depthBuffer), format,
                                                      kTempBufferDiscardOnReuse, readWrite, antiAliasing);
    return Scripting::GetOrCreateManagedWrapper(texture);
}

void RenderTexture_ReleaseTemporary(ScriptingObject* temp)
{
    // The lookup that does not throw, so releasing a null or already destroyed texture is quietly
    // ignored.
    RenderTexture* texture = ScriptingObjectToObject<RenderTexture>(temp);
    // The pool is tested as well, because a script may release its texture when the pool no longer
    // exists.
    if (texture && HasTemporaryRenderTexturePool())
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(texture);
}

// The pattern of the getters below: look up self, then answer the texture's value, or 0 or false
// when there is no texture.
int RenderTexture_Internal_GetWidth(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture ? texture->GetWidth() : 0;
}

// The pattern of the setters below: look up self, then hand the value on. Whether a change is
// still allowed is decided by the render texture itself, so a script that wants to know the
// outcome should read the property back.
void RenderTexture_Internal_SetWidth(ScriptingObject* self, int width)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetWidth(width);
}

int RenderTexture_Internal_GetHeight(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture ? texture->GetHeight() : 0;
}

void RenderTexture_Internal_SetHeight(ScriptingObject* self, int height)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetHeight(height);
}

// Bound under an Internal_ name, while the matching getter is bound as the plain sRGB property.
void RenderTexture_Internal_SetSRGBReadWrite(ScriptingObject* self, MonoBoolean sRGB)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetSRGBReadWrite(sRGB);
}

int RenderTexture_get_depth(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture ? RenderTextureDepthBits(texture->GetDepthFormat()) : 0;
}

// The bits are rounded to a format before they are stored, so the getter may answer a different
// number: 8 reads back as 16, and 32 as 24.
void RenderTexture_set_depth(ScriptingObject* self, int bits)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetDepthFormat(RenderTextureDepthFormat(bits));
}

// Each side is tested alone, so 512 by 256 qualifies although it is not square. A side of 0 also
// counts.
MonoBoolean RenderTexture_get_isPowerOfTwo(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && IsPowerOfTwoOrZeroSide(texture->GetWidth()) && IsPowerOfTwoOrZeroSide(texture->GetHeight());
}

void RenderTexture_set_isPowerOfTwo(ScriptingObject* self, MonoBoolean)
{
    // The value is ignored, since the answer follows from width and height. The lookup stays for
    // its check, so that a missing texture is reported here as it is by the other setters.
    RenderTextureSelf(self);
}

MonoBoolean RenderTexture_get_sRGB(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && texture->GetSRGBReadWrite();
}

int RenderTexture_get_format(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture ? texture->GetColorFormat() : 0;
}

void RenderTexture_set_format(ScriptingObject* self, int format)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetColorFormat(format);
}

MonoBoolean RenderTexture_get_useMipMap(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && texture->GetMipMap();
}

void RenderTexture_set_useMipMap(ScriptingObject* self, MonoBoolean mipmap)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetMipMap(mipmap);
}

MonoBoolean RenderTexture_get_generateMips(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && texture->GetGenerateMips();
}

void RenderTexture_set_generateMips(ScriptingObject* self, MonoBoolean generate)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetGenerateMips(generate);
}

// isCubemap and isVolume are two views of the one dimension value, so at most one of them is true.
MonoBoolean RenderTexture_get_isCubemap(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && texture->GetDimension() == kTexDimensionCube;
}

void RenderTexture_set_isCubemap(ScriptingObject* self, MonoBoolean cube)
{
    // Clearing the flag sets the dimension to 2D whatever it was before: isCubemap = false on a
    // volume texture also makes isVolume false.
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetDimension(cube ? kTexDimensionCube : kTexDimension2D);
}

MonoBoolean RenderTexture_get_isVolume(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && texture->GetDimension() == kTexDimension3D;
}

void RenderTexture_set_isVolume(ScriptingObject* self, MonoBoolean volume)
{
    // Works on the same dimension as set_isCubemap, so of two accepted changes the later one wins:
    // setting isCubemap and then isVolume to true leaves a volume texture.
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetDimension(volume ? kTexDimension3D : kTexDimension2D);
}

int RenderTexture_get_volumeDepth(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture ? texture->GetVolumeDepth() : 0;
}

// Sets only the depth and leaves the dimension alone; a script makes the texture a volume through
// isVolume.
void RenderTexture_set_volumeDepth(ScriptingObject* self, int depth)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetVolumeDepth(depth);
}

int RenderTexture_get_antiAliasing(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture ? texture->GetAntiAliasing() : 0;
}

void RenderTexture_set_antiAliasing(ScriptingObject* self, int samples)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetAntiAliasing(samples);
}

MonoBoolean RenderTexture_get_enableRandomWrite(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && texture->GetEnableRandomWrite();
}

void RenderTexture_set_enableRandomWrite(ScriptingObject* self, MonoBoolean enable)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->SetEnableRandomWrite(enable);
}

// False covers both a texture that could not be created and a missing one.
MonoBoolean RenderTexture_INTERNAL_CALL_Create(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && texture->Create();
}

// Releases through the texture's own Release; the managed object and its native partner stay
// connected, so the same texture can be passed to Create again.
void RenderTexture_INTERNAL_CALL_Release(ScriptingObject* self)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->Release();
}

MonoBoolean RenderTexture_INTERNAL_CALL_IsCreated(ScriptingObject* self)
{
    RenderTexture* texture = RenderTextureSelf(self);
    return texture && texture->IsCreated();
}

void RenderTexture_INTERNAL_CALL_DiscardContents(ScriptingObject* self)
{
    // The form without arguments: the same as DiscardContents with both flags true, for colour and
    // depth.
    if (RenderTexture* texture = RenderTextureSelf(self))
        RenderTexture::DiscardContents(texture, true, true);
}

void RenderTexture_DiscardContents(ScriptingObject* self, MonoBoolean discardColor, MonoBoolean discardDepth)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        RenderTexture::DiscardContents(texture, discardColor, discardDepth);
}

void RenderTexture_INTERNAL_CALL_MarkRestoreExpected(ScriptingObject* self)
{
    if (RenderTexture* texture = RenderTextureSelf(self))
        texture->MarkRestoreExpected();
}

// A gone render texture gives an empty buffer rather than an exception.
void GetRenderBuffer(ScriptingObject* self, RenderBufferValue* buffer, bool depth)
{
    *buffer = RenderBufferValue{0, nullptr};
    // The lookup that does not throw, which is why this function does not go through
    // RenderTextureSelf. The empty buffer has been written already, so the early return below
    // leaves the caller with ID 0 and a null surface.
    RenderTexture* texture = ScriptingObjectToObject<RenderTexture>(self);
    if (!texture)
        return;
    // Asking for a buffer creates the texture if that has not happened yet. This comes before the
    // surface handles are read, because the surfaces belong to a created texture. Reading a buffer
    // can therefore allocate graphics memory.
    if (!texture->IsCreated())
        texture->Create();
    // Filled from the same texture as the surface, so the managed side can tell which render
    // texture a buffer came from.
    buffer->renderTextureInstanceID = texture->GetInstanceID();
    const RenderSurfaceHandle surface = depth ? texture->GetDepthSurfaceHandle() : texture->GetColorSurfaceHandle();
    buffer->buffer = surface;
}

// Colour and depth share one routine, so both treat a missing or uncreated texture alike; only the
// last argument differs.
void RenderTexture_GetColorBuffer(ScriptingObject* self, RenderBufferValue* buffer)
{
    GetRenderBuffer(self, buffer, false);
}

void RenderTexture_GetDepthBuffer(ScriptingObject* self, RenderBufferValue* buffer)
{
    GetRenderBuffer(self, buffer, true);
}

void RenderTexture_SetGlobalShaderProperty(ScriptingObject* self, ScriptingString* propertyName)
{
    // Sets the texture in the global properties under the ID of the given name. The scale of 1, 1
    // and the offset of 0, 0 place the whole texture unchanged.
    if (RenderTexture* texture = RenderTextureSelf(self))
        GetGlobalProperties().SetTextureWithPlacement(ScriptingStringToPropertyID(propertyName), texture, 1.0f, 1.0f,
                                                      0.0f, 0.0f);
}

ScriptingObject* RenderTexture_get_active()
{
    // The wrapper is found or created from the native active target, so a target that was made
    // active by native code can be returned to scripts too.
    return Scripting::GetOrCreateManagedWrapper(RenderTexture::GetActive());
}

void RenderTexture_set_active(ScriptingObject* target)
{
    // Does not throw on a missing object: assigning null to RenderTexture.active is an ordinary
    // request and is passed on as a null target.
    RenderTexture* texture = ScriptingObjectToObject<RenderTexture>(target);
    RenderTexture::SetActive(texture, 0, -1, 0);
    // Choosing the target is only half of the switch: the sRGB write state is set from the same
    // texture, so that it does not stay as the previous target needed it.
    RenderTexture::SetSRGBWriteForRenderTexture(texture);
}

// Static, like its setter: one switch for render textures as a whole and not a property of a
// single texture.
MonoBoolean RenderTexture_get_enabled()
{
    return RenderTexture::IsEnabled();
}

void RenderTexture_set_enabled(MonoBoolean enabled)
{
    RenderTexture::SetEnabled(enabled);
}

void RenderTexture_Internal_GetTexelOffset(ScriptingObject* self, Vector2f* offset)
{
    *offset = Vector2f(0, 0);
    // The offset was zeroed before this lookup, so each path on which the test below fails still
    // gives the caller a defined result of 0, 0.
    RenderTexture* texture = RenderTextureSelf(self);
    // The offset is needed only on devices that report a half-texel shift. The device's existence
    // is tested before it is asked, so the answer without graphics is 0, 0. With a texel size of
    // 1/256 in each direction the offset is 1/512.
    if (texture && IsGfxDevice() && GetGfxDevice().GetHalfTexelOffset())
        *offset = Vector2f(texture->GetTexelSizeX() * 0.5f, texture->GetTexelSizeY() * 0.5f);
}

MonoBoolean RenderTexture_SupportsStencil(ScriptingObject* target)
{
    // Takes its texture as an argument and not as self, and uses the lookup that does not throw,
    // so the answer for a missing texture is left to RenderTexture::SupportsStencil.
    return RenderTexture::SupportsStencil(ScriptingObjectToObject<RenderTexture>(target));
}

int QualitySettings_get_activeColorSpace()
{
    // Uses the pointer form of the accessor, so a script that asks while there are no player
    // settings gets 0.
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->GetActiveColorSpace() : 0;
}

// DiscardContents appears twice, once without arguments under an INTERNAL_CALL_ name and once with
// the two flags; the names have to differ because no parameter types are given in these strings.
// The last entry belongs to the QualitySettings class, so a search for that class's bindings has
// to include this table.
const InternalCall kRenderTextureCalls[] = {
    {"NorvoEngine.RenderTexture::Internal_CreateRenderTexture",
     NORVO_BINDING(RenderTexture_Internal_CreateRenderTexture)},
    {"NorvoEngine.RenderTexture::GetTemporary", NORVO_BINDING(RenderTexture_GetTemporary)},
    {"NorvoEngine.RenderTexture::ReleaseTemporary", NORVO_BINDING(RenderTexture_ReleaseTemporary)},
    {"NorvoEngine.RenderTexture::Internal_GetWidth", NORVO_BINDING(RenderTexture_Internal_GetWidth)},
    {"NorvoEngine.RenderTexture::Internal_SetWidth", NORVO_BINDING(RenderTexture_Internal_SetWidth)},
    {"NorvoEngine.RenderTexture::Internal_GetHeight", NORVO_BINDING(RenderTexture_Internal_GetHeight)},
    {"NorvoEngine.RenderTexture::Internal_SetHeight", NORVO_BINDING(RenderTexture_Internal_SetHeight)},
    {"NorvoEngine.RenderTexture::Internal_SetSRGBReadWrite", NORVO_BINDING(RenderTexture_Internal_SetSRGBReadWrite)},
    {"NorvoEngine.RenderTexture::get_depth", NORVO_BINDING(RenderTexture_get_depth)},
    {"NorvoEngine.RenderTexture::set_depth", NORVO_BINDING(RenderTexture_set_depth)},
    {"NorvoEngine.RenderTexture::get_isPowerOfTwo", NORVO_BINDING(RenderTexture_get_isPowerOfTwo)},
    {"NorvoEngine.RenderTexture::set_isPowerOfTwo", NORVO_BINDING(RenderTexture_set_isPowerOfTwo)},
    {"NorvoEngine.RenderTexture::get_sRGB", NORVO_BINDING(RenderTexture_get_sRGB)},
    {"NorvoEngine.RenderTexture::get_format", NORVO_BINDING(RenderTexture_get_format)},
    {"NorvoEngine.RenderTexture::set_format", NORVO_BINDING(RenderTexture_set_format)},
    {"NorvoEngine.RenderTexture::get_useMipMap", NORVO_BINDING(RenderTexture_get_useMipMap)},
    {"NorvoEngine.RenderTexture::set_useMipMap", NORVO_BINDING(RenderTexture_set_useMipMap)},
    {"NorvoEngine.RenderTexture::get_generateMips", NORVO_BINDING(RenderTexture_get_generateMips)},
    {"NorvoEngine.RenderTexture::set_generateMips", NORVO_BINDING(RenderTexture_set_generateMips)},
    {"NorvoEngine.RenderTexture::get_isCubemap", NORVO_BINDING(RenderTexture_get_isCubemap)},
    {"NorvoEngine.RenderTexture::set_isCubemap", NORVO_BINDING(RenderTexture_set_isCubemap)},
    {"NorvoEngine.RenderTexture::get_isVolume", NORVO_BINDING(RenderTexture_get_isVolume)},
    {"NorvoEngine.RenderTexture::set_isVolume", NORVO_BINDING(RenderTexture_set_isVolume)},
    {"NorvoEngine.RenderTexture::get_volumeDepth", NORVO_BINDING(RenderTexture_get_volumeDepth)},
    {"NorvoEngine.RenderTexture::set_volumeDepth", NORVO_BINDING(RenderTexture_set_volumeDepth)},
    {"NorvoEngine.RenderTexture::get_antiAliasing", NORVO_BINDING(RenderTexture_get_antiAliasing)},
    {"NorvoEngine.RenderTexture::set_antiAliasing", NORVO_BINDING(RenderTexture_set_antiAliasing)},
    {"NorvoEngine.RenderTexture::get_enableRandomWrite", NORVO_BINDING(RenderTexture_get_enableRandomWrite)},
    {"NorvoEngine.RenderTexture::set_enableRandomWrite", NORVO_BINDING(RenderTexture_set_enableRandomWrite)},
    {"NorvoEngine.RenderTexture::INTERNAL_CALL_Create", NORVO_BINDING(RenderTexture_INTERNAL_CALL_Create)},
    {"NorvoEngine.RenderTexture::INTERNAL_CALL_Release", NORVO_BINDING(RenderTexture_INTERNAL_CALL_Release)},
    {"NorvoEngine.RenderTexture::INTERNAL_CALL_IsCreated", NORVO_BINDING(RenderTexture_INTERNAL_CALL_IsCreated)},
    {"NorvoEngine.RenderTexture::INTERNAL_CALL_DiscardContents",
     NORVO_BINDING(RenderTexture_INTERNAL_CALL_DiscardContents)},
    {"NorvoEngine.RenderTexture::DiscardContents", NORVO_BINDING(RenderTexture_DiscardContents)},
    {"NorvoEngine.RenderTexture::INTERNAL_CALL_MarkRestoreExpected",
     NORVO_BINDING(RenderTexture_INTERNAL_CALL_MarkRestoreExpected)},
    {"NorvoEngine.RenderTexture::GetColorBuffer", NORVO_BINDING(RenderTexture_GetColorBuffer)},
    {"NorvoEngine.RenderTexture::GetDepthBuffer", NORVO_BINDING(RenderTexture_GetDepthBuffer)},
    {"NorvoEngine.RenderTexture::SetGlobalShaderProperty", NORVO_BINDING(RenderTexture_SetGlobalShaderProperty)},
    {"NorvoEngine.RenderTexture::get_active", NORVO_BINDING(RenderTexture_get_active)},
    {"NorvoEngine.RenderTexture::set_active", NORVO_BINDING(RenderTexture_set_active)},
    {"NorvoEngine.RenderTexture::get_enabled", NORVO_BINDING(RenderTexture_get_enabled)},
    {"NorvoEngine.RenderTexture::set_enabled", NORVO_BINDING(RenderTexture_set_enabled)},
    {"NorvoEngine.RenderTexture::Internal_GetTexelOffset", NORVO_BINDING(RenderTexture_Internal_GetTexelOffset)},
    {"NorvoEngine.RenderTexture::SupportsStencil", NORVO_BINDING(RenderTexture_SupportsStencil)},
    {"NorvoEngine.QualitySettings::get_activeColorSpace", NORVO_BINDING(QualitySettings_get_activeColorSpace)},
};
} // namespace

// Only installs the table; the pool, the graphics device and the player settings are looked up
// when a script calls, so none of them has to exist yet.
void RegisterRenderTextureBindings()
{
    RegisterInternalCalls(kRenderTextureCalls);
}
