/*
 * Checks how a rendering API is picked from the system version, a permission callback and a set of
 * probes. The fake probes take their answers from file-level variables and log each call in
 * s_Probed, so a test that uses them sets those variables first and can then compare both the
 * choice and the order of attempts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ApplicationGraphics.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/ShellEnvironment.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::vector<std::string> s_Probed;
// 0 matches neither GLES level, so nothing is refused.
int s_RefusedLevel = 0;
int s_AllowedUpTo = 0; // 0: every level

bool MetalRefused(std::string* why)
{
    s_Probed.push_back("Metal");
    *why = "no Metal here";
    return false;
}

bool GLESRefusing(int level, std::string* why)
{
    s_Probed.push_back("GLES " + std::to_string(level));
    if (level == s_RefusedLevel)
    {
        *why = "refused by the test driver";
        return false;
    }
    return true;
}

bool Allowed(int level)
{
    return s_AllowedUpTo == 0 || level <= s_AllowedUpTo;
}

struct Case
{
    const char* version;
    int refusedLevel;
    int allowedUpTo;
    int expected;
    std::vector<std::string> probed;
};
} // namespace

TEST(RenderingApiChoice, FallsBackInCandidateOrderAndPrintsTheChoice)
{
    RenderingApiProbes probes;
    probes.metal = &MetalRefused;
    probes.gles = &GLESRefusing;
    // In the first row Metal and GLES 3 both fail, so GLES 2 is the third attempt. With
    // allowedUpTo 2 neither Metal nor GLES 3 is even probed. The last row allows only level 2 and
    // refuses it, which leaves no API.
    const Case cases[] = {
        {"8.2", 3, 0, kApiOpenGLES2, {"Metal", "GLES 3", "GLES 2"}},
        {"8.2", 0, 0, kApiOpenGLES3, {"Metal", "GLES 3"}},
        {"8.2", 0, 2, kApiOpenGLES2, {"GLES 2"}}, // the settings allow only level 2
        {"7.0", 0, 0, kApiOpenGLES3, {"GLES 3"}}, // Metal is not offered before 8.0
        {"6.1", 0, 0, kApiOpenGLES2, {"GLES 2"}},
        {"8.2", 2, 2, kApiNone, {"GLES 2"}},
    };
    for (const Case& c : cases)
    {
        s_Probed.clear();
        s_RefusedLevel = c.refusedLevel;
        s_AllowedUpTo = c.allowedUpTo;
        // Made anew for each row, so the log checks below concern that row's choice.
        LogCapture log;
        EXPECT_EQ(ChooseRenderingAPI(ComputeSystemVersionFlags(c.version), &Allowed, probes), c.expected) << c.version;
        EXPECT_EQ(s_Probed, c.probed) << c.version;
        const std::string choice = c.expected != kApiNone
                                       ? std::string("-> rendering API: ") + RenderingApiName(c.expected)
                                       : std::string("-> no rendering API could be selected");
        EXPECT_TRUE(log.Contains(choice)) << c.version;
        // Comparing two booleans checks both directions: the message must appear in the row that
        // refuses level 3 and be absent from the others.
        EXPECT_EQ(log.Contains("-> rendering API OpenGL ES 3 refused: refused by the test driver"),
                  c.refusedLevel == 3);
    }
}

TEST(RenderingApiChoice, AnApiWithoutADeviceInTheBuildIsNotProbed)
{
    RenderingApiProbes probes;
    probes.metal = &MetalRefused;
    probes.gles = &GLESRefusing;
    // Metal and GLES 3 have no device here, and this is asked before probing, so their probes
    // leave no entry in s_Probed.
    probes.hasDevice = [](int api) { return api == kApiOpenGLES2; };
    s_Probed.clear();
    s_RefusedLevel = 0;
    s_AllowedUpTo = 0;
    LogCapture log;
    EXPECT_EQ(ChooseRenderingAPI(ComputeSystemVersionFlags("8.2"), &Allowed, probes), kApiOpenGLES2);
    EXPECT_EQ(s_Probed, std::vector<std::string>{"GLES 2"});
    EXPECT_TRUE(log.Contains("-> rendering API OpenGL ES 3 refused: this build has no device for it"));
}

TEST(RenderingApiChoice, MetalProbeFailsOnThisPlatform)
{
    std::string why;
    EXPECT_FALSE(GetDefaultRenderingApiProbes().metal(&why));
    EXPECT_NE(why.find("Metal"), std::string::npos);
}

TEST(RenderingApiChoice, MetalIsTriedThroughItsDeviceAndTheChoiceFallsBackToGLES3)
{
    // Installing the application graphics changes a process-wide table; the copy is put back at
    // the end, and the EXPECT checks let the test run on to that point after a failure.
    const GfxDeviceServices saved = GetGfxDeviceServices();
    InstallApplicationGraphics();
    RenderingApiProbes probes = GetDefaultRenderingApiProbes();
    probes.gles = &GLESRefusing; // no GL context is made here
    s_RefusedLevel = 0;
    s_Probed.clear();
    LogCapture log;
    // A null permission callback restricts nothing: Metal is tried and GLES 3 is accepted.
    EXPECT_EQ(kApiOpenGLES3, ChooseRenderingAPI(ComputeSystemVersionFlags("8.2"), nullptr, probes));
    EXPECT_TRUE(log.Contains("-> rendering API Metal refused: no Metal device on this platform"));
    EXPECT_EQ(nullptr, GetGfxDeviceServices().createMetal());
    SetGfxDeviceServices(saved);
}
