#pragma once
// A renderer with a settable box and layer that counts its visibility callbacks and can run a hook
// from them, as a script would.
#include <functional>

#include "Runtime/CameraRendering/BaseRenderer.h"

class SceneTestRenderer : public BaseRenderer
{
  public:
    explicit SceneTestRenderer(Vector3f center = Vector3f(0, 0, 0), int layer = 0)
        : BaseRenderer(9), center(center), layer(layer)
    {
    }
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override { m_TransformInfo.worldAABB = AABB(center, Vector3f(1, 1, 1)); }
    int GetLayer() const override { return layer; }
    int GetMaterialCount() const override { return 0; }
    int GetMaterialInstanceID(int) const override { return 0; }
    void RendererBecameVisible() override
    {
        ++becameVisible;
        if (onVisible)
            onVisible();
    }
    void RendererBecameInvisible() override { ++becameInvisible; }

    Vector3f center;
    int layer;
    int becameVisible = 0;
    int becameInvisible = 0;
    std::function<void()> onVisible;
};
