#pragma once
// The skybox: a material drawn on a unit cube around the camera, pushed to just before the far
// depth so that it fills what no geometry covers. The Skybox component lets a camera's game object
// override the scene's skybox material; it is only looked up, never updated. Main thread.
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class Camera;
namespace Norvo
{
class Material;
}

class Skybox : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(Skybox, ClassID::kSkybox, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Skybox(MemLabel label) : Behaviour(label) {}

    void AddToManager() override {}
    void RemoveFromManager() override {}

    void SetMaterial(Norvo::Material* material);
    Norvo::Material* GetMaterial() const;

  private:
    PPtr<Norvo::Material> m_CustomSkybox;
};

// The camera's enabled Skybox material when it resolves, else the scene's; null for none.
Norvo::Material* GetCameraSkyboxMaterial(const Camera& camera);

// Six passes: face j with pass j from the dynamic buffer; any other pass count: every pass over the
// whole cube in immediate mode with the position as 3D texture coordinate. Nothing for null.
void RenderSkybox(Norvo::Material* material, const Camera& camera);

// The projection the skybox is drawn with: the culling projection for 0.01 x near (identity for an
// orthographic camera) with its depth terms replaced so every vertex lands just before the far plane.
class Matrix4x4f;
Matrix4x4f SkyboxProjection(const Camera& camera);
