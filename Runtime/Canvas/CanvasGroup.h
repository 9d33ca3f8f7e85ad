#pragma once
// A behaviour that fades a subtree of canvas UI and flags it as interactable and raycast-blocking. Only the
// alpha reaches drawing; the managed UI combines the flags itself. Every change tells the subtree through
// "OnCanvasGroupChanged". Main thread only.
#include "Runtime/Objects/Scene/Behaviour.h"

class Transform;

class CanvasGroup : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(CanvasGroup, ClassID::kCanvasGroup, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit CanvasGroup(MemLabel label) : Behaviour(label) {}
    ~CanvasGroup() override = default;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    // Clamps alpha into [0, 1]; the setter keeps what a script gives.
    void CheckConsistency() override;
    // A group joins no update list: enabling or disabling it only tells the subtree.
    void AddToManager() override { NotifyChanged(); }
    void RemoveFromManager() override { NotifyChanged(); }

    float GetAlpha() const { return m_Alpha; }
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    // Each does nothing for the stored value, else stores it and notifies the subtree.
    void SetAlpha(float alpha);
    void SetInteractable(bool interactable);
    void SetBlocksRaycasts(bool blocks);
    void SetIgnoreParentGroups(bool ignore);

    // "OnCanvasGroupChanged" to the game object and its descendants, while it is active in the hierarchy.
    void NotifyChanged();

  private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// The product of the enabled groups' alphas from start up to (not including) stop, or to the root, times
// factor. A group with ignoreParentGroups ends the walk and answers its product without the factor.
float GetCanvasGroupAlpha(Transform* start, Transform* stop, float factor);
