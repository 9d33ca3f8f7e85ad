#include <gtest/gtest.h>

#include "Classes/DefaultModules.h"
#include "Runtime/Objects/Core/Object.h"

// An empty module table gets the built-in modules, whose class callbacks then register their classes.
TEST(DefaultModules, TheDefaultListBringsThe2DPhysicsClasses)
{
    Object::StaticDestroy();
    Object::StaticInitialize();
    RegisterDefaultModules();
    RegisterModuleClasses(0);
    Object::InitializeAllClasses();
    EXPECT_NE(nullptr, Object::GetClassInfo(ClassID::kPhysics2DSettings));
    EXPECT_NE(nullptr, Object::GetClassInfo(ClassID::kRigidbody2D));
    EXPECT_NE(nullptr, Object::GetClassInfo(ClassID::kHingeJoint2D));
    EXPECT_NE(nullptr, Object::GetClassInfo(ClassID::kPhysicsMaterial2D));
    Object::StaticDestroy();
}
