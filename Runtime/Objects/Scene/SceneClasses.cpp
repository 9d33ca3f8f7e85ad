#include "Runtime/Objects/Scene/SceneClasses.h"

#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"

void RegisterSceneClasses()
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Norvo::GameObject, &Norvo::GameObject::InitializeClass, nullptr,
                                        &Norvo::GameObject::CleanupClass);
    NORVO_REGISTER_CLASS(Norvo::Component);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Behaviour, &Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass);
}
