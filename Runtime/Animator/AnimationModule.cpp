#include "Runtime/Animator/AnimationModule.h"

#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/HumanTrait.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

namespace
{
// The human trait names belong to the animator class's start-up; until that class exists the avatar's
// start-up builds them.
void InitializeAvatarClass()
{
    Avatar::InitializeClass();
    HumanTrait::CleanupNames();
    HumanTrait::InitializeNames();
}

void CleanupAvatarClass()
{
    HumanTrait::CleanupNames();
}

void RegisterAnimationInternalCalls() {}
} // namespace

void RegisterAnimationModuleClasses(int)
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Avatar, &InitializeAvatarClass, nullptr, &CleanupAvatarClass);
}

ModuleDescriptor GetAnimationModuleDescriptor()
{
    ModuleDescriptor descriptor;
    descriptor.registerClasses = &RegisterAnimationModuleClasses;
    descriptor.registerInternalCalls = &RegisterAnimationInternalCalls;
    return descriptor;
}
