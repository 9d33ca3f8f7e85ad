#pragma once
// A small class hierarchy and a fixture that starts every test from an empty registry and map:
//   Object(0) <- EditorExtension(18) <- TestThingBase(2, abstract) <- TestThing(4) <- TestDerivedThing(224)
//   EditorExtension(18) <- NamedObject(130, abstract) <- TestAsset(28)
#include <gtest/gtest.h>

#include "Runtime/Objects/Core/EditorExtension.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/Object.h"

class TestThingBase : public EditorExtension
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(TestThingBase, 2, EditorExtension)

  public:
    explicit TestThingBase(MemLabel label) : EditorExtension(label) {}
};

class TestThing : public TestThingBase
{
    NORVO_DECLARE_OBJECT_CLASS(TestThing, 4, TestThingBase)

  public:
    explicit TestThing(MemLabel label) : TestThingBase(label) {}
    ~TestThing() override;

    // Instance id seen by the destructor of the most recently destroyed TestThing.
    static int s_IDSeenByDestructor;
    static int s_Destroyed;
};

class TestDerivedThing : public TestThing
{
    NORVO_DECLARE_OBJECT_CLASS(TestDerivedThing, 224, TestThing)

  public:
    explicit TestDerivedThing(MemLabel label) : TestThing(label) {}
};

class TestAsset : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(TestAsset, 28, NamedObject)

  public:
    explicit TestAsset(MemLabel label) : NamedObject(label) {}
};

// Registers the core classes and the test classes and builds the derived-from table.
void RegisterObjectCoreTestClasses();

class ObjectCoreTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Produces a run-time object of the class (registered, new id).
    template <class T> T* Make()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
};
