// An engine object's managed wrapper: bindings on the main thread and the loading thread may ask for the
// same object's wrapper at once; whoever asks gets the one wrapper bound, whole.
#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;
using ManagedWrapper = ScriptBehaviourFixture;

// Each thread asks for 200 objects in two rounds, so it gathers 400 wrappers, and entry i belongs
// to object i % 200: entry 201 is object 1 asked for the second time.
const int kObjects = 200;

// Every object's wrapper, as one thread was given them.
std::vector<ScriptingObject*> AskForEveryWrapper(const std::vector<Transform*>& objects, const std::atomic<bool>& go)
{
    // Holds the caller until the flag is set, so that both threads go through the objects in the
    // same order at about the same time and meet on the same ones.
    while (!go.load())
        std::this_thread::yield();
    std::vector<ScriptingObject*> wrappers;
    // In the second round every object already has a wrapper, so asking must return the bound one
    // rather than make another.
    for (int round = 0; round < 2; ++round)
        for (Transform* object : objects)
            wrappers.push_back(Scripting::GetOrCreateManagedWrapper(object));
    return wrappers;
}

TEST_F(ManagedWrapper, ThreadsAskingAtOnceAllGetTheOneWrapperBoundWithItsIdAndPointer)
{
    std::vector<Transform*> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(
            static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));

    ScriptingDomain* domain = Scripting::GetCurrentDomain();
    std::atomic<bool> go{false};
    std::vector<ScriptingObject*> loaderWrappers;
    std::thread loader(
        [&]
        {
            // A native thread must be attached to the domain before it touches managed objects,
            // and is detached before it ends.
            ScriptingThread* attached = Scripting::AttachCurrentThread(domain);
            loaderWrappers = AskForEveryWrapper(objects, go);
            Scripting::DetachThread(attached);
        });
    go.store(true);
    const std::vector<ScriptingObject*> mainWrappers = AskForEveryWrapper(objects, go);
    // The loader fills its vector without a lock, so the vector may be read only after the join.
    loader.join();

    ASSERT_EQ(loaderWrappers.size(), mainWrappers.size());
    for (size_t i = 0; i < mainWrappers.size(); ++i)
    {
        Transform* object = objects[i % kObjects];
        ScriptingObject* bound = object->GetCachedScriptingObject();
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(mainWrappers[i], bound);
        EXPECT_EQ(loaderWrappers[i], bound);
        EXPECT_EQ(Scripting::GetCachedPtrFromWrapper(bound), object);
        EXPECT_EQ(Scripting::GetManagedInstanceID(bound), object->GetInstanceID());
    }
    for (Transform* object : objects)
        DestroySingleObject(object);
}

TEST_F(ManagedWrapper, AnObjectThatLostItsWrapperIsGivenANewOne)
{
    Transform* object =
        static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ScriptingObject* first = Scripting::GetOrCreateManagedWrapper(object);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Scripting::GetOrCreateManagedWrapper(object), first);

    // Dropping the binding also clears the old wrapper's pointer to the object. The object itself
    // lives on, so the next request has to build and bind a second wrapper.
    object->SetCachedScriptingObject(nullptr);
    EXPECT_EQ(Scripting::GetCachedPtrFromWrapper(first), nullptr);
    ScriptingObject* second = Scripting::GetOrCreateManagedWrapper(object);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Scripting::GetCachedPtrFromWrapper(second), object);
    DestroySingleObject(object);
}
} // namespace
