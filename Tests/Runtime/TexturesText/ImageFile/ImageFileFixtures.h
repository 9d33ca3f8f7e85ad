#pragma once
// Image files made at test time with libpng and libjpeg directly (not through the engine's
// encoders), and a reader that gives the rows of a PNG in file order.
#include <cstdint>
#include <vector>

struct PNGFixture
{
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = 2;            // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    std::vector<uint8_t> rows;    // packed rows as libpng takes them, file order (top first)
    std::vector<uint8_t> palette; // RGB triples for colour type 3
    std::vector<uint8_t> trns;    // palette alphas, or for grey the 16-bit grey value (big endian)
    bool interlaced = false;      // Adam7
};

PNGFixture MakePNGFixture(int width, int height, int bitDepth, int colorType, std::vector<uint8_t> rows);
std::vector<uint8_t> WritePNGFixture(const PNGFixture& fixture);
// Rows of 3 (RGB) or 1 (grey) components, file order.
std::vector<uint8_t> WriteJPEGFixture(int width, int height, const std::vector<uint8_t>& rows, int quality,
                                      int components = 3);

struct DecodedPNG
{
    int width = 0;
    int height = 0;
    int colorType = -1;
    std::vector<uint8_t> rgba; // file order, 4 bytes per pixel
};
// False when libpng refuses the data.
bool ReadPNGFixture(const std::vector<uint8_t>& bytes, DecodedPNG& out);
