#pragma once
// The serialized kinds of script fields and array elements, chosen from the field's type code and
// class. The comparisons of classes are identity comparisons with the well-known classes.
#include <string>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct WellKnownScriptingClasses;

enum ScriptFieldKind : int
{
    kFieldKindNone = -1,
    kFieldKindUInt8 = 0, // also booleans and byte-based enums
    kFieldKindSInt8,
    kFieldKindUInt16,
    kFieldKindSInt16,
    kFieldKindInt, // also int-based enums
    kFieldKindUnsignedInt,
    kFieldKindSInt64,
    kFieldKindUInt64,
    kFieldKindFloat,
    kFieldKindDouble,
    kFieldKindString,
    kFieldKindVector2,
    kFieldKindVector3,
    kFieldKindVector4,
    kFieldKindQuaternion,
    kFieldKindRect,
    kFieldKindMatrix4x4,
    kFieldKindBounds,
    kFieldKindColor,
    kFieldKindColor32,
    kFieldKindLayerMask,
    kFieldKindAnimationCurve,
    kFieldKindGradient,
    kFieldKindRectOffset,
    kFieldKindGUIStyle,
    kFieldKindObjectReference,
    kFieldKindCount
};

// Type codes of the runtime's element types.
enum : int
{
    kFieldTypeBoolean = 2,
    kFieldTypeChar = 3,
    kFieldTypeSByte = 4,
    kFieldTypeByte = 5,
    kFieldTypeInt16 = 6,
    kFieldTypeUInt16 = 7,
    kFieldTypeInt32 = 8,
    kFieldTypeUInt32 = 9,
    kFieldTypeInt64 = 10,
    kFieldTypeUInt64 = 11,
    kFieldTypeSingle = 12,
    kFieldTypeDouble = 13,
    kFieldTypeString = 14,
    kFieldTypeValueType = 17,
    kFieldTypeClass = 18,
    kFieldTypeGenericParameter = 19,
    kFieldTypeGenericInstance = 21,
    kFieldTypeSZArray = 29,
    kFieldTypeMethodGenericParameter = 30,
};

enum : uint32_t
{
    kScriptBooleanMetaFlag = 0x100,
};

struct ScriptFieldKindInfo
{
    ScriptFieldKind kind = kFieldKindNone;
    bool holdsReferences = false;
    bool isBoolean = false;
    bool unsupportedEnum = false; // an enum whose base type is neither int nor byte
};

ScriptFieldKindInfo SelectScriptFieldKind(ScriptingClass* klass, int typeCode, const WellKnownScriptingClasses& known);

// "PPtr<$" + class name + ">", the type name of a reference field to an engine object.
void MakeScriptPPtrTypeName(std::string& out, ScriptingClass* klass);

// The runtime's own header before the fields of an object (two pointers on this host).
constexpr int kScriptObjectHeaderSize = static_cast<int>(2 * sizeof(void*));
