#pragma once
// A box standing for a door or opening that the occlusion data treats as a gate: while the portal is
// closed, the gate blocks visibility. The portal pushes its state to the renderer scene, which holds
// the gate bits, once the scene has given it a gate index on binding the level's data; a portal
// without one (-1) only keeps its flag. A deactivated portal never blocks. Main thread.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/Component.h"

class OcclusionPortal : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(OcclusionPortal, ClassID::kOcclusionPortal, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit OcclusionPortal(MemLabel label) : Norvo::Component(label) {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;

    // True without an active game object, else the stored flag.
    bool IsOpen() const;
    // The flag as stored, whatever the game object.
    bool GetOpen() const { return m_Open; }
    void SetOpen(bool open);

    // Local to the game object's transform.
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size) { m_Size = size; }

    // The gate of this portal in the bound occlusion data; -1 when none. Set by the renderer scene.
    int GetPortalIndex() const { return m_PortalIndex; }
    void SetPortalIndex(int index) { m_PortalIndex = index; }

  private:
    void PushGateState(bool open) const;

    bool m_Open = true;
    Vector3f m_Center{0, 0, 0};
    Vector3f m_Size{1, 1, 1};
    int m_PortalIndex = -1;
};
