/*
 * Checks when the built-in modules enter the module table: only if nothing was registered before
 * RegisterModuleClasses runs. Each test installs the services, registers modules, initializes the
 * classes and then looks them up by class ID.
 */
#include <gtest/gtest.h>

#include "Classes/EngineAssembly.h"
#include "Classes/RegisterDefaultModules.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"

namespace
{
class DefaultModules : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Class state is process-wide, so whatever an earlier test left is dropped before starting
        // anew.
        Object::StaticDestroy();
        Object::StaticInitialize();
    }
    void TearDown() override
    {
        Object::CleanupAllClasses();
        Object::StaticDestroy();
        ResetEngineServices();
    }
};
} // namespace

TEST_F(DefaultModules, TheModuleTableGetsTheBuiltInModulesWhenEmpty)
{
    InstallEngineServices();
    EXPECT_GE(RegisterModuleClasses(0), 1);
    Object::InitializeAllClasses();
    EXPECT_NE(Object::GetClassInfo(ClassID::kPhysicsManager), nullptr);
    EXPECT_EQ(Object::GetClassNameForID(ClassID::kPhysicsManager), "PhysicsManager");
    for (int classID :
         {ClassID::kPhysics2DSettings, ClassID::kRigidbody2D, ClassID::kHingeJoint2D, ClassID::kPhysicsMaterial2D,
          ClassID::kNavMeshLayers, ClassID::kNavMesh, ClassID::kNavMeshSettings, ClassID::kNavMeshObstacle})
        EXPECT_NE(Object::GetClassInfo(classID), nullptr) << classID;
}

TEST_F(DefaultModules, AModuleRegisteredFirstKeepsTheDefaultsOut)
{
    InstallEngineServices();
    // Even a descriptor with two null members counts as a module, so the table is no longer empty
    // and the count below is exactly 1.
    RegisterStaticModule(ModuleDescriptor{nullptr, nullptr});
    EXPECT_EQ(RegisterModuleClasses(0), 1);
    Object::InitializeAllClasses();
    EXPECT_EQ(Object::GetClassInfo(ClassID::kPhysicsManager), nullptr);
}
