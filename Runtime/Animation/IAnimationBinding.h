#pragma once
// A property that animation curves can drive, provided by the subsystem that owns the property and
// registered with the AnimationBindingCache. The slot order is fixed: callers dispatch by slot.
// Owned by the registering subsystem, which deletes it through its own type.
#include <string>

struct BoundCurve;

class IAnimationBinding
{
  public:
    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    // Object references are instance ids; 0 is null.
    virtual void SetPPtrValue(const BoundCurve& bound, int instanceID) const = 0;
    virtual int GetPPtrValue(const BoundCurve& bound) const = 0;
    // Whether `attribute` can be bound by a float curve (or an object-reference curve).
    virtual bool GenerateBinding(const std::string& attribute, bool isPPtrCurve) const = 0;
    // Class id of the driven value's type.
    virtual int GetValueType() const = 0;
    virtual std::string GetPropertyName() const = 0;
    virtual std::string GetTypeName() const = 0;

  protected:
    ~IAnimationBinding() = default;
};
