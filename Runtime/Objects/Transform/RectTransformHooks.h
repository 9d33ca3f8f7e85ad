#pragma once
// What the transform asks of the canvas's rect transform (class id 224), filled in at start-up by the
// library that owns it. Every entry may be null: a rect transform is then treated as a plain transform.
#include <cstdint>

class Transform;
struct Vector3f;

struct RectTransformHooks
{
    enum
    {
        kSavedStateSize = 16
    };
    // Before re-parenting: the rect transform's world position and its own rect state.
    void (*saveBeforeReparent)(Transform& rect, Vector3f& worldPosition, uint8_t state[kSavedStateSize]) = nullptr;
    // After re-parenting that keeps world values: corrects anchored position and size.
    void (*restoreAfterReparent)(Transform& rect, const Vector3f& worldPosition,
                                 const uint8_t state[kSavedStateSize]) = nullptr;
    // A rect transform that takes over another transform's place takes its position as anchored position.
    void (*setAnchoredPosition)(Transform& rect, float x, float y) = nullptr;
};
void SetRectTransformHooks(const RectTransformHooks& hooks);
const RectTransformHooks& GetRectTransformHooks();
