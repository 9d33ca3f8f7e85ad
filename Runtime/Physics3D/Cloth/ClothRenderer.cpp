/*
 * Draws the InteractiveCloth of the same game object from a vertex buffer that this renderer owns.
 * DrawCloth first takes up waiting results, for which a nonzero kit vertex count is the signal,
 * then has FillVertexBuffer interleave the requested channels and upload them, and finally draws.
 * UpdateTransformInfo supplies the bounds, refreshing them from the cloth when they are out of
 * date. Changes in visibility add or remove one suspend reason on the cloth.
 */
#include "Runtime/Physics3D/Cloth/ClothRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/VertexChannels.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Cloth/InteractiveCloth.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ClothRenderer)

namespace
{
// One row per vertex channel: the renderer's bit, the device channel, and the format with its size
// in bytes. The row order decides the offsets, and the copy loop in FillVertexBuffer must write in
// the same order. With position, normal and UV0 the offsets are 0, 12 and 24 and the stride is 32;
// all six channels take 60 bytes.
struct ClothChannel
{
    uint32_t bit;
    int vertexChannel;
    uint8_t format;
    uint8_t dimension;
    uint8_t bytes;
};

// Buffer order.
const ClothChannel kClothChannels[] = {
    {ClothRenderer::kChannelPosition, kVertexChannelVertex, kChannelFormatFloat, 3, 12},
    {ClothRenderer::kChannelNormal, kVertexChannelNormal, kChannelFormatFloat, 3, 12},
    {ClothRenderer::kChannelColor, kVertexChannelColor, kChannelFormatColor, 4, 4},
    {ClothRenderer::kChannelUV0, kVertexChannelTexCoord0, kChannelFormatFloat, 2, 8},
    {ClothRenderer::kChannelUV1, kVertexChannelTexCoord1, kChannelFormatFloat, 2, 8},
    {ClothRenderer::kChannelTangent, kVertexChannelTangent, kChannelFormatFloat, 4, 16},
};
} // namespace

ClothRenderer::ClothRenderer(MemLabel label) : Renderer(label, kRendererCloth) {}

ClothRenderer::~ClothRenderer()
{
    if (m_VertexBuffer)
        if (void (*deleteVBO)(VBO*) = GetMeshDeviceServices().deleteVBO)
            deleteVBO(m_VertexBuffer);
    m_VertexBuffer = nullptr;
}

template <class TransferFunction> void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_PauseWhenNotVisible);
}

NORVO_IMPLEMENT_TRANSFER(ClothRenderer)

void ClothRenderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_PauseWhenNotVisible = true;
}

void ClothRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The object can awake more than once, but the buffer is created only the first time.
    if (m_VertexBuffer)
        return;
    if (VBO * (*createVBO)() = GetMeshDeviceServices().createVBO)
        m_VertexBuffer = createVBO();
    if (m_VertexBuffer)
    {
        m_VertexBuffer->SetStreamMode(0, kStreamModeWriteDiscard);
        m_VertexBuffer->SetIndicesDynamic(true);
    }
    // With no channel recorded as uploaded, the next draw that requests one fills the buffer.
    m_UploadedChannels = m_MissingChannels = 0;
}

Norvo::InteractiveCloth* ClothRenderer::GetCloth() const
{
    // The component is looked up on each call and not cached, so callers have to handle null
    // whenever the game object or the cloth is absent.
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? gameObject->QueryComponent<Norvo::InteractiveCloth>() : nullptr;
}

void ClothRenderer::RefreshFromCloth()
{
    if (Norvo::InteractiveCloth* cloth = GetCloth())
    {
        // The results are taken up before the count is cleared, because the count is what marks
        // them as waiting.
        cloth->TakeUpSimulationResults();
        cloth->ClearKitVertexCount();
    }
    UpdateBounds();
}

void ClothRenderer::UpdateBounds()
{
    Norvo::InteractiveCloth* cloth = GetCloth();
    const uint32_t count = cloth ? cloth->GetSimulatedVertexCount() : 0;
    if (count > 0)
    {
        const std::vector<Vector3f>& positions = cloth->GetDrawnPositions();
        const uint32_t n = std::min<uint32_t>(count, uint32_t(positions.size()));
        Vector3f low = positions[0], high = positions[0];
        for (uint32_t i = 1; i < n; ++i)
        {
            low = Min(low, positions[i]);
            high = Max(high, positions[i]);
        }
        // The box is stored as centre and half size: a low of -1 and a high of 3 on one axis give
        // centre 1 and extent 2.
        m_Bounds = AABB((low + high) * 0.5f, (high - low) * 0.5f);
    }
    else
        m_Bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    BoundsChanged();
    m_BoundsOutOfDate = false;
}

void ClothRenderer::FillVertexBuffer(uint32_t requested)
{
    Norvo::InteractiveCloth* cloth = GetCloth();
    if (!cloth || !m_VertexBuffer)
        return;
    const std::vector<Vector3f>& positions = cloth->GetDrawnPositions();
    const std::vector<Vector3f>& normals = cloth->GetDrawnNormals();
    const size_t n = positions.size();
    std::vector<ColorRGBA32>& colors = cloth->GetColors();
    // White is written into the cloth's own colour array, so the fill happens again only when the
    // sizes differ.
    if (colors.size() != n)
        colors.resize(n, ColorRGBA32(255, 255, 255, 255));

    // These three can always be supplied: colours were just sized, and missing normals are written
    // as zero. UVs and tangents count only with exactly one entry per position, which keeps the
    // indexing in the copy loop within range.
    uint32_t available = kChannelPosition | kChannelNormal | kChannelColor;
    if (cloth->GetUV0().size() == n)
        available |= kChannelUV0;
    if (cloth->GetUV1().size() == n)
        available |= kChannelUV1;
    if (cloth->GetTangents().size() == n)
        available |= kChannelTangent;
    m_MissingChannels = requested & ~available;
    const uint32_t written = available & requested;

    VertexBufferData layout = {};
    uint32_t stride = 0;
    for (const ClothChannel& channel : kClothChannels)
        if (written & channel.bit)
        {
            // The running stride is this channel's offset, so channels that are not written leave
            // no gap.
            layout.channels[channel.vertexChannel] = {0, uint8_t(stride), channel.format, channel.dimension};
            stride += channel.bytes;
        }
    // The arrays can be longer than the part in use, so only the drawn count is copied, limited to
    // the array size.
    const uint32_t vertexCount = std::min<uint32_t>(cloth->GetDrawnVertexCount(), uint32_t(n));
    layout.streams[0].channelMask = 0;
    for (const ClothChannel& channel : kClothChannels)
        if (written & channel.bit)
            layout.streams[0].channelMask |= 1u << channel.vertexChannel;
    layout.streams[0].stride = uint8_t(stride);
    layout.vertexCount = vertexCount;

    m_Vertices.resize(size_t(stride) * vertexCount);
    const std::vector<Vector2f>& uv0 = cloth->GetUV0();
    const std::vector<Vector2f>& uv1 = cloth->GetUV1();
    const std::vector<Vector4f>& tangents = cloth->GetTangents();
    uint8_t* out = m_Vertices.data();
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        // Copies one attribute and advances the output, so the order of the calls below is the
        // layout within a vertex.
        auto put = [&out](const void* source, size_t bytes)
        {
            std::memcpy(out, source, bytes);
            out += bytes;
        };
        if (written & kChannelPosition)
            put(&positions[i], 12);
        if (written & kChannelNormal)
            put(i < normals.size() ? &normals[i].x : &Vector3f::zero.x, 12);
        if (written & kChannelColor)
            put(&colors[i], 4);
        if (written & kChannelUV0)
            put(&uv0[i], 8);
        if (written & kChannelUV1)
            put(&uv1[i], 8);
        if (written & kChannelTangent)
            put(&tangents[i], 16);
    }

    m_VertexBuffer->SetStreamMode(0, kStreamModeWritePersist);
    // The same shape again is written through the stream; a new one (or a stream that cannot be
    // locked) is uploaded whole, as the buffer asks.
    StreamLock lock{};
    // Both the channel set and the vertex count must match the last upload. If tearing raises 100
    // vertices to 102, the buffer is uploaded whole.
    const bool sameShape = written == m_UploadedChannels && vertexCount == m_UploadedVertexCount && vertexCount > 0;
    if (sameShape && m_VertexBuffer->LockStream(lock, 0) && lock.stride == stride && lock.vertexCount >= vertexCount)
    {
        std::memcpy(lock.data, m_Vertices.data(), m_Vertices.size());
        m_VertexBuffer->UnlockStream(0);
    }
    else
    {
        // Reached with data set when the lock was granted but its stride or vertex count did not
        // fit; the stream must be unlocked before the upload.
        if (sameShape && lock.data)
            m_VertexBuffer->UnlockStream(0);
        layout.data = m_Vertices.data();
        layout.dataSize = int32_t(m_Vertices.size());
        m_VertexBuffer->UploadVertices(layout);
    }
    m_UploadedChannels = written;
    m_UploadedVertexCount = vertexCount;
    const std::vector<uint16_t>& indices = cloth->GetDrawnIndices();
    // Indices are uploaded on every fill, since tearing can change them while the vertex shape
    // stays the same.
    IndexBufferData indexData = {indices.data(), int32_t(std::min<size_t>(cloth->GetDrawnIndexCount(), indices.size())),
                                 0};
    m_VertexBuffer->UploadIndices(indexData);
}

void ClothRenderer::DrawCloth(uint32_t requested, const VertexChannelBindings& channels)
{
    Norvo::InteractiveCloth* cloth = GetCloth();
    // Waiting kit results are enough to go on even if the simulated count is still zero, as they
    // are taken up below.
    if (!cloth || !m_VertexBuffer || (cloth->GetSimulatedVertexCount() == 0 && cloth->GetKitVertexCount() == 0))
        return;
    // The buffer is refilled when a requested channel is not in it, when new results wait, or when
    // the device lost its contents. Otherwise the earlier upload is drawn again.
    if ((requested & ~m_UploadedChannels) || cloth->GetKitVertexCount() != 0 || m_VertexBuffer->IsBufferLost())
    {
        // This has to come before the fill, which reads the drawn arrays and counts that the
        // refresh updates.
        if (cloth->GetKitVertexCount() != 0)
            RefreshFromCloth();
        FillVertexBuffer(requested);
    }
    if (m_CustomProperties && IsGfxDevice())
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    const uint32_t indexCount = std::min(cloth->GetSimulatedIndexCount(), cloth->GetDrawnIndexCount());
    m_VertexBuffer->DrawRange(channels, 0, indexCount, kPrimitiveTriangles, 0, cloth->GetDrawnVertexCount());
}

void ClothRenderer::Render(int, const VertexChannelBindings& channels)
{
    // The mesh channel bits and this renderer's channel bits are the same numbers.
    DrawCloth(channels.sourceMask & kVertexChannelMaskAll, channels);
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    // The drawn positions are already in world space, so the matrix is identity, and the local box
    // is derived by taking the world box back through the transform's position and rotation.
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    // RefreshFromCloth ends in UpdateBounds, which recomputes m_Bounds and clears this mark.
    if (m_BoundsOutOfDate)
        RefreshFromCloth();
    info.worldAABB = m_Bounds;
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (transform)
        InverseTransformAABB(m_Bounds, transform->GetPosition(), transform->GetRotation(), info.localAABB);
    else
        info.localAABB = m_Bounds;
}

void ClothRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    // The second test keeps repeated calls from adding more than one suspend reason.
    if (!m_PauseWhenNotVisible || m_PausedByInvisibility)
        return;
    m_PausedByInvisibility = true;
    if (Norvo::InteractiveCloth* cloth = GetCloth())
        cloth->ChangeSuspendCount(true);
}

void ClothRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    // Only the pause recorded earlier is tested, not m_PauseWhenNotVisible, so switching that
    // option off while the cloth is hidden still lets the suspend reason be removed.
    if (!m_PausedByInvisibility)
        return;
    m_PausedByInvisibility = false;
    if (Norvo::InteractiveCloth* cloth = GetCloth())
        cloth->ChangeSuspendCount(false);
}
