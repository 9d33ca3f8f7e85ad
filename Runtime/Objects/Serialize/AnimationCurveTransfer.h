#pragma once
// Serialized form of float animation curves: "AnimationCurve" version 2 holding "m_Curve" (a vector of
// "Keyframe": "time", "value", "inSlope", "outSlope") and the stored wrap modes "m_PreInfinity" and
// "m_PostInfinity".
#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"

template <> struct SerializeTraits<KeyframeTpl<float>>
{
    static_assert(sizeof(KeyframeTpl<float>) == 16, "four packed floats expected");
    static const char* GetTypeString() { return "Keyframe"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = true;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = sizeof(KeyframeTpl<float>);

    template <class TransferFunction> static void Transfer(KeyframeTpl<float>& key, TransferFunction& transfer)
    {
        transfer.Transfer(key.time, "time");
        transfer.Transfer(key.value, "value");
        transfer.Transfer(key.inSlope, "inSlope");
        transfer.Transfer(key.outSlope, "outSlope");
    }
};

template <> struct SerializeTraits<AnimationCurveTpl<float>>
{
    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 12;

    template <class TransferFunction> static void Transfer(AnimationCurveTpl<float>& curve, TransferFunction& transfer)
    {
        curve.Transfer(transfer);
    }
};

template <typename T> template <class TransferFunction> void AnimationCurveTpl<T>::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_Curve, "m_Curve", kHideInEditorMask);
    transfer.Transfer(m_PreInfinity, "m_PreInfinity", kHideInEditorMask);
    transfer.Transfer(m_PostInfinity, "m_PostInfinity", kHideInEditorMask);
    // The caches describe the old keys.
    if (transfer.IsReading())
        InvalidateCache();
}

template <typename T> void AnimationCurveTpl<T>::TransferRead(StreamedBinaryRead& transfer)
{
    Transfer(transfer);
}
