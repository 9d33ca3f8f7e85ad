/*
 * Makes a Texture2D of shuffled grey texels: the words are parsed and checked, the greys are laid
 * out as an even ramp, and a seeded shuffle then moves them about. Next supplies the shuffle's
 * numbers from a state that lives in MakeNoise, so equal words give equal texels.
 */
#include "tools/Player/SampleNoiseTexture.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// A small fixed generator (xorshift32): the texture must not depend on the library's random engine.
uint32_t Next(uint32_t& state)
{
    // Each call replaces the state and returns it: 1 becomes 270369. A state of zero would stay
    // zero for ever, which is why MakeNoise refuses a seed of 0.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

bool MakeNoise(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (object.GetClassID() != ClassID::kTexture2D)
        return (error = "makes only a Texture2D"), false;
    const int kLargest = 1024;
    int width = 0, height = 0;
    unsigned long seed = 0;
    try
    {
        if (make.values.size() != 3)
            throw std::invalid_argument("count");
        width = std::stoi(make.values[0]);
        height = std::stoi(make.values[1]);
        seed = std::stoul(make.values[2]);
    }
    catch (const std::exception&)
    {
        return (error = "takes a width, a height and a seed"), false;
    }
    if (width < 1 || height < 1 || width > kLargest || height > kLargest || seed == 0)
        return (error = "takes sizes of 1 to 1024 and a seed above 0"), false;
    Texture2D& texture = static_cast<Texture2D&>(object);
    if (!texture.InitTexture(width, height, kTexFormatRGBA32, 0, 1, 0))
        return (error = "the texture cannot be made"), false;
    // Every grey level equally often, shuffled: grain without a bias towards light or dark.
    const size_t count = size_t(width) * size_t(height);
    std::vector<ColorRGBA32> pixels(count);
    for (size_t i = 0; i < count; ++i)
    {
        // With 64 x 64 texels count is 4096, so 16 neighbours share a level: i = 0..15 gives 0 and
        // i = 4080..4095 gives 255.
        const uint8_t grey = uint8_t(i * 256 / count);
        pixels[i] = ColorRGBA32(grey, grey, grey, 255);
    }
    uint32_t state = uint32_t(seed);
    // A Fisher-Yates shuffle from the end: texel i swaps with one of 0..i, itself included. Values
    // only change places, so the even spread survives.
    for (size_t i = count - 1; i > 0; --i)
        std::swap(pixels[i], pixels[Next(state) % (i + 1)]);
    texture.SetPixels32(0, pixels.data(), int(pixels.size()));
    return true;
}
} // namespace

void AddSampleNoiseTextureGenerator(SceneBuilder& builder)
{
    builder.AddGenerator("noise", &MakeNoise);
}
