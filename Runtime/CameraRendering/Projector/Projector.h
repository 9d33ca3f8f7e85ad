#pragma once
// A projector casts its material onto the renderers inside its frustum (blob shadows, decals): for
// every camera render it draws each visible renderer it touches once more with its material, after
// handing the shader the matrices from the renderer's vertices into the projector's texture space,
// depth range and clip range. While enabled on an active game object it is a render callback of the
// render manager keyed by its material's queue, where queue 2000 (the default) and no material give
// 2501, so such projectors draw after the opaque geometry. The key is taken when the projector is
// added; a material change takes effect on the next enable. Main thread only.
#include <cstdint>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

namespace Norvo
{
class Material;
}
class Shader;

struct ProjectorMatrices
{
    Matrix4x4f texture;  // into the projected texture, (0, 0) to (1, 1) across the frustum
    Matrix4x4f distance; // x = local depth / far
    Matrix4x4f clip;     // x = (local depth - near) / (far - near)
    Matrix4x4f viewProjection;
    Norvo::Material* material = nullptr;
    Shader* shader = nullptr;
    int passCount = 0;
};

class Projector : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(Projector, ClassID::kProjector, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    static constexpr int kDefaultQueueKey = 2501;

    explicit Projector(MemLabel label) : Behaviour(label) {}
    ~Projector() override;

    static void InitializeClass();

    void ResetToDefaults() override;
    // Repairs degenerate clip planes and near-zero sizes after load.
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The render-manager queue this projector takes when added.
    int GetQueueKey() const;
    Matrix4x4f GetProjectionMatrix() const;
    void SetupMatrices(Norvo::Material& material, ProjectorMatrices& out) const;
    // Draws onto the visible renderers of the current camera's culling results.
    void RenderRenderable();

    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 100;
    float m_FieldOfView = 60; // vertical, degrees
    float m_AspectRatio = 1;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10;
    uint32_t m_IgnoreLayers = 0;
    PPtr<Norvo::Material> m_Material;
};
