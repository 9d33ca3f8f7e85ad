// Writes the sample bundle's launch image: a drawn card (dark field, a light band and the engine's
// mark, an "N" in blocks) so the splash screen is recognisable in a screenshot.
//   norvo_launch_image_tool <output.png> <width> <height>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/UIKit/PixelImage.h"

namespace
{
void FillRect(PixelImage& image, int x0, int y0, int x1, int y1, const uint8_t rgb[3])
{
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < image.height; ++y)
        for (int x = x0 < 0 ? 0 : x0; x < x1 && x < image.width; ++x)
        {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            std::memcpy(p, rgb, 3);
            p[3] = 255;
        }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s output.png width height\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (width < 64 || height < 64 || width > 4096 || height > 4096)
    {
        std::fprintf(stderr, "width and height must lie in 64..4096\n");
        return 2;
    }
    PixelImage image;
    image.Resize(width, height);
    const uint8_t field[3] = {0xe6, 0x39, 0x46};
    const uint8_t band[3] = {0xf1, 0xfa, 0xee};
    const uint8_t mark[3] = {0x45, 0x7b, 0x9d};
    FillRect(image, 0, 0, width, height, field);
    FillRect(image, 0, height * 2 / 3, width, height * 2 / 3 + height / 12, band);
    // The mark: an "N" of three strokes, centred.
    const int size = height / 3, left = (width - size) / 2, top = height / 6, stroke = size / 5;
    FillRect(image, left, top, left + stroke, top + size, mark);
    FillRect(image, left + size - stroke, top, left + size, top + size, mark);
    for (int step = 0; step < size; ++step)
    {
        const int x = left + step * (size - stroke) / size;
        FillRect(image, x, top + step, x + stroke, top + step + 1, mark);
    }
    return SavePngImage(argv[1], image) ? 0 : 1;
}
