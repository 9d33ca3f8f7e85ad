/*
 * Finds a component's transform through its game object, giving null when the component is not
 * attached to one.
 */
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

Transform* GetComponentTransform(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}
