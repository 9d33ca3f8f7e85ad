#pragma once
// What the animator's state queries fill for scripts: the current or next state of a layer, its running
// transition, and the clips a state plays with their weights.
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"

class AnimationClip;

struct AnimatorStateInfo
{
    int32_t nameID = 0; // the state's name hash
    int32_t pathID = 0; // "Layer.State" hash
    float normalizedTime = 0;
    float length = 0; // seconds
    int32_t tagID = 0;
    bool loop = false;
};

struct AnimatorTransitionInfo
{
    int32_t nameID = 0;       // 0 for a transition started by a script
    int32_t userNameID = 0;   // 0 for a transition started by a script
    float normalizedTime = 0; // progress, complete at 1
};

struct AnimatorClipInfo
{
    PPtr<AnimationClip> clip;
    float weight = 0;
};
typedef std::vector<AnimatorClipInfo> AnimatorClipInfoList;

// The parameter operations' answers; nothing is logged for them.
enum AnimatorParameterStatus
{
    kParameterOK = 0,
    kParameterTypeMismatch = 1,
    kParameterDoesNotExist = 2,
    kAnimatorNotInitialized = 3,
    kParameterIsControlledByCurve = 4,
    kAnimatorInPlaybackMode = 5 // writes only
};
