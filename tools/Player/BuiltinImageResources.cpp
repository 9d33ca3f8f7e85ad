/*
 * Draws small RGBA textures from a table of name, size, pattern and colours, and adds them to the
 * resources file being written. AddBuiltinImageResources looks up an entry's file id, collects its
 * colours from PixelOf one pixel at a time and hands the finished array to the texture. An entry
 * without a built-in row, or whose texture cannot be initialised, is skipped without a message.
 */
#include "tools/Player/BuiltinImageResources.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "tools/Player/BuiltinResourceRows.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
enum class Pattern
{
    kPanel,    // a one-pixel frame in the edge colour around the fill
    kSoftDisc, // white, its alpha falling smoothly from the centre to the rim
    kWarning,  // the fill as a triangle with an edge-coloured bar in it
};

// The row string is both the key into the built-in table and the source of the texture's object
// name; edge is not read for kSoftDisc.
struct Image
{
    const char* row;
    int width, height;
    Pattern pattern;
    ColorRGBA32 fill, edge;
};

// Skin panels are 12 pixels square with 4-pixel borders in their styles, so they stretch cleanly.
const ColorRGBA32 kFrame(20, 20, 20, 255);
// Names are matched letter for letter, folder and extension included, so one that differs from the
// built-in table drops its image from the file. kFrame is copied into these entries and has to be
// defined above them.
const Image kImages[] = {
    {"Soft.psd", 32, 32, Pattern::kSoftDisc, ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 0)},
    {"EscToExit_back.png", 128, 32, Pattern::kPanel, ColorRGBA32(0, 0, 0, 160), ColorRGBA32(0, 0, 0, 200)},
    {"EscToExit_text.png", 128, 32, Pattern::kPanel, ColorRGBA32(255, 255, 255, 0), ColorRGBA32(255, 255, 255, 255)},
    {"WarningSign.psd", 32, 32, Pattern::kWarning, ColorRGBA32(250, 200, 30, 255), ColorRGBA32(20, 20, 20, 255)},
    {"GameSkin/box.png", 12, 12, Pattern::kPanel, ColorRGBA32(40, 40, 40, 200), kFrame},
    {"GameSkin/button active.png", 12, 12, Pattern::kPanel, ColorRGBA32(60, 60, 60, 255), kFrame},
    {"GameSkin/button hover.png", 12, 12, Pattern::kPanel, ColorRGBA32(130, 130, 130, 255), kFrame},
    {"GameSkin/button on hover.png", 12, 12, Pattern::kPanel, ColorRGBA32(90, 120, 170, 255), kFrame},
    {"GameSkin/button on.png", 12, 12, Pattern::kPanel, ColorRGBA32(70, 100, 150, 255), kFrame},
    {"GameSkin/button.png", 12, 12, Pattern::kPanel, ColorRGBA32(100, 100, 100, 255), kFrame},
    {"GameSkin/horizontal scrollbar thumb.png", 12, 12, Pattern::kPanel, ColorRGBA32(110, 110, 110, 255), kFrame},
    {"GameSkin/horizontal scrollbar.png", 12, 12, Pattern::kPanel, ColorRGBA32(50, 50, 50, 255), kFrame},
    {"GameSkin/horizontalslider.png", 12, 12, Pattern::kPanel, ColorRGBA32(50, 50, 50, 255), kFrame},
    {"GameSkin/slider thumb active.png", 12, 12, Pattern::kPanel, ColorRGBA32(80, 80, 80, 255), kFrame},
    {"GameSkin/slider thumb.png", 12, 12, Pattern::kPanel, ColorRGBA32(120, 120, 120, 255), kFrame},
    {"GameSkin/slidert humb hover.png", 12, 12, Pattern::kPanel, ColorRGBA32(150, 150, 150, 255), kFrame},
    {"GameSkin/toggle active.png", 12, 12, Pattern::kPanel, ColorRGBA32(60, 60, 60, 255), kFrame},
    {"GameSkin/toggle hover.png", 12, 12, Pattern::kPanel, ColorRGBA32(130, 130, 130, 255), kFrame},
    {"GameSkin/toggle on hover.png", 12, 12, Pattern::kPanel, ColorRGBA32(90, 120, 170, 255), kFrame},
    {"GameSkin/toggle on.png", 12, 12, Pattern::kPanel, ColorRGBA32(70, 100, 150, 255), kFrame},
    {"GameSkin/toggle on active.png", 12, 12, Pattern::kPanel, ColorRGBA32(50, 80, 130, 255), kFrame},
    {"GameSkin/toggle.png", 12, 12, Pattern::kPanel, ColorRGBA32(100, 100, 100, 255), kFrame},
    {"GameSkin/vertical scrollbar thumb.png", 12, 12, Pattern::kPanel, ColorRGBA32(110, 110, 110, 255), kFrame},
    {"GameSkin/vertical scrollbar.png", 12, 12, Pattern::kPanel, ColorRGBA32(50, 50, 50, 255), kFrame},
    {"GameSkin/verticalslider.png", 12, 12, Pattern::kPanel, ColorRGBA32(50, 50, 50, 255), kFrame},
    {"GameSkin/window on.png", 12, 12, Pattern::kPanel, ColorRGBA32(60, 60, 70, 240), kFrame},
    {"GameSkin/window.png", 12, 12, Pattern::kPanel, ColorRGBA32(50, 50, 55, 230), kFrame},
    {"GameSkin/textfield.png", 12, 12, Pattern::kPanel, ColorRGBA32(30, 30, 30, 255), kFrame},
    {"GameSkin/textfield on.png", 12, 12, Pattern::kPanel, ColorRGBA32(40, 40, 50, 255), kFrame},
    {"GameSkin/textfield hover.png", 12, 12, Pattern::kPanel, ColorRGBA32(45, 45, 45, 255), kFrame},
};

// Expects x in 0 to width - 1 and y in 0 to height - 1. Colours are returned whole, without
// blending; only the disc computes its alpha.
ColorRGBA32 PixelOf(const Image& image, int x, int y)
{
    switch (image.pattern)
    {
    case Pattern::kSoftDisc:
    {
        // Pixel centres are mapped into -1 to 1, which keeps the disc symmetric: at width 32, x =
        // 0 gives -0.96875 and x = 31 gives 0.96875.
        const float dx = (float(x) + 0.5f) / float(image.width) * 2 - 1;
        const float dy = (float(y) + 0.5f) / float(image.height) * 2 - 1;
        // Clamped because the corners lie further than 1 from the centre and would go negative.
        const float fall = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
        ColorRGBA32 pixel = image.fill;
        // Smoothstep of fall, flat at both ends; adding 0.5 rounds instead of truncating. Half way
        // out, fall 0.5 gives 0.25 * 2 = 0.5 and alpha 128.
        pixel.a = uint8_t(255.0f * fall * fall * (3 - 2 * fall) + 0.5f);
        return pixel;
    }
    case Pattern::kWarning:
    {
        // Rows count up from the bottom: the triangle's apex is at the top.
        const float half = float(image.width) / 2 * float(y + 1) / float(image.height);
        const float offset = std::fabs(float(x) + 0.5f - float(image.width) / 2);
        // Here half is what is cut from either side of the row. At 32 × 32, row 0 cuts 0.5 and
        // keeps all its pixels, row 30 cuts 15.5 and keeps the middle two, and row 31 cuts 16 and
        // is wholly transparent.
        if (offset > float(image.width) / 2 - half)
            return ColorRGBA32(0, 0, 0, 0);
        // At 32 × 32 the bar covers columns 14 to 17 and rows 9 to 23, where the triangle is still
        // wide enough to hold it.
        const bool bar = offset < 2 && y > image.height / 4 && y < image.height * 3 / 4;
        return bar ? image.edge : image.fill;
    }
    case Pattern::kPanel:
    default:
    {
        const bool edge = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
        return edge ? image.edge : image.fill;
    }
    }
}
} // namespace

void AddBuiltinImageResources(SerializedFileWriter& writer, std::vector<Object*>& objects)
{
    for (const Image& image : kImages)
    {
        const int fileID = BuiltinRowFileID(ClassID::kTexture2D, image.row);
        if (!fileID)
            continue;
        Texture2D* texture =
            static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        if (!texture->InitTexture(image.width, image.height, kTexFormatRGBA32, 0, 1, 0))
        {
            // The texture is not in objects yet, so the list's owner would not destroy it.
            DestroySingleObject(texture);
            continue;
        }
        std::vector<ColorRGBA32> pixels;
        pixels.reserve(size_t(image.width) * size_t(image.height));
        // x runs fastest, so pixel (x, y) lands at index y * width + x.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                pixels.push_back(PixelOf(image, x, y));
        texture->SetPixels32(0, pixels.data(), int(pixels.size()));
        const std::string name(image.row);
        // Strips folder and extension: for "GameSkin/button on.png" slash is 9 and the last dot is
        // at 18, and the 9 characters from slash on give "button on".
        const size_t slash = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
        texture->SetName(name.substr(slash, name.rfind('.') - slash).c_str());
        objects.push_back(texture);
        writer.AddObject(fileID, *texture);
    }
}
