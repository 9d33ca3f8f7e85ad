#pragma once
// A box that marked, for the occlusion bake, a region of the level such as where the camera can be.
// At run time it is only data that scripts read and change; nothing reacts to a change.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/Component.h"

class OcclusionArea : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(OcclusionArea, ClassID::kOcclusionArea, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit OcclusionArea(MemLabel label) : Norvo::Component(label) {}

    void ResetToDefaults() override;

    // Local to the game object's transform.
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size) { m_Size = size; }
    bool IsViewVolume() const { return m_IsViewVolume; }
    void SetViewVolume(bool viewVolume) { m_IsViewVolume = viewVolume; }

  private:
    Vector3f m_Size{0, 0, 0};
    Vector3f m_Center{0, 0, 0};
    bool m_IsViewVolume = false;
};
