#pragma once
// The text of Animator::GetStats: how many clips the controller plays, how their curves divide over
// kinds of values and how they are stored. A total of 0 curves shows every share as 0.0%.
#include <cstddef>
#include <string>

struct AnimationClipStats;

std::string FormatAnimatorStatistics(size_t clipCount, const AnimationClipStats& totals);
