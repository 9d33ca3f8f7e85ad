#include "Runtime/Mono/Serialization/ScriptFieldKind.h"

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"

extern "C"
{
    mono_bool mono_class_is_enum(MonoClass* klass);
    MonoType* mono_class_enum_basetype(MonoClass* klass);
}

namespace
{
ScriptFieldKind KindOfTypeCode(int typeCode)
{
    switch (typeCode)
    {
    case kFieldTypeBoolean:
    case kFieldTypeByte:
        return kFieldKindUInt8;
    case kFieldTypeChar:
    case kFieldTypeUInt16:
        return kFieldKindUInt16;
    case kFieldTypeSByte:
        return kFieldKindSInt8;
    case kFieldTypeInt16:
        return kFieldKindSInt16;
    case kFieldTypeInt32:
        return kFieldKindInt;
    case kFieldTypeUInt32:
        return kFieldKindUnsignedInt;
    case kFieldTypeInt64:
        return kFieldKindSInt64;
    case kFieldTypeUInt64:
        return kFieldKindUInt64;
    case kFieldTypeSingle:
        return kFieldKindFloat;
    case kFieldTypeDouble:
        return kFieldKindDouble;
    case kFieldTypeString:
        return kFieldKindString;
    default:
        return kFieldKindNone;
    }
}
} // namespace

ScriptFieldKindInfo SelectScriptFieldKind(ScriptingClass* klass, int typeCode, const WellKnownScriptingClasses& known)
{
    ScriptFieldKindInfo info;
    info.kind = KindOfTypeCode(typeCode);
    if (info.kind != kFieldKindNone)
    {
        info.isBoolean = typeCode == kFieldTypeBoolean;
        return info;
    }
    if (!klass)
        return info;

    struct ClassKind
    {
        ScriptingClass* WellKnownScriptingClasses::*klass;
        ScriptFieldKind kind;
    };
    static const ClassKind kClassKinds[] = {
        {&WellKnownScriptingClasses::Vector3, kFieldKindVector3},
        {&WellKnownScriptingClasses::Vector2, kFieldKindVector2},
        {&WellKnownScriptingClasses::Vector4, kFieldKindVector4},
        {&WellKnownScriptingClasses::Rect, kFieldKindRect},
        {&WellKnownScriptingClasses::Quaternion, kFieldKindQuaternion},
        {&WellKnownScriptingClasses::Matrix4x4, kFieldKindMatrix4x4},
        {&WellKnownScriptingClasses::Bounds, kFieldKindBounds},
        {&WellKnownScriptingClasses::Color, kFieldKindColor},
        {&WellKnownScriptingClasses::Color32, kFieldKindColor32},
        {&WellKnownScriptingClasses::LayerMask, kFieldKindLayerMask},
    };
    for (const ClassKind& entry : kClassKinds)
    {
        if (known.*entry.klass && known.*entry.klass == klass)
        {
            info.kind = entry.kind;
            return info;
        }
    }
    if (typeCode == kFieldTypeValueType && mono_class_is_enum(klass))
    {
        int baseCode = Scripting::GetTypeEnum(mono_class_enum_basetype(klass));
        if (baseCode == kFieldTypeInt32)
            info.kind = kFieldKindInt;
        else if (baseCode == kFieldTypeByte)
            info.kind = kFieldKindUInt8;
        else
            info.unsupportedEnum = true;
        return info;
    }
    // Values held by engine-side native records; without those classes these kinds are not built.
    static const ClassKind kBuiltinKinds[] = {
        {&WellKnownScriptingClasses::AnimationCurve, kFieldKindAnimationCurve},
        {&WellKnownScriptingClasses::Gradient, kFieldKindGradient},
        {&WellKnownScriptingClasses::RectOffset, kFieldKindRectOffset},
        {&WellKnownScriptingClasses::GUIStyle, kFieldKindGUIStyle},
    };
    for (const ClassKind& entry : kBuiltinKinds)
    {
        if (known.*entry.klass && known.*entry.klass == klass)
        {
            info.kind = entry.kind;
            info.holdsReferences = entry.kind == kFieldKindGUIStyle;
            return info;
        }
    }
    if (typeCode == kFieldTypeClass && known.Object && Scripting::IsSubclassOf(klass, known.Object))
    {
        info.kind = kFieldKindObjectReference;
        info.holdsReferences = true;
    }
    return info;
}

void MakeScriptPPtrTypeName(std::string& out, ScriptingClass* klass)
{
    out = "PPtr<$";
    out += klass ? Scripting::GetClassName(klass) : "";
    out += ">";
}
