#include "Runtime/Mono/Embedding/LivenessWalk.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

namespace
{
// Every batch the walk reports, as the instance ids of the wrappers in it.
struct Reports
{
    std::vector<std::vector<int>> batches;

    static void Record(ScriptingObject** objects, int count, void* userData)
    {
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
    const size_t fromStatics = reports.batches.size();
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
    if (Scripting::UnboxBoolean(before))
        GTEST_SKIP() << "the lazily constructed class was used before this test";
    EXPECT_FALSE(WalkStatics(m_Asset).Counts().count(900));
    EXPECT_FALSE(Scripting::UnboxBoolean(Call("LivenessFlags", "WasLazyConstructed")));
    Call("LivenessLazy", "Touch");
    EXPECT_TRUE(Scripting::UnboxBoolean(Call("LivenessFlags", "WasLazyConstructed")));
    EXPECT_EQ(WalkStatics(m_Asset).Counts().at(900), 1);
}
} // namespace
