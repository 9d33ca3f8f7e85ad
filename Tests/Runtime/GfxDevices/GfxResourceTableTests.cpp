#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GfxResourceTable.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST(GfxResourceTable, LiveHandlesResolveToTheirResource)
{
    GfxResourceTable table("buffer");
    int a = 0, b = 0;
    const GfxResourceHandle ha = table.Add(&a);
    const GfxResourceHandle hb = table.Add(&b);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(&a, table.Get(ha));
    EXPECT_EQ(&b, table.Get(hb));
    EXPECT_EQ(2u, table.GetLiveCount());
    EXPECT_EQ(nullptr, table.Get(GfxResourceHandle()));
}

TEST(GfxResourceTable, StaleHandleAnswersNullWithOneErrorPerUse)
{
    LogCapture log;
    GfxResourceTable table("texture");
    int first = 0, second = 0;
    const GfxResourceHandle old = table.Add(&first);
    EXPECT_TRUE(table.Remove(old));
    // The freed slot is reused; the old handle must not reach the new resource.
    const GfxResourceHandle reused = table.Add(&second);
    EXPECT_EQ(old.index, reused.index);
    EXPECT_EQ(&second, table.Get(reused));
    EXPECT_EQ(0u, log.Count());

    EXPECT_EQ(nullptr, table.Get(old));
    EXPECT_EQ(1u, log.CountContaining("stale graphics texture handle"));
    EXPECT_FALSE(table.Remove(old));
    EXPECT_EQ(2u, log.CountContaining("stale graphics texture handle"));
    EXPECT_EQ(&second, table.Get(reused));

    GfxResourceHandle unknown;
    unknown.index = 50;
    unknown.generation = 1;
    EXPECT_EQ(nullptr, table.Get(unknown));
    EXPECT_EQ(3u, log.CountContaining("stale graphics texture handle"));
}

TEST(GfxResourceTable, LiveResourcesAreReported)
{
    LogCapture log;
    GfxResourceTable table("program");
    int resource = 0;
    table.ReportLive();
    EXPECT_EQ(0u, log.Count());
    table.Add(&resource);
    table.Add(&resource);
    table.ReportLive();
    EXPECT_TRUE(log.Contains("2 graphics program resource(s) still alive at device shutdown"));
}
} // namespace
