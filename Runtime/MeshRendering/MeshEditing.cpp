// Changes to a mesh's vertex channels from scripts and native code; each ends by marking what the
// buffer uploads again and telling the users.
#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

namespace
{
// Indices address at most this many vertices.
const uint32_t kMaxMeshVertices = 65536;

// Rounds to the nearest byte: 0.5 gives 127.5, and adding 0.5 makes 128. The range is checked
// first because casting a float that does not fit a uint8_t is undefined.
uint8_t ColorComponentToByte(float c)
{
    if (c > 1.0f)
        return 255;
    if (!(c >= 0.0f)) // NaN too
        return 0;
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
}
} // namespace

// Flags are only added here; UpdateSharedVBO clears them after the upload. Collision meshes and
// bone bounds follow from positions and triangles, so changes to other channels leave them valid.
void Mesh::SetChannelsDirty(uint32_t channelMask, bool indicesChanged)
{
    m_VerticesDirty |= channelMask != 0;
    m_IndicesDirty |= indicesChanged;
    // The CPU copy holds the indices again, so UpdateSharedVBO may upload them.
    if (indicesChanged)
        m_IndicesDropped = false;
    if ((channelMask & kVertexChannelMaskVertex) || indicesChanged)
    {
        m_CollisionDataDirty = true;
        m_BoneBoundsCache.clear();
    }
    SendUserMessage(Messages::kDidModifyMesh);
}

// An empty mesh has no memory either but passes, since nothing was lost and it can still be
// filled.
bool Mesh::HasVertexMemory() const
{
    if (GetVertexCount() == 0 || m_VertexData.GetDataPtr())
        return true;
    NORVO_ERROR(std::string("Mesh '") + GetName() + "' keeps no vertex data in memory; its vertices cannot change");
    return false;
}

// Checks the arguments before changing anything, so a refused array leaves the mesh as it was.
// Normals and tangents are not derived again from the new positions.
bool Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    WaitOnCPUFence();
    if (m_StreamCompression != 0 || !HasVertexMemory())
        return false;
    // The largest count accepted is 65535.
    if (count >= kMaxMeshVertices)
    {
        NORVO_ERROR("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return false;
    }
    const uint32_t oldCount = GetVertexCount();
    // Only a smaller array can leave an index without its vertex. With 3 vertices the valid
    // indices are 0 to 2, so an index of 3 refuses the array.
    if (count < oldCount)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        for (size_t i = 0; i < m_IndexBuffer.size() / 2; ++i)
            if (indices[i] >= count)
            {
                NORVO_ERROR("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                            "referenced by the triangles array.");
                return false;
            }
    }
    if (count > 0 && !positions)
        return false;
    const bool countChanged = count != oldCount;
    if (countChanged || !m_VertexData.HasChannel(kVertexChannelVertex))
    {
        ResizeVertices(count, GetAvailableChannels() | kVertexChannelMaskVertex);
        // A count that did not follow means the resize was refused, and copying the positions
        // would then run past the vertices there are.
        if (GetVertexCount() != count)
            return false;
        // Growing adds vertices whose other channels were never given values. Going from 4 to 6
        // vertices fills numbers 4 and 5; a mesh that was empty skips this.
        if (oldCount != 0 && oldCount < count && (GetAvailableChannels() & ~kVertexChannelMaskVertex))
            ApplyNewVertexDefaults(oldCount);
    }
    // Positions alone in their stream are one block; interleaved ones are copied vertex by vertex.
    StrideIterator<Vector3f> destination = m_VertexData.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    // An empty array may come with no pointer at all: nothing is copied then.
    if (count != 0 && destination.GetStride() == static_cast<int>(sizeof(Vector3f)))
        std::memcpy(destination.GetPointer(), positions, count * sizeof(Vector3f));
    else if (count != 0)
        for (uint32_t v = 0; v < count; ++v)
            destination[v] = positions[v];
    SetChannelsDirty(kVertexChannelMaskVertex, false);
    // An unchanged count keeps every bound as it was.
    if (countChanged)
        RecalculateBounds();
    return true;
}

// From firstNew on, normals, tangents and uvs become zero and colours opaque white; older vertices
// keep theirs. Positions are left to SetVertices, which writes them all.
void Mesh::ApplyNewVertexDefaults(uint32_t firstNew)
{
    const uint32_t count = GetVertexCount();
    const VertexData& data = m_VertexData;
    for (int channel : {kVertexChannelNormal, kVertexChannelTexCoord0, kVertexChannelTexCoord1, kVertexChannelTangent})
    {
        StrideIterator<uint8_t> values = data.MakeStrideIterator<uint8_t>(channel);
        if (values.IsNull())
            continue;
        // The iterator steps by whole vertices while only this channel's own bytes are cleared, so
        // neighbours interleaved in the same stream survive.
        const size_t bytes = data.GetChannel(channel).GetElementSize();
        for (uint32_t v = firstNew; v < count; ++v)
            std::memset(&values[v], 0, bytes);
    }
    StrideIterator<uint32_t> colors = data.MakeStrideIterator<uint32_t>(kVertexChannelColor);
    for (uint32_t v = firstNew; !colors.IsNull() && v < count; ++v)
        colors[v] = 0xFFFFFFFFu;
    StrideIterator<Vector2f> uv = data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0);
    StrideIterator<Vector2f> uv2 = data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord1);
    for (uint32_t v = firstNew; !uv.IsNull() && !uv2.IsNull() && v < count; ++v)
        uv2[v] = uv[v];
}

// A null array or a count of 0 removes the channel. Marking the vertices dirty and telling the
// users is left to the caller; false means nothing was changed.
bool Mesh::SetChannelData(int channel, const void* values, uint32_t count, size_t elementBytes)
{
    WaitOnCPUFence();
    const uint32_t bit = 1u << channel;
    if (!HasVertexMemory())
        return false;
    if (count != 0 && values)
    {
        if (count != GetVertexCount())
        {
            NORVO_ERROR(std::string("Mesh.") + GetVertexChannelName(channel) +
                        " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
            return false;
        }
        if (!m_VertexData.HasChannel(channel))
            ResizeVertices(GetVertexCount(), GetAvailableChannels() | bit);
        StrideIterator<uint8_t> destination = m_VertexData.MakeStrideIterator<uint8_t>(channel);
        const uint8_t* source = static_cast<const uint8_t*>(values);
        // The source is tightly packed while the destination may be interleaved: with 12-byte
        // elements, vertex 2 is read from byte 24 but written two vertex strides in.
        for (uint32_t v = 0; v < count; ++v)
            std::memcpy(&destination[v], source + v * elementBytes, elementBytes);
    }
    else
        ResizeVertices(GetVertexCount(), GetAvailableChannels() & ~bit);
    return true;
}

// A mesh with stream compression is left alone, and a refused array sends no message.
void Mesh::SetNonPositionChannel(int channel, const void* values, uint32_t count, size_t elementBytes)
{
    if (m_StreamCompression != 0 || !SetChannelData(channel, values, count, elementBytes))
        return;
    m_VerticesDirty = true;
    SendUserMessage(Messages::kDidModifyMesh);
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    SetNonPositionChannel(kVertexChannelNormal, normals, count, sizeof(Vector3f));
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    SetNonPositionChannel(kVertexChannelTangent, tangents, count, sizeof(Vector4f));
}

void Mesh::SetUv(int set, const Vector2f* uv, uint32_t count)
{
    const int channel = set == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1;
    if (m_StreamCompression != 0 || (set != 0 && set != 1))
        return;
    // Has to be asked before SetChannelData, which adds a missing channel and so would hide that
    // the layout changed.
    const bool valuesOnly = count != 0 && uv && m_VertexData.HasChannel(channel);
    if (!SetChannelData(channel, uv, count, sizeof(Vector2f)))
        return;
    // Positions and indices stay: nothing that follows them is dropped. New values in a channel the
    // mesh keeps reach only the users whose state depends on them (an animated sprite's renderer
    // mostly does not); a channel added or removed changes the layout, and every user hears of it.
    m_VerticesDirty = true;
    SendUserMessage(Messages::kDidModifyMesh, valuesOnly);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    SetNonPositionChannel(kVertexChannelColor, colors, count, sizeof(ColorRGBA32));
}

void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count)
{
    // SetNonPositionChannel would refuse as well; asking here saves the conversion.
    if (m_StreamCompression != 0)
        return;
    // A null array leaves this empty and reaches SetColors32 as null and 0, which removes the
    // colours.
    std::vector<ColorRGBA32> bytes(colors ? count : 0);
    for (size_t v = 0; v < bytes.size(); ++v)
        bytes[v] = ColorRGBA32(ColorComponentToByte(colors[v].r), ColorComponentToByte(colors[v].g),
                               ColorComponentToByte(colors[v].b), ColorComponentToByte(colors[v].a));
    SetColors32(bytes.empty() ? nullptr : bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// An empty or null array removes the skin. A wrong count is refused before m_Skin is touched, so
// the old weights stay.
bool Mesh::SetBoneWeights(const BoneInfluence* influences, uint32_t count)
{
    WaitOnCPUFence();
    // The vertices are laid out again for the new skin.
    if (!HasVertexMemory())
        return false;
    ClearSkinCache();
    if (count != 0 && influences)
    {
        if (count != GetVertexCount())
        {
            NORVO_ERROR("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                        "Mesh.vertices array.");
            return false;
        }
        m_Skin.assign(influences, influences + count);
        SendUserMessage(Messages::kDidModifyMesh);
    }
    else
        m_Skin.clear();
    // The streams layout follows whether there is a skin.
    RefreshVertexLayout();
    return true;
}

void Mesh::SetBindposes(const Matrix4x4f* poses, uint32_t count)
{
    // A null pointer clears the poses whatever the count; the test avoids adding a count to null.
    m_BindPose.assign(poses, poses ? poses + count : poses);
}

// Asks for the count and channels the mesh already has, so only the arrangement of the streams can
// change, for instance after a skin was set or removed.
void Mesh::RefreshVertexLayout()
{
    ResizeVertices(GetVertexCount(), GetAvailableChannels());
}
