/*
 * Keeps a recorded block of commands current by overwriting the shader property values inside it
 * before a replay. ApplyPatches stores the values directly, while WritePatchValues and
 * ReadPatchValues carry them through the stream from client to worker. The stream holds no labels,
 * so writer and reader must walk the patches in the same order: floats, vectors, matrices,
 * textures, buffers. ThreadedDisplayList::Call chooses between the two ways and then updates what
 * the client remembers of fog and shader stages, using a separate copy of the fog bytes.
 */
#include "Runtime/GfxDevices/Threaded/ThreadedDisplayList.h"

#include <cstring>

#include "Runtime/Foundation/Streams/CommandStream.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/GfxDevices/Threaded/DisplayListRecordingContext.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"

namespace
{
// The leading part of a texture record that a texture patch refreshes.
const uint32_t kTexturePartSize = 16;
const uint32_t kFogBytes = sizeof(GfxFogParams);
static_assert(sizeof(GfxFogParams) == 32, "recorded fog parameters are 32 bytes");

// The patch's own pointer wins; without one the global property is looked up by name at the time
// of the call, so a later change to it is seen. A property that is found nowhere gives 0. The copy
// by memcpy puts no alignment demand on the target.
void FloatValue(const DisplayListValuePatch& patch, void* out)
{
    const float* value = static_cast<const float*>(patch.value);
    if (!value)
        value = GetGlobalProperties().GetFloat(patch.nameID);
    const float result = value ? *value : 0.0f;
    std::memcpy(out, &result, sizeof(result));
}

void VectorValue(const DisplayListValuePatch& patch, void* out)
{
    const float* value = static_cast<const float*>(patch.value);
    if (!value)
        value = GetGlobalProperties().GetVector(patch.nameID);
    const float zero[4] = {0, 0, 0, 0};
    std::memcpy(out, value ? value : zero, sizeof(zero));
}

void MatrixValue(const DisplayListValuePatch& patch, void* out)
{
    const float* value = static_cast<const float*>(patch.value);
    if (!value)
    {
        int count = 0;
        value = GetGlobalProperties().GetFloatArray(patch.nameID, &count);
        // An array shorter than a matrix counts as missing and gives the identity. One of 32
        // floats supplies its first 16.
        if (count < 16)
            value = nullptr;
    }
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(out, value ? value : identity, sizeof(identity));
}

void BufferValue(const DisplayListValuePatch& patch, void* out)
{
    const uint32_t* value = static_cast<const uint32_t*>(patch.value);
    if (!value)
        value = GetGlobalProperties().GetBuffer(patch.nameID);
    const uint32_t result = value ? *value : 0u;
    std::memcpy(out, &result, sizeof(result));
}

// Texture id, name id, mip bias and flag bits 0-7 from the environment; the recorded bits from 8
// up (the identity-matrix bit) stay.
void TexturePart(const DisplayListTexturePatch& patch, const void* recorded, void* out)
{
    // Starts from the recorded 16 bytes, so fields that the environment does not set keep their
    // recorded value. Because the result is built in a local and copied last, `recorded` and `out`
    // may be the same memory.
    TexEnvData fresh;
    std::memcpy(&fresh, recorded, kTexturePartSize);
    const uint16_t recordedFlags = fresh.flags;
    patch.texEnv->PrepareProperties(patch.nameID, fresh);
    // Recorded flags 0x0105 and fresh flags 0x0003 combine to 0x0103.
    fresh.flags = static_cast<uint16_t>((recordedFlags & 0xFF00u) | (fresh.flags & 0x00FFu));
    std::memcpy(out, &fresh, kTexturePartSize);
}

void TextureMatrix(const DisplayListTexturePatch& patch, void* out)
{
    float matrix[16];
    patch.texEnv->PrepareMatrix(patch.matrixNameID, &GetGlobalProperties(), matrix);
    std::memcpy(out, matrix, sizeof(matrix));
}

typedef void (*ValueFunction)(const DisplayListValuePatch&, void*);

// Describes one type of value: which patch list it uses, how many bytes a value takes, and the
// function that computes it. `size` must equal the bytes the function writes, since it also sets
// the group size in the stream and the range check.
struct ValueKind
{
    std::vector<DisplayListValuePatch> DisplayListPatchTable::*patches;
    uint32_t size;
    ValueFunction value;
};

// The row order is also the order of the groups in the stream.
const ValueKind kValueKinds[] = {
    {&DisplayListPatchTable::floats, 4, FloatValue},
    {&DisplayListPatchTable::vectors, 16, VectorValue},
    {&DisplayListPatchTable::matrices, 64, MatrixValue},
};
// Kept out of the table because buffers are visited after the textures, which need their own loop.
const ValueKind kBufferKind = {&DisplayListPatchTable::buffers, 4, BufferValue};

bool InBlock(int32_t position, uint32_t size, size_t blockSize)
{
    // The sign is tested before the cast, which would turn a negative position into a huge one. In
    // a block of 76 bytes, a 16-byte value fits at 60 but not at 61.
    return position >= 0 && static_cast<size_t>(position) + size <= blockSize;
}

template <typename Visit> void ForEachValueKind(Visit visit)
{
    for (const ValueKind& kind : kValueKinds)
        visit(kind);
}
} // namespace

void DisplayListData::ApplyPatches()
{
    auto apply = [this](const ValueKind& kind)
    {
        for (const DisplayListValuePatch& patch : patches.*kind.patches)
            if (InBlock(patch.position, kind.size, bytes.size()))
                kind.value(patch, bytes.data() + patch.position);
    };
    ForEachValueKind(apply);
    for (const DisplayListTexturePatch& patch : patches.textures)
    {
        if (!patch.texEnv || !InBlock(patch.position, sizeof(TexEnvData), bytes.size()))
            continue;
        uint8_t* record = bytes.data() + patch.position;
        if (patch.flags & kTexturePatchRefreshTexture)
            TexturePart(patch, record, record);
        // The matrix follows the 16-byte leading part: for a record at position 96 it fills bytes
        // 112 to 175.
        if (patch.flags & kTexturePatchRefreshMatrix)
            TextureMatrix(patch, record + kTexturePartSize);
    }
    apply(kBufferKind);
}

void DisplayListData::WritePatchValues(CommandStream& stream) const
{
    auto write = [this, &stream](const ValueKind& kind)
    {
        // Positions are not checked here. A group is requested even for a patch that lies outside
        // the block, and the reader consumes it and drops the value.
        for (const DisplayListValuePatch& patch : patches.*kind.patches)
            if (void* group = stream.GetWriteDataPointer(kind.size, 4))
                kind.value(patch, group);
    };
    ForEachValueKind(write);
    for (const DisplayListTexturePatch& patch : patches.textures)
    {
        const bool valid = patch.texEnv && InBlock(patch.position, sizeof(TexEnvData), bytes.size());
        if (patch.flags & kTexturePatchRefreshTexture)
            if (void* group = stream.GetWriteDataPointer(kTexturePartSize, 4))
            {
                // The recorded bytes belong to the worker while calls are in flight; it keeps the
                // recorded flag bits itself.
                std::memset(group, 0, kTexturePartSize);
                // The zeroed group stands in for the recorded bytes, so flag bits 8 to 15 are sent
                // as zero. An invalid patch still sends its 16 zero bytes, which keeps the
                // following groups in step.
                if (valid)
                    TexturePart(patch, group, group);
            }
        if (patch.flags & kTexturePatchRefreshMatrix)
            if (void* group = stream.GetWriteDataPointer(64, 4))
            {
                if (valid)
                    TextureMatrix(patch, group);
                else
                    std::memset(group, 0, 64);
            }
    }
    write(kBufferKind);
}

void DisplayListData::ReadPatchValues(CommandStream& stream)
{
    auto read = [this, &stream](const ValueKind& kind)
    {
        for (const DisplayListValuePatch& patch : patches.*kind.patches)
        {
            // Read before the position is tested: skipping the read for a bad patch would shift
            // the values that follow.
            const void* group = stream.GetReadDataPointer(kind.size, 4);
            if (group && InBlock(patch.position, kind.size, bytes.size()))
                std::memcpy(bytes.data() + patch.position, group, kind.size);
        }
    };
    ForEachValueKind(read);
    for (const DisplayListTexturePatch& patch : patches.textures)
    {
        const bool valid = InBlock(patch.position, sizeof(TexEnvData), bytes.size());
        if (patch.flags & kTexturePatchRefreshTexture)
        {
            const void* group = stream.GetReadDataPointer(kTexturePartSize, 4);
            if (group && valid)
            {
                TexEnvData fresh;
                std::memcpy(&fresh, group, kTexturePartSize);
                uint8_t* record = bytes.data() + patch.position;
                TexEnvData recorded;
                std::memcpy(&recorded, record, kTexturePartSize);
                // Recorded flags 0x0100 and sent flags 0x0007 give 0x0107, the same merge that
                // TexturePart makes when the bytes are patched in place.
                fresh.flags = static_cast<uint16_t>((recorded.flags & 0xFF00u) | (fresh.flags & 0x00FFu));
                std::memcpy(record, &fresh, kTexturePartSize);
            }
        }
        if (patch.flags & kTexturePatchRefreshMatrix)
        {
            const void* group = stream.GetReadDataPointer(64, 4);
            if (group && valid)
                std::memcpy(bytes.data() + patch.position + kTexturePartSize, group, 64);
        }
    }
    read(kBufferKind);
}

// Copies the recorded bytes, patches and stage flags, and takes over the references to the called
// lists, which the destructor releases. If the recording left fog parameters in the block, their
// 32 bytes and the value patches inside them are also copied to m_ClientData. The client can then
// refresh its own copy while the worker owns m_Commands.
ThreadedDisplayList::ThreadedDisplayList(GfxDeviceClient& client, const void* data, uint32_t length,
                                         const DisplayListRecordingContext& context)
    : m_Client(client), m_ShadersSet(context.shadersSet), m_ClientFogPosition(context.fogPosition)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_Commands.bytes.assign(bytes, bytes + length);
    m_Commands.patches = context.patches;
    std::memcpy(m_StageFlags, context.stageFlags, sizeof(m_StageFlags));
    m_CalledLists = context.calledLists;
    const int32_t fog = context.fogPosition;
    // Negative positions are markers and are kept as they are. A position whose 32 bytes run past
    // the end is replaced by the untouched marker: in a block of 100 bytes, 68 is accepted and 72
    // is not.
    if (fog < 0 || static_cast<uint32_t>(fog) + kFogBytes > length)
    {
        if (fog >= 0)
            m_ClientFogPosition = kRecordedFogUntouched;
        return;
    }
    const int32_t start = static_cast<int32_t>(m_ClientData.bytes.size());
    m_ClientData.bytes.insert(m_ClientData.bytes.end(), bytes + fog, bytes + fog + kFogBytes);
    auto copyInside = [&](const ValueKind& kind)
    {
        for (const DisplayListValuePatch& patch : context.patches.*kind.patches)
            if (patch.position >= fog && patch.position < fog + static_cast<int32_t>(kFogBytes))
            {
                DisplayListValuePatch moved = patch;
                // Rebases the patch to the copied bytes. With fog at 200 and start 0, a patch at
                // 212 moves to 12, and one at 232 is already outside.
                moved.position = patch.position - fog + start;
                (m_ClientData.patches.*kind.patches).push_back(moved);
            }
    };
    ForEachValueKind(copyInside);
    copyInside(kBufferKind);
    m_ClientFogPosition = start;
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (GfxDisplayList* list : m_CalledLists)
        list->Release();
}

void ThreadedDisplayList::Call()
{
    if (m_Client.IsEncoding())
    {
        // The worker drops this reference when it replays the list's end.
        AddRef();
        // The worker needs the pointer before the values, because the list's patch table tells it
        // which groups follow.
        m_Client.WriteCommand(kDeviceCmd_DisplayList_Call);
        m_Client.Write<ThreadedDisplayList*>(this);
        m_Commands.WritePatchValues(m_Client.GetCurrentStream());
        m_Client.NoteCalledList(this);
    }
    else
    {
        // Without encoding there is no stream to carry the values: the bytes are patched in place
        // and replayed before this call returns.
        m_Commands.ApplyPatches();
        m_Client.GetWorker()->CallDisplayList(this);
    }

    // Done on both paths and after the list is issued, so the fog mirror is built from property
    // values read during this same call.
    if (!m_ClientData.bytes.empty())
        m_ClientData.ApplyPatches();
    // The disabled marker clears the mirror and a real position replaces it; the untouched marker
    // matches neither branch and leaves the mirror alone.
    if (m_ClientFogPosition == kRecordedFogDisabled)
        m_Client.ForgetFogMirror();
    else if (m_ClientFogPosition >= 0)
        m_Client.SetFogMirror(m_ClientData.bytes.data() + m_ClientFogPosition);
    if (m_ShadersSet)
        m_Client.SetRecordedStageFlags(m_StageFlags);
}
