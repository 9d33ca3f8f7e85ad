#pragma once
// Removes the seams between the six faces of a cube map held as float images: shared corners take
// the average of their three faces, shared edges the average of their two, and over `width` texels
// inward the face texels follow the new edge values. In place; allocates nothing; any thread.
// Faces in the order +X, −X, +Y, −Y, +Z, −Z; the size and channel count are face 0's.
struct CubemapFaceImage
{
    int width;
    int height; // not read: every face is width × width
    int channels;
    float* data; // width × width × channels floats, rows from y = 0, channels of a texel together
};

enum : int
{
    kCubemapFixupNone = 0,
    kCubemapFixupLinearOffset = 1,
    kCubemapFixupSmoothOffset = 2,
    kCubemapFixupLinearBlend = 3,
    kCubemapFixupSmoothBlend = 4, // what cube maps use
};

void FixupCubemapEdges(CubemapFaceImage faces[6], int mode, int width);
