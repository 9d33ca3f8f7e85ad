/*
 * Checks the per-frame counters a device keeps: their starting values, saving and restoring,
 * selective copying, and frame timing. Most tests hold a reference to the device's own record, so
 * changes made through the device show up in it directly. Timing runs against a replaceable clock
 * that the test moves by hand.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GfxDeviceStats.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
TEST(GfxDeviceStats, FreshRecordAndDeviceReset)
{
    GfxDeviceStats stats;
    EXPECT_EQ(49152, stats.screenBytes);
    EXPECT_EQ(0, stats.renderTextureBytes);

    RecordingGfxDevice device;
    EXPECT_EQ(0u, device.GetFrameStats().drawCalls);
    EXPECT_EQ(0, device.GetFrameStats().clearTime);
    EXPECT_EQ(49152, device.GetFrameStats().screenBytes);
}

struct PrimitiveCase
{
    GfxPrimitiveType type;
    uint32_t count;
    uint32_t primitives;
};

TEST(GfxDeviceStats, PrimitiveCountPerTopology)
{
    // Strips give count - 2 triangles or count - 1 lines, and a quad counts as two triangles, so 8
    // vertices make 4. Strips too short for one primitive must give 0 and not wrap below zero in
    // unsigned arithmetic.
    const PrimitiveCase cases[] = {
        {kPrimitiveTriangles, 9, 3},     {kPrimitiveTriangleStrip, 6, 4}, {kPrimitiveQuads, 8, 4},
        {kPrimitiveLines, 6, 3},         {kPrimitiveLineStrip, 6, 5},     {kPrimitivePoints, 6, 6},
        {kPrimitiveTriangleStrip, 1, 0}, {kPrimitiveLineStrip, 0, 0},
    };
    for (const PrimitiveCase& c : cases)
        EXPECT_EQ(c.primitives, GetPrimitiveCount(c.type, c.count)) << c.type << " x " << c.count;
}

TEST(GfxDeviceStats, SaveAndRestoreBringTheCountersBack)
{
    RecordingGfxDevice device;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.AddDraw(2, 6, 100);
    stats.clearTime = 7;
    // The arguments are primitives, vertices and draw calls, in that order, as the checks after
    // the restore show.
    device.AddBatchingStats(10, 30, 3);
    device.SaveDrawStats();

    stats.AddDraw(4, 12, 50);
    device.AddBatchingStats(1, 1, 1);
    stats.clearTime = 9;
    // Replaces the counters with the saved ones, so what was added in between is lost: one draw
    // remains, and clearTime goes from 9 back to 7.
    device.RestoreDrawStats();

    EXPECT_EQ(1u, stats.drawCalls);
    EXPECT_EQ(2u, stats.primitives);
    EXPECT_EQ(6u, stats.vertices);
    EXPECT_EQ(100, stats.drawTime);
    EXPECT_EQ(3u, stats.batchedDrawCalls);
    EXPECT_EQ(10u, stats.batchedPrimitives);
    EXPECT_EQ(30u, stats.batchedVertices);
    EXPECT_EQ(7, stats.clearTime);

    device.ResetFrameStats();
    EXPECT_EQ(0u, stats.drawCalls);
    EXPECT_EQ(0u, stats.batchedVertices);
    EXPECT_EQ(0, stats.clearTime);
}

TEST(GfxDeviceStats, CopiesSplitDrawAndTimingValues)
{
    GfxDeviceStats source, destination;
    // A fresh record is not all zero, so both are cleared first to make every copied value stand
    // out.
    source.ZeroFrameValues();
    destination.ZeroFrameValues();
    source.drawCalls = 5;
    source.clearTime = 11;
    source.frameTime = 0.5f;
    source.renderThreadTime = 0.25f;

    // The destination comes first. The render thread time travels with the draw values, while
    // clearTime and frameTime wait for the timing copy.
    GfxDeviceStats::CopyDrawStats(destination, source);
    EXPECT_EQ(5u, destination.drawCalls);
    EXPECT_EQ(0.25f, destination.renderThreadTime);
    EXPECT_EQ(0, destination.clearTime);
    EXPECT_EQ(0.0f, destination.frameTime);

    GfxDeviceStats::CopyTimingStats(destination, source);
    EXPECT_EQ(11, destination.clearTime);
    EXPECT_EQ(0.5f, destination.frameTime);
}

// The test's clock in seconds, global because the installed function captures nothing.
double gNow = 0.0;

TEST(GfxDeviceStats, FrameTimeAccumulatesUntilReset)
{
    SetTimeSinceStartupFunction([] { return gNow; });
    RecordingGfxDevice device;
    GfxDeviceStats& stats = device.GetFrameStats();
    gNow = 10.0;
    device.BeginFrameStats();
    EXPECT_EQ(1, stats.timing);
    gNow = 10.25;
    device.EndFrameStats();
    EXPECT_EQ(0, stats.timing);
    gNow = 11.0;
    device.BeginFrameStats();
    gNow = 11.5;
    device.EndFrameStats();
    // 0.25 from the first interval plus 0.5 from the second. The gap from 10.25 to 11.0 lies
    // between end and begin and is not counted.
    EXPECT_FLOAT_EQ(0.75f, stats.frameTime); // exact in binary; FLOAT_EQ allows 4 ulps
    stats.ResetTimingStats();
    EXPECT_EQ(0.0f, stats.frameTime);
    // The clock function is global, so it is removed here to keep later tests from reading gNow.
    SetTimeSinceStartupFunction(nullptr);
}
} // namespace
