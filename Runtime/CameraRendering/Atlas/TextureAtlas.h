#pragma once
// Packs textures into one atlas texture and tells where each landed, in normalised atlas
// coordinates. Largest first into a power-of-two atlas that grows until all fit; at the maximum size
// the textures shrink instead (by 3/4 a round, failing after 100 rounds). DXT1/DXT5 inputs of
// matching mip layout are copied block by block; anything else is blitted into an uncompressed atlas.
// Main thread.
class Texture2D;
struct Rectf;

// textures may hold nulls (their rect becomes zeros) and repeats (packed once). On failure the atlas
// and the rects of non-null entries are left as they were. apply rebuilds mip levels of an
// uncompressed atlas and uploads it (marking it no longer readable when asked).
bool PackTextureAtlas(Texture2D* atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects,
                      int padding, bool apply, bool makeNoLongerReadable);

// The worker over distinct non-null textures; initFlags go to Texture2D::InitTexture.
bool BuildTextureAtlas(Texture2D* atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects,
                       int padding, int initFlags);
