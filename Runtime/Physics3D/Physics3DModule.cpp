/*
 * Lists the physics classes for the engine's class registry, wraps that list in a module
 * descriptor and resets the module's globals. The kit's lifetime hangs on one entry of the list:
 * PhysicsManager is registered with StartModule and ShutdownModule as its callbacks.
 * ResetPhysics3DGlobals calls the same ShutdownModule directly when the kit is still up.
 */
#include "Runtime/Physics3D/Physics3DModule.h"

#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Physics3D/Bodies/ConstantForce.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Cloth/Cloth.h"
#include "Runtime/Physics3D/Cloth/ClothRenderer.h"
#include "Runtime/Physics3D/Cloth/InteractiveCloth.h"
#include "Runtime/Physics3D/Cloth/SkinnedCloth.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"
#include "Runtime/Physics3D/Colliders/CharacterController.h"
#include "Runtime/Physics3D/Colliders/MeshCollider.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/Physics3D/Colliders/RaycastCollider.h"
#include "Runtime/Physics3D/Colliders/SphereCollider.h"
#include "Runtime/Physics3D/Colliders/WheelCollider.h"
#include "Runtime/Physics3D/Joints/CharacterJoint.h"
#include "Runtime/Physics3D/Joints/ConfigurableJoint.h"
#include "Runtime/Physics3D/Joints/FixedJoint.h"
#include "Runtime/Physics3D/Joints/HingeJoint.h"
#include "Runtime/Physics3D/Joints/Joint.h"
#include "Runtime/Physics3D/Joints/SpringJoint.h"
#include "Runtime/Physics3D/Physics3DScriptingHooks.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

// The argument goes unused; it is there for the function pointer type the descriptor stores.
void RegisterPhysics3DClasses(int)
{
    // Of the three callbacks the first initialises and the last cleans up; the middle one is null
    // for every class here. Only PhysicsManager and Cloth pass a clean-up.
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(PhysicsManager, &PhysicsManager::StartModule, nullptr,
                                        &PhysicsManager::ShutdownModule);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(PhysicMaterial, &PhysicMaterial::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Collider, &Collider::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(BoxCollider);
    NORVO_REGISTER_CLASS(SphereCollider);
    NORVO_REGISTER_CLASS(CapsuleCollider);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(CharacterController, &CharacterController::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(RaycastCollider);
    NORVO_REGISTER_CLASS(WheelCollider);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(MeshCollider, &MeshCollider::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Rigidbody, &Rigidbody::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(ConstantForce);
    NORVO_REGISTER_CLASS(Joint);
    NORVO_REGISTER_CLASS(HingeJoint);
    NORVO_REGISTER_CLASS(FixedJoint);
    NORVO_REGISTER_CLASS(SpringJoint);
    NORVO_REGISTER_CLASS(CharacterJoint);
    NORVO_REGISTER_CLASS(ConfigurableJoint);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Norvo::Cloth, &Norvo::Cloth::InitializeClass, nullptr,
                                        &Norvo::Cloth::CleanupClass);
    NORVO_REGISTER_CLASS(Norvo::InteractiveCloth);
    NORVO_REGISTER_CLASS(Norvo::SkinnedCloth);
    NORVO_REGISTER_CLASS(ClothRenderer);
}

// The physics classes' internal calls arrive with their components.
void RegisterPhysics3DInternalCalls() {}

ModuleDescriptor GetPhysics3DModuleDescriptor()
{
    ModuleDescriptor descriptor;
    // Only addresses are stored: no class is registered until the descriptor's receiver calls
    // them.
    descriptor.registerClasses = &RegisterPhysics3DClasses;
    descriptor.registerInternalCalls = &RegisterPhysics3DInternalCalls;
    return descriptor;
}

void ResetPhysics3DGlobals()
{
    // One remaining global is enough to call for a shutdown, so a module that is only partly up is
    // taken down too. With none left the shutdown is skipped, and the function can be called
    // repeatedly.
    if (GetPhysicsSDK() || GetIPhysics() || GetIRaycast())
        PhysicsManager::ShutdownModule();
    // Comes after the shutdown, so that a later start finds SDK creation enabled whatever state
    // the previous run left.
    PhysicsKit::Sdk::SetCreationEnabled(true);
    // Assigning through the reference sets both builders back to null; they must be filled in
    // again before they can build managed objects.
    GetPhysics3DScriptingHooks() = Physics3DScriptingHooks();
}
