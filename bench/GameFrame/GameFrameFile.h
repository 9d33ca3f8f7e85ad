#pragma once
// The file the game-frame capture writes and the plain GLES program reads: records one after another,
// a texture ('T': GL name, width, height, magnification filter, RGBA8 rows bottom first) before the first frame that
// draws with it, and frames ('F': the count of draws, then each draw's texture, blend switch, the four blend factors,
// the texture stages of its program and its triangles' vertices). Positions are in normalised device coordinates,
// colours RGBA8. Native byte order: the file is written and read on the same machine, in one benchmark run.
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

// The headless player's screen, which the capture's frames are read back from.
const int kCapturedScreenWidth = 960;
const int kCapturedScreenHeight = 640;

struct CapturedVertex
{
    float x, y, u, v;
    uint8_t rgba[4];
};

struct CapturedDraw
{
    uint32_t texture = 0;
    uint32_t blend = 0;
    uint32_t blendFunc[4] = {0, 0, 0, 0}; // source, destination, source alpha, destination alpha
    // 1 when the player's program has one texture stage (the opaque tiles' material: the texture times
    // the vertex colour), 2 when it has a second (the sprite material's, times its tint).
    uint32_t stages = 2;
    std::vector<CapturedVertex> vertices; // triangles
};

struct CapturedTexture
{
    uint32_t width = 0, height = 0;
    uint32_t filter = 0x2601; // GL_LINEAR
    std::vector<uint8_t> rgba;
};

struct CapturedGame
{
    std::map<uint32_t, CapturedTexture> textures;
    std::vector<std::vector<CapturedDraw>> frames;
};

void WriteCapturedTexture(FILE* file, uint32_t name, const CapturedTexture& texture);
void WriteCapturedFrame(FILE* file, const std::vector<CapturedDraw>& draws);
// False when the file cannot be read or ends inside a record.
bool ReadCapturedGame(const char* path, CapturedGame& game);
