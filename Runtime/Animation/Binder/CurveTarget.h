#pragma once
// Where a bound legacy curve writes, and how (the kinds below). Filled by the curve binder; the Animation
// component keeps one per distinct animated property and the mask of its cached states that animate it.
#include <cstdint>

class Object;

enum CurveTargetKind : int
{
    kCurveUnbound = 0,
    kCurveLocalPosition = 1,
    kCurveLocalRotation = 2,
    kCurveLocalScale = 3,
    kCurveFloatField = 5,
    kCurveBoolField = 6,
    kCurveBlendShape = 7, // blend shape index in bits 4 and up
    kCurveGameObjectActive = 8,
    kCurveMaterialReference = 9,
    kCurveSpriteReference = 10,
    kCurveMaterialFloat = 11,
    kCurveMaterialVectorComponent = 12, // component (0-3) in bits 28-31
    kCurveMaterialScaleOffset = 13,     // components 0, 1 scale x, y; 2, 3 offset x, y
    kCurveKindMask = 0xF,
};

inline int CurveKindOf(int kind)
{
    return kind & kCurveKindMask;
}
inline int CurveComponentOf(int kind)
{
    return static_cast<int>(static_cast<uint32_t>(kind) >> 28);
}
inline int CurveBlendShapeOf(int kind)
{
    return static_cast<int>(static_cast<uint32_t>(kind) >> 4);
}

struct CurveTarget
{
    int targetInstanceID = 0;
    void* address = nullptr;  // the value's storage; unused by the material kinds
    int materialIndex = 0;    // the material kinds: which of the renderer's materials
    int propertyID = -1;      // the material kinds: the property id (kept whole, builtin ids do not fit 24 bits)
    int kind = kCurveUnbound; // CurveTargetKind in the low 4 bits
    uint32_t stateMask = 0;   // bit k: entry k of the component's cached states animates this target
    Object* targetObject = nullptr;
};
