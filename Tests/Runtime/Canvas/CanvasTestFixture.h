#pragma once
// A registry with the scene classes, Transform, the textures', shaders', meshes', cameras' and renderers'
// classes, the canvas classes and a probe that
// records the canvas messages its game object receives; a screen double of 1024 x 768 and a render manager
// window of the same size. Each test starts from an empty registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Scene/Component.h"

class Camera;
class Canvas;
class RectTransform;
namespace Norvo
{
class Material;
}
namespace UI
{
class CanvasRenderer;
}

// "object:Message" in arrival order.
std::vector<std::string>& CanvasMessages();

class CanvasTestProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(CanvasTestProbe, 33, Norvo::Component)

  public:
    explicit CanvasTestProbe(MemLabel label) : Norvo::Component(label) {}
    static void InitializeClass();
};

class CanvasTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

  public:
    static void SetScreenSize(int width, int height);
    // A new active game object with a rect transform and the probe, under parent when given.
    static RectTransform* MakeRect(const char* name, RectTransform* parent = nullptr);
    // A canvas on a new rect-transform game object, under parent when given.
    static Canvas* MakeCanvas(const char* name, RectTransform* parent = nullptr);
    static Camera* MakeCamera(const char* name);
    // A canvas renderer holding one white quad over (0, 0)..(10, 10), on a new rect under parent.
    static UI::CanvasRenderer* MakeQuadRenderer(const char* name, RectTransform* parent, Norvo::Material* material);
    static RectTransform* RectOf(Norvo::Component& component);
};
