#include "Runtime/Canvas/CanvasManager.h"

#include <algorithm>

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasScriptingHooks.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"

namespace
{
CanvasManager* s_CanvasManager = nullptr;

const float kZTestAlways = 8;
const float kZTestLessEqual = 4;

bool DrawsBefore(Canvas* a, Canvas* b)
{
    const CanvasRenderMode modeA = a->GetRenderMode();
    const CanvasRenderMode modeB = b->GetRenderMode();
    if (modeA != modeB)
        return modeA < modeB;
    if (modeA == kCanvasCameraMode)
        return a->GetPlaneDistance() > b->GetPlaneDistance();
    if (modeA == kCanvasOverlayMode)
        return a->GetSortingOrder() < b->GetSortingOrder();
    return false;
}
} // namespace

void CreateCanvasManager()
{
    if (!s_CanvasManager)
        s_CanvasManager = new CanvasManager();
}

void DestroyCanvasManager()
{
    delete s_CanvasManager;
    s_CanvasManager = nullptr;
}

CanvasManager* GetCanvasManager()
{
    return s_CanvasManager;
}

void SetGUIZTestMode(float mode)
{
    static const int32_t propertyID = GetPropertyID("norvo_GUIZTestMode");
    GetGlobalProperties().SetFloat(propertyID, mode);
}

void CanvasManager::AddCanvas(Canvas* canvas)
{
    if (canvas->GetRenderMode() == kCanvasOverlayMode)
    {
        std::vector<Canvas*>::iterator after =
            std::find_if(m_Canvases.begin(), m_Canvases.end(),
                         [canvas](Canvas* other) { return other->GetSortingOrder() > canvas->GetSortingOrder(); });
        m_Canvases.insert(after, canvas);
        return;
    }
    m_Canvases.push_back(canvas);
}

void CanvasManager::RemoveCanvas(Canvas* canvas)
{
    std::vector<Canvas*>::iterator found = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    if (found != m_Canvases.end())
        m_Canvases.erase(found);
}

void CanvasManager::SortCanvases()
{
    std::stable_sort(m_Canvases.begin(), m_Canvases.end(), &DrawsBefore);
}

int CanvasManager::GetRenderOrder(const Canvas* canvas) const
{
    return static_cast<int>(std::find(m_Canvases.begin(), m_Canvases.end(), canvas) - m_Canvases.begin());
}

void CanvasManager::UpdateCanvasRectTransforms()
{
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        canvas->UpdateCanvasRectTransform(false);
}

void CanvasManager::PlaceCameraCanvases()
{
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
    {
        if (canvas->GetRenderMode() != kCanvasCameraMode)
            continue;
        const int mask = canvas->PlaceInFrontOfCamera();
        Norvo::GameObject* gameObject = canvas->GetGameObject();
        Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
        if (mask && transform)
            transform->SendTransformChanged(mask);
    }
}

void CanvasManager::SendWillRenderCanvases()
{
    if (CanvasScriptingHooks& hooks = GetCanvasScriptingHooks(); hooks.sendWillRenderCanvases)
        hooks.sendWillRenderCanvases();
}

// Until canvas renderers and batching exist, a canvas has nothing to hand to the cameras or the screen; the
// hooks keep their place in the frame and the depth-test state the UI shaders read.
void CanvasManager::EmitWorldCanvases()
{
    SetGUIZTestMode(kZTestLessEqual);
}

void CanvasManager::EmitCameraCanvases()
{
    SetGUIZTestMode(kZTestLessEqual);
}

void CanvasManager::RenderOverlays()
{
    SetGUIZTestMode(kZTestAlways);
}

void CanvasManager::EmitCanvasesForCamera(Camera&)
{
    SetGUIZTestMode(kZTestLessEqual);
}
