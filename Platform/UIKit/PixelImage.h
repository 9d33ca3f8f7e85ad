#pragma once
// An RGBA image, 8 bits a channel, rows top to bottom, with PNG reading and writing. Failures are
// logged with the path and answer false.
#include <cstdint>
#include <string>
#include <vector>

struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
    void Resize(int w, int h);
    void Fill(uint32_t rgbaColour); // 0xRRGGBBAA
    // Draws `image` scaled to fill this image (nearest neighbour).
    void DrawScaled(const PixelImage& image);
    uint32_t Pixel(int x, int y) const; // 0xRRGGBBAA
};

bool LoadPngImage(const std::string& path, PixelImage& image);
bool SavePngImage(const std::string& path, const PixelImage& image);
