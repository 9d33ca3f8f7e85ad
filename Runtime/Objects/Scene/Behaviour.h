#pragma once
// A component that can be switched on and off. It is registered with the manager that drives it exactly
// while it is enabled and its game object is active in the hierarchy; subclasses say which manager that
// is (AddToManager / RemoveFromManager) and own the list nodes.
#include <cstdint>

#include "Runtime/Objects/Scene/Component.h"

class Behaviour : public Norvo::Component
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Behaviour, ClassID::kBehaviour, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Behaviour(MemLabel label) : Norvo::Component(label), m_Enabled(1), m_IsAddedToManager(0) {}
    // The subclasses' list nodes unlink themselves as they are destroyed.
    ~Behaviour() override = default;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAddedToManager != 0; }
    void UpdateEnabledState(bool active);

  private:
    uint8_t m_Enabled;
    uint8_t m_IsAddedToManager;
};
