// Image inputs: each is given to the kit as a texture-input record; when the kit asks for the pixels
// it states the size and format it wants, and the material converts its source texture into that.
#include <cstring>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/SubstanceLinker.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
// One row of the table below: the code in a request, the format of the slot's image, and how many
// channels are widened to 16 bits before the kit gets them.
struct RequestedFormat
{
    uint8_t requested;
    TextureFormat format;
    int wideChannels; // 0: the image's own pixels go to the kit
};

// The formats the kit may ask for and the image each is converted into.
const RequestedFormat kRequestedFormats[] = {
    {0, kTexFormatRGBA32, 0},  {1, kTexFormatDXT1, 0},    {8, kTexFormatRGB24, 0}, {9, kTexFormatDXT3, 0},
    {12, kTexFormatAlpha8, 0}, {16, kTexFormatRGBA32, 4}, {17, kTexFormatDXT5, 0}, {24, kTexFormatRGB24, 3},
};

// Null for a code outside the table; ApplyTextureInput then reports an error and leaves the slot
// as it was.
const RequestedFormat* FindRequestedFormat(uint8_t requested)
{
    for (const RequestedFormat& entry : kRequestedFormats)
        if (entry.requested == requested)
            return &entry;
    return nullptr;
}

// The class check comes before the cast, so null and objects of other classes both give null.
Texture2D* AsTexture2D(Object* object)
{
    return object && Object::IsDerivedFromClassID(object->GetCachedClassID(), ClassID::kTexture2D)
               ? static_cast<Texture2D*>(object)
               : nullptr;
}
} // namespace

// Pairs the image inputs, in the order of m_Inputs, with the slots: for float, image, float, image
// the slots 0 and 1 belong to inputs 1 and 3. ApplyTextureInput counts the same way, so both must
// keep the same rule. Calling it again reuses the slots and refreshes only their source IDs.
void ProceduralMaterial::CreateTextureInputSlots(bool threaded)
{
    size_t slot = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != kSubstanceInputTypeImage)
            continue;
        if (slot == m_TextureInputs.size())
        {
            m_TextureInputs.emplace_back();
            m_TextureInputs.back().record = new PKTextureInput();
            // Zeroed because ApplyTextureInput compares the record's answered size and format with
            // the request before it has ever filled them.
            std::memset(m_TextureInputs.back().record, 0, sizeof(PKTextureInput));
        }
        const int id = input.value.texture.GetInstanceID();
        Object* object = threaded ? Object::IDToPointerOrLoadThreadSafe(id) : input.value.texture.Get();
        // Only the ID is kept here; ResolveTextureInputSources turns it into a pointer later. An
        // ID of 0 stands for no usable texture.
        m_TextureInputs[slot].sourceID = AsTexture2D(object) ? id : 0;
        ++slot;
    }
}

// A slot owns its record, image and buffer, but not its source texture, which is left alone. The
// buffer goes back under the label it was allocated with.
void ProceduralMaterial::DeleteTextureInputSlots()
{
    for (SubstanceTextureInputSlot& slot : m_TextureInputs)
    {
        delete slot.record;
        delete slot.image;
        NORVO_FREE(kMemSubstance, slot.buffer);
    }
    m_TextureInputs.clear();
}

// Needs the IDs set by CreateTextureInputSlots. A slot left without a source is not an error:
// ApplyTextureInput fills its image with transparent black.
void ProceduralMaterial::ResolveTextureInputSources()
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    for (SubstanceTextureInputSlot& slot : m_TextureInputs)
        slot.source = slot.sourceID ? AsTexture2D(Object::IDToPointerThreadSafe(slot.sourceID)) : nullptr;
}

// Answers one request of the kit: finds the slot, resizes its storage if the request changed,
// refreshes the pixels from the source and hands the record back. inputIndex is compared with
// internalIndex and is not a position in m_Inputs.
void ProceduralMaterial::ApplyTextureInput(unsigned inputIndex, PKTextureInput* request)
{
    size_t slotNumber = 0;
    const SubstanceInput* found = nullptr;
    for (const SubstanceInput& input : m_Inputs)
    {
        if (input.internalIndex == inputIndex)
        {
            found = &input;
            break;
        }
        // Counts only the image inputs ahead of the wanted one; that count is its slot number.
        if (input.internalType == kSubstanceInputTypeImage)
            ++slotNumber;
    }
    if (!found || !request || slotNumber >= m_TextureInputs.size())
    {
        NORVO_ERROR_OBJECT("Failed to push Substance texture input", GetInstanceID());
        return;
    }
    const RequestedFormat* format = FindRequestedFormat(request->requestedFormat);
    if (!format)
    {
        NORVO_ERROR_OBJECT("Failed to push Substance texture input : unsupported format", GetInstanceID());
        return;
    }
    SubstanceTextureInputSlot& slot = m_TextureInputs[slotNumber];
    PKTextureInput& record = *slot.record;
    // Against the answered fields: the kit usually writes its request into the slot's own record.
    const bool same = record.width == request->requestedWidth && record.height == request->requestedHeight &&
                      record.format == request->requestedFormat;
    const int width = static_cast<int>(request->requestedWidth), height = static_cast<int>(request->requestedHeight);
    // An unchanged request keeps the storage and only refreshes the pixels. The image test matters
    // after FreeTextureInputs, when the record still shows the old size but the image is gone.
    if (!same || !slot.image)
    {
        // Skipped when both are the same record, since memcpy must not be given overlapping
        // memory.
        if (request != &record)
            std::memcpy(&record, request, sizeof(record));
        record.width = static_cast<uint16_t>(record.requestedWidth);
        record.height = static_cast<uint16_t>(record.requestedHeight);
        record.format = record.requestedFormat;
        record.zero = 0;
        record.echo = record.requestedExtra;
        if (!slot.image)
            slot.image = new Image();
        // Sized before GetImageData is called below, so the record gets the address of the new
        // pixels.
        slot.image->SetImage(width, height, format->format, false);
        NORVO_FREE(kMemSubstance, slot.buffer);
        slot.buffer = nullptr;
        if (format->wideChannels)
        {
            // Two bytes for each channel: 256 by 256 with 4 channels takes 524288 bytes. The casts
            // make the product size_t rather than int.
            const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * format->wideChannels * 2;
            slot.buffer = static_cast<uint16_t*>(
                MallocWithLabel(bytes, 16, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
            if (!slot.buffer)
            {
                // Keeps the record from pointing at the buffer just freed.
                record.pixels = nullptr;
                NORVO_ERROR("Could not allocate memory for textureInput.buffer (ApplyTextureInput)");
                return;
            }
            record.pixels = slot.buffer;
        }
        else
            record.pixels = slot.image->GetImageData();
    }
    Image& image = *slot.image;
    if (Texture2D* source = slot.source)
    {
        // The image already has the requested size and format, which tells ExtractImage what to
        // produce. Only this branch flips the rows, as the single-colour fills would look the same
        // flipped.
        if (source->ExtractImage(image, 0))
            FlipImageY(image);
        else
        {
            NORVO_ERROR_OBJECT("Incorrect ProceduralMaterial input", GetInstanceID());
            if (source->GetRawImageData())
                NORVO_ERROR_OBJECT("ProceduralMaterial: Texture input is compressed in undecompressable format, you "
                                   "should switch it to RAW, then reimport the material",
                                   source->GetInstanceID());
            else
                NORVO_ERROR_OBJECT("ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport",
                                   source->GetInstanceID());
            // Opaque red makes a failed extraction visible, while a slot without a source gets
            // transparent black.
            ClearImage(image, ColorRGBA32(255, 0, 0, 255), 3);
        }
    }
    else
        ClearImage(image, ColorRGBA32(0, 0, 0, 0), 3);
    if (format->wideChannels && slot.buffer && image.GetImageData())
    {
        const size_t values = static_cast<size_t>(width) * static_cast<size_t>(height) * format->wideChannels;
        const uint8_t* bytes = image.GetImageData();
        // Multiplying by 257 spreads 0 to 255 evenly over 0 to 65535: 128 becomes 32896 and 255
        // becomes 65535.
        for (size_t i = 0; i < values; ++i)
            slot.buffer[i] = static_cast<uint16_t>(bytes[i] * 257);
    }
    // The kit reads the answer from the record it passed.
    if (request != &record)
        std::memcpy(request, &record, sizeof(record));
}

// Frees the images but keeps records, buffers and source IDs, so the slots stay usable: the next
// ApplyTextureInput finds no image and sets the storage up again.
void ProceduralMaterial::FreeTextureInputs()
{
    for (SubstanceTextureInputSlot& slot : m_TextureInputs)
    {
        delete slot.image;
        slot.image = nullptr;
    }
}
