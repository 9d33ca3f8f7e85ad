/*
 * Exercises the class registry behind Object: hierarchy queries, lookup by name, creation by class
 * ID, per-class callbacks and the table of modules that register classes. The fixture's base
 * supplies a small set of registered classes, and the tests query it or add to it. Tests that need
 * an empty registry or module table call Object::StaticDestroy first and then build up their own
 * state. Callbacks are plain functions that cannot capture, so they report through static
 * variables, which each test resets before use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Tests/Runtime/Objects/Core/ObjectCoreTestClasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The expected values rest on two chains of registered classes: 224, 4, 2, 18, 0 and 28, 130, 18,
// 0, each from derived to base. Classes 2 and 130 are abstract.
class ObjectCoreRegistry : public ObjectCoreTest
{
};

TEST_F(ObjectCoreRegistry, DerivedFromAnswersFollowTheHierarchy)
{
    // IDs 7, 236 and -1 are not registered, so they derive from nothing, not even from themselves.
    // 4000 as a base is likewise answered with false.
    struct Case
    {
        int derived, base;
        bool expected;
    } cases[] = {
        {224, 4, true},  {4, 224, false}, {224, 2, true},  {224, 18, true}, {224, 0, true},
        {28, 130, true}, {28, 4, false},  {130, 2, false}, {4, 4, true},    {0, 18, false},
        {7, 0, false},   {7, 7, false},   {236, 0, false}, {-1, 0, false},  {4, 4000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::IsDerivedFromClassID(c.derived, c.base), c.expected) << c.derived << " from " << c.base;

    // Every registered class derives from Object and from itself.
    std::vector<int> all;
    Object::FindAllDerivedClasses(0, &all, false);
    EXPECT_EQ(all, (std::vector<int>{0, 2, 4, 18, 28, 130, 224}));
    for (int id : all)
    {
        EXPECT_TRUE(Object::IsDerivedFromClassID(id, 0)) << id;
        EXPECT_TRUE(Object::IsDerivedFromClassID(id, id)) << id;
    }
}

// File formats name classes past the derived-from table (1011 and up); they still follow their bases.
TEST_F(ObjectCoreRegistry, ClassesPastTheTableFollowTheirBases)
{
    // The base goes in first, since 1012 names 1011 as its base. The chain then runs 1012, 1011,
    // 224, 4, 2, 18, 0, crossing from IDs past the table to IDs inside it.
    Object::RegisterClass(1011, 224, "FileFormatThing", 8, nullptr, true);
    Object::RegisterClass(1012, 1011, "NewerFileFormatThing", 8, nullptr, true);
    struct Case
    {
        int derived, base;
        bool expected;
    } cases[] = {
        {1011, 224, true},   {1011, 4, true},     {1011, 0, true},    {1011, 1011, true},
        {1012, 1011, true},  {1012, 2, true},     {224, 1011, false}, {1011, 28, false},
        {1011, 1012, false}, {1011, 4000, false}, {4000, 0, false},   {4000, 4000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::IsDerivedFromClassID(c.derived, c.base), c.expected) << c.derived << " from " << c.base;
}

TEST_F(ObjectCoreRegistry, FindAllDerivedClassesAscendingAndOptionallyConcreteOnly)
{
    std::vector<int> concrete;
    // The starting class is part of the result when it qualifies. Class 2 is abstract, so it drops
    // out here but appears in the full list below.
    Object::FindAllDerivedClasses(2, &concrete, true);
    EXPECT_EQ(concrete, (std::vector<int>{4, 224}));

    std::vector<int> withAbstract;
    Object::FindAllDerivedClasses(2, &withAbstract, false);
    EXPECT_EQ(withAbstract, (std::vector<int>{2, 4, 224}));

    std::vector<int> assets;
    Object::FindAllDerivedClasses(130, &assets, false);
    EXPECT_EQ(assets, (std::vector<int>{28, 130}));
}

TEST_F(ObjectCoreRegistry, NamesAndSuperClasses)
{
    EXPECT_EQ(Object::GetClassIDByName("TestDerivedThing"), 224);
    EXPECT_EQ(Object::GetClassIDByCName("NamedObject"), 130);
    // Names must match in case and in full length. A miss, or a null name, gives -1 because 0 is
    // already the ID of Object.
    EXPECT_EQ(Object::GetClassIDByCName("namedobject"), -1);
    EXPECT_EQ(Object::GetClassIDByCName("Named"), -1);
    EXPECT_EQ(Object::GetClassIDByCName(nullptr), -1);

    EXPECT_EQ(Object::GetClassNameForID(18), "EditorExtension");
    EXPECT_EQ(Object::GetClassNameForID(0), "Object");
    EXPECT_EQ(Object::GetClassNameForID(7), "");

    EXPECT_EQ(Object::GetSuperClassID(224), 4);
    EXPECT_EQ(Object::GetSuperClassID(130), 18);
    // 0 is the answer both for the root and for an unregistered ID, so this call alone cannot tell
    // whether a class exists; GetClassInfo returns null for an unknown one.
    EXPECT_EQ(Object::GetSuperClassID(0), 0);
    EXPECT_EQ(Object::GetSuperClassID(7), 0);

    const ClassInfo* info = Object::GetClassInfo(130);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isAbstract);
    EXPECT_EQ(info->factory, nullptr);
    EXPECT_EQ(info->size, static_cast<int>(sizeof(NamedObject)));
    EXPECT_EQ(info->base, Object::GetClassInfo(18));
    EXPECT_EQ(Object::GetClassInfo(0)->base, nullptr);
}

TEST_F(ObjectCoreRegistry, SecondRegistrationOfAnIdIsIgnored)
{
    LogCapture capture;
    // Differs from the first registration in base, name and abstractness, so a partial overwrite
    // would show too. Unlike duplicate callbacks, this is ignored without a log message.
    Object::RegisterClass(4, 18, "Impostor", 8, nullptr, true);
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(Object::GetClassNameForID(4), "TestThing");
    EXPECT_EQ(Object::GetClassIDByCName("Impostor"), -1);
    EXPECT_FALSE(Object::GetClassInfo(4)->isAbstract);
}

TEST_F(ObjectCoreRegistry, DuplicateCallbacksLogOnceAndTheLaterOnesWin)
{
    // Statics outlive the test body, so they are set to zero by assignment for the case where the
    // test runs more than once in a process.
    static int firstCalls, secondCalls;
    firstCalls = secondCalls = 0;
    auto first = [] { ++firstCalls; };
    auto second = [] { ++secondCalls; };
    {
        LogCapture capture;
        Object::RegisterClassCallbacks(100, nullptr, first, nullptr, nullptr);
        EXPECT_EQ(capture.Count(), 0u);
        Object::RegisterClassCallbacks(100, nullptr, second, nullptr, nullptr);
        EXPECT_EQ(capture.CountContaining("ClassID: 100 is already registered. ClassID's have to be unique"), 1u);
    }
    Object::CallInitializeCallbacks();
    // The second record replaces the first rather than joining it, so the first function never
    // runs.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(ObjectCoreRegistry, CallbacksRunInClassIdOrderAndSeeRecordsAddedMeanwhile)
{
    static std::vector<int> order;
    order.clear();
    // The last three arguments are the initialize, post-initialize and cleanup functions, and each
    // may be null. 150 is registered before 120 so that running in registration order would fail
    // the test.
    Object::RegisterClassCallbacks(
        150, nullptr,
        []
        {
            order.push_back(150);
            // Grows the vector while it is walked: the new record still runs in this pass.
            Object::RegisterClassCallbacks(
                200, nullptr, [] { order.push_back(200); }, nullptr, nullptr);
        },
        [] { order.push_back(-150); }, [] { order.push_back(1150); });
    Object::RegisterClassCallbacks(
        120, nullptr, [] { order.push_back(120); }, nullptr, [] { order.push_back(1120); });

    Object::CallInitializeCallbacks();
    EXPECT_EQ(order, (std::vector<int>{120, 150, 200}));
    order.clear();
    Object::CallPostInitializeCallbacks();
    // Class 120 has no post-initialize function and is passed over.
    EXPECT_EQ(order, (std::vector<int>{-150}));
    order.clear();
    Object::CleanupAllClasses();
    // Cleanup also goes upwards by class ID, not in reverse, and drops the records afterwards.
    EXPECT_EQ(order, (std::vector<int>{1120, 1150}));
    // The vector is gone: nothing runs again.
    order.clear();
    Object::CallInitializeCallbacks();
    Object::CleanupAllClasses();
    EXPECT_TRUE(order.empty());
}

TEST_F(ObjectCoreRegistry, BasesAreRegisteredBeforeDerivedClassesWhateverTheCallbackOrder)
{
    // Drops the classes the fixture registered, so that what exists below comes from the one
    // registration that follows.
    Object::StaticDestroy();
    // Only the most derived class has callbacks: its registration pulls in the whole chain.
    NORVO_REGISTER_CLASS(TestDerivedThing);
    // The table of the registry destroyed above is gone, and the new one is not built yet.
    EXPECT_FALSE(Object::IsDerivedFromClassID(224, 0));
    // Even a class compared with itself gives false until it is registered.
    EXPECT_FALSE(Object::IsDerivedFromClassID(4, 4));
    Object::InitializeAllClasses();
    for (int id : {0, 18, 2, 4, 224})
        EXPECT_NE(Object::GetClassInfo(id), nullptr) << id;
    EXPECT_EQ(Object::GetClassInfo(224)->base, Object::GetClassInfo(4));
    EXPECT_EQ(Object::GetClassInfo(18)->base, Object::GetClassInfo(0));
    EXPECT_TRUE(Object::IsDerivedFromClassID(224, 0));
    // 130 is not among the bases of 224, so nothing registered it.
    EXPECT_EQ(Object::GetClassInfo(130), nullptr);
}

TEST_F(ObjectCoreRegistry, ProduceCreatesTheRightClassOrNothing)
{
    EXPECT_EQ(Object::Produce(7, 0, kMemBaseObject, kCreateObjectDefault), nullptr);   // unregistered
    EXPECT_EQ(Object::Produce(0, 0, kMemBaseObject, kCreateObjectDefault), nullptr);   // no factory
    EXPECT_EQ(Object::Produce(2, 0, kMemBaseObject, kCreateObjectDefault), nullptr);   // abstract
    EXPECT_EQ(Object::Produce(130, 0, kMemBaseObject, kCreateObjectDefault), nullptr); // abstract

    for (int classID : {4, 224, 28, 18})
    {
        // Passing instance ID 0 leaves the choice of an ID to Produce, and the object must then be
        // found under it. The label differs from the one used above, so a fixed default would be
        // noticed.
        Object* object = Object::Produce(classID, 0, kMemTexture, kCreateObjectDefault);
        ASSERT_NE(object, nullptr) << classID;
        EXPECT_EQ(object->GetClassID(), classID);
        EXPECT_EQ(object->GetCachedClassID(), classID);
        EXPECT_EQ(object->GetClassName(), Object::GetClassNameForID(classID));
        EXPECT_EQ(object->GetMemoryLabel(), kMemTexture);
        EXPECT_EQ(Object::IDToPointer(object->GetInstanceID()), object);
    }
    // The ID checks above would pass for an object of the wrong C++ type that reports the right
    // ID; the cast checks the type itself.
    EXPECT_NE(dynamic_cast<TestDerivedThing*>(Object::Produce(224, 0, kMemBaseObject, kCreateObjectDefault)), nullptr);
}

TEST_F(ObjectCoreRegistry, ModulesRegisterInTableOrderAfterTheBuiltinOnes)
{
    Object::StaticDestroy(); // empties the module table
    static std::vector<int> calls;
    calls.clear();
    ClassRegistrationHooks hooks;
    // Runs when the classes of an empty module table are to be registered. It logs 0 and adds a
    // module that logs 1, so the order of the two calls can be read from the list.
    hooks.registerBuiltinModules = []
    {
        calls.push_back(0);
        RegisterStaticModule({[](int) { calls.push_back(1); }, nullptr});
    };
    SetClassRegistrationHooks(hooks);

    EXPECT_EQ(
        RegisterStaticModule({[](int argument) { calls.push_back(100 + argument); }, [] { calls.push_back(-2); }}), 1);
    // The table is not empty any more: the built-in modules are not added behind the first one.
    EXPECT_EQ(RegisterModuleClasses(5), 1);
    // 100 + 5 shows that the argument reaches the module. Neither 0 nor 1 appears, so the hook did
    // not run.
    EXPECT_EQ(calls, (std::vector<int>{105}));

    // Empties the module table but keeps the hooks, so the next call finds no modules and asks for
    // the built-in ones.
    Object::StaticDestroy();
    calls.clear();
    EXPECT_EQ(RegisterModuleClasses(0), 1);
    RegisterModuleInternalCalls(); // the descriptor's null function is skipped
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    // The hooks survive StaticDestroy, so they are reset here to keep later tests from getting
    // this module.
    SetClassRegistrationHooks(ClassRegistrationHooks());
}

TEST_F(ObjectCoreRegistry, ModuleTableRefusesAnEleventhDescriptor)
{
    Object::StaticDestroy();
    // The return value is the number of modules in the table after the call, and the table holds
    // ten.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(RegisterStaticModule({nullptr, nullptr}), i);
    LogCapture capture;
    // A refused descriptor leaves the count at 10, the same value the tenth one returned, so the
    // log message is what tells the two apart.
    EXPECT_EQ(RegisterStaticModule({nullptr, nullptr}), 10);
    EXPECT_TRUE(capture.Contains("Too many modules"));
}
} // namespace
