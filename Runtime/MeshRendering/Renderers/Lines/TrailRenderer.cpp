/*
 * Keeps two deques in step, positions and their times, newest at the front. UpdateSceneHandle
 * drops expired points from the back, records the position at the front and only ever widens the
 * stored world box. Render then draws a copy of the points and replaces that box with the one
 * really drawn, which is how it shrinks again. UpdateTransformInfo turns the stored corners into
 * the world and local boxes that the base class hands out.
 */
#include "Runtime/MeshRendering/Renderers/Lines/TrailRenderer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/MeshRendering/Renderers/Lines/LineStripDraw.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TrailRenderer)

namespace
{
// Destroys at once, whatever delayed calls are already queued.
const float kAutodestructDelay = -100.0f;

// The serialized view of the five trail colours.
struct TrailColorFields
{
    // Borrowed from the renderer, so reading writes straight into its m_Colors.
    ColorRGBA32* colors;

    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[LineParameters::kColorTableSize] = {"m_Color[0]", "m_Color[1]", "m_Color[2]",
                                                                            "m_Color[3]", "m_Color[4]"};
        for (int i = 0; i < LineParameters::kColorTableSize; ++i)
            transfer.Transfer(colors[i], kNames[i]);
    }
};

void OnTrailTransformChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<TrailRenderer*>(receiver)->OnTransformChanged();
}

bool SameBits(const Vector3f& a, const Vector3f& b)
{
    // Compares bits, not values: 0 and -0 count as different, while a NaN with the same bits
    // counts as equal and does not report a change on each draw.
    return std::memcmp(&a, &b, sizeof(Vector3f)) == 0;
}
} // namespace

TrailRenderer::TrailRenderer(MemLabel label) : Renderer(label, kRendererTrail) {}

void TrailRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::kTrailRenderer, Messages::kTransformChanged, &OnTrailTransformChanged, 0);
}

template <class TransferFunction> void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", kSimpleEditorMask);
    transfer.Transfer(m_StartWidth, "m_StartWidth", kSimpleEditorMask);
    transfer.Transfer(m_EndWidth, "m_EndWidth", kSimpleEditorMask);
    TrailColorFields colors{m_Colors};
    transfer.Transfer(colors, "m_Colors", kSimpleEditorMask);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    // Loading with the switch off forgets the past trail, so turning it on later waits until two
    // points have existed again.
    if (transfer.IsReading() && !m_Autodestruct)
        m_HadTrail = false;
}

NORVO_IMPLEMENT_TRANSFER(TrailRenderer)

void TrailRenderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Time = 5.0f;
    for (int i = 0; i < 4; ++i)
        m_Colors[i] = ColorRGBA32(255, 255, 255, 255);
    // The last colour is fully transparent white, the other four opaque.
    m_Colors[4] = ColorRGBA32(255, 255, 255, 0);
    m_MinVertexDistance = 0.1f;
    m_Points.clear();
    m_Times.clear();
    // Makes the next update record a point even if no transform message has arrived.
    m_Moved = true;
}

void TrailRenderer::OnTransformChanged()
{
    SetTransformDirty();
    m_Moved = true;
}

float TrailRenderer::HalfWidth() const
{
    // The wider end is used for the whole trail and on all three axes, as the strip turns to the
    // camera: widths 1 and 0.2 give a margin of 0.5 everywhere.
    return 0.5f * std::max(m_StartWidth, m_EndWidth);
}

void TrailRenderer::UpdateSceneHandle()
{
    Super::UpdateSceneHandle();
    const TimeManager* time = GetTimeManagerPtr();
    const float now = time ? static_cast<float>(time->GetCurTime()) : 0.0f;
    // Only the oldest is compared, so points leave strictly in age order.
    while (!m_Times.empty() && now > m_Time + m_Times.back())
    {
        // Both deques must shrink together, or times would pair with the wrong points. With m_Time
        // 5, a point added at 2 is still kept at 7 and goes on the first update after that.
        m_Points.pop_back();
        m_Times.pop_back();
    }

    Transform* transform = GetComponentTransform(*this);
    if (m_Moved && transform)
    {
        const Vector3f position = transform->GetPosition();
        // The empty test must come first, since front() needs an element. Distance is measured
        // from the last recorded point, not the last frame, so slow steps add up: with a minimum
        // of 0.1, a step of 0.05 gives 0.0025 against 0.01 and records nothing yet.
        if (m_Points.empty() || SqrMagnitude(position - m_Points.front()) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Points.push_front(position);
            m_Times.push_front(now);
        }
        const float h = HalfWidth();
        const Vector3f& newest = m_Points.front();
        m_BoundsMin = Min(m_BoundsMin, newest - Vector3f(h, h, h));
        m_BoundsMax = Max(m_BoundsMax, newest + Vector3f(h, h, h));
        BoundsChanged();
    }

    // An object that never got two points is not destroyed. Falling back to one point is enough to
    // end a trail that had them.
    if (m_Points.size() >= 2)
        m_HadTrail = true;
    else if (m_Autodestruct && m_HadTrail && IsPlayModeActive())
    {
        if (Norvo::GameObject* gameObject = GetGameObject())
            DestroyObjectDelayed(gameObject, kAutodestructDelay);
    }

    // Stays queued even when nothing moved, because points must go on expiring while the object
    // stands still.
    UpdateManagerState(true);
    m_Moved = false;
}

void TrailRenderer::Render(int, const VertexChannelBindings& channels)
{
    const int count = static_cast<int>(m_Points.size());
    Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    if (count < 2 || !camera)
        return;
    // Must stay alive until DrawLineStrip returns, as points refers to its storage.
    LinePointScratch scratch(m_Points.size());
    Vector3f* points = scratch.Data();
    std::copy(m_Points.begin(), m_Points.end(), points);
    // The head sits exactly on the object, even between recorded points.
    if (Transform* transform = GetComponentTransform(*this))
        points[0] = transform->GetPosition();

    const float inf = std::numeric_limits<float>::infinity();
    // An empty box, min above max, so that any finite point replaces both ends.
    float box[6] = {inf, inf, inf, -inf, -inf, -inf};
    m_Parameters.colorTable = m_Colors;
    m_Parameters.startWidth = m_StartWidth;
    m_Parameters.endWidth = m_EndWidth;
    if (!DrawLineStrip(*camera, m_Parameters, box, points, count, m_CustomProperties, channels))
        return;

    // The box covers the centre line only, so the margin is added here: 0 to 4 on x with a half
    // width of 0.5 is stored as -0.5 to 4.5.
    const float h = HalfWidth();
    const Vector3f drawnMin(box[0] - h, box[1] - h, box[2] - h);
    const Vector3f drawnMax(box[3] + h, box[4] + h, box[5] + h);
    if (!SameBits(drawnMin, m_BoundsMin) || !SameBits(drawnMax, m_BoundsMax))
    {
        m_BoundsMin = drawnMin;
        m_BoundsMax = drawnMax;
        BoundsChanged();
    }
}

void TrailRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetComponentTransform(*this);
    RefreshWorldMatrix(transform);
    // Here the world box is the source and the local one is derived from it, because the points
    // are recorded in world space. Corners 0 and 4 on an axis give centre 2 and extent 2. Only
    // position and rotation are undone, not scale.
    info.worldAABB = AABB((m_BoundsMin + m_BoundsMax) * 0.5f, (m_BoundsMax - m_BoundsMin) * 0.5f);
    if (transform)
        InverseTransformAABB(info.worldAABB, transform->GetPosition(), transform->GetRotation(), info.localAABB);
    else
        info.localAABB = info.worldAABB;
}
