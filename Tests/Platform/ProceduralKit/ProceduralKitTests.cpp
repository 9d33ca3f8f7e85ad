// The kit as the engine drives it: a package compiled from text, linked with a formatted output,
// computed on the kit's own thread; pushes that renumber; refusals; and damaged package data.
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "Platform/ProceduralKit/PackageFormat.h"
#include "Platform/ProceduralKit/ProceduralKit.h"
#include "tools/ProceduralPackages/PackageSource.h"

namespace
{
// The output size is given as powers of two: 2 2 makes an image of 4 by 4 texels. The inputs take
// indices 0 to 2 in the order of their lines, and level scales the colour channels but not alpha,
// which is fixed at 1.
const char kChecker[] = "graph Checker\n"
                        "input 10 $outputsize int2 2 2\n"
                        "input 11 $randomseed int 0\n"
                        "input 12 level float 1\n"
                        "node c checker cells=2\n"
                        "node lit mix src=c r=@level.0 g=@level.0 b=@level.0 a=1\n"
                        "output 20 lit\n";

// A compile error is reported as a test failure with the compiler's message, but the function
// still returns, since a fatal assertion cannot be used where a value is returned.
std::vector<uint8_t> Compile(const char* source)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(CompileProceduralPackage(source, bytes, error)) << error;
    return bytes;
}

// Maps each of the four channels to the channel with the same number in output uid, so the
// formatted output keeps the order of its source.
PKShuffle Direct(uint32_t uid)
{
    PKShuffle shuffle = {};
    for (int c = 0; c < 4; ++c)
        shuffle.channels[c] = {uid, c, 0.0f, 0.0f};
    return shuffle;
}

struct Renumbering
{
    int kind;
    uint32_t oldUID;
    uint32_t newUID;
};
// The callback is a plain function, so its records go into a global that outlives a test. Tests
// that look at it clear it first.
std::vector<Renumbering> g_Renumberings;
void RecordRenumbering(void*, int kind, uint32_t oldUID, uint32_t newUID)
{
    g_Renumberings.push_back({kind, oldUID, newUID});
}

// Releases the linker objects at the end of a test, also when a fatal assertion leaves the test
// early. The handle was made from the context, so it goes first.
struct Linked
{
    PKLinkerContext* context = nullptr;
    PKLinkerHandle* handle = nullptr;
    ~Linked()
    {
        pkLinkerHandleRelease(handle);
        pkLinkerContextRelease(context);
    }
};

// Fills a caller's object instead of returning one, because the fatal assertions need a void
// function. The renumbering callback is set before the handle exists and is therefore in place for
// the first push.
void StartLinker(Linked& linked)
{
    ASSERT_EQ(pkLinkerContextInit(&linked.context, 0x10001, 19), 0);
    ASSERT_EQ(
        pkLinkerContextSetCallback(linked.context, kPKCallbackLinkerUID, reinterpret_cast<void*>(&RecordRenumbering)),
        0);
    ASSERT_EQ(pkLinkerHandleInit(&linked.handle, linked.context), 0);
}

// What the output callback saw, kept so that the test can check it from its own thread after the
// computation.
struct Computed
{
    std::thread::id thread;
    std::vector<uint8_t> pixels;
    PKOutputRecord record = {};
};
std::map<unsigned, Computed> g_Computed;
// Called by the kit when an output is ready. It finds the output's UID from its index, takes the
// result and copies the pixels. The retrieved pixel buffer belongs to the caller and is freed
// here, so later checks have to use the copied pixels and not the pointer in the record.
void OnOutput(PKHandle* handle, unsigned index)
{
    PKOutputDesc desc;
    ASSERT_EQ(pkHandleGetOutputDesc(handle, index, &desc), 0);
    Computed& computed = g_Computed[index];
    computed.thread = std::this_thread::get_id();
    ASSERT_EQ(pkHandleRetrieveOutput(handle, 2, desc.uid, 1, &computed.record), 0);
    // Four bytes for each texel: a 4 by 4 image gives 64 bytes.
    const size_t bytes = static_cast<size_t>(computed.record.width) * computed.record.height * 4;
    const uint8_t* pixels = static_cast<const uint8_t*>(computed.record.pixels);
    computed.pixels.assign(pixels, pixels + bytes);
    free(computed.record.pixels);
}
} // namespace

TEST(ProceduralKit, ALinkedCheckerComputesOnTheKitThreadWithThePushedValues)
{
    g_Renumberings.clear();
    g_Computed.clear();
    const std::vector<uint8_t> package = Compile(kChecker);
    Linked linked;
    StartLinker(linked);
    ASSERT_EQ(pkLinkerHandlePushAssemblyMemory(linked.handle, package.data(), package.size()), 0);
    uint32_t formatted = 0;
    const PKShuffle shuffle = Direct(20);
    // Passes back in formatted the UID under which the formatted output is later requested. The
    // selection below still names the source output, 20.
    ASSERT_EQ(pkLinkerHandleSetOutputFormat(linked.handle, &formatted, kPKFormatRaw8, 0, 2, &shuffle), 0);
    // Clearing first leaves 20 as the only output selected for the link.
    ASSERT_EQ(pkLinkerHandleSelectOutputs(linked.handle, kPKSelectClear, 0), 0);
    ASSERT_EQ(pkLinkerHandleSelectOutputs(linked.handle, kPKSelectSelect, 20), 0);
    const void* data = nullptr;
    size_t size = 0;
    ASSERT_EQ(pkLinkerHandleLink(linked.handle, &data, &size), 0);
    EXPECT_TRUE(g_Renumberings.empty()) << "one push renumbers nothing";

    PKContext* context = nullptr;
    ASSERT_EQ(pkContextInit(&context, nullptr, 0x10003, 0), 0);
    pkContextSetCallback(context, kPKCallbackOutputReady, reinterpret_cast<void*>(&OnOutput));
    PKHandle* handle = nullptr;
    ASSERT_EQ(pkHandleInit(&handle, context, data, size, nullptr), 0);
    PKInputDesc input;
    // Index 2 is the third input line, level; its UID is 12, so index and UID must not be mixed
    // up.
    ASSERT_EQ(pkHandleGetInputDesc(handle, 2, &input), 0);
    EXPECT_STREQ(input.name, "level");
    EXPECT_NE(pkHandleGetInputDesc(handle, 3, &input), 0) << "past the last input";

    // A one-float input uses only the first value. The input's default is 1, so a result at half
    // brightness shows that the pushed value was used.
    const float half[4] = {0.5f, 0, 0, 0};
    ASSERT_EQ(pkHandlePushInput(handle, 0, 2, kPKInputFloat1, half, nullptr), 0);
    ASSERT_EQ(pkHandlePushOutputs(handle, 2, &formatted, 1, nullptr), 0);
    ASSERT_EQ(pkHandleStart(handle, 0), 0);
    // The result is read straight after the start call, so that call must not return before the
    // callback has run.
    ASSERT_EQ(g_Computed.size(), 1u);
    const Computed& out = g_Computed[0];
    EXPECT_NE(out.thread, std::this_thread::get_id());
    EXPECT_EQ(out.record.width, 4);
    EXPECT_EQ(out.record.height, 4);
    EXPECT_EQ(out.record.mipCount, 1);
    // Two cells across four texels: texel (0,0) is dark, (2,0) lit at half.
    EXPECT_EQ(out.pixels[0], 0);
    // Texel 2 of the first row begins at byte 8. Lit at level 0.5 it holds 0.5 * 255 = 127.5,
    // rounded to 128.
    EXPECT_EQ(out.pixels[2 * 4], 128);
    EXPECT_EQ(out.pixels[2 * 4 + 3], 255);
    pkHandleEndBatch(handle);
    pkHandleRelease(handle);
    pkContextRelease(context);
}

TEST(ProceduralKit, ASecondPushOfOnePackageRenumbersEveryUIDThroughTheCallback)
{
    g_Renumberings.clear();
    const std::vector<uint8_t> package = Compile(kChecker);
    Linked linked;
    StartLinker(linked);
    ASSERT_EQ(pkLinkerHandlePushAssemblyMemory(linked.handle, package.data(), package.size()), 0);
    ASSERT_EQ(pkLinkerHandlePushAssemblyMemory(linked.handle, package.data(), package.size()), 0);
    // Three inputs and one output make four records. The assertion is fatal because the checks
    // below index up to 3.
    ASSERT_EQ(g_Renumberings.size(), 4u);
    EXPECT_EQ(g_Renumberings[0].kind, 1);
    EXPECT_EQ(g_Renumberings[0].oldUID, 10u);
    // Inputs are reported as kind 1 and come first; the output is kind 0 and comes last.
    EXPECT_EQ(g_Renumberings[3].kind, 0);
    EXPECT_EQ(g_Renumberings[3].oldUID, 20u);
    // The new UID has to be usable at once for selecting the second copy's output.
    EXPECT_EQ(pkLinkerHandleSelectOutputs(linked.handle, kPKSelectSelect, g_Renumberings[3].newUID), 0);
    EXPECT_NE(pkLinkerHandleSelectOutputs(linked.handle, kPKSelectSelect, 999), 0) << "no output has that UID";
}

TEST(ProceduralKit, RefusalsAnswerAnErrorCode)
{
    const std::vector<uint8_t> package = Compile(kChecker);
    Linked linked;
    StartLinker(linked);
    const void* data = nullptr;
    size_t size = 0;
    EXPECT_NE(pkLinkerHandleLink(linked.handle, &data, &size), 0) << "nothing pushed";
    // Five bytes are too few for a package. The full push that follows also shows that a refused
    // push leaves the handle usable.
    EXPECT_NE(pkLinkerHandlePushAssemblyMemory(linked.handle, package.data(), 5), 0);
    ASSERT_EQ(pkLinkerHandlePushAssemblyMemory(linked.handle, package.data(), package.size()), 0);
    uint32_t uid = 0;
    const PKShuffle shuffle = Direct(20);
    // Output 20 exists and the shuffle is valid, so the format code is the only thing left to
    // refuse.
    EXPECT_NE(pkLinkerHandleSetOutputFormat(linked.handle, &uid, 99, 0, 2, &shuffle), 0) << "unknown format code";
    const int32_t values[4] = {3, 3, 0, 0};
    EXPECT_EQ(pkLinkerHandleSetConstantInput(linked.handle, 10, values), 0);
    EXPECT_NE(pkLinkerHandleSetConstantInput(linked.handle, 77, values), 0);
    PKContext* context = nullptr;
    ASSERT_EQ(pkContextInit(&context, nullptr, 0x10003, 0), 0);
    PKHandle* handle = nullptr;
    // These are the compiled bytes before any link. No handle comes of them, so only the context
    // is released.
    EXPECT_NE(pkHandleInit(&handle, context, package.data(), package.size(), nullptr), 0) << "not linked";
    pkContextRelease(context);
}

TEST(ProceduralKit, SourcesThatDoNotCompileSayWhere)
{
    // Messages are compared in full, with lines counted from 1. An empty source has no line to
    // blame, so its message carries no line number.
    const struct
    {
        const char* source;
        const char* error;
    } cases[] = {
        {"node x checker\n", "line 1: a graph statement must come first"},
        {"graph g\nnode x wobble\n", "line 2: unknown generator wobble"},
        {"graph g\nnode x blend src=y\n", "line 2: unknown node y"},
        {"graph g\ninput 1 v float\nnode x checker cells=@w.0\n", "line 3: unknown input w"},
        {"", "the source has no graph"},
    };
    for (const auto& row : cases)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(CompileProceduralPackage(row.source, bytes, error));
        EXPECT_EQ(error, row.error);
    }
}

TEST(ProceduralKit, DamagedPackagesAreRefusedWithAReasonAndNeverReadPastTheData)
{
    const std::vector<uint8_t> package = Compile(kChecker);
    ProceduralKit::Package parsed;
    std::string error;
    ASSERT_TRUE(ProceduralKit::ReadPackage(package.data(), package.size(), parsed, &error));
    // Tries every proper prefix, from no bytes up to one byte short of the whole package.
    for (size_t cut = 0; cut < package.size(); ++cut)
    {
        // The prefix gets a vector of its own, so the bytes that were cut off do not still lie
        // behind it where a read past the end would find them.
        std::vector<uint8_t> truncated(package.begin(), package.begin() + static_cast<long>(cut));
        EXPECT_FALSE(ProceduralKit::ReadPackage(truncated.data(), truncated.size(), parsed, &error)) << cut;
        EXPECT_FALSE(error.empty());
    }
    // A fixed seed makes the damage the same on every run, so a failing round can be repeated.
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round)
    {
        std::vector<uint8_t> damaged = package;
        for (int flips = 0; flips < 3; ++flips)
        {
            seed = seed * 1664525u + 1013904223u;
            // The whole seed picks the position and its top eight bits pick which bits flip. The
            // multiplication above wraps at 32 bits, which is well defined for unsigned values.
            damaged[seed % damaged.size()] ^= static_cast<uint8_t>(seed >> 24);
        }
        // The result is not checked, because some damage still leaves a readable package. What
        // counts is that the reader returns for every round.
        ProceduralKit::ReadPackage(damaged.data(), damaged.size(), parsed, &error);
    }
}
