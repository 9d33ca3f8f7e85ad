#pragma once
// The legacy curve records of an animation clip and the binding table of its runtime clip, with their
// serialized forms. Paths are transform paths relative to the animated root ("" is the root itself).
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/CompressedAnimationCurve.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/AnimationCurveTransfer.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class Object;

// The script type of a curve on a script component, by instance id ("PPtr<MonoScript>" in files). The
// scripting bridge sits above this library, so the reference is held untyped.
struct MonoScriptReference
{
    int instanceID = 0;

    bool operator==(const MonoScriptReference& other) const { return instanceID == other.instanceID; }
};

template <> struct SerializeTraits<MonoScriptReference>
{
    static const char* GetTypeString() { return "PPtr<MonoScript>"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 8;

    template <class TransferFunction> static void Transfer(MonoScriptReference& data, TransferFunction& transfer)
    {
        int32_t instanceID = data.instanceID;
        transfer.TransferReferenceID(instanceID);
        if (transfer.StoresReferences())
            data.instanceID = instanceID;
    }
};

// Keys of vector and quaternion curves: "Keyframe" with "time", "value", "inSlope", "outSlope".
template <class T> struct SerializeTraits<KeyframeTpl<T>>
{
    static const char* GetTypeString() { return "Keyframe"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = sizeof(float) + 3 * sizeof(T);

    template <class TransferFunction> static void Transfer(KeyframeTpl<T>& key, TransferFunction& transfer)
    {
        transfer.Transfer(key.time, "time");
        transfer.Transfer(key.value, "value");
        transfer.Transfer(key.inSlope, "inSlope");
        transfer.Transfer(key.outSlope, "outSlope");
    }
};

template <class T> struct SerializeTraits<AnimationCurveTpl<T>>
{
    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 12;

    template <class TransferFunction> static void Transfer(AnimationCurveTpl<T>& curve, TransferFunction& transfer)
    {
        curve.Transfer(transfer);
    }
};

struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;

    NORVO_DECLARE_SERIALIZE(QuaternionCurve)
};

struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve;

    NORVO_DECLARE_SERIALIZE(Vector3Curve)
};

struct FloatCurve
{
    std::string path;
    std::string attribute; // the property name
    int classID = 0;       // of the animated component
    MonoScriptReference script;
    AnimationCurve curve;

    NORVO_DECLARE_SERIALIZE(FloatCurve)
};

struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    NORVO_DECLARE_SERIALIZE(PPtrKeyframe)
};

struct PPtrCurve
{
    std::string path;
    std::string attribute;
    int classID = 0;
    MonoScriptReference script;
    std::vector<PPtrKeyframe> curve; // sorted by time

    NORVO_DECLARE_SERIALIZE(PPtrCurve)
};

// One bound value of the runtime clip. attribute for transforms (class 4): 1 position, 2 rotation, 3 scale.
struct GenericBinding
{
    uint32_t path = 0; // hash of the transform path
    uint32_t attribute = 0;
    PPtr<Object> script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    NORVO_DECLARE_SERIALIZE(GenericBinding)
};

struct AnimationClipBindingConstant
{
    std::vector<GenericBinding> genericBindings;
    std::vector<PPtr<Object>> pptrCurveMapping;

    void Clear();

    NORVO_DECLARE_SERIALIZE(AnimationClipBindingConstant)
};

// "m_Values" of a compressed rotation curve: the item count and the packed words.
template <> struct SerializeTraits<PackedQuatVector>
{
    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 8;

    template <class TransferFunction> static void Transfer(PackedQuatVector& values, TransferFunction& transfer)
    {
        transfer.Transfer(values.m_NumItems, "m_NumItems");
        transfer.Transfer(values.m_Data, "m_Data");
        transfer.Align();
        transfer.Align();
    }
};

// The stored form of a compressed rotation curve.
template <> struct SerializeTraits<CompressedAnimationCurve>
{
    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(CompressedAnimationCurve& curve, TransferFunction& transfer)
    {
        transfer.Transfer(curve.m_Path, "m_Path");
        transfer.Transfer(curve.m_Times, "m_Times");
        transfer.Transfer(curve.m_Values, "m_Values");
        transfer.Transfer(curve.m_Slopes, "m_Slopes");
        transfer.Transfer(curve.m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(curve.m_PostInfinity, "m_PostInfinity");
    }
};
