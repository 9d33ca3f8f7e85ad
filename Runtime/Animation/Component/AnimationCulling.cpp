// Culling by renderer visibility: the component watches the first renderer of each game object below it
// and animates only while one of them is visible.
#include <algorithm>

#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Walks depth first, starting with the given transform's own object, and appends to the list
// without clearing it.
void CollectRenderers(Transform& transform, std::vector<Renderer*>& out)
{
    if (Norvo::GameObject* gameObject = transform.GetGameObject())
        if (Norvo::Component* renderer = gameObject->FindComponentDerivedFrom(ClassID::kRenderer))
            out.push_back(static_cast<Renderer*>(renderer));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderers(*child, out);
}
} // namespace

// Uses every pointer in the list, so renderers must leave it before they die; the destroy event in
// OnRendererEvent sees to that.
void Animation::UnregisterWatchedRenderers()
{
    for (Renderer* renderer : m_WatchedRenderers)
        renderer->RemoveEvent(&Animation::OnRendererEvent, this);
    m_WatchedRenderers.clear();
}

// An empty list gives false, so a hierarchy without renderers counts as not visible.
bool Animation::AnyWatchedRendererVisible() const
{
    for (const Renderer* renderer : m_WatchedRenderers)
        if (renderer->IsVisible())
            return true;
    return false;
}

// Rebuilds the watch list from the current hierarchy. Unregistering comes first, because it also
// empties the list; otherwise renderers would be listed and registered twice.
void Animation::RefreshVisibility()
{
    UnregisterWatchedRenderers();
    Norvo::GameObject* gameObject = GetGameObject();
    auto* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (transform)
        CollectRenderers(*transform, m_WatchedRenderers);
    for (Renderer* renderer : m_WatchedRenderers)
        renderer->AddEvent(&Animation::OnRendererEvent, this);
    // Events report only later changes, so the starting state has to be read directly.
    SetVisible(AnyWatchedRendererVisible());
}

void Animation::OnRendererEvent(void* userData, Object* object, int eventCode)
{
    auto* animation = static_cast<Animation*>(userData);
    switch (eventCode)
    {
    // One visible renderer is enough, so the others need not be asked. When one disappears, the
    // whole list has to be checked.
    case kObjectEventBecameVisible:
        animation->SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        animation->SetVisible(animation->AnyWatchedRendererVisible());
        break;
    case kObjectEventWillDestroy:
    {
        std::vector<Renderer*>& watched = animation->m_WatchedRenderers;
        auto it =
            std::find(watched.begin(), watched.end(), static_cast<Renderer*>(static_cast<Norvo::Component*>(object)));
        // The order of the list does not matter, so the last element fills the gap and nothing
        // else is moved.
        if (it != watched.end())
        {
            *it = watched.back();
            watched.pop_back();
        }
        break;
    }
    default:
        break;
    }
}

void Animation::SetVisible(bool visible)
{
    // Stored even outside play mode, where nothing more is done.
    m_IsVisible = visible;
    if (!IsPlayModeActive())
        return;
    // The link is compared before and after AddToManager, so the extra tick runs only when this
    // call did the linking, not on every visibility event. Without a time manager it ticks at time
    // 0.
    const bool wasLinked = m_ManagerLink.IsLinked();
    AddToManager();
    // A component coming into view is posed before it is drawn.
    if (!wasLinked && m_ManagerLink.IsLinked())
    {
        TimeManager* time = GetTimeManagerPtr();
        Tick(time ? time->GetCurTime() : 0.0);
    }
}
