// The native side of NorvoEngine.Gradient beyond its construction and finaliser (registered with the
// serialized values): evaluation and its keys. A gradient whose native value is gone (finalised)
// raises NullReferenceException instead of reaching freed memory.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Gradient.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"

namespace
{
// The getters and setters access managed array elements directly as these structs, so the sizes
// must agree: a colour key is four colour floats and a time, 5 * 4 = 20 bytes, and an alpha key is
// two floats, 8 bytes. A different size would shift each element after the first.
static_assert(sizeof(GradientColorKey) == 20 && sizeof(GradientAlphaKey) == 8, "the managed key layouts");

Gradient* SelfGradient(ScriptingObject* self)
{
    Gradient* gradient = GetNativeGradient(self);
    // Raising does not leave the function here, so null is still returned and the callers must
    // test for it.
    if (!gradient)
        Scripting::RaiseNullException("GetRef");
    return gradient;
}

template <class Key> ScriptingArray* NewGradientKeyArray(const char* className, int count)
{
    return Scripting::CreateArray(Scripting::GetEngineClass(className, false), sizeof(Key), count);
}

template <class Key> const Key* GradientKeys(ScriptingArray* array)
{
    // An empty array has no element 0 to point at, so it yields null, which goes together with a
    // key count of 0. Otherwise the pointer leads into the managed array itself, without a copy,
    // and is meant for immediate use.
    return Scripting::GetArrayLength(array)
               ? static_cast<const Key*>(Scripting::GetArrayElementPtr(array, 0, sizeof(Key)))
               : nullptr;
}

// Checks an input key array; false (with the error logged) when it cannot be used.
bool CheckGradientKeys(ScriptingArray* keys, const char* nullMessage, const char* kind)
{
    if (!keys)
    {
        NORVO_ERROR(nullMessage);
        return false;
    }
    const size_t count = Scripting::GetArrayLength(keys);
    // The limit is checked before any key reaches the gradient, whose key storage is limited.
    // Exactly kMaxKeys keys pass, and so does an empty array.
    if (count > size_t(Gradient::kMaxKeys))
    {
        NORVO_ERROR(Format("Max number of %s keys is %d (given %d)", kind, Gradient::kMaxKeys, int(count)).c_str());
        return false;
    }
    return true;
}

bool CheckColorKeys(ScriptingArray* keys)
{
    return CheckGradientKeys(keys, "SetKeys: Invalid input ColorKey array", "color");
}

bool CheckAlphaKeys(ScriptingArray* keys)
{
    return CheckGradientKeys(keys, "SetKeys: Invalid input AlphaKey array", "alpha");
}

int KeyCount(ScriptingArray* keys)
{
    return static_cast<int>(Scripting::GetArrayLength(keys));
}

ColorRGBAf Gradient_Evaluate(ScriptingObject* self, float time)
{
    Gradient* gradient = SelfGradient(self);
    // A colour must be returned even with the exception pending, so opaque white fills the place.
    if (!gradient)
        return ColorRGBAf(1, 1, 1, 1);
    const ColorRGBA32 color = gradient->Evaluate(time);
    // The evaluation yields 8-bit channels, so results come in steps of 1/255: a channel of 128
    // becomes about 0.502.
    return ColorRGBAf(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

ScriptingArray* Gradient_get_colorKeys(ScriptingObject* self)
{
    Gradient* gradient = SelfGradient(self);
    if (!gradient)
        return nullptr;
    ScriptingArray* array = NewGradientKeyArray<GradientColorKey>("GradientColorKey", gradient->m_NumColorKeys);
    for (int i = 0; i < gradient->m_NumColorKeys; ++i)
    {
        const ColorRGBA32& key = gradient->m_Keys[i];
        GradientColorKey* out =
            static_cast<GradientColorKey*>(Scripting::GetArrayElementPtr(array, i, sizeof(GradientColorKey)));
        // Alpha is fixed at 1 because the `a` byte of this slot belongs to alpha key i, which has
        // its own time and count, and not to this colour key.
        out->color = ColorRGBAf(key.r / 255.0f, key.g / 255.0f, key.b / 255.0f, 1.0f);
        // Times are stored as 16-bit fractions: 0 reads as 0.0, 65535 as 1.0 and 32768 as about
        // 0.500008. A time set by a script may therefore read back slightly changed.
        out->time = gradient->m_ColorTimes[i] / 65535.0f;
    }
    return array;
}

ScriptingArray* Gradient_get_alphaKeys(ScriptingObject* self)
{
    Gradient* gradient = SelfGradient(self);
    if (!gradient)
        return nullptr;
    ScriptingArray* array = NewGradientKeyArray<GradientAlphaKey>("GradientAlphaKey", gradient->m_NumAlphaKeys);
    for (int i = 0; i < gradient->m_NumAlphaKeys; ++i)
    {
        GradientAlphaKey* out =
            static_cast<GradientAlphaKey*>(Scripting::GetArrayElementPtr(array, i, sizeof(GradientAlphaKey)));
        // Alpha keys share the m_Keys slots with the colour keys but keep their times in a
        // separate array. Slot 1 can thus hold a colour at time 0.3 and an alpha at time 0.8.
        out->alpha = gradient->m_Keys[i].a / 255.0f;
        out->time = gradient->m_AlphaTimes[i] / 65535.0f;
    }
    return array;
}

void Gradient_set_colorKeys(ScriptingObject* self, ScriptingArray* keys)
{
    // The array is checked before `this`, so a bad array on a finalised gradient logs its error
    // and raises nothing.
    if (!CheckColorKeys(keys))
        return;
    if (Gradient* gradient = SelfGradient(self))
        gradient->SetColorKeys(GradientKeys<GradientColorKey>(keys), KeyCount(keys));
}

void Gradient_set_alphaKeys(ScriptingObject* self, ScriptingArray* keys)
{
    if (!CheckAlphaKeys(keys))
        return;
    if (Gradient* gradient = SelfGradient(self))
        gradient->SetAlphaKeys(GradientKeys<GradientAlphaKey>(keys), KeyCount(keys));
}

void Gradient_SetKeys(ScriptingObject* self, ScriptingArray* colorKeys, ScriptingArray* alphaKeys)
{
    // Both arrays are checked before either is applied, so a bad alpha array leaves the colour
    // keys unchanged as well. If both are bad, only the colour error is logged, as || stops at the
    // first.
    if (!CheckColorKeys(colorKeys) || !CheckAlphaKeys(alphaKeys))
        return;
    if (Gradient* gradient = SelfGradient(self))
        gradient->SetKeys(GradientKeys<GradientColorKey>(colorKeys), KeyCount(colorKeys),
                          GradientKeys<GradientAlphaKey>(alphaKeys), KeyCount(alphaKeys));
}

const InternalCall kGradientCalls[] = {
    {"NorvoEngine.Gradient::Evaluate", NORVO_BINDING(Gradient_Evaluate)},
    {"NorvoEngine.Gradient::get_colorKeys", NORVO_BINDING(Gradient_get_colorKeys)},
    {"NorvoEngine.Gradient::set_colorKeys", NORVO_BINDING(Gradient_set_colorKeys)},
    {"NorvoEngine.Gradient::get_alphaKeys", NORVO_BINDING(Gradient_get_alphaKeys)},
    {"NorvoEngine.Gradient::set_alphaKeys", NORVO_BINDING(Gradient_set_alphaKeys)},
    {"NorvoEngine.Gradient::SetKeys", NORVO_BINDING(Gradient_SetKeys)},
};
} // namespace

void RegisterGradientBindings()
{
    RegisterInternalCalls(kGradientCalls);
}
