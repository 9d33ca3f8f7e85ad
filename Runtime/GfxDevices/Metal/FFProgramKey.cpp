/*
 * Unpacks combiner words and orders fixed-function keys for the vertex and fragment program
 * caches. Both orderings compare a tuple of single fields first and turn to the per-stage arrays
 * only on a tie. The same decoding tells whether a stage reads its texture.
 */
#include "Runtime/GfxDevices/Metal/FFProgramKey.h"

#include <tuple>

// Three arrays of 8 words take 96 bytes, the two words after them 8 and the small fields another
// 8, so the struct has no padding.
static_assert(sizeof(FFProgramKey) == 112, "the fixed-function key is 112 bytes");

namespace
{
const int kSourceTexture = 1;

bool ReadsTexture(uint32_t word)
{
    const FFCombiner combiner = DecodeCombiner(word);
    if (combiner.operation > 9)
        return false;
    for (int source : combiner.sources)
        if (source == kSourceTexture)
            return true;
    return false;
}

// Lexicographic over the stages in use: tex-gen, colour and alpha combiner of each.
int CompareStages(const FFProgramKey& a, const FFProgramKey& b)
{
    // Only a's stageCount is read, so the caller must already have found both counts equal.
    for (int i = 0; i < a.stageCount && i < kFFMaxStages; ++i)
    {
        const auto left = std::make_tuple(a.texGenModes[i], a.colorCombiners[i], a.alphaCombiners[i]);
        const auto right = std::make_tuple(b.texGenModes[i], b.colorCombiners[i], b.alphaCombiners[i]);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}
} // namespace

FFCombiner DecodeCombiner(uint32_t word)
{
    FFCombiner combiner = {};
    combiner.sources[0] = (word >> 16) & 3;
    combiner.operands[0] = (word >> 18) & 63;
    combiner.sources[1] = word & 3;
    combiner.operands[1] = (word >> 2) & 63;
    combiner.scale = (word >> 24) & 255;
    // Bit 15 selects the three-source layout: 0xA100 gives operation 8, sources[2] = 1 and
    // operands[2] = 1.
    if (word & 0x8000)
    {
        static const int kThreeSourceOperations[4] = {5, 8, 10, 9};
        combiner.sources[2] = (word >> 8) & 3;
        combiner.operands[2] = 1 + 2 * ((word >> 11) & 3);
        combiner.operation = kThreeSourceOperations[(word >> 13) & 3];
    }
    else
        combiner.operation = (word >> 8) & 255;
    return combiner;
}

bool StageSamplesTexture(const FFProgramKey& key, int stage)
{
    if (stage >= key.stageCount)
        return false;
    return ReadsTexture(key.colorCombiners[stage]) || ReadsTexture(key.alphaCombiners[stage]);
}

// Keys that differ only in a field missing here count as equal and share one program, so a field
// that starts to affect the vertex program must join both tuples.
bool FFVertexKeyLess::operator()(const FFProgramKey& a, const FFProgramKey& b) const
{
    const auto left =
        std::make_tuple(a.lightTypes, a.textureMatrixBits, a.cubeMask, a.stageCount, a.lightCount, a.fogMode, a.flags);
    const auto right =
        std::make_tuple(b.lightTypes, b.textureMatrixBits, b.cubeMask, b.stageCount, b.lightCount, b.fogMode, b.flags);
    if (left != right)
        return left < right;
    return CompareStages(a, b) < 0;
}

// Tex-gen modes still count through CompareStages, since mode 2 changes the type of an interpolant
// the fragment function takes in.
bool FFFragmentKeyLess::operator()(const FFProgramKey& a, const FFProgramKey& b) const
{
    const auto left = std::make_tuple(a.cubeMask, a.stageCount, a.fogMode, a.alphaTest);
    const auto right = std::make_tuple(b.cubeMask, b.stageCount, b.fogMode, b.alphaTest);
    if (left != right)
        return left < right;
    return CompareStages(a, b) < 0;
}
