/*
 * Holds one output of a procedural material as a texture and takes it through its uploads: a
 * placeholder or baked pixels at load, then the outputs the kit generates. m_UploadState says
 * which of these the device has, and the m_Uploaded size, mip count and format decide whether the
 * next output can reuse the device texture. m_BakedData has two uses: pixels to be uploaded and
 * then dropped, and the copy of a generated output that GetPixels32 reads. A clone made for
 * another material takes its original's place there at its first generated upload.
 */
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ProceduralTexture)

namespace
{
// Chosen texture formats by output Format: 0 compressed with alpha, 2 compressed without, else raw.
int ChosenFormatFor(int format)
{
    return format == 0 ? kTexFormatPVRTC_RGBA4 : format == 2 ? kTexFormatPVRTC_RGB4 : kTexFormatRGBA32;
}
} // namespace

ProceduralTexture::ProceduralTexture(MemLabel label) : Texture(label) {}

ProceduralTexture::~ProceduralTexture()
{
    // Found through the loaded-object map (never loaded): a material destroyed first is not reached.
    Object* object = Object::IDToPointer(m_SubstanceMaterial.GetInstanceID());
    ProceduralMaterial* material = object && object->GetClassID() == ClassID::kProceduralMaterial
                                       ? static_cast<ProceduralMaterial*>(object)
                                       : nullptr;
    if (material)
        if (SubstanceSystem* system = GetSubstanceSystem())
        {
            // Destroying any output withdraws its material; a running computation is waited for.
            UnlockObjectMap();
            // The object map is unlocked around this call and locked again after it, so the
            // destructor has to be entered with the map locked.
            system->RemoveMaterial(material);
            LockObjectMap();
        }
    UnloadFromGfxDevice(false);
}

// The low 32 bits hold this number and the high 32 bits the package's: package 0x12 and current
// 0x34 give 0x0000001200000034. Each setter keeps the other half, so they can be called in either
// order.
void ProceduralTexture::SetCurrentUID(uint32_t uid)
{
    m_SubstanceTextureUID = (m_SubstanceTextureUID & 0xffffffff00000000ull) | uid;
}

void ProceduralTexture::SetPackageUID(uint32_t uid)
{
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    m_SubstanceTextureUID = (m_SubstanceTextureUID & 0xffffffffull) | (static_cast<uint64_t>(uid) << 32);
}

// The alpha source uses the same split into halves as m_SubstanceTextureUID.
void ProceduralTexture::SetCurrentAlphaUID(uint32_t uid)
{
    m_AlphaSourceUID = (m_AlphaSourceUID & 0xffffffff00000000ull) | uid;
}

void ProceduralTexture::SetPackageAlphaUID(uint32_t uid)
{
    m_AlphaSourceUID = (m_AlphaSourceUID & 0xffffffffull) | (static_cast<uint64_t>(uid) << 32);
}

// The first material set stays; another is accepted only after DetachMaterial has cleared the
// pointer.
void ProceduralTexture::SetMaterial(ProceduralMaterial* material)
{
    if (!m_Material)
        m_Material = material;
}

// Does nothing unless the caller is the current material, so one material cannot detach another's
// texture.
void ProceduralTexture::DetachMaterial(const ProceduralMaterial* material)
{
    if (m_Material == material)
        m_Material = nullptr;
}

// Only stores the pixels; they reach the device through AwakeFromLoad or UploadToGfxDevice.
void ProceduralTexture::SetBakedData(const std::vector<uint8_t>& data, const TextureParameters& parameters)
{
    m_BakedData = data;
    m_BakedParameters = parameters;
}

// Loading behaviors 2 and 3 report the format last uploaded, all others the chosen one. Without a
// material the behavior counts as -1, which gives the chosen format.
int ProceduralTexture::GetScriptFormat() const
{
    const int behavior = m_Material ? m_Material->GetLoadingBehavior() : -1;
    return behavior == 2 || behavior == 3 ? m_UploadedFormat : m_ChosenFormat;
}

void ProceduralTexture::ChooseTextureFormat()
{
    int chosen = ChosenFormatFor(m_Format);
    // A stored 3 becomes 4 and 4 stays 4, so choosing again changes nothing.
    const int lightmapFormat = m_LightmapFormat == 3 ? 4 : m_LightmapFormat;
    if ((lightmapFormat == 3 || lightmapFormat == 4) && chosen == kTexFormatDXT1)
        chosen = kTexFormatDXT5;
    // Stored only when they change: a threaded load chose them already, and its material may be linking
    // on the substance worker, which reads them, when the main thread's load step chooses again.
    if (m_LightmapFormat != lightmapFormat)
        m_LightmapFormat = lightmapFormat;
    if (m_ChosenFormat != chosen)
        m_ChosenFormat = chosen;
}

void ProceduralTexture::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    ChooseTextureFormat();
}

void ProceduralTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (!(mode & 0x2))
        m_SubstanceMaterial.Get();
    // Baked pixels need both a width and bytes. Without them the placeholder goes up only if
    // nothing has been uploaded, so a repeated awake does not replace a generated texture.
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        if (m_UploadState < 2)
            UploadBakedData();
    }
    else if (m_UploadState == kProceduralUploadNone)
        UploadPlaceholder();
    ChooseTextureFormat();
}

// The common last step of all uploads. Without a device it still registers the ID and sets
// m_Uploaded, so the bookkeeping is the same either way. Callers set m_UploadState themselves
// afterwards.
void ProceduralTexture::Upload(const uint8_t* pixels, int size, int width, int height, int format, int mipCount,
                               bool create, int skipMips, int colorSpace)
{
    if (IsGfxDevice())
        GetGfxDevice().UploadTexture2D(GetTextureID(), static_cast<TextureDimension>(kTexDimension2D), pixels, size,
                                       width, height, format, mipCount, create ? kTexUploadNewTexture : 0, skipMips,
                                       m_LightmapFormat, colorSpace);
    TextureIdMap::Insert(GetTextureID(), this);
    m_Uploaded = true;
}

void ProceduralTexture::UploadPlaceholder()
{
    // Has to come first: it deletes whatever m_Uploaded stands for and resets m_UploadState, so
    // run later it would remove the new texture.
    UnloadFromGfxDevice(false);
    static const uint8_t kPlaceholder[4] = {0xFF, 0x00, 0x00, 0xFF};
    Upload(kPlaceholder, 4, 1, 1, kTexFormatARGB32, 1, true, 0, 0);
    m_UploadState = kProceduralUploadPlaceholder;
    m_TextureSettings.Apply(GetTextureID(), kTexDimension2D, false, 0);
}

void ProceduralTexture::UploadBakedData()
{
    UnloadFromGfxDevice(false);
    const TextureParameters& p = m_BakedParameters;
    // The texture's own colour space counts only while the active one is 1; otherwise 0 is passed.
    const int colorSpace = GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
    Upload(m_BakedData.data(), static_cast<int>(m_BakedData.size()), p.width, p.height, p.textureFormat, p.mipLevels,
           true, 0, colorSpace);
    m_UploadState = kProceduralUploadBaked;
    m_TextureSettings.Apply(GetTextureID(), kTexDimension2D, p.mipLevels != 1, colorSpace);
    // Remembered so that a generated output with the same size, mip count and format can update
    // this texture in place.
    m_UploadedWidth = p.width;
    m_UploadedHeight = p.height;
    m_UploadedMipCount = p.mipLevels;
    m_UploadedFormat = p.textureFormat;
    // The bytes are dropped but m_BakedParameters stays, so tests for baked pixels must look at
    // the data as well as the width.
    m_BakedData.clear();
}

void ProceduralTexture::UploadToGfxDevice()
{
    // Baked pixels that were already handed to the device are not kept; such a texture waits for the
    // next generation instead of being read again from its file.
    if (m_BakedParameters.width == 0 || m_BakedData.empty())
        return;
    UploadBakedData();
}

// Can be called repeatedly, as m_Uploaded guards the deletion. The remembered size and format are
// left as they are; ForgetLastUpload clears those.
void ProceduralTexture::UnloadFromGfxDevice(bool)
{
    if (!m_Uploaded)
        return;
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(GetTextureID());
    m_Uploaded = false;
    m_UploadState = kProceduralUploadNone;
}

// Makes the next UploadGeneratedOutput create a new texture, because an output with a real size
// differs from the zero width and height.
void ProceduralTexture::ForgetLastUpload()
{
    m_UploadedWidth = m_UploadedHeight = m_UploadedMipCount = 0;
    m_UploadedFormat = 60;
}

void ProceduralTexture::UploadGeneratedOutput(const PKOutputRecord& output)
{
    int mipCount = output.mipCount;
    // A count of 0 asks for the full chain, for example 9 levels for 256 by 128.
    if (mipCount == 0)
        mipCount = CalculateMipMapCount3D(output.width, output.height, 1);
    // The device texture is updated in place only if size, mip count and format all match the last
    // upload; any difference deletes it and creates a new one.
    const bool create = output.width != m_UploadedWidth || output.height != m_UploadedHeight ||
                        mipCount != m_UploadedMipCount || m_ChosenFormat != m_UploadedFormat;
    if (create)
        UnloadFromGfxDevice(false);
    // Computed from the chosen format, so the record's pixels must be in that format and cover the
    // whole mip chain.
    const int size =
        CalculateMipChainSize(output.width, output.height, static_cast<TextureFormat>(m_ChosenFormat), mipCount);
    // Capped so that at least the smallest level remains: a limit of 3 on a texture with 2 levels
    // skips 1.
    const int skip = std::min(GetMasterTextureLimit(), mipCount - 1);
    const int colorSpace = GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
    Upload(static_cast<const uint8_t*>(output.pixels), size, output.width, output.height, m_ChosenFormat, mipCount,
           create, skip, colorSpace);
    m_UploadedWidth = output.width;
    m_UploadedHeight = output.height;
    m_UploadedMipCount = mipCount;
    m_UploadedFormat = m_ChosenFormat;
    if (m_Material && (m_Material->GetFlags() & kProceduralReadable) &&
        (m_ChosenFormat == kTexFormatRGBA32 || m_ChosenFormat == kTexFormatARGB32))
    {
        // Only the top level is copied, at four bytes a pixel, which is why just the two 32-bit
        // formats qualify: 64 by 64 keeps 16384 bytes. GetPixels32 reads no other level.
        const size_t bytes = static_cast<size_t>(output.width) * output.height * 4;
        const uint8_t* pixels = static_cast<const uint8_t*>(output.pixels);
        m_BakedData.assign(pixels, pixels + bytes);
        m_BakedParameters = {output.width, output.height, mipCount, m_ChosenFormat};
    }
    // Done after the upload, so the material keeps showing the replaced texture until this one has
    // generated pixels.
    if (m_RebindPending)
        RebindInMaterial();
    // Tests the record's own count, so 0, the full chain, passes true here as well.
    m_TextureSettings.Apply(GetTextureID(), kTexDimension2D, output.mipCount != 1, colorSpace);
    m_UploadState = kProceduralUploadGenerated;
}

// Converts the kept top level to RGBA32 in the caller's array. A wrong output format or a material
// that is not readable gives a warning; missing or unsuitable pixels just return false. Nothing is
// written to the array when it returns false.
bool ProceduralTexture::GetPixels32(ColorRGBA32* colors, size_t capacity) const
{
    const char* name = m_Material ? m_Material->GetName() : "";
    if (m_Format != 1)
    {
        NORVO_WARNING_OBJECT((std::string("Substance ") + name +
                              " should be set to RAW in order to use GetPixels32 on its texture outputs.")
                                 .c_str(),
                             GetInstanceID());
        return false;
    }
    if (!m_Material || !(m_Material->GetFlags() & kProceduralReadable))
    {
        NORVO_WARNING_OBJECT((std::string("The isReadable property of Substance ") + name +
                              " should be set to true in order to use GetPixels32 on its texture outputs.")
                                 .c_str(),
                             GetInstanceID());
        return false;
    }
    const TextureParameters& p = m_BakedParameters;
    // The case before the first generated output has been kept, among others.
    if (m_BakedData.empty() || (p.textureFormat != kTexFormatRGBA32 && p.textureFormat != kTexFormatARGB32))
        return false;
    // The caller's array is sized from the block it asked for; an image larger than that is refused
    // rather than written past the array's end.
    if (p.width <= 0 || p.height <= 0 || capacity < static_cast<size_t>(p.width) * static_cast<size_t>(p.height) ||
        m_BakedData.size() < static_cast<size_t>(p.width) * p.height * 4)
        return false;
    const TextureFormat format = static_cast<TextureFormat>(p.textureFormat);
    // The cast only satisfies ImageReference, which takes a writable pointer; this side is the
    // source of the blit.
    ImageReference source(p.width, p.height, GetRowBytesFromWidthAndFormat(p.width, format), format,
                          const_cast<uint8_t*>(m_BakedData.data()));
    // Rows are tightly packed, four bytes a pixel, matching the width times height entries checked
    // above. The blit reorders the channels if the source is ARGB32.
    ImageReference destination(p.width, p.height, p.width * 4, kTexFormatRGBA32, colors);
    BlitImage(destination, source, 0);
    return true;
}

// Copies the description of the output but no pixels, so the clone shows the placeholder until its
// material generates it.
ProceduralTexture* ProceduralTexture::CloneForMaterial(ProceduralMaterial& material)
{
    ProceduralTexture* copy = static_cast<ProceduralTexture*>(
        Object::Produce(ClassID::kProceduralTexture, 0, kMemBaseObject, kCreateObjectDefault));
    copy->ResetToDefaults();
    // Awakened on default values, so the format chosen in here is the default one; m_ChosenFormat
    // is therefore copied below, after this call.
    copy->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Both links are needed: the destructor finds the material through this reference, while
    // uploads and rebinding use the m_Material pointer.
    copy->m_SubstanceMaterial = PPtr<ProceduralMaterial>::FromInstanceID(material.GetInstanceID());
    copy->m_Material = &material;
    copy->m_SubstanceTextureUID = m_SubstanceTextureUID;
    copy->m_Type = m_Type;
    copy->m_AlphaSource = m_AlphaSource;
    copy->m_AlphaSourceUID = m_AlphaSourceUID;
    copy->m_AlphaSourceIsGrayscale = m_AlphaSourceIsGrayscale;
    copy->m_Mipmaps = m_Mipmaps;
    copy->m_Format = m_Format;
    copy->m_ChosenFormat = m_ChosenFormat;
    // RebindInMaterial looks for this ID to find the properties that still show the original.
    copy->m_ReplacedTextureID = GetTextureID();
    copy->SetName(GetName());
    copy->m_RebindPending = true;
    copy->SetLightmapFormat(m_LightmapFormat);
    copy->SetStoredColorSpace(m_ColorSpace);
    return copy;
}

void ProceduralTexture::RebindInMaterial()
{
    // Cleared before the checks, so the rebind is tried once even if there is no material or
    // property sheet.
    m_RebindPending = false;
    if (!m_Material)
        return;
    m_Material->BuildProperties();
    const ShaderKit::PropertySheet* sheet = m_Material->GetProperties();
    if (!sheet)
        return;
    // Collected first and set afterwards, because SetTexture can change the entries being walked.
    // One texture may sit in several properties, and all of them are switched.
    std::vector<int32_t> properties;
    for (const auto& entry : sheet->GetTexEnvs())
        if (entry.second.texEnv && entry.second.texEnv->GetTexture() &&
            entry.second.texEnv->GetTexture()->GetTextureID() == m_ReplacedTextureID)
            properties.push_back(entry.first);
    for (int32_t property : properties)
        m_Material->SetTexture(property, this);
}

// The order of these calls is the stored order, so moving or inserting a field changes the
// serialized layout.
template <class TransferFunction> void TextureParameters::Transfer(TransferFunction& transfer)
{
    TRANSFER(width);
    TRANSFER(height);
    TRANSFER(mipLevels);
    TRANSFER(textureFormat);
}
NORVO_INSTANTIATE_SERIALIZE(TextureParameters)

template <class TransferFunction> void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_SubstanceMaterial);
    TRANSFER(m_SubstanceTextureUID);
    // Stored under a name without the member prefix, as are the alpha source fields and Format;
    // these strings belong to the data format and must survive a renaming of the members.
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    TRANSFER(m_AlphaSourceUID);
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Align();
    TRANSFER(m_Mipmaps);
    transfer.Transfer(m_Format, "Format");
    TRANSFER(m_TextureSettings);
    TRANSFER(m_BakedData);
    // The byte array can have any length, so the stream is aligned again before the integers that
    // follow.
    transfer.Align();
    TRANSFER(m_BakedParameters);
    TRANSFER(m_LightmapFormat);
    TRANSFER(m_ColorSpace);
    // Only formats 0-3 exist; anything else reads (and remaps) as 0.
    if (!transfer.IsWriting() && (m_Format > 3 || m_Format < 0))
        m_Format = 0;
}

NORVO_IMPLEMENT_TRANSFER(ProceduralTexture)
