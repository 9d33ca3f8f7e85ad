// Feeds arbitrary bytes to the launch image's reader: the bytes stand as a PNG file, are loaded as the
// splash screen loads its image and drawn scaled into a window-sized image. Whatever the file, the
// reader may refuse it but an image it accepts must hold exactly its width × height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/UIKit/PixelImage.h"

namespace
{
std::string s_Path;

void WriteSeeds(const std::string& directory)
{
    const int sizes[][2] = {{1, 1}, {4, 3}, {64, 16}};
    for (const auto& size : sizes)
    {
        PixelImage image;
        image.Resize(size[0], size[1]);
        image.Fill(0x3366CCFFu);
        if (!SavePngImage(s_Path, image))
            std::exit(1);
        std::ifstream file(s_Path, std::ios::binary);
        FuzzSupport::WriteSeed(
            directory, "launch-" + std::to_string(size[0]) + "x" + std::to_string(size[1]),
            std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    s_Path = "/tmp/norvo-launch-image-fuzz-" + std::to_string(getpid()) + ".png";
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream file(s_Path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PixelImage image;
    if (!LoadPngImage(s_Path, image))
        return 0;
    FuzzSupport::Require(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4u);
    PixelImage window;
    window.Resize(48, 32);
    window.DrawScaled(image);
    return 0;
}
