/*
 * Gives each object test a clean start and end: set-up tears down and rebuilds the object statics
 * and class registry, and tear-down deletes the objects a test left behind. The destructor of
 * TestThing leaves its instance id and a running count in statics, so a test can read them after
 * the object is gone.
 */
#include "Tests/Runtime/Objects/Core/ObjectCoreTestClasses.h"

#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TestThingBase)
NORVO_IMPLEMENT_OBJECT_CLASS(TestThing)
NORVO_IMPLEMENT_OBJECT_CLASS(TestDerivedThing)
NORVO_IMPLEMENT_OBJECT_CLASS(TestAsset)

int TestThing::s_IDSeenByDestructor = 0;
int TestThing::s_Destroyed = 0;

TestThing::~TestThing()
{
    s_IDSeenByDestructor = GetInstanceID();
    ++s_Destroyed;
}

void RegisterObjectCoreTestClasses()
{
    RegisterAllClasses();
    NORVO_REGISTER_CLASS(TestThing);
    NORVO_REGISTER_CLASS(TestDerivedThing);
    NORVO_REGISTER_CLASS(TestAsset);
    Object::InitializeAllClasses();
}

void ObjectCoreTest::SetUp()
{
    SetMainThreadID();
    Object::StaticDestroy();
    ResetObjectsServices();
    Object::StaticInitialize();
    RegisterObjectCoreTestClasses();
    TestThing::s_IDSeenByDestructor = 0;
    TestThing::s_Destroyed = 0;
}

void ObjectCoreTest::TearDown()
{
    std::vector<Object*> remaining;
    // Class id 0 is Object, the root of the hierarchy. The leftovers go first, while their classes
    // are still set up.
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetObjectsServices();
    Object::StaticDestroy();
}
