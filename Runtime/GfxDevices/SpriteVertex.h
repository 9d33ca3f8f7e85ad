#pragma once
// One vertex of a sprite as the sprite renderers hand it to batching: 20 bytes.
struct SpriteVertex
{
    float position[3];
    float uv[2];
};
static_assert(sizeof(SpriteVertex) == 20, "sprite vertices are 20 bytes");
