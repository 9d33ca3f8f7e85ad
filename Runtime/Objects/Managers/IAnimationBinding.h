#pragma once
// A property that animation curves can drive, provided by the subsystem that owns the property and
// registered with the AnimationBindingCache. The slot order is fixed: callers dispatch by slot.
// Owned by the registering subsystem, which deletes it through its own type.
#include <cstdint>
#include <string>

#include "Runtime/Objects/Managers/BoundCurve.h"

class IAnimationBinding
{
  public:
    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    // Object references are instance ids; 0 is null.
    virtual void SetPPtrValue(const BoundCurve& bound, int instanceID) const = 0;
    virtual int GetPPtrValue(const BoundCurve& bound) const = 0;
    // Whether `attribute` can be bound by a float curve (or an object-reference curve); when it can,
    // outAttribute is the binding's compact form of it.
    virtual bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, uint32_t& outAttribute) const = 0;
    // Binds a generated attribute on a target; answers the driven value's class id.
    virtual int BindValue(Object& target, uint32_t attribute, BoundCurve& outBound) const
    {
        outBound.targetObject = &target;
        outBound.attribute = attribute;
        return GetValueType();
    }
    // Class id of the driven value's type.
    virtual int GetValueType() const = 0;
    virtual std::string GetPropertyName() const = 0;
    virtual std::string GetTypeName() const = 0;

  protected:
    ~IAnimationBinding() = default;
};
