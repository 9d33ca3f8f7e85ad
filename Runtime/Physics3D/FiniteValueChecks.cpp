/*
 * Tests values before a caller stores them and logs a warning when it refuses one. The vector and
 * quaternion overloads list their components and leave the test to the first overload, while force
 * limits have a looser test of their own.
 */
#include "Runtime/Physics3D/FiniteValueChecks.h"

#include <cmath>
#include <string>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/Object.h"

namespace
{
void WarnRefused(const Object& owner, const char* property)
{
    const std::string message =
        Format("%s '%s': %s must be a finite number; the value is ignored and the last one kept.",
               owner.GetClassName().c_str(), owner.GetName(), property);
    NORVO_WARNING_OBJECT(message.c_str(), owner.GetInstanceID());
}
} // namespace

bool AcceptFinite(const Object& owner, const char* property, std::initializer_list<float> values)
{
    // Stops at the first bad value, so a vector of three NaNs logs one warning. An empty list is
    // accepted.
    for (float value : values)
        if (!std::isfinite(value))
        {
            WarnRefused(owner, property);
            return false;
        }
    return true;
}

bool AcceptFinite(const Object& owner, const char* property, const Vector3f& value)
{
    return AcceptFinite(owner, property, {value.x, value.y, value.z});
}

bool AcceptFinite(const Object& owner, const char* property, const Quaternionf& value)
{
    return AcceptFinite(owner, property, {value.x, value.y, value.z, value.w});
}

bool AcceptForceLimit(const Object& owner, const char* property, float value)
{
    // Positive infinity gets through, which AcceptFinite would refuse; negative finite limits get
    // through too.
    if (std::isnan(value) || value == -INFINITY)
    {
        WarnRefused(owner, property);
        return false;
    }
    return true;
}
