#pragma once
// Leaves a fading ribbon behind its moving game object. Once a frame (from the pending pass, where it
// keeps itself) it records the object's world position when it has moved far enough, forgets points
// older than m_Time seconds, and draws what is left newest first as a camera-facing strip with five
// colours along it. With m_Autodestruct it destroys its game object, in play mode, once a trail that
// had two points has run out. Main thread.
#include <deque>

#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/TexturesText/Lines/LineStrip.h"

class TrailRenderer : public Renderer
{
    NORVO_DECLARE_OBJECT_CLASS(TrailRenderer, ClassID::kTrailRenderer, Renderer)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TrailRenderer(MemLabel label);

    static void InitializeClass();

    void ResetToDefaults() override;
    void UpdateTransformInfo() override;
    // The per-frame trail update: expire, record, widen the stored bounds, maybe self-destruct.
    void UpdateSceneHandle() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    void OnTransformChanged();

    float m_Time = 0.0f;       // seconds a point lives
    float m_StartWidth = 1.0f; // at the newest point
    float m_EndWidth = 1.0f;   // at the oldest point
    ColorRGBA32 m_Colors[LineParameters::kColorTableSize];
    float m_MinVertexDistance = 0.0f; // world units
    bool m_Autodestruct = false;

    // Newest first.
    const std::deque<Vector3f>& GetPoints() const { return m_Points; }
    bool HadTrail() const { return m_HadTrail; }

  private:
    float HalfWidth() const;

    std::deque<Vector3f> m_Points;
    std::deque<float> m_Times; // when each point was added, in the same order
    bool m_Moved = false;
    bool m_HadTrail = false;
    Vector3f m_BoundsMin{0.0f, 0.0f, 0.0f};
    Vector3f m_BoundsMax{0.0f, 0.0f, 0.0f};
    LineParameters m_Parameters;
};
