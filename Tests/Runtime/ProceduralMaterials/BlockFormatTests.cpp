// The kit's compressed output codes as the engine's own block decoders read them back: each code's
// pixels, decoded, give the raw output's colours at the centres of its flat squares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Platform/ProceduralKit/BlockEncoder.h"
#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/TexturesText/Decode/DXTDecoder.h"
#include "Runtime/TexturesText/Decode/ETC2Decoder.h"
#include "Runtime/TexturesText/Decode/PVRTCDecoder.h"
#include "tools/ProceduralPackages/PackageSource.h"

namespace
{
// 16 x 16 texels: 8 x 8 squares of orange and blue.
const char kSquares[] = "graph Squares\n"
                        "input 1 $outputsize int2 4 4\n"
                        "node cells checker cells=2\n"
                        "node blue constant r=0.1 g=0.3 b=0.9 a=1\n"
                        "node orange constant r=1 g=0.55 b=0.1 a=1\n"
                        "node face blend src=blue over=orange mask=cells\n"
                        "output 5 face\n";

std::vector<uint8_t> g_Pixels;
uint32_t g_Code = 0;
void Keep(PKHandle* handle, unsigned index)
{
    PKOutputDesc desc;
    PKOutputRecord record;
    if (pkHandleGetOutputDesc(handle, index, &desc) != 0 ||
        pkHandleRetrieveOutput(handle, 2, desc.uid, 1, &record) != 0)
        return;
    const size_t size = ProceduralKit::EncodedLevelSize(g_Code, record.width, record.height);
    g_Pixels.assign(static_cast<uint8_t*>(record.pixels), static_cast<uint8_t*>(record.pixels) + size);
    std::free(record.pixels);
}

// The first level of the output in the code, 16 x 16.
std::vector<uint8_t> Compute(uint32_t code)
{
    std::vector<uint8_t> package;
    std::string error;
    EXPECT_TRUE(CompileProceduralPackage(kSquares, package, error)) << error;
    PKLinkerContext* linkerContext = nullptr;
    PKLinkerHandle* linker = nullptr;
    pkLinkerContextInit(&linkerContext, 0x10001, 19);
    pkLinkerHandleInit(&linker, linkerContext);
    EXPECT_EQ(pkLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), 0);
    PKShuffle shuffle = {};
    for (int c = 0; c < 4; ++c)
        shuffle.channels[c] = {5, c, 0.0f, 0.0f};
    uint32_t uid = 0;
    EXPECT_EQ(pkLinkerHandleSetOutputFormat(linker, &uid, code, 0, 2, &shuffle), 0) << code;
    pkLinkerHandleSelectOutputs(linker, kPKSelectSelect, 5);
    const void* data = nullptr;
    size_t size = 0;
    EXPECT_EQ(pkLinkerHandleLink(linker, &data, &size), 0);
    PKContext* context = nullptr;
    pkContextInit(&context, nullptr, 0x10003, 0);
    pkContextSetCallback(context, kPKCallbackOutputReady, reinterpret_cast<void*>(&Keep));
    PKHandle* handle = nullptr;
    EXPECT_EQ(pkHandleInit(&handle, context, data, size, nullptr), 0);
    g_Pixels.clear();
    g_Code = code;
    pkHandlePushOutputs(handle, 2, &uid, 1, nullptr);
    EXPECT_EQ(pkHandleStart(handle, 0), 0);
    pkHandleRelease(handle);
    pkContextRelease(context);
    pkLinkerHandleRelease(linker);
    pkLinkerContextRelease(linkerContext);
    return g_Pixels;
}
} // namespace

TEST(ProceduralBlockFormats, EveryCompressedCodeDecodesToTheRawColoursOfFlatSquares)
{
    const std::vector<uint8_t> raw = Compute(kPKFormatRaw8);
    ASSERT_EQ(raw.size(), 1024u);
    const struct
    {
        uint32_t code;
        const char* name;
        int tolerance;
    } codes[] = {{kPKFormatDXT1, "DXT1", 8},
                 {kPKFormatDXT5, "DXT5", 8},
                 {kPKFormatPVRTC4, "PVRTC", 12},
                 {kPKFormatETC1, "ETC1", 12}};
    for (const auto& row : codes)
    {
        const std::vector<uint8_t> encoded = Compute(row.code);
        ASSERT_FALSE(encoded.empty()) << row.name;
        std::vector<uint8_t> decoded(1024);
        if (row.code == kPKFormatPVRTC4)
            ASSERT_TRUE(DecompressPVRTC(encoded.data(), 16, 16, false, 16, decoded.data()));
        else if (row.code == kPKFormatETC1)
            DecompressETC2RGB(decoded.data(), encoded.data(), 16, 16, 16, 16);
        else
            ASSERT_TRUE(DecompressDXTBlocks(row.code == kPKFormatDXT1 ? kTexFormatDXT1 : kTexFormatDXT5, 16, 16,
                                            encoded.data(), 16, 16, decoded.data()));
        // Square centres, away from the edges PVRTC blends.
        for (const int texel : {4 * 16 + 4, 4 * 16 + 12, 12 * 16 + 4, 12 * 16 + 12})
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(decoded[texel * 4 + c], raw[texel * 4 + c], row.tolerance)
                    << row.name << " texel " << texel << " channel " << c;
    }
}
