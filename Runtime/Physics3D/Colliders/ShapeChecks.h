#pragma once
// The checks a shape description and a pose pass before they reach the kit, which itself builds
// whatever it is given.
namespace PhysicsKit
{
struct Pose;
struct ShapeDescription;
} // namespace PhysicsKit

// Finite, non-negative dimensions for the description's type; a mesh shape needs its mesh.
bool IsShapeDescriptionValid(const PhysicsKit::ShapeDescription& description);
bool IsPoseFinite(const PhysicsKit::Pose& pose);
