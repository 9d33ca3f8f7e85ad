/*
 * Turns a recipe of curve data into clip blobs inside the fixture's chain. The constructor encodes
 * the cubic segments as a flat word stream, copies that stream, the dense samples and the
 * constants into blob arrays, and last hangs the finished clip under a muscle constant. The
 * recipe's vectors are copied, so the recipe may go away once the fixture exists.
 */
#include "Tests/Runtime/AnimationCore/Support/ClipBuilder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"

using namespace kinemo;

namespace
{
void Push(std::vector<uint32_t>& words, float f)
{
    uint32_t w;
    // The stream holds floats beside integer words, so the bits are copied, not converted: 1.0f
    // becomes 0x3F800000.
    std::memcpy(&w, &f, 4);
    words.push_back(w);
}

template <class T> T* Copy(memory::Allocator& allocator, const std::vector<T>& items)
{
    T* out = AllocateBlobArray<T>(allocator, static_cast<uint32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        out[i] = items[i];
    return out;
}
} // namespace

std::vector<uint32_t> WriteStreamedClipData(std::vector<CubicSegment> segments)
{
    // The map sorts frames by start time and gathers segments with an equal start into one frame,
    // in input order. Two segments at 0 and one at 1 give 12 + 7 words plus the 2-word sentinel,
    // 21 in all.
    std::map<float, std::vector<CubicSegment>> frames;
    for (const CubicSegment& s : segments)
        frames[s.start].push_back(s);
    std::vector<uint32_t> words;
    for (const auto& frame : frames)
    {
        Push(words, frame.first);
        words.push_back(static_cast<uint32_t>(frame.second.size()));
        for (const CubicSegment& s : frame.second)
        {
            words.push_back(s.curve);
            for (float c : s.coeff)
                Push(words, c);
        }
    }
    Push(words, std::numeric_limits<float>::infinity());
    words.push_back(0);
    return words;
}

ClipFixture::ClipFixture(const ClipRecipe& recipe)
{
    Clip* clip = AllocateBlob<Clip>(chain);
    if (recipe.streamedCurves > 0)
    {
        std::vector<uint32_t> words = WriteStreamedClipData(recipe.segments);
        clip->m_StreamedClip.data.Set(Copy(chain, words));
        clip->m_StreamedClip.dataSize = static_cast<uint32_t>(words.size());
        clip->m_StreamedClip.curveCount = recipe.streamedCurves;
    }
    DenseClip& dense = clip->m_DenseClip;
    dense.m_CurveCount = recipe.denseCurves;
    dense.m_FrameCount = recipe.denseFrames;
    dense.m_SampleRate = recipe.sampleRate;
    dense.m_BeginTime = recipe.beginTime;
    dense.m_SampleArraySize = static_cast<uint32_t>(recipe.denseSamples.size());
    dense.m_SampleArray.Set(Copy(chain, recipe.denseSamples));
    clip->m_ConstantClip.dataSize = static_cast<uint32_t>(recipe.constants.size());
    clip->m_ConstantClip.data.Set(Copy(chain, recipe.constants));

    constant = AllocateBlob<ClipMuscleConstant>(chain);
    constant->m_Clip.Set(clip);
    // Counts the curves from the parts filled in above, so it has to come after them; the delta
    // array gets one entry per curve.
    uint32_t total = static_cast<uint32_t>(GetClipCurveCount(*clip));
    constant->m_ValueArrayDeltaCount = total;
    constant->m_ValueArrayDelta.Set(AllocateBlobArray<ValueDelta>(chain, total));
}

ClipRecipe LinearDenseRecipe(const std::vector<float>& start, const std::vector<float>& stop)
{
    ClipRecipe recipe;
    recipe.denseCurves = static_cast<uint32_t>(start.size());
    recipe.denseFrames = 2;
    recipe.denseSamples = start;
    recipe.denseSamples.insert(recipe.denseSamples.end(), stop.begin(), stop.end());
    return recipe;
}
