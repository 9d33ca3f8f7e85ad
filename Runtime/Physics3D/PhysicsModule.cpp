#include "Runtime/Physics3D/PhysicsModule.h"

void PhysicsModule::SetCapsuleColliderHeight(Norvo::Component&, float) {}
