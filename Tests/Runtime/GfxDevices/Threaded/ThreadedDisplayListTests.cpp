/*
 * Records display lists through a client and checks what reaches the device when they are
 * replayed, once with a worker thread and once without, expecting the same calls from both. Record
 * opens a recording, runs the given body and closes it; Take waits for the worker, returns the
 * calls made since the last look and empties the log. Closing a recording also performs it, so a
 * test interested only in replays calls Take first to drop that run. The fixture keeps one
 * reference to each list until TearDown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/Threaded/GfxDisplayList.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/ShaderValues.h"
#include "Tests/Runtime/GfxDevices/Threaded/ThreadedDeviceTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
typedef std::vector<std::string> Calls;

const float kRed[4] = {1, 0, 0, 1};
const int32_t kTintID = 9001;

class ThreadedDisplayListTest : public ThreadedDeviceTest, public ::testing::WithParamInterface<bool>
{
  protected:
    void SetUp() override
    {
        // Has to come first, as it installs the factory that the client's start-up needs.
        ThreadedDeviceTest::SetUp();
        client = MakeClient(GetParam());
    }
    void TearDown() override
    {
        // Lists are released while their client still exists, and the client goes before the base
        // class resets the globals it works with.
        for (GfxDisplayList* list : lists)
            list->Release();
        client.reset();
        ThreadedDeviceTest::TearDown();
    }
    // Records what `body` does into a list the fixture releases; the recording also runs once.
    template <typename Body> GfxDisplayList* Record(Body body)
    {
        EXPECT_TRUE(client->BeginRecording());
        body();
        GfxDisplayList* list = nullptr;
        EXPECT_TRUE(client->EndRecording(&list));
        // A recording can run and still yield no list. Such a null must stay out of the vector,
        // because TearDown releases each entry unchecked.
        if (list)
            lists.push_back(list);
        return list;
    }
    // Everything the device did since the last look.
    Calls Take()
    {
        // Brings the worker to the end of the stream, so that the log is complete and no longer
        // being written. It also adds the last entry, which is taken off again below.
        client->FinishRendering();
        Calls calls = Device().Calls();
        calls.pop_back(); // FinishRendering
        Device().ClearCalls();
        return calls;
    }

    std::unique_ptr<GfxDeviceClient> client;
    std::vector<GfxDisplayList*> lists;
};

TEST_P(ThreadedDisplayListTest, ARecordingTakesEffectAtOnceAndAgainAtEveryCall)
{
    GfxDisplayList* list = Record(
        [&]
        {
            client->SetViewport(1, 2, 3, 4);
            client->DisableScissor();
        });
    ASSERT_TRUE(list);
    const Calls once = {"SetViewport(1, 2, 3, 4)", "DisableScissor()"};
    EXPECT_EQ(once, Take());
    list->Call();
    list->Call();
    EXPECT_EQ((Calls{once[0], once[1], once[0], once[1]}), Take());
    // After recording and replaying, the client must be back in its own mode, encoding for a
    // thread or forwarding without one.
    EXPECT_EQ(GetParam(), client->IsEncoding());
}

TEST_P(ThreadedDisplayListTest, ValuesFromTheGlobalSheetAreRefreshedAtEveryCall)
{
    ShaderKit::PropertySheet& globals = GetGlobalProperties();
    globals.SetVector(kTintID, kRed);
    // A material sheet without the property: the value comes from the global sheet.
    ShaderKit::PropertySheet* material = new ShaderKit::PropertySheet();
    ShaderKit::VectorVal tint;
    tint.nameID = kTintID;
    GfxDisplayList* list = Record([&] { client->RecordSetColor(tint, material); });
    ASSERT_TRUE(list);
    // Given up before the replays, so the list has to manage without the caller's reference.
    material->Release();
    EXPECT_EQ(Calls{"SetColor((1 0 0 1))"}, Take());

    globals.SetVectorValues(kTintID, 0, 0.5f, 1, 1);
    list->Call();
    // Changed while the first replay may still be waiting in the ring. Each call must therefore
    // take the value of its own moment: 0 0.5 1 for the first and 0.25 0 0 for the second.
    globals.SetVectorValues(kTintID, 0.25f, 0, 0, 1);
    list->Call();
    EXPECT_EQ((Calls{"SetColor((0 0.5 1 1))", "SetColor((0.25 0 0 1))"}), Take());
}

TEST_P(ThreadedDisplayListTest, ANestedListReturnsToItsCallerAndThenToTheMainStream)
{
    GfxDisplayList* inner = Record([&] { client->SetColor(kRed); });
    GfxDisplayList* outer = Record(
        [&]
        {
            client->SetViewport(0, 0, 8, 8);
            inner->Call();
            client->DisableScissor();
        });
    ASSERT_TRUE(inner && outer);
    Take();
    // The outer list holds a reference to the inner one for as long as it can be replayed; the
    // replays in flight held theirs only until they ended.
    EXPECT_EQ(2, inner->GetRefCount());

    outer->Call();
    // Written to the main stream behind the call, so it arrives last only if reading returns there
    // once the outer list ends.
    client->SetWireframe(true);
    EXPECT_EQ((Calls{"SetViewport(0, 0, 8, 8)", "SetColor((1 0 0 1))", "DisableScissor()", "SetWireframe(1)"}), Take());
    // The two references are the fixture's and the outer list's. Nothing but the fixture holds the
    // outer list, hence its count of 1.
    EXPECT_EQ(2, inner->GetRefCount());
    EXPECT_EQ(1, outer->GetRefCount());
}

TEST_P(ThreadedDisplayListTest, CallsNestedDeeperThanFourAreSkippedAndTheStreamStaysInStep)
{
    GfxDisplayList* level = Record([&] { client->SetColor(kRed); });
    // The list above is level 1 and each pass wraps the previous one, so level ends as a list four
    // deep, the deepest that still runs in full.
    for (int depth = 2; depth <= 4; ++depth)
    {
        GfxDisplayList* inner = level;
        level = Record([&] { inner->Call(); });
    }
    Take();
    level->Call();
    EXPECT_EQ(Calls{"SetColor((1 0 0 1))"}, Take());

    LogCapture log;
    GfxDisplayList* fourDeep = level;
    GfxDisplayList* fiveDeep = Record([&] { fourDeep->Call(); });
    fiveDeep->Call();
    client->DisableScissor();
    EXPECT_EQ(Calls{"DisableScissor()"}, Take());
    // One message comes from the run that closes the recording and one from the explicit call.
    // Both skip the innermost list, so no SetColor appears above.
    EXPECT_EQ(2u, log.CountContaining("Display lists nest deeper than 4"));
}

TEST_P(ThreadedDisplayListTest, ARecordingThatUploadsRunsOnceAndYieldsNoList)
{
    const uint8_t pixels[16] = {};
    ASSERT_TRUE(client->BeginRecording());
    client->UploadTexture2D(5, 2, pixels, 16, 2, 2, 4, 1, 0, 0, 0, 0);
    // Starts as a non-null dummy, so the null check below proves that EndRecording wrote to it.
    GfxDisplayList* list = reinterpret_cast<GfxDisplayList*>(1);
    EXPECT_FALSE(client->EndRecording(&list));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(Calls{"UploadTexture2D(5, 2, 16 bytes, 2x2, 4, 1, 0, 0, 0, 0)"}, Take());

    // The next recording starts clean.
    EXPECT_TRUE(Record([&] { client->DisableScissor(); }) != nullptr);
}

TEST_P(ThreadedDisplayListTest, CallingAListBringsTheFogMirrorInStep)
{
    GfxFogParams fog;
    fog.fogMode = 2;
    fog.fogDensity = 0.5f;
    GfxDisplayList* enables = Record([&] { client->EnableFog(fog); });
    GfxDisplayList* disables = Record([&] { client->DisableFog(); });
    GfxDisplayList* untouched = Record([&] { client->DisableScissor(); });

    // The parameters are read with no wait for the worker, so Call itself has to update the
    // client's copy. Recording left fog disabled, since the second list was performed after the
    // first.
    enables->Call();
    EXPECT_EQ(2, client->GetFogParams().fogMode);
    EXPECT_EQ(0.5f, client->GetFogParams().fogDensity);
    disables->Call();
    EXPECT_EQ(0, client->GetFogParams().fogMode);
    // Fog is turned on directly, then a list without fog commands is called; it must leave the
    // client's copy alone.
    client->EnableFog(fog);
    untouched->Call();
    EXPECT_EQ(2, client->GetFogParams().fogMode);
}

// The parameter is the threaded flag that SetUp passes to MakeClient; the lambda makes each test's
// name end in its mode.
INSTANTIATE_TEST_SUITE_P(Clients, ThreadedDisplayListTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Threaded" : "Unthreaded"; });
} // namespace
