// Feeds arbitrary bytes to the streamed read of a font asset, then opens its faces and rasterises
// and measures glyphs of several sizes and styles, as text drawing does, without a graphics device.
// Whatever the data (font file, character table, kerning), nothing may read outside the asset or the
// font engine's buffers.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Fonts/FontEngine.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"

namespace
{
const char kSeedFontFile[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

Font* MakeFont()
{
    Font* font = static_cast<Font*>(Object::Produce(ClassID::kFont, 0, kMemBaseObject, kCreateObjectDefault));
    font->ResetToDefaults();
    return font;
}

std::vector<uint8_t> Written(Font& font)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(font, bytes);
    DestroySingleObject(&font);
    return bytes;
}

// A font asset carrying the installed TrueType file, as a dynamic font is imported.
std::vector<uint8_t> DynamicSeed()
{
    Font* font = MakeFont();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(16);
    std::ifstream file(kSeedFontFile, std::ios::binary);
    font->GetFontData().assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    font->SetFontNames({"Liberation Sans"});
    return Written(*font);
}

// A static font: a character table of three glyphs and one kerning pair.
std::vector<uint8_t> StaticSeed()
{
    Font* font = MakeFont();
    std::vector<CharacterInfo> rects(3);
    for (uint32_t i = 0; i < rects.size(); ++i)
    {
        rects[i].index = 'A' + i;
        rects[i].uv = GlyphRect{0.1f * i, 0.0f, 0.1f, 0.1f};
        rects[i].vert = GlyphRect{0.0f, 0.0f, 8.0f, -10.0f};
        rects[i].width = 9.0f;
    }
    font->SetCharacterRects(rects);
    FontKerningValue pair;
    pair.first.first = 'A';
    pair.first.second = 'B';
    pair.second = -1.0f;
    font->GetKerningValues().push_back(pair);
    return Written(*font);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
    InitializeFontEngine();
    FuzzSupport::WriteSeedsIfAsked(
        [](const std::string& directory)
        {
            FuzzSupport::WriteSeed(directory, "dynamic-liberation-sans", DynamicSeed());
            FuzzSupport::WriteSeed(directory, "static-table", StaticSeed());
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Font* font = MakeFont();
    ReadObjectFromVector(*font, std::vector<uint8_t>(data, data + size));
    font->RebuildCharacterCache();
    if (font->IsDynamic())
        font->LoadFacesFromFontData();
    static const int kCodes[] = {'A', 'g', ' ', 0x00E9, 0x20AC, 0xFFFF};
    for (int code : kCodes)
        for (int fontSize : {0, 1, 16, 300})
            for (int style : {0, 3})
            {
                font->HasCharacter(code);
                GlyphRect vert, uv;
                bool flipped = false;
                font->GetCharacterRects(code, fontSize, style, vert, uv, flipped);
                font->GetCharacterAdvance(code, fontSize, style);
                if (!font->IsDynamic())
                    continue;
                const uint8_t* pixels = nullptr;
                int width = 0, rows = 0, pitch = 0;
                float advance = 0.0f;
                font->RasterizeGlyph(code, fontSize, style, pixels, width, rows, pitch, vert, advance);
                // The bitmap the engine hands out must be readable in full.
                if (pixels && width > 0 && rows > 0)
                {
                    unsigned sum = 0;
                    for (int y = 0; y < rows; ++y)
                        for (int x = 0; x < width; ++x)
                            sum += pixels[y * pitch + x];
                    (void)sum;
                }
            }
    font->GetLineSpacing(16);
    std::vector<uint8_t> written;
    WriteObjectToVector(*font, written);
    DestroySingleObject(font);
    return 0;
}
