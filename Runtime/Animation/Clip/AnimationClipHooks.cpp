/*
 * Keeps the two hooks in file-level pointers: setting one replaces the previous value, and a
 * getter may return null, so a caller has to test the result before calling it, as
 * FireAnimationEvents does.
 */
#include "Runtime/Animation/Clip/AnimationClipHooks.h"

namespace
{
ClipModifiedCallback gClipModifiedCallback = nullptr;
AnimationEventDispatcher gAnimationEventDispatcher = nullptr;
} // namespace

void SetClipModifiedCallback(ClipModifiedCallback callback)
{
    gClipModifiedCallback = callback;
}

ClipModifiedCallback GetClipModifiedCallback()
{
    return gClipModifiedCallback;
}

void SetAnimationEventDispatcher(AnimationEventDispatcher dispatcher)
{
    gAnimationEventDispatcher = dispatcher;
}

AnimationEventDispatcher GetAnimationEventDispatcher()
{
    return gAnimationEventDispatcher;
}

void ResetAnimationClipHooks()
{
    gClipModifiedCallback = nullptr;
    gAnimationEventDispatcher = nullptr;
}
