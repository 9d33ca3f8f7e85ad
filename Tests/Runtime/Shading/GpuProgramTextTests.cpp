/*
 * Checks how a GPU program text is judged by its prefix: which kind it is, which renderers can run
 * it, and what creation does with it. The first tests call the classifying and reporting functions
 * directly on literal texts, and one asks the same question through the current device. The last
 * two install a recording device, create programs from text and compare the source that the device
 * received with the errors left in the output. Current-device state is global, so tests that
 * replace the device reset the globals first.
 */
#include "Runtime/Shading/GpuProgramText.h"

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "Tests/Runtime/Shading/ShadingTest.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// One text with the expected answer for four renderers. The columns on4, on8, on11 and on16 are
// compared with kGfxRendererNone, kGfxRendererOpenGLES20, kGfxRendererOpenGLES30 and
// kGfxRendererMetal, in that order, so new rows must keep it.
struct UsableCase
{
    const char* text;
    bool on4, on8, on11, on16;
};

// Every row is usable on kGfxRendererNone. The GLES and metal prefixes are each tied to their own
// renderer, and the older prefixes are refused by all three others. For example, "!!GLES3#version
// 300 es" gives true, false, true, false: accepted on OpenGLES30, refused on OpenGLES20 and Metal.
const UsableCase kUsableCases[] = {
    {"!!GLES3#version 300 es", true, false, true, false},
    {"!!GLES#version 100", true, true, false, false},
    {"metal_fs\nfragment", true, false, false, true},
    {"metal_vs\nvertex", true, false, false, true},
    {"!!ARBvp1.0 MOV", true, false, false, false},
    {"3.0-!!ARBfp1.0", true, false, false, false},
    {"!!GLSL", true, false, false, false},
    {"!!ATIfs1.0", true, false, false, false},
    {"ps_3_0", true, false, false, false},
    {"sce_gs", true, false, false, false},
    {"abc", true, true, true, true}, // no prefix: accepted, creation reports it
};
} // namespace

TEST(GpuProgramTextTest, UsablePerRenderer)
{
    for (const UsableCase& c : kUsableCases)
    {
        // All rows share the same four checks, so the trace is what tells which text failed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.on4, IsGpuProgramUsableOn(c.text, kGfxRendererNone));
        EXPECT_EQ(c.on8, IsGpuProgramUsableOn(c.text, kGfxRendererOpenGLES20));
        EXPECT_EQ(c.on11, IsGpuProgramUsableOn(c.text, kGfxRendererOpenGLES30));
        EXPECT_EQ(c.on16, IsGpuProgramUsableOn(c.text, kGfxRendererMetal));
    }
    // The variant renderer takes plain GLES texts as OpenGLES20 does; it has no column in the
    // table.
    EXPECT_TRUE(IsGpuProgramUsableOn("!!GLES#version 100", kGfxRendererOpenGLESVariant));
}

TEST(GpuProgramTextTest, GlesBodiesStartAfterTheirPrefix)
{
    // "!!GLES" is also the start of "!!GLES3", so the longer prefix has to win. Otherwise this
    // text would be the older kind with offset 6 and a body of "3body" instead of offset 7 and
    // "body".
    GpuProgramTextInfo gles3 = ClassifyGpuProgramText("!!GLES3body");
    EXPECT_EQ(kGpuProgramTextGLES3, gles3.kind);
    EXPECT_EQ(7, gles3.bodyOffset);
    GpuProgramTextInfo gles = ClassifyGpuProgramText("!!GLESbody");
    EXPECT_EQ(kGpuProgramTextGLES, gles.kind);
    EXPECT_EQ(6, gles.bodyOffset);
    // Metal texts keep their marker as part of the source, so the body starts at 0. A null text is
    // classified as unknown rather than read.
    EXPECT_EQ(0, ClassifyGpuProgramText("metal_fs").bodyOffset);
    EXPECT_EQ(kGpuProgramTextUnknown, ClassifyGpuProgramText(nullptr).kind);
}

// A text that cannot be built takes one of three ways: a message is returned for the caller to
// record, a line is logged with an empty return, or nothing is said at all.
TEST(GpuProgramTextTest, UnbuildableTextsReportTheirMessage)
{
    LogCapture log;
    EXPECT_EQ("Unrecognized program string: abc ...", ReportUnbuildableGpuProgramText("abc"));
    // The quoted part is cut after ten characters, so "abcdef" is lost here. The " ..." is added
    // even to a short text such as "abc", which was not cut.
    EXPECT_EQ("Unrecognized program string: 0123456789 ...", ReportUnbuildableGpuProgramText("0123456789abcdef"));
    EXPECT_EQ("Empty program string", ReportUnbuildableGpuProgramText(""));
    // Returned messages are not logged as well, so the caller has to pass them on.
    EXPECT_EQ(0u, log.Count());

    EXPECT_EQ("", ReportUnbuildableGpuProgramText("!!error"));
    EXPECT_TRUE(log.Contains("Shader had programs with errors, disabling subshader"));
    EXPECT_EQ("", ReportUnbuildableGpuProgramText("!!ATIfs1.0 x"));
    EXPECT_TRUE(log.Contains("@TODO: found ATIfs1.0 shader; those are not supported anymore"));
    // Cleared so that the next count covers the "vs_2_0" call alone, which must neither log nor
    // return a message.
    log.Clear();
    EXPECT_EQ("", ReportUnbuildableGpuProgramText("vs_2_0"));
    EXPECT_EQ(0u, log.Count());
}

using GpuProgramTextDeviceTest = ShadingTest;

TEST_F(GpuProgramTextDeviceTest, UsableTextsFollowTheRealDevicesRenderer)
{
    // No renderer is passed here: the answer comes from the current device, and the one the
    // fixture provides accepts GLES3 texts and refuses plain GLES ones.
    EXPECT_TRUE(CheckGpuProgramUsable("!!GLES3 x"));
    EXPECT_FALSE(CheckGpuProgramUsable("!!GLES x"));
    // The old device is dropped before the new one becomes current. The same two texts must then
    // swap their answers, which shows that the renderer is not remembered from the earlier calls.
    ResetGfxDevicesGlobals();
    MakeRecordingGfxDeviceCurrent(kGfxRendererOpenGLES20);
    EXPECT_FALSE(CheckGpuProgramUsable("!!GLES3 x"));
    EXPECT_TRUE(CheckGpuProgramUsable("!!GLES x"));
}

namespace
{
// One creation attempt. A null builtSource together with an empty error means the text was
// recognised but skipped without an error in the output, which differs from a text that is
// reported.
struct CreateCase
{
    int renderer;
    const char* text;
    const char* builtSource; // what the device received, null: nothing built
    const char* error;       // "" none
};

// GLES sources arrive without their prefix, so "!!GLES3body" reaches the device as "body", while
// metal sources arrive whole. A known text on the wrong renderer yields no program and no error;
// an unknown or empty text yields an error.
const CreateCase kCreateCases[] = {
    {kGfxRendererOpenGLES30, "!!GLES3body", "body", ""},
    {kGfxRendererOpenGLES20, "!!GLES3body", nullptr, ""},
    {kGfxRendererOpenGLES30, "!!GLESbody", nullptr, ""},
    {kGfxRendererOpenGLES20, "!!GLESbody", "body", ""},
    {kGfxRendererMetal, "metal_fs\nmain", "metal_fs\nmain", ""},
    {kGfxRendererOpenGLES20, "metal_fs\nmain", nullptr, ""},
    {kGfxRendererNone, "!!GLESbody", nullptr, ""},
    {kGfxRendererOpenGLES30, "abc", nullptr, "Unrecognized program string: abc ..."},
    {kGfxRendererOpenGLES30, "0123456789abcdef", nullptr, "Unrecognized program string: 0123456789 ..."},
    {kGfxRendererOpenGLES30, "", nullptr, "Empty program string"},
    {kGfxRendererOpenGLES30, "!!error", nullptr, ""},
};
} // namespace

TEST(GpuProgramTextTest, CreationBuildsOnlyWhatTheRendererRuns)
{
    for (const CreateCase& c : kCreateCases)
    {
        SCOPED_TRACE(c.text);
        // Each row starts from reset globals, so neither the renderer nor the recorded calls of
        // the previous row carry over.
        ResetGfxDevicesGlobals();
        RecordingGfxDevice& device = MakeRecordingGfxDeviceCurrent(c.renderer);
        CreateGpuProgramOutput output;
        LogCapture log;
        GpuProgram* program = CreateGpuProgramFromText(c.text, output);
        EXPECT_EQ(c.builtSource != nullptr, program != nullptr);
        if (program)
        {
            // Position 0 means the last recorded call starts with this text; whatever follows the
            // closing bracket is ignored. For the first row the expected start is
            // CreateGpuProgram("body").
            EXPECT_EQ(0u, device.Calls().back().find(std::string("CreateGpuProgram(\"") + c.builtSource + "\")"));
            device.DestroyGpuProgram(program);
        }
        // Tests the first character, so an empty string counts as no error expected.
        if (*c.error)
        {
            // These two checks stop the test on failure because the lines below dereference the
            // error list and its first message.
            ASSERT_NE(nullptr, output.GetErrors());
            ASSERT_EQ(1u, output.GetErrors()->Count());
            EXPECT_EQ(c.error, output.GetErrors()->GetMessages().begin()->text);
            // The message concerns the whole text, so it carries line -1 instead of a line number.
            EXPECT_EQ(-1, output.GetErrors()->GetMessages().begin()->line);
        }
        else
            EXPECT_EQ(nullptr, output.GetErrors());
    }
    // There is no fixture here to tear the device down, so the last row's device is removed by
    // hand.
    ResetGfxDevicesGlobals();
}

// Repeats the "!!error" row of the table with a look at the log, since the table checks just the
// missing program and the empty error list.
TEST(GpuProgramTextTest, ErrorProgramsOnlyPrint)
{
    ResetGfxDevicesGlobals();
    MakeRecordingGfxDeviceCurrent(kGfxRendererOpenGLES30);
    CreateGpuProgramOutput output;
    LogCapture log;
    EXPECT_EQ(nullptr, CreateGpuProgramFromText("!!error", output));
    EXPECT_TRUE(log.Contains("Shader had programs with errors, disabling subshader"));
    ResetGfxDevicesGlobals();
}
