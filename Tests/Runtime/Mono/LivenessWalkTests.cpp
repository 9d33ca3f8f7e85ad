/*
 * Checks which managed objects the liveness walk reports, how often and in what batches, using
 * fixture objects with known instance ids. A walk runs from Begin through WalkStatics,
 * WalkFromRoot or both to End, and hands its matches to Reports::Record through the user data
 * pointer. The managed statics are shared by the tests, so TearDown clears them. The last test
 * patches the engine assembly's bytes in memory to give the walk a class nested in itself.
 */
#include "Runtime/Mono/Embedding/LivenessWalk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

// Returns the address of a table row inside the image's data. Its index counts rows from 1, while
// mono_metadata_decode_row counts from 0.
extern "C" const char* mono_metadata_locate(MonoImage* image, int table, int index);

namespace
{
// Table numbers of the ECMA-335 metadata format, 0x02 and 0x29.
const int kTypeDefTable = 2, kNestedClassTable = 41;

// The 0-based TypeDef row of a class named `name` (namespace ignored), -1 when none.
int TypeDefRow(MonoImage* image, const char* name)
{
    const MonoTableInfo* table = mono_image_get_table_info(image, kTypeDefTable);
    for (int row = 0; row < mono_image_get_table_rows(image, kTypeDefTable); ++row)
    {
        // A TypeDef row has six columns; column 1 is the offset of the name in the string heap.
        uint32_t columns[6];
        mono_metadata_decode_row(table, row, columns, 6);
        if (std::strcmp(mono_metadata_string_heap(image, columns[1]), name) == 0)
            return row;
    }
    return -1;
}

// Every batch the walk reports, as the instance ids of the wrappers in it.
struct Reports
{
    std::vector<std::vector<int>> batches;

    static void Record(ScriptingObject** objects, int count, void* userData)
    {
        // The ids are copied out, so the results need neither the objects nor the walk's array
        // once the callback has returned.
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(Scripting::GetManagedInstanceID(objects[i]));
        static_cast<Reports*>(userData)->batches.push_back(ids);
    }
    // How often each id was reported.
    std::map<int, int> Counts() const
    {
        std::map<int, int> counts;
        for (const std::vector<int>& batch : batches)
            for (int id : batch)
                ++counts[id];
        return counts;
    }
};

class LivenessWalkTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MonoTestRuntime::Get();
        m_Asset = MonoTestRuntime::FixtureClass("NorvoTests", "LivenessAsset");
        ASSERT_NE(m_Asset, nullptr);
    }
    void TearDown() override { Call("LivenessStatics", "Clear"); }

    // A negative argument stands for none, so this helper cannot pass a negative number to a
    // method.
    static ScriptingObject* Call(const char* className, const char* method, int argument = -1)
    {
        ScriptingInvocation invocation(MonoTestRuntime::FixtureMethod(className, method));
        if (argument >= 0)
            invocation.arguments.AddInt(argument);
        ScriptingObject* exception = nullptr;
        ScriptingObject* result = invocation.Invoke(&exception);
        EXPECT_EQ(exception, nullptr);
        return result;
    }
    // Each call is a complete walk of its own, so it reports again what an earlier walk has
    // already reported.
    Reports WalkStatics(ScriptingClass* filter)
    {
        Reports reports;
        LivenessWalk* walk = LivenessWalk::Begin(filter, 0, &Reports::Record, &reports);
        LivenessWalk::WalkStatics(walk, MonoTestRuntime::Get().GetLoadedImages());
        LivenessWalk::End(walk);
        return reports;
    }

    ScriptingClass* m_Asset = nullptr;
};

TEST_F(LivenessWalkTest, StaticsStructsArraysListsAndCyclesReportEachWrapperOnce)
{
    Call("LivenessStatics", "Fill");
    const std::map<int, int> counts = WalkStatics(m_Asset).Counts();
    // 2 is held directly, by a struct in an array, by both nodes of a cycle and by a list; 14 by a
    // nested class.
    for (int id : {2, 4, 6, 8, 10, 12, 14})
    {
        // Stops here on a missing id, because at() would throw without naming it.
        ASSERT_TRUE(counts.count(id)) << id;
        EXPECT_EQ(counts.at(id), 1) << id;
    }
}

TEST_F(LivenessWalkTest, ClearedStaticsReportNothingAndTheFilterKeepsOtherClassesOut)
{
    Call("LivenessStatics", "Fill");
    Call("LivenessStatics", "Clear");
    const std::map<int, int> counts = WalkStatics(m_Asset).Counts();
    for (int id : {2, 4, 6, 8, 10, 12, 14})
        EXPECT_FALSE(counts.count(id)) << id;
    // With no filter the walk also reports objects that hold nothing, such as a boxed number.
    Call("LivenessStatics", "Fill");
    Reports everything;
    LivenessWalk* walk = LivenessWalk::Begin(nullptr, 0, &Reports::Record, &everything);
    LivenessWalk::WalkStatics(walk, MonoTestRuntime::Get().GetLoadedImages());
    LivenessWalk::End(walk);
    size_t total = 0;
    for (const std::vector<int>& batch : everything.batches)
        total += batch.size();
    size_t assets = 0;
    // A filtered walk over the same statics counts the assets alone, so the unfiltered total has
    // to be larger.
    for (const auto& entry : WalkStatics(m_Asset).Counts())
        assets += static_cast<size_t>(entry.second);
    EXPECT_GT(total, assets);
}

TEST_F(LivenessWalkTest, SixtyFiveMatchesComeAsABatchOfSixtyFourAndOneOfOne)
{
    ScriptingObject* many = Call("LivenessStatics", "FillMany", 65);
    ASSERT_NE(many, nullptr);
    Reports reports;
    LivenessWalk* walk = LivenessWalk::Begin(m_Asset, 0, &Reports::Record, &reports);
    LivenessWalk::WalkFromRoot(many, walk);
    LivenessWalk::End(walk);
    ASSERT_EQ(reports.batches.size(), 2u);
    EXPECT_EQ(reports.batches[0].size(), 64u);
    EXPECT_EQ(reports.batches[1].size(), 1u);
    // The assets are numbered from 1000 in steps of two, so the 65th, alone in the second batch,
    // is 1000 + 2 * 64 = 1128.
    EXPECT_EQ(reports.batches[0].front(), 1000);
    EXPECT_EQ(reports.batches[1].front(), 1128);
}

TEST_F(LivenessWalkTest, ARootIsTracedNotReportedAndWhatStaticsReportedIsNotReportedAgain)
{
    Call("LivenessStatics", "Fill");
    ScriptingObject* root = Call("LivenessStatics", "MakeRoot");
    Reports reports;
    LivenessWalk* walk = LivenessWalk::Begin(m_Asset, 0, &Reports::Record, &reports);
    LivenessWalk::WalkStatics(walk, MonoTestRuntime::Get().GetLoadedImages());
    // Batches from this index on belong to the root. The statics hold far fewer than 64 assets, so
    // WalkStatics must hand over its part-filled batch before it returns, or those ids would be
    // counted as the root's.
    const size_t fromStatics = reports.batches.size();
    // The same walk goes on, and it remembers what it has visited, so the root adds only what is
    // new.
    LivenessWalk::WalkFromRoot(root, walk);
    LivenessWalk::End(walk);
    std::map<int, int> fromRoot;
    for (size_t i = fromStatics; i < reports.batches.size(); ++i)
        for (int id : reports.batches[i])
            ++fromRoot[id];
    // 2 is reachable from the root too, but the statics already reported it.
    EXPECT_EQ(fromRoot, (std::map<int, int>{{20, 1}, {22, 1}}));
}

TEST_F(LivenessWalkTest, ReadingStaticsNeverRunsAStaticConstructor)
{
    ScriptingObject* before = Call("LivenessFlags", "WasLazyConstructed");
    ASSERT_NE(before, nullptr);
    // A static constructor runs once in a domain, so the untouched state cannot be brought back if
    // something has used the class already.
    if (Scripting::UnboxBoolean(before))
        GTEST_SKIP() << "the lazily constructed class was used before this test";
    // 900 is the id of the asset that the lazy class holds once it is constructed. The walk must
    // not find it, nor cause it to be made, until Touch has run the constructor.
    EXPECT_FALSE(WalkStatics(m_Asset).Counts().count(900));
    EXPECT_FALSE(Scripting::UnboxBoolean(Call("LivenessFlags", "WasLazyConstructed")));
    Call("LivenessLazy", "Touch");
    EXPECT_TRUE(Scripting::UnboxBoolean(Call("LivenessFlags", "WasLazyConstructed")));
    EXPECT_EQ(WalkStatics(m_Asset).Counts().at(900), 1);
}

// A bit flip in the nesting table can make a class its own nested class; the walk reads it once.
TEST_F(LivenessWalkTest, AClassNestedInItselfByDamagedMetadataIsWalkedOnce)
{
    std::ifstream file(MonoTestRuntime::ManagedFolder() + "/NorvoEngine.dll", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());

    MonoImageOpenStatus status;
    // The 0 tells Mono not to copy the data, so row addresses point into bytes and subtracting
    // bytes.data() gives an offset in the file.
    MonoImage* original =
        mono_image_open_from_data_with_name(bytes.data(), uint32_t(bytes.size()), 0, &status, 1, "liveness-original");
    ASSERT_NE(original, nullptr);
    // Metadata refers to TypeDef rows counting from 1. A class that is not found gives -1 + 1 = 0,
    // which the checks below reject.
    const int nested = TypeDefRow(original, "Nested") + 1, inner = TypeDefRow(original, "Inner") + 1;
    ASSERT_GT(nested, 0);
    ASSERT_GT(inner, 0);
    ASSERT_LT(nested, 0x10000) << "two-byte table indices expected";
    // The row saying Inner is nested in Nested now says Nested is nested in Nested.
    ptrdiff_t patch = -1;
    const MonoTableInfo* nesting = mono_image_get_table_info(original, kNestedClassTable);
    for (int row = 0; row < mono_image_get_table_rows(original, kNestedClassTable); ++row)
    {
        uint32_t columns[2];
        mono_metadata_decode_row(nesting, row, columns, 2);
        // Column 0 is the nested class and column 1 the class around it.
        if (columns[0] == uint32_t(inner) && columns[1] == uint32_t(nested))
            patch = mono_metadata_locate(original, kNestedClassTable, row + 1) - bytes.data();
    }
    // The image reads straight from bytes, so it is closed before they change; patch is an offset
    // and stays valid.
    mono_image_close(original);
    ASSERT_GE(patch, 0);
    // The nested class is the row's first column, so the row's address is also the column's. It is
    // stored low byte first: 0x0123 becomes 0x23, 0x01.
    bytes[patch] = char(nested & 0xFF);
    bytes[patch + 1] = char(nested >> 8);

    // This time Mono takes a copy, so the image does not depend on the local vector, which goes
    // away at the end of the test.
    MonoImage* damaged =
        mono_image_open_from_data_with_name(bytes.data(), uint32_t(bytes.size()), 1, &status, 1, "liveness-damaged");
    ASSERT_NE(damaged, nullptr);
    ASSERT_NE(mono_assembly_load_from_full(damaged, "liveness-damaged", &status, 1), nullptr);
    Reports reports;
    LivenessWalk* walk = LivenessWalk::Begin(m_Asset, 0, &Reports::Record, &reports);
    LivenessWalk::WalkStatics(walk, {damaged});
    LivenessWalk::End(walk);
    // Getting here at all is the main result, as a walk that kept following the nesting would not
    // end. Nothing has filled this image's statics, so there is nothing to report.
    EXPECT_TRUE(reports.batches.empty());
}
} // namespace
