#pragma once
// The transform of a component's game object; null for a component without one.
class Transform;
namespace Norvo
{
class Component;
}

Transform* GetComponentTransform(const Norvo::Component& component);
