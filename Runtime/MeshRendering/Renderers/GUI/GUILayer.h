#pragma once
// Put on a camera's game object, it makes the camera draw the registered GUI elements after the
// scene, in order of their transforms' local z (greater z later, on top), and find the element
// under a screen point. Main thread only.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class Camera;
class GUIElement;

class GUILayer : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(GUILayer, ClassID::kGUILayer, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit GUILayer(MemLabel label) : Behaviour(label) {}

    static void InitializeClass();
    static void CleanupClass();

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Applies the registry's pending changes, then draws the elements the camera's culling mask shows.
    void RenderGUILayer();
    // The element with the greatest local z under the position (lower instance id on a tie), outside
    // layer 2; null outside the camera's viewport.
    GUIElement* HitTest(const Vector3f& screenPosition);

    // The registered elements in drawing order.
    static std::vector<GUIElement*> CollectElementsInDrawingOrder();
};

// The camera's step after the scene: draws its game object's GUI layer when it has an enabled one.
void RenderCameraGUILayer(Camera& camera);
