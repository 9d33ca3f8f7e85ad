#pragma once
// Class ids of the sprite classes, in the ClassID namespace beside the engine's others.
namespace ClassID
{
enum : int
{
    kSpriteRenderer = 212,
    kSprite = 213,
};
} // namespace ClassID
