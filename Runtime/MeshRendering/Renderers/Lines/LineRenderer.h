#pragma once
// Draws a list of points as a ribbon that always faces the camera, its width and colour changing
// linearly from the first point to the last. The points are world positions or positions in the game
// object's local space. The geometry is rebuilt into the device's dynamic buffer on every draw; the
// renderer takes part in rendering only while it has at least two points. Main thread.
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/TexturesText/Lines/LineStrip.h"

class LineRenderer : public Renderer
{
    NORVO_DECLARE_OBJECT_CLASS(LineRenderer, ClassID::kLineRenderer, Renderer)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit LineRenderer(MemLabel label);

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The two-point line (0, 0, 0) to (0, 0, 1) in world space, opaque white.
    void ResetToDefaults() override;
    void UpdateTransformInfo() override;
    void UpdateSceneHandle() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    void SetWidth(float start, float end);
    // Channels are clamped to 0..1 before they become bytes.
    void SetColors(const ColorRGBAf& start, const ColorRGBAf& end);
    // A negative count is reported and taken as 0; new points are (0, 0, 0).
    void SetVertexCount(int count);
    // An index outside the points is reported and nothing is stored; the bounds are refreshed anyway.
    void SetPosition(int index, const Vector3f& position);
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool useWorldSpace);

    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    const LineParameters& GetParameters() const { return m_Parameters; }

  private:
    std::vector<Vector3f> m_Positions;
    LineParameters m_Parameters;
    bool m_UseWorldSpace = false;
};
