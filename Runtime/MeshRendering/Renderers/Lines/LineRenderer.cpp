/*
 * Stores the points of a line and draws them as one camera-facing strip. Setters that affect its
 * shape or space report changed bounds; UpdateTransformInfo computes the boxes from the points,
 * and Render hands world-space copies of them to DrawLineStrip. Fewer than two points make the
 * renderer non-renderable, a state that has to be renewed whenever the number of points changes.
 * m_UseWorldSpace decides in both places which space the stored points are in.
 */
#include "Runtime/MeshRendering/Renderers/Lines/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/MeshRendering/Renderers/Lines/LineStripDraw.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(LineRenderer)

namespace
{
// The serialized view of the stored part of the line parameters.
struct LineParametersFields
{
    // A reference, so a load writes straight into the renderer's own parameters; the members
    // filled in while drawing are not transferred.
    LineParameters& parameters;

    static const char* GetTypeString() { return "LineParameters"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(parameters.startWidth, "startWidth", kSimpleEditorMask);
        transfer.Transfer(parameters.endWidth, "endWidth", kSimpleEditorMask);
        transfer.Transfer(parameters.startColor, "m_StartColor", kSimpleEditorMask);
        transfer.Transfer(parameters.endColor, "m_EndColor", kSimpleEditorMask);
    }
};

uint8_t ClampedByte(float channel)
{
    // Clamped first, because converting an out-of-range float to a byte is undefined. The 0.5
    // added below rounds to nearest: 0.5 becomes 128 and 1 becomes 255.
    const float clamped = std::min(std::max(channel, 0.0f), 1.0f);
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

ColorRGBA32 ClampedColor(const ColorRGBAf& color)
{
    return ColorRGBA32(ClampedByte(color.r), ClampedByte(color.g), ClampedByte(color.b), ClampedByte(color.a));
}

} // namespace

LineRenderer::LineRenderer(MemLabel label) : Renderer(label, kRendererLine)
{
    // There are no points yet; AwakeFromLoad, ResetToDefaults or SetVertexCount can turn it on.
    m_Renderable = 0;
}

void LineRenderer::InitializeClass()
{
    // Values stored as m_WorldSpace are read into m_UseWorldSpace.
    RegisterFieldRename("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
}

template <class TransferFunction> void LineRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Positions, "m_Positions", kSimpleEditorMask);
    LineParametersFields fields{m_Parameters};
    transfer.Transfer(fields, "m_Parameters", kSimpleEditorMask);
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
}

NORVO_IMPLEMENT_TRANSFER(LineRenderer)

void LineRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    SetRenderable(m_Positions.size() >= 2);
    if (!(mode & kDidLoadFromDisk))
        BoundsChanged();
}

void LineRenderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Positions.assign({Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)});
    m_Parameters.startColor = m_Parameters.endColor = ColorRGBA32(255, 255, 255, 255);
    m_UseWorldSpace = true;
    SetRenderable(true);
}

void LineRenderer::SetWidth(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
    BoundsChanged();
}

// Does not call BoundsChanged, since colours do not alter the extent of the line.
void LineRenderer::SetColors(const ColorRGBAf& start, const ColorRGBAf& end)
{
    m_Parameters.startColor = ClampedColor(start);
    m_Parameters.endColor = ClampedColor(end);
}

void LineRenderer::SetVertexCount(int count)
{
    if (count < 0)
    {
        NORVO_ERROR("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!");
        count = 0;
    }
    UpdateManagerState(true);
    m_Positions.resize(static_cast<size_t>(count), Vector3f(0.0f, 0.0f, 0.0f));
    SetRenderable(count >= 2);
    BoundsChanged();
}

void LineRenderer::SetPosition(int index, const Vector3f& position)
{
    UpdateManagerState(true);
    if (index < 0 || static_cast<size_t>(index) >= m_Positions.size())
        NORVO_ERROR("LineRenderer.SetPosition index out of bounds!");
    else
        m_Positions[static_cast<size_t>(index)] = position;
    BoundsChanged();
}

// The stored points are not converted, only read differently: with the object at (5, 0, 0),
// unrotated and unscaled, the point (0, 0, 1) is drawn at (5, 0, 1) once this is turned off.
void LineRenderer::SetUseWorldSpace(bool useWorldSpace)
{
    m_UseWorldSpace = useWorldSpace;
    UpdateManagerState(true);
    BoundsChanged();
}

void LineRenderer::UpdateTransformInfo()
{
    Transform* transform = GetEffectiveTransform();
    TransformInfo& info = m_TransformInfo;
    // Comes before the bounds, since the local-space branch below transforms by info.worldMatrix.
    if (m_TransformDirty)
        RefreshWorldMatrix(transform);
    if (!m_BoundsDirty)
        return;
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f minimum(inf, inf, inf);
    Vector3f maximum(-inf, -inf, -inf);
    for (const Vector3f& point : m_Positions)
    {
        minimum = Min(minimum, point);
        maximum = Max(maximum, point);
    }
    // Centre and half extent: points (0, 0, 0) and (0, 0, 4) give (0, 0, 2) for both.
    const AABB box((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
    if (m_UseWorldSpace)
    {
        info.worldAABB = box;
        const Matrix4x4f worldToLocal = transform ? transform->GetWorldToLocalMatrix() : Matrix4x4f();
        TransformAABB(box, worldToLocal, info.localAABB);
    }
    else
    {
        info.localAABB = box;
        TransformAABB(box, info.worldMatrix, info.worldAABB);
    }
}

void LineRenderer::UpdateSceneHandle()
{
    Super::UpdateSceneHandle();
    if (m_BoundsDirty)
        BoundsChanged();
}

void LineRenderer::Render(int, const VertexChannelBindings& channels)
{
    const int count = static_cast<int>(m_Positions.size());
    Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    // One point makes no segment, and without a current camera there is nothing for the ribbon to
    // face.
    if (count < 2 || !camera)
        return;
    // The pointer taken below refers to memory held by scratch, which therefore has to live until
    // the draw returns.
    LinePointScratch scratch(m_Positions.size());
    Vector3f* points = scratch.Data();
    Transform* transform = GetComponentTransform(*this);
    // DrawLineStrip brings in the camera's matrix itself and expects world positions.
    for (int i = 0; i < count; ++i)
        points[i] =
            m_UseWorldSpace || !transform ? m_Positions[size_t(i)] : transform->TransformPoint(m_Positions[size_t(i)]);
    // Passed because DrawLineStrip takes a bounds array; its contents are dropped, as the renderer
    // gets its boxes from UpdateTransformInfo.
    float unused[6] = {0, 0, 0, 0, 0, 0};
    m_Parameters.colorTable = nullptr;
    DrawLineStrip(*camera, m_Parameters, unused, points, count, m_CustomProperties, channels);
}
