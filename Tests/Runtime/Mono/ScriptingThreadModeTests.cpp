// The runtime's thread modes: engine threads call its lower-level functions (a class's methods, nested
// types) and read managed objects directly, which only the mode managed code runs in allows. A thread
// in the other ("GC safe") mode that finds one of the runtime's locks held aborts the process.
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

extern "C"
{
    void* mono_threads_enter_gc_unsafe_region(void** stackdata);
    void mono_threads_exit_gc_unsafe_region(void* cookie, void** stackdata);
}

namespace
{
// Entering the managed-code mode answers a cookie only when the thread was in the safe mode.
bool IsInManagedCodeMode()
{
    void* marker = nullptr;
    void* cookie = mono_threads_enter_gc_unsafe_region(&marker);
    mono_threads_exit_gc_unsafe_region(cookie, &marker);
    return cookie == nullptr;
}

// The top-level classes of the core library, looked up by name.
std::vector<ScriptingClass*> CoreLibraryClasses()
{
    const int kTypeDefTable = 2, kNestedClassTable = 0x29;
    MonoImage* corlib = mono_get_corlib();
    std::vector<bool> nested(static_cast<size_t>(mono_image_get_table_rows(corlib, kTypeDefTable)) + 1, false);
    const MonoTableInfo* nestedTable = mono_image_get_table_info(corlib, kNestedClassTable);
    for (int row = 0; row < mono_image_get_table_rows(corlib, kNestedClassTable); ++row)
    {
        uint32_t columns[2];
        mono_metadata_decode_row(nestedTable, row, columns, 2);
        if (columns[0] < nested.size())
            nested[columns[0]] = true;
    }
    std::vector<ScriptingClass*> classes;
    const MonoTableInfo* typeDefs = mono_image_get_table_info(corlib, kTypeDefTable);
    for (int row = 0; row < mono_image_get_table_rows(corlib, kTypeDefTable); ++row)
    {
        if (nested[static_cast<size_t>(row) + 1])
            continue;
        uint32_t columns[6];
        mono_metadata_decode_row(typeDefs, row, columns, 6);
        const char* name = mono_metadata_string_heap(corlib, columns[1]);
        const char* nameSpace = mono_metadata_string_heap(corlib, columns[2]);
        if (MonoClass* klass = mono_class_from_name(corlib, nameSpace, name))
            classes.push_back(klass);
    }
    return classes;
}

// Sets up the methods and nested classes of every `stride`-th class from `first`: each one's first
// time takes the runtime's loader lock.
void ReadMetadata(const std::vector<ScriptingClass*>& classes, size_t first, size_t stride)
{
    for (size_t i = first; i < classes.size(); i += stride)
    {
        void* iterator = nullptr;
        while (mono_class_get_methods(classes[i], &iterator))
        {
        }
        iterator = nullptr;
        while (mono_class_get_nested_types(classes[i], &iterator))
        {
        }
    }
}
} // namespace

TEST(ScriptingThreadMode, TheStartingThreadAndAnAttachedOneRunInManagedCodeMode)
{
    MonoTestRuntime::Get();
    EXPECT_TRUE(IsInManagedCodeMode()) << "the thread that started the runtime";

    bool attachedInMode = false;
    ScriptingDomain* domain = Scripting::GetCurrentDomain();
    std::thread worker(
        [&]
        {
            ScriptingThread* thread = Scripting::AttachCurrentThread(domain);
            attachedInMode = IsInManagedCodeMode();
            Scripting::DetachThread(thread);
        });
    worker.join();
    EXPECT_TRUE(attachedInMode) << "a thread attached by the engine";
}

// Both threads contend for the loader lock hundreds of times; the main thread used to abort the
// process on the first contention it met. Likely, not certain, to meet one before the fix.
TEST(ScriptingThreadMode, MainAndAttachedThreadReadClassMetadataAtOnce)
{
    MonoTestRuntime::Get();
    const std::vector<ScriptingClass*> classes = CoreLibraryClasses();
    ASSERT_GT(classes.size(), 500u);

    ScriptingDomain* domain = Scripting::GetCurrentDomain();
    std::atomic<bool> go{false};
    std::thread worker(
        [&]
        {
            ScriptingThread* thread = Scripting::AttachCurrentThread(domain);
            while (!go.load())
                std::this_thread::yield();
            ReadMetadata(classes, 1, 2);
            Scripting::DetachThread(thread);
        });
    go.store(true);
    ReadMetadata(classes, 0, 2);
    worker.join();
    SUCCEED() << "no abort";
}
