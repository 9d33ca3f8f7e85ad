#pragma once
// The abstract base of screen-space elements placed by their game object's transform (GUITexture,
// GUIText). A camera draws them through its GUI layer; every enabled element on an active game
// object is in one global registry, which takes arrivals and departures at the next layer render, so
// hit tests in between see the set as it was drawn. Main thread only.
#include <set>
#include <vector>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class GUIElement : public Behaviour
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(GUIElement, ClassID::kGUIElement, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit GUIElement(MemLabel label) : Behaviour(label) {}

    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // The element's rectangle in screen pixels for a camera of that pixel rectangle.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;
    // Left and bottom edges inside, right and top edges outside.
    bool HitTest(const Vector2f& screenPoint, const Rectf& cameraRect);

    void AddToManager() override;
    void RemoveFromManager() override;
};

// Instance ids of the registered elements (ascending) and the changes not yet applied.
class GUIElementRegistry
{
  public:
    void QueueAdd(int instanceID) { m_Pending.push_back({true, instanceID}); }
    void QueueRemove(int instanceID) { m_Pending.push_back({false, instanceID}); }
    // In arrival order; then the pending list is empty.
    void ApplyPending();
    const std::set<int>& GetElements() const { return m_Elements; }
    void Clear();

  private:
    struct Change
    {
        bool add;
        int instanceID;
    };
    std::set<int> m_Elements;
    std::vector<Change> m_Pending;
};
GUIElementRegistry& GetGUIElementRegistry();
