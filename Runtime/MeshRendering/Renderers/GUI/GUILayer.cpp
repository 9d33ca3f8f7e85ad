/*
 * Draws the registered GUI elements for the camera on the same game object and finds the element
 * under a screen point. Rendering first applies the queued registry changes, then draws by
 * ascending local z. Hit tests read the same registry without applying the queue, and prefer the
 * highest z.
 */
#include "Runtime/MeshRendering/Renderers/GUI/GUILayer.h"

#include <algorithm>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUIElement.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(GUILayer)

namespace
{
// Elements on this layer are drawn but never hit.
const int kIgnoreRaycastLayer = 2;

// An element without a transform sorts as if at depth 0.
float LocalZ(const GUIElement& element)
{
    Transform* transform = GetComponentTransform(element);
    return transform ? transform->GetLocalPosition().z : 0.0f;
}

Camera* CameraOf(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? gameObject->QueryComponent<Camera>() : nullptr;
}

bool InCullingMask(const GUIElement& element, uint32_t mask)
{
    Norvo::GameObject* gameObject = element.GetGameObject();
    // Layer 5 tests mask bit 32. An element without a game object has no layer and is left out.
    return gameObject && (mask & (1u << gameObject->GetLayer())) != 0;
}
} // namespace

template <class TransferFunction> void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(GUILayer)

void GUILayer::InitializeClass()
{
    // Drops both registered and pending IDs, so none carry over from earlier use.
    GetGUIElementRegistry().Clear();
}

void GUILayer::CleanupClass()
{
    GetGUIElementRegistry().Clear();
}

std::vector<GUIElement*> GUILayer::CollectElementsInDrawingOrder()
{
    std::vector<GUIElement*> elements;
    // The registry holds IDs rather than pointers, so one that no longer resolves to an element is
    // skipped here.
    for (int id : GetGUIElementRegistry().GetElements())
        if (GUIElement* element = PPtr<GUIElement>::FromInstanceID(id))
            elements.push_back(element);
    // Higher z is drawn later and so lands on top. std::sort is not stable, so elements of equal z
    // have no guaranteed order.
    std::sort(elements.begin(), elements.end(),
              [](const GUIElement* a, const GUIElement* b) { return LocalZ(*a) < LocalZ(*b); });
    return elements;
}

void GUILayer::RenderGUILayer()
{
    // Has to come before the empty test, or the first elements ever queued would not get into the
    // set.
    GetGUIElementRegistry().ApplyPending();
    if (GetGUIElementRegistry().GetElements().empty())
        return;
    Camera* camera = CameraOf(*this);
    if (!camera)
        return;
    const uint32_t mask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetPixelRect();
    // Collected first: an element's drawing may not change the set it is drawn from.
    for (GUIElement* element : CollectElementsInDrawingOrder())
        if (InCullingMask(*element, mask))
            element->RenderGUIElement(cameraRect);
}

GUIElement* GUILayer::HitTest(const Vector3f& screenPosition)
{
    Camera* camera = CameraOf(*this);
    if (!camera)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(screenPosition);
    // Written as a negated range test so that NaN coordinates are rejected as well.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Rectf& window = GetRenderManager().GetWindowRect();
    const Vector2f point(viewport.x * window.width, viewport.y * window.height);
    const Rectf cameraRect = camera->GetPixelRect();
    // Clears the ignored layer's bit for this test only; the camera's own mask, which drawing
    // uses, stays as it is.
    const uint32_t mask = camera->GetCullingMask() & ~(1u << kIgnoreRaycastLayer);

    GUIElement* winner = nullptr;
    float winnerZ = 0.0f;
    for (int id : GetGUIElementRegistry().GetElements())
    {
        GUIElement* element = PPtr<GUIElement>::FromInstanceID(id);
        if (!element || !InCullingMask(*element, mask) || !element->HitTest(point, cameraRect))
            continue;
        const float z = LocalZ(*element);
        // The strict comparison keeps the first element found on equal z, which is the one with
        // the lowest instance ID.
        if (!winner || z > winnerZ)
        {
            winner = element;
            winnerZ = z;
        }
    }
    return winner;
}

void RenderCameraGUILayer(Camera& camera)
{
    Norvo::GameObject* gameObject = camera.GetGameObject();
    GUILayer* layer = gameObject ? gameObject->QueryComponent<GUILayer>() : nullptr;
    // A disabled layer draws nothing, and it also leaves queued registry changes waiting for the
    // next layer that renders.
    if (layer && layer->GetEnabled())
        layer->RenderGUILayer();
}
