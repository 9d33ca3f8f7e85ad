// Internal calls behind the managed GUIStyle, GUIStyleState and RectOffset: each wrapper holds its native
// record in "m_Ptr"; state and offset wrappers of a style point into the style's record and never free it.
#include <algorithm>
#include <cmath>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/GUIContentConversion.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleDraw.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// Turns a managed wrapper into the native record it points at. When the wrapper has no slot, or
// its slot holds null, it raises "GetRef" and still returns null. The raise does not end the
// calling function, so callers test the result before they touch it.
template <class T> T* NativeGUIValue(ScriptingObject* self)
{
    // A static inside a template exists once per T, and thread_local makes it once per thread as
    // well. Lookups for GUIStyle and RectOffset therefore use separate caches, and no lock is
    // needed around them.
    static thread_local ManagedPtrSlotCache cache;
    T** slot = CachedManagedPtrSlot<T>(self, cache);
    // The second test catches a wrapper whose record is gone: GUIStyleState_Cleanup sets the slot
    // to null, so a later property call ends here instead of reading freed memory.
    if (!slot || !*slot)
    {
        Scripting::RaiseNullException("GetRef");
        return nullptr;
    }
    return *slot;
}

// Returns an address inside the style, not a copy. The pointer is valid only as long as that
// style's record, and the receiver must not delete it.
GUIStyleState* GUIStyleStateAt(GUIStyle& style, int index)
{
    // The order of this array is the meaning of the index shared with the managed side: 0 to 3 are
    // the plain states, 4 to 7 the same four in their "On" form. Index 5, for example, is
    // m_OnHover, which is index 1 plus 4. Reordering the entries would silently swap states.
    GUIStyleState* states[8] = {&style.m_Normal,   &style.m_Hover,   &style.m_Active,   &style.m_Focused,
                                &style.m_OnNormal, &style.m_OnHover, &style.m_OnActive, &style.m_OnFocused};
    // An index outside 0 to 7 gives null without raising, so -1 and 8 both end as null. The range
    // test comes first, so the array is not read for such an index.
    return index >= 0 && index < 8 ? states[index] : nullptr;
}

RectOffset* GUIStyleOffsetAt(GUIStyle& style, int index)
{
    // As with the states, the position is the contract: 0 border, 1 margin, 2 padding, 3 overflow.
    RectOffset* offsets[4] = {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow};
    return index >= 0 && index < 4 ? offsets[index] : nullptr;
}

// --- GUIStyle ---
void GUIStyle_InitCopy(ScriptingObject* self, ScriptingObject* other)
{
    // Uses the slot itself rather than NativeGUIValue, because self may still hold null here and
    // that would be raised as an error. The source does go through NativeGUIValue, since copying
    // needs an existing record.
    GUIStyle** slot = ManagedPtrSlot<GUIStyle>(self);
    GUIStyle* source = NativeGUIValue<GUIStyle>(other);
    // The copy constructor gives self a record of its own, so later changes to one style's fields
    // do not show in the other. If the source is missing, the exception is pending and the slot
    // keeps its value.
    if (slot && source)
        *slot = RecordManagedGUIStyle(NORVO_NEW(GUIStyle, kMemDefault, *source));
}

// The raw pointer returned here is what a state wrapper stores to edit the style in place. Null
// means either a style without a record, which has raised, or an index out of range, which has
// not.
void* GUIStyle_GetStyleStatePtr(ScriptingObject* self, int index)
{
    GUIStyle* style = NativeGUIValue<GUIStyle>(self);
    return style ? GUIStyleStateAt(*style, index) : nullptr;
}

// Copies the state by value into the style's existing slot. Pointers given out earlier by
// GUIStyle_GetStyleStatePtr stay valid and see the new values, and the source pointer is not kept.
void GUIStyle_AssignStyleState(ScriptingObject* self, int index, void* source)
{
    GUIStyle* style = NativeGUIValue<GUIStyle>(self);
    GUIStyleState* target = style ? GUIStyleStateAt(*style, index) : nullptr;
    // A null source or an index out of range leaves the style unchanged and raises nothing. The
    // cast is unchecked, so source has to point at a GUIStyleState.
    if (target && source)
        *target = *static_cast<GUIStyleState*>(source);
}

void* GUIStyle_GetRectOffsetPtr(ScriptingObject* self, int index)
{
    GUIStyle* style = NativeGUIValue<GUIStyle>(self);
    return style ? GUIStyleOffsetAt(*style, index) : nullptr;
}

// Works like GUIStyle_AssignStyleState for the four offsets: the values are copied over the
// style's own RectOffset, whose address does not change.
void GUIStyle_AssignRectOffset(ScriptingObject* self, int index, void* source)
{
    GUIStyle* style = NativeGUIValue<GUIStyle>(self);
    RectOffset* target = style ? GUIStyleOffsetAt(*style, index) : nullptr;
    if (target && source)
        *target = *static_cast<RectOffset*>(source);
}

ScriptingString* GUIStyle_get_name(ScriptingObject* self)
{
    GUIStyle* style = NativeGUIValue<GUIStyle>(self);
    return style ? Scripting::StringToManaged(style->m_Name.c_str()) : nullptr;
}

void GUIStyle_set_name(ScriptingObject* self, ScriptingString* name)
{
    if (GUIStyle* style = NativeGUIValue<GUIStyle>(self))
        style->m_Name = Scripting::ManagedStringToStdString(name);
}

// Compares without converting: a toolbar asks every frame. Names outside ASCII take the converted path.
MonoBoolean GUIStyle_Internal_HasName(void* target, ScriptingString* text)
{
    // Here target is the native record itself, not a wrapper, so no slot lookup is done.
    const GUIStyle* style = static_cast<const GUIStyle*>(target);
    // A null style or text simply does not match. Unlike the property calls, this one raises
    // nothing.
    if (!style || !text)
        return false;
    const std::string& name = style->m_Name;
    const mono_unichar2* chars = mono_string_chars(text);
    const size_t length = static_cast<size_t>(mono_string_length(text));
    // The scan stops at the first unit of 0x80 or above. An empty text stays ASCII, passes on to
    // the size test, and so matches only an empty name.
    bool ascii = true;
    for (size_t i = 0; i < length && ascii; ++i)
        ascii = chars[i] < 0x80;
    // This has to come before the size test. Comparing lengths works only when one UTF-16 unit
    // stands for one byte, which holds for ASCII; a text with the unit 0xE9 is converted and
    // compared as a whole string instead.
    if (!ascii)
        return name == Scripting::ManagedStringToStdString(text);
    if (name.size() != length)
        return false;
    // The text is known to be ASCII here, but the name may not be. The cast reads its bytes as 0
    // to 255, so a byte of 0x80 or more can never equal a unit of the text, and the result is
    // false.
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(name[i]) != chars[i])
            return false;
    return true;
}

// The margins a button grid spaces its elements by, as the managed GUI.ButtonGridMargins lays them out:
// one call instead of one per side.
struct ButtonGridMargins
{
    // Six ints written straight into managed memory. Their order and type must stay equal to those
    // of the managed struct, or values land in the wrong margins without an error.
    int firstRight, middleLeft, middleRight, lastLeft, styleRight, rowGap;
};

void GUI_Internal_GetButtonGridMargins(void* style, void* first, void* middle, void* last, ButtonGridMargins* margins)
{
    const GUIStyle* base = static_cast<const GUIStyle*>(style);
    const GUIStyle* firstStyle = static_cast<const GUIStyle*>(first);
    const GUIStyle* middleStyle = static_cast<const GUIStyle*>(middle);
    const GUIStyle* lastStyle = static_cast<const GUIStyle*>(last);
    // The four records are tested before the first write, so margins is either filled completely
    // or left untouched.
    if (!base || !firstStyle || !middleStyle || !lastStyle)
    {
        Scripting::RaiseNullException("GetRef");
        return;
    }
    margins->firstRight = firstStyle->m_Margin.right;
    margins->middleLeft = middleStyle->m_Margin.left;
    margins->middleRight = middleStyle->m_Margin.right;
    margins->lastLeft = lastStyle->m_Margin.left;
    margins->styleRight = base->m_Margin.right;
    // The vertical gap is the larger of the two margins, not their sum: a top of 4 and a bottom of
    // 6 give 6.
    margins->rowGap = std::max(base->m_Margin.top, base->m_Margin.bottom);
}

// Generates a getter and a setter for one style field. Managed is the type that crosses the
// boundary and Type the one stored, with a cast each way. Without a record the getter returns
// Managed(), which is zero, and the setter does nothing, both after NativeGUIValue has raised. The
// pasted function names are the ones NORVO_PROPERTY_CALLS expects in the table below.
#define NORVO_STYLE_PROPERTY(Name, Field, Type, Managed)                                                               \
    Managed GUIStyle_get_##Name(ScriptingObject* self)                                                                 \
    {                                                                                                                  \
        GUIStyle* style = NativeGUIValue<GUIStyle>(self);                                                              \
        return style ? static_cast<Managed>(style->Field) : Managed();                                                 \
    }                                                                                                                  \
    void GUIStyle_set_##Name(ScriptingObject* self, Managed value)                                                     \
    {                                                                                                                  \
        if (GUIStyle* style = NativeGUIValue<GUIStyle>(self))                                                          \
            style->Field = static_cast<Type>(value);                                                                   \
    }

// The two int properties are stored as passed, with no range check. For the bool fields a nonzero
// MonoBoolean becomes true.
NORVO_STYLE_PROPERTY(alignment, m_Alignment, int, int)
NORVO_STYLE_PROPERTY(imagePosition, m_ImagePosition, int, int)
NORVO_STYLE_PROPERTY(wordWrap, m_WordWrap, bool, MonoBoolean)
NORVO_STYLE_PROPERTY(fixedWidth, m_FixedWidth, float, float)
NORVO_STYLE_PROPERTY(fixedHeight, m_FixedHeight, float, float)
NORVO_STYLE_PROPERTY(stretchWidth, m_StretchWidth, bool, MonoBoolean)
NORVO_STYLE_PROPERTY(stretchHeight, m_StretchHeight, bool, MonoBoolean)
#undef NORVO_STYLE_PROPERTY

void GUIStyle_INTERNAL_get_contentOffset(ScriptingObject* self, Vector2f* value)
{
    // The result goes through the pointer, so when the style has no record *value keeps what the
    // caller put there.
    if (GUIStyle* style = NativeGUIValue<GUIStyle>(self))
        *value = style->m_ContentOffset;
}

void GUIStyle_INTERNAL_set_contentOffset(ScriptingObject* self, const Vector2f* value)
{
    if (GUIStyle* style = NativeGUIValue<GUIStyle>(self))
        style->m_ContentOffset = *value;
}

void GUIStyle_Internal_CalcSize(void* target, ScriptingObject* content, Vector2f* size)
{
    const GUIStyle* style = static_cast<const GUIStyle*>(target);
    // size is not written on this path; the caller sees the exception, not a size of zero.
    if (!style)
    {
        Scripting::RaiseNullException("GetRef");
        return;
    }
    *size = CalcGUIStyleSize(*style, ConvertGUIContent(content));
}

// Draws only inside an OnGUI call; the managed side calls it on Repaint.
void GUIStyle_INTERNAL_CALL_Internal_Draw2(void* target, const GUIRect* position, ScriptingObject* content,
                                           int controlID, MonoBoolean on)
{
    const GUIStyle* style = static_cast<const GUIStyle*>(target);
    // The state pointer is null when no OnGUI call is running. Both failures raise the same
    // "GetRef", so the message does not tell a missing style from a call made at the wrong time.
    GUIState* state = GetGUIStatePtr();
    if (!style || !state)
    {
        Scripting::RaiseNullException("GetRef");
        return;
    }
    DrawGUIStyleWithControlID(*style, *state, *position, ConvertGUIContent(content), controlID, on != 0);
}

// The label in front of a control. Each call converts its content into its own views, so a prefix label
// drawn while another content is being drawn never disturbs it.
void GUIStyle_INTERNAL_CALL_Internal_DrawPrefixLabel(void* target, const GUIRect* position, ScriptingObject* content,
                                                     int controlID, MonoBoolean on)
{
    // Shares the drawing path of Draw2, including its null checks; it is a separate function so
    // that it can be bound under its own managed name.
    GUIStyle_INTERNAL_CALL_Internal_Draw2(target, position, content, controlID, on);
}

// --- GUIStyleState ---
void GUIStyleState_Init(ScriptingObject* self)
{
    // Allocates a record that belongs to this wrapper alone. It must be given back through
    // GUIStyleState_Cleanup, which frees with the same memory label.
    if (GUIStyleState** slot = ManagedPtrSlot<GUIStyleState>(self))
        *slot = NORVO_NEW(GUIStyleState, kMemDefault);
}

// Takes void* so that its address fits the callback of FreeRecordOnMainThread. The label has to
// match the NORVO_NEW in GUIStyleState_Init.
void DeleteGUIStyleState(void* state)
{
    NORVO_DELETE(static_cast<GUIStyleState*>(state), kMemDefault);
}

// The finaliser's call: freed by the main thread between frames.
void GUIStyleState_Cleanup(ScriptingObject* self)
{
    // An empty slot is a normal case here, so this reads the slot directly and returns quietly
    // where NativeGUIValue would raise. It is meant for records made by GUIStyleState_Init: a
    // pointer from GUIStyle_GetStyleStatePtr lies inside a style and is not an allocation of its
    // own.
    GUIStyleState** slot = ManagedPtrSlot<GUIStyleState>(self);
    if (!slot || !*slot)
        return;
    // The record is handed over before the slot is cleared, because the slot is its last known
    // address here. Clearing it makes a second Cleanup on the same wrapper return early instead of
    // freeing twice.
    FreeRecordOnMainThread(*slot, &DeleteGUIStyleState);
    *slot = nullptr;
}

ScriptingObject* GUIStyleState_GetBackgroundInternal(ScriptingObject* self)
{
    GUIStyleState* state = NativeGUIValue<GUIStyleState>(self);
    // The state stores an instance ID rather than a pointer, so the texture is looked up again at
    // each read and then given its managed wrapper.
    return state ? Scripting::GetOrCreateManagedWrapper(PPtrDereference(state->m_Background.GetInstanceID())) : nullptr;
}

void GUIStyleState_SetBackgroundInternal(ScriptingObject* self, ScriptingObject* texture)
{
    GUIStyleState* state = NativeGUIValue<GUIStyleState>(self);
    if (!state)
        return;
    // A null texture and a wrapper without a native object are treated alike: both store ID 0,
    // which clears the background.
    Object* object = texture ? static_cast<Object*>(Scripting::GetCachedPtrFromWrapper(texture)) : nullptr;
    state->m_Background.SetInstanceID(object ? object->GetInstanceID() : 0);
}

void GUIStyleState_INTERNAL_get_textColor(ScriptingObject* self, ColorRGBAf* value)
{
    if (GUIStyleState* state = NativeGUIValue<GUIStyleState>(self))
        *value = state->m_TextColor;
}

void GUIStyleState_INTERNAL_set_textColor(ScriptingObject* self, const ColorRGBAf* value)
{
    if (GUIStyleState* state = NativeGUIValue<GUIStyleState>(self))
        state->m_TextColor = *value;
}

// --- RectOffset ---
#define NORVO_OFFSET_PROPERTY(Name)                                                                                    \
    int RectOffset_get_##Name(ScriptingObject* self)                                                                   \
    {                                                                                                                  \
        RectOffset* offset = NativeGUIValue<RectOffset>(self);                                                         \
        return offset ? offset->Name : 0;                                                                              \
    }                                                                                                                  \
    void RectOffset_set_##Name(ScriptingObject* self, int value)                                                       \
    {                                                                                                                  \
        if (RectOffset* offset = NativeGUIValue<RectOffset>(self))                                                     \
            offset->Name = value;                                                                                      \
    }

// The argument is pasted as the field name and as part of the function name, so it must be spelled
// exactly like the member of RectOffset. Getters return 0 after a failed lookup, and setters store
// negative values as they come.
NORVO_OFFSET_PROPERTY(left)
NORVO_OFFSET_PROPERTY(right)
NORVO_OFFSET_PROPERTY(top)
NORVO_OFFSET_PROPERTY(bottom)
#undef NORVO_OFFSET_PROPERTY

// The managed LayoutStyleSettings.
struct LayoutStyleSettings
{
    // Two floats and three ints with no padding, 20 bytes. LayoutSettingsRecord in
    // GUIStyleMeasureBindings.cpp mirrors the same managed type, so a change to one has to be made
    // in both.
    float fixedWidth, fixedHeight;
    int stretchWidth, stretchHeight;
    int heightDependsOnWidth;
};

void GUIStyle_Internal_GetLayoutSettings(void* target, LayoutStyleSettings* settings)
{
    const GUIStyle* style = static_cast<const GUIStyle*>(target);
    if (!style)
    {
        Scripting::RaiseNullException("GetRef");
        return;
    }
    settings->fixedWidth = style->m_FixedWidth;
    settings->fixedHeight = style->m_FixedHeight;
    settings->stretchWidth = style->m_StretchWidth ? 1 : 0;
    settings->stretchHeight = style->m_StretchHeight ? 1 : 0;
    const int imageOnly = 2; // ImagePosition.ImageOnly
    // The height follows from the width only if it is not fixed (0 means unset), the text may
    // wrap, and there is text to show. A wrapping style with fixed height 0 and image position 0
    // gives 1; setting the height to 20 gives 0. LayoutSettingsOf repeats this condition, and the
    // two must agree.
    settings->heightDependsOnWidth =
        style->m_FixedHeight == 0.0f && style->m_WordWrap && style->m_ImagePosition != imageOnly ? 1 : 0;
}

// The managed LayoutMargins.
struct OffsetValues
{
    // The order is left, right, top, bottom, and it must match the managed struct because the
    // values are written into it directly.
    int left, right, top, bottom;
};

void RectOffset_Internal_GetValues(void* target, OffsetValues* values)
{
    const RectOffset* offset = static_cast<const RectOffset*>(target);
    if (!offset)
    {
        Scripting::RaiseNullException("GetRef");
        return;
    }
    values->left = offset->left;
    values->right = offset->right;
    values->top = offset->top;
    values->bottom = offset->bottom;
}

int RectOffset_get_horizontal(ScriptingObject* self)
{
    RectOffset* offset = NativeGUIValue<RectOffset>(self);
    // The total taken from the width by both sides: left 4 and right 6 give 10.
    return offset ? offset->left + offset->right : 0;
}

int RectOffset_get_vertical(ScriptingObject* self)
{
    RectOffset* offset = NativeGUIValue<RectOffset>(self);
    return offset ? offset->top + offset->bottom : 0;
}

// The rectangle grown by the offsets (Add) or shrunk by them (Remove); a null offset raises "GetRef".
void RectOffset_INTERNAL_CALL_Add(ScriptingObject* self, const GUIRect* rect, GUIRect* result)
{
    RectOffset* offset = NativeGUIValue<RectOffset>(self);
    if (!offset)
        return;
    // The origin moves out by left and top while the size grows by both sides, so the far edges
    // move out by right and bottom. With 4 left and right and 2 top and bottom, (10, 10, 100, 20)
    // becomes (6, 8, 108, 24).
    const float left = static_cast<float>(offset->left), right = static_cast<float>(offset->right);
    const float top = static_cast<float>(offset->top), bottom = static_cast<float>(offset->bottom);
    *result = GUIRect(rect->x - left, rect->y - top, rect->width + left + right, rect->height + top + bottom);
}

void RectOffset_INTERNAL_CALL_Remove(ScriptingObject* self, const GUIRect* rect, GUIRect* result)
{
    RectOffset* offset = NativeGUIValue<RectOffset>(self);
    if (!offset)
        return;
    // The reverse of Add: with the same offsets (10, 10, 100, 20) becomes (14, 12, 92, 16). The
    // size is not clamped, so a width of 6 would come out as -2.
    const float left = static_cast<float>(offset->left), right = static_cast<float>(offset->right);
    const float top = static_cast<float>(offset->top), bottom = static_cast<float>(offset->bottom);
    *result = GUIRect(rect->x + left, rect->y + top, rect->width - left - right, rect->height - top - bottom);
}

// Expands to two table entries without a trailing comma; the comma after each use supplies it. The
// managed name and the native function are built from the same Name, so they cannot drift apart.
#define NORVO_PROPERTY_CALLS(Class, Name)                                                                              \
    {"NorvoEngine." #Class "::get_" #Name, NORVO_BINDING(Class##_get_##Name)},                                         \
    {                                                                                                                  \
        "NorvoEngine." #Class "::set_" #Name, NORVO_BINDING(Class##_set_##Name)                                        \
    }

// Each string is the managed method's full name, by which Mono finds the function. A new binding
// needs an entry here, and its parameters must match the managed declaration in order and type.
const InternalCall kGUIStyleCalls[] = {
    {"NorvoEngine.GUIStyle::InitCopy", NORVO_BINDING(GUIStyle_InitCopy)},
    {"NorvoEngine.GUIStyle::GetStyleStatePtr", NORVO_BINDING(GUIStyle_GetStyleStatePtr)},
    {"NorvoEngine.GUIStyle::AssignStyleState", NORVO_BINDING(GUIStyle_AssignStyleState)},
    {"NorvoEngine.GUIStyle::GetRectOffsetPtr", NORVO_BINDING(GUIStyle_GetRectOffsetPtr)},
    {"NorvoEngine.GUIStyle::AssignRectOffset", NORVO_BINDING(GUIStyle_AssignRectOffset)},
    NORVO_PROPERTY_CALLS(GUIStyle, name),
    NORVO_PROPERTY_CALLS(GUIStyle, alignment),
    NORVO_PROPERTY_CALLS(GUIStyle, imagePosition),
    NORVO_PROPERTY_CALLS(GUIStyle, wordWrap),
    NORVO_PROPERTY_CALLS(GUIStyle, fixedWidth),
    NORVO_PROPERTY_CALLS(GUIStyle, fixedHeight),
    NORVO_PROPERTY_CALLS(GUIStyle, stretchWidth),
    NORVO_PROPERTY_CALLS(GUIStyle, stretchHeight),
    {"NorvoEngine.GUIStyle::INTERNAL_get_contentOffset", NORVO_BINDING(GUIStyle_INTERNAL_get_contentOffset)},
    {"NorvoEngine.GUIStyle::INTERNAL_set_contentOffset", NORVO_BINDING(GUIStyle_INTERNAL_set_contentOffset)},
    {"NorvoEngine.GUIStyle::Internal_CalcSize", NORVO_BINDING(GUIStyle_Internal_CalcSize)},
    {"NorvoEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", NORVO_BINDING(GUIStyle_INTERNAL_CALL_Internal_Draw2)},
    {"NorvoEngine.GUIStyle::Internal_HasName", NORVO_BINDING(GUIStyle_Internal_HasName)},
    {"NorvoEngine.GUIStyle::Internal_GetLayoutSettings", NORVO_BINDING(GUIStyle_Internal_GetLayoutSettings)},
    {"NorvoEngine.RectOffset::Internal_GetValues", NORVO_BINDING(RectOffset_Internal_GetValues)},
    {"NorvoEngine.GUI::Internal_GetButtonGridMargins", NORVO_BINDING(GUI_Internal_GetButtonGridMargins)},
    {"NorvoEngine.GUIStyle::INTERNAL_CALL_Internal_DrawPrefixLabel",
     NORVO_BINDING(GUIStyle_INTERNAL_CALL_Internal_DrawPrefixLabel)},
    {"NorvoEngine.GUIStyleState::Init", NORVO_BINDING(GUIStyleState_Init)},
    {"NorvoEngine.GUIStyleState::Cleanup", NORVO_BINDING(GUIStyleState_Cleanup)},
    {"NorvoEngine.GUIStyleState::GetBackgroundInternal", NORVO_BINDING(GUIStyleState_GetBackgroundInternal)},
    {"NorvoEngine.GUIStyleState::SetBackgroundInternal", NORVO_BINDING(GUIStyleState_SetBackgroundInternal)},
    {"NorvoEngine.GUIStyleState::INTERNAL_get_textColor", NORVO_BINDING(GUIStyleState_INTERNAL_get_textColor)},
    {"NorvoEngine.GUIStyleState::INTERNAL_set_textColor", NORVO_BINDING(GUIStyleState_INTERNAL_set_textColor)},
    NORVO_PROPERTY_CALLS(RectOffset, left),
    NORVO_PROPERTY_CALLS(RectOffset, right),
    NORVO_PROPERTY_CALLS(RectOffset, top),
    NORVO_PROPERTY_CALLS(RectOffset, bottom),
    {"NorvoEngine.RectOffset::get_horizontal", NORVO_BINDING(RectOffset_get_horizontal)},
    {"NorvoEngine.RectOffset::get_vertical", NORVO_BINDING(RectOffset_get_vertical)},
    {"NorvoEngine.RectOffset::INTERNAL_CALL_Add", NORVO_BINDING(RectOffset_INTERNAL_CALL_Add)},
    {"NorvoEngine.RectOffset::INTERNAL_CALL_Remove", NORVO_BINDING(RectOffset_INTERNAL_CALL_Remove)},
};
#undef NORVO_PROPERTY_CALLS
} // namespace

// The one function here visible outside the file. It has to run before managed code first calls
// one of these methods.
void RegisterGUIStyleBindings()
{
    RegisterInternalCalls(kGUIStyleCalls);
}
