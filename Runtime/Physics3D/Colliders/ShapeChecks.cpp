/*
 * Checks shape descriptions and poses for values that make no sense, answering only yes or no. The
 * caller decides what to do with a refusal.
 */
#include "Runtime/Physics3D/Colliders/ShapeChecks.h"

#include <cmath>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitWheelShape.h"

namespace
{
bool IsNonNegativeFinite(float value)
{
    // Zero passes. The finite test is needed for positive infinity, which the comparison alone
    // would let through.
    return std::isfinite(value) && value >= 0;
}
} // namespace

bool IsShapeDescriptionValid(const PhysicsKit::ShapeDescription& description)
{
    // The group limit holds for every shape type, so it is tested before the type is looked at.
    if (description.group >= PhysicsKit::kShapeGroupCount)
        return false;
    switch (description.type)
    {
    case PhysicsKit::kShapeBox:
        return IsNonNegativeFinite(description.dimensions.x) && IsNonNegativeFinite(description.dimensions.y) &&
               IsNonNegativeFinite(description.dimensions.z);
    case PhysicsKit::kShapeSphere:
        return IsNonNegativeFinite(description.radius);
    case PhysicsKit::kShapeCapsule:
        return IsNonNegativeFinite(description.radius) && IsNonNegativeFinite(description.height);
    case PhysicsKit::kShapeConvex:
        // Only the presence of the kit mesh is tested, not its content.
        return description.convexMesh != nullptr;
    case PhysicsKit::kShapeTriangleMesh:
        return description.triangleMesh != nullptr;
    case PhysicsKit::kShapeWheel:
        return PhysicsKit::IsWheelDescriptionValid(description.wheel);
    default:
        // Types without a case of their own need only a valid group.
        return true;
    }
}

// One NaN or infinity among the seven numbers is enough to fail. The rotation's length is not
// tested.
bool IsPoseFinite(const PhysicsKit::Pose& pose)
{
    const float values[7] = {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                             pose.rotation.y, pose.rotation.z, pose.rotation.w};
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}
