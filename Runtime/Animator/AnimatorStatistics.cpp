/*
 * Builds the statistics text of an animator by summing the curve counts of its controller's clips
 * and formatting the totals. GetStats gathers the clips, AddClipStats accumulates them, and
 * FormatAnimatorStatistics turns the sums into three lines, with Share supplying the percentages.
 */
#include "Runtime/Animator/AnimatorStatistics.h"

#include <cstdio>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"

namespace
{
// Single precision, as the text has always shown it.
double Share(uint32_t count, uint32_t total)
{
    // The zero test avoids 0/0, which would print as NaN. One curve of three gives 33.3 in the
    // text.
    return total == 0 ? 0.0 : static_cast<double>(static_cast<float>(count) / static_cast<float>(total) * 100.0f);
}

// Every counter is summed by itself, the total included, so a counter added to AnimationClipStats
// needs its own line here.
void AddClipStats(AnimationClipStats& totals, const AnimationClipStats& clip)
{
    totals.size += clip.size;
    totals.positionCurves += clip.positionCurves;
    totals.rotationCurves += clip.rotationCurves;
    totals.scaleCurves += clip.scaleCurves;
    totals.muscleCurves += clip.muscleCurves;
    totals.genericCurves += clip.genericCurves;
    totals.pptrCurves += clip.pptrCurves;
    totals.totalCurves += clip.totalCurves;
    totals.constantCurves += clip.constantCurves;
    totals.denseCurves += clip.denseCurves;
    totals.streamedCurves += clip.streamedCurves;
}
} // namespace

std::string FormatAnimatorStatistics(size_t clipCount, const AnimationClipStats& totals)
{
    char text[512];
    const uint32_t total = totals.totalCurves;
    // The casts match %d, which size_t and uint32_t arguments do not. With 50 constant curves of
    // 200 the text reads "Constant: 50 (25.0%)".
    std::snprintf(text, sizeof text,
                  "Clip Count: %d\n"
                  "Curves Pos: %d Rot: %d Scale: %d Muscles: %d Generic: %d PPtr: %d\n"
                  "Curves Count: %d Constant: %d (%.1f%%) Dense: %d (%.1f%%) Stream: %d (%.1f%%)\n",
                  static_cast<int>(clipCount), static_cast<int>(totals.positionCurves),
                  static_cast<int>(totals.rotationCurves), static_cast<int>(totals.scaleCurves),
                  static_cast<int>(totals.muscleCurves), static_cast<int>(totals.genericCurves),
                  static_cast<int>(totals.pptrCurves), static_cast<int>(total), static_cast<int>(totals.constantCurves),
                  Share(totals.constantCurves, total), static_cast<int>(totals.denseCurves),
                  Share(totals.denseCurves, total), static_cast<int>(totals.streamedCurves),
                  Share(totals.streamedCurves, total));
    return text;
}

std::string Animator::GetStats() const
{
    if (!IsInitialized())
        return "Not initialized";
    RuntimeAnimatorController* controller = m_Controller;
    const AnimationClipVector clips = controller ? controller->GetAnimationClips() : AnimationClipVector();
    // References that resolve to no clip add no curves but still count in clips.size(): three
    // references with one unresolved show a clip count of 3 and the curves of two.
    AnimationClipStats totals;
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference)
        {
            AnimationClipStats stats;
            clip->GetStatistics(stats);
            AddClipStats(totals, stats);
        }
    return FormatAnimatorStatistics(clips.size(), totals);
}
