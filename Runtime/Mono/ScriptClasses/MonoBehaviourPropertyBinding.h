#pragma once
// Lets animation curves drive a script component's "m_Enabled". Registered for class 114 under the
// custom binding type kMonoBehaviourBindingType by the class initialiser, deleted by its cleanup.
#include "Runtime/Objects/Managers/IAnimationBinding.h"

class MonoBehaviourPropertyBinding : public IAnimationBinding
{
  public:
    enum
    {
        kMonoBehaviourBindingType = 24,
        kBoolClassID = 100001,
    };

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve& bound, int instanceID) const override;
    int GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, uint32_t& outAttribute) const override;
    int GetValueType() const override { return kBoolClassID; }
    std::string GetPropertyName() const override { return std::string(); }
    std::string GetTypeName() const override { return std::string(); }

    // Creates and registers the binding (class initialiser); a second call keeps the first.
    static void Register();
    // Unregisters and deletes it (class cleanup).
    static void Unregister();
};
