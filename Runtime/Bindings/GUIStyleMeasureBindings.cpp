// Internal calls of the managed GUIStyle beyond its records: font and text properties, measuring, the
// cursor and the text-selection drawing. The measuring and drawing calls take the style's native
// record ("m_Ptr") as their first argument; drawing needs an OnGUI call.
#include <cstdint>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/GUIContentConversion.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleDraw.h"
#include "Runtime/IMGUI/GUIStyleMeasure.h"
#include "Runtime/IMGUI/GUIStyleTextSelection.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TexturesText/Fonts/Font.h"

namespace
{
// The managed Internal_DrawArguments and Internal_DrawWithTextSelectionArguments, field for field.
struct DrawArguments
{
    // The managed side passes a pointer to this struct, so order and sizes are fixed by its
    // counterpart. The flags are int32_t because a C++ bool would take one byte and shift the
    // fields after it.
    void* target;
    GUIRect position;
    int32_t isHover, isActive, on, hasKeyboardFocus;
};

struct DrawWithTextSelectionArguments
{
    // Begins like DrawArguments but is not an extension of it: the selection fields sit between
    // the position and the flags, so neither struct can be read as the other.
    void* target;
    GUIRect position;
    int32_t firstPos, lastPos;
    ColorRGBAf cursorColor, selectionColor;
    int32_t isHover, isActive, on, hasKeyboardFocus, drawSelectionAsComposition;
};

// For calls that receive the wrapper. It reads the slot on every call and returns null after
// raising when there is no slot or no record, so callers test the result.
GUIStyle* SelfStyle(ScriptingObject* self)
{
    GUIStyle** slot = ManagedPtrSlot<GUIStyle>(self);
    if (!slot || !*slot)
    {
        Scripting::RaiseNullException("GetRef");
        return nullptr;
    }
    return *slot;
}

// The counterpart of SelfStyle for calls that receive the record itself. A null target raises and
// is then returned as null; the raise does not stop the caller, which must skip its work on its
// own.
const GUIStyle* TargetStyle(void* target)
{
    if (!target)
        Scripting::RaiseNullException("GetRef");
    return static_cast<const GUIStyle*>(target);
}

// Writes the getter and setter for one field on top of SelfStyle. After a failed lookup the getter
// yields a zero value and the setter changes nothing.
#define NORVO_STYLE_VALUE(Name, Field, Type, Managed)                                                                  \
    Managed GUIStyle_get_##Name(ScriptingObject* self)                                                                 \
    {                                                                                                                  \
        GUIStyle* style = SelfStyle(self);                                                                             \
        return style ? static_cast<Managed>(style->Field) : Managed();                                                 \
    }                                                                                                                  \
    void GUIStyle_set_##Name(ScriptingObject* self, Managed value)                                                     \
    {                                                                                                                  \
        if (GUIStyle* style = SelfStyle(self))                                                                         \
            style->Field = static_cast<Type>(value);                                                                   \
    }

// The names given here must also appear in NORVO_VALUE_CALLS below, since that macro pastes the
// same function names into the table. The int values are stored without a range check.
NORVO_STYLE_VALUE(clipping, m_TextClipping, int, int)
NORVO_STYLE_VALUE(fontSize, m_FontSize, int, int)
NORVO_STYLE_VALUE(fontStyle, m_FontStyle, int, int)
NORVO_STYLE_VALUE(richText, m_RichText, bool, MonoBoolean)
#undef NORVO_STYLE_VALUE

void GUIStyle_INTERNAL_get_Internal_clipOffset(ScriptingObject* self, Vector2f* value)
{
    // When the lookup fails *value is left as the caller passed it.
    if (GUIStyle* style = SelfStyle(self))
        *value = style->m_ClipOffset;
}

void GUIStyle_INTERNAL_set_Internal_clipOffset(ScriptingObject* self, const Vector2f* value)
{
    if (GUIStyle* style = SelfStyle(self))
        style->m_ClipOffset = *value;
}

void GUIStyle_SetFontInternal(ScriptingObject* self, ScriptingObject* font)
{
    GUIStyle* style = SelfStyle(self);
    if (!style)
        return;
    Font* native = ScriptingObjectToObject<Font>(font);
    // The style keeps the font's instance ID, not a pointer. Passing no font stores 0, which
    // removes the style's own font.
    style->m_Font.SetInstanceID(native ? native->GetInstanceID() : 0);
}

ScriptingObject* GUIStyle_GetFontInternal(ScriptingObject* self)
{
    GUIStyle* style = SelfStyle(self);
    // The ID is resolved at each read, so the style itself never holds a font pointer that could
    // go stale.
    return style ? Scripting::GetOrCreateManagedWrapper(Object::IDToPointer(style->m_Font.GetInstanceID())) : nullptr;
}

// Takes no style: the font goes to the GUI as a whole, and a null result of the conversion is
// passed on unchanged.
void GUIStyle_SetDefaultFont(ScriptingObject* font)
{
    SetGUIDefaultFont(ScriptingObjectToObject<Font>(font));
}

float GUIStyle_Internal_GetLineHeight(void* target)
{
    const GUIStyle* style = TargetStyle(target);
    // A missing style has already raised in TargetStyle, so the 0 is just a placeholder return
    // value.
    return style ? GetGUIStyleLineHeight(*style) : 0.0f;
}

float GUIStyle_Internal_CalcHeight(void* target, ScriptingObject* content, float width)
{
    const GUIStyle* style = TargetStyle(target);
    return style ? CalcGUIStyleHeight(*style, ConvertGUIContent(content), width) : 0.0f;
}

void GUIStyle_Internal_CalcMinMaxWidth(void* target, ScriptingObject* content, float* minWidth, float* maxWidth)
{
    // Both widths are written through references to the caller's memory. With a null style neither
    // of them is touched.
    if (const GUIStyle* style = TargetStyle(target))
        CalcGUIStyleMinMaxWidth(*style, ConvertGUIContent(content), *minWidth, *maxWidth);
}

// The managed LayoutStyleSettings and LayoutStyleValues, field for field.
struct LayoutSettingsRecord
{
    // The same 20-byte layout as LayoutStyleSettings in GUIStyleBindings.cpp; both are filled for
    // one managed type and have to change together.
    float fixedWidth, fixedHeight;
    int32_t stretchWidth, stretchHeight;
    int32_t heightDependsOnWidth;
};

struct LayoutValuesRecord
{
    // Twelve four-byte fields, 48 bytes without padding. Each group of sides runs left, right,
    // top, bottom.
    int32_t marginLeft, marginRight, marginTop, marginBottom;
    int32_t paddingLeft, paddingRight, paddingTop, paddingBottom;
    float fixedWidth, fixedHeight;
    int32_t stretchWidth, stretchHeight;
};

// Reads the style's fields only and measures no content, which is why
// GUIStyle_Internal_MeasureForLayout can call it first to decide whether measuring is needed.
LayoutSettingsRecord LayoutSettingsOf(const GUIStyle& style)
{
    const int imageOnly = 2; // ImagePosition.ImageOnly
    LayoutSettingsRecord settings;
    settings.fixedWidth = style.m_FixedWidth;
    settings.fixedHeight = style.m_FixedHeight;
    settings.stretchWidth = style.m_StretchWidth ? 1 : 0;
    settings.stretchHeight = style.m_StretchHeight ? 1 : 0;
    // Must give the same answer as GUIStyle_Internal_GetLayoutSettings. With a fixed height of 0,
    // wrapping on and image position 2 the result is 0, because an image alone has no text to
    // wrap.
    settings.heightDependsOnWidth =
        style.m_FixedHeight == 0.0f && style.m_WordWrap && style.m_ImagePosition != imageOnly ? 1 : 0;
    return settings;
}

// A layout control's request in the Layout event, in one call: the style's layout settings and, unless
// the height depends on the width, the content's size. The content comes as its text and image: the
// tooltip does not change the size.
void GUIStyle_Internal_MeasureForLayout(void* target, ScriptingString* text, ScriptingObject* image,
                                        LayoutSettingsRecord* settings, Vector2f* size)
{
    const GUIStyle* style = TargetStyle(target);
    if (!style)
        return;
    *settings = LayoutSettingsOf(*style);
    // The settings are already written at this point but size is not. The caller has to look at
    // heightDependsOnWidth before it reads size; when that is 1, the height needs a width and
    // comes from a later call such as GUIStyle_Internal_CalcHeight.
    if (settings->heightDependsOnWidth)
        return;
    // A plain local built from the two parts, so no managed GUIContent object is needed. Whatever
    // is not set below keeps the default of GUIContentData.
    GUIContentData content;
    if (text)
    {
        // This points at the managed string's own characters without copying them, so content must
        // not be kept beyond this call. The length counts UTF-16 units, not bytes or visible
        // characters.
        content.text = reinterpret_cast<const uint16_t*>(mono_string_chars(text));
        content.textLength = mono_string_length(text);
    }
    // Two cases leave the image ID at its default: no image was passed, or its wrapper has no
    // native object any more. The text is still measured in both.
    if (image)
        if (Object* object = static_cast<Object*>(Scripting::GetCachedPtrFromWrapper(image)))
            content.imageInstanceID = object->GetInstanceID();
    *size = CalcGUIStyleSize(*style, content);
}

// What the layout's groups read of a style: margin, padding, fixed sizes and stretching.
void GUIStyle_Internal_GetLayoutValues(void* target, LayoutValuesRecord* values)
{
    const GUIStyle* style = TargetStyle(target);
    if (!style)
        return;
    // The fields are copied one by one because RectOffset is a native type whose layout the
    // managed struct does not depend on.
    values->marginLeft = style->m_Margin.left;
    values->marginRight = style->m_Margin.right;
    values->marginTop = style->m_Margin.top;
    values->marginBottom = style->m_Margin.bottom;
    values->paddingLeft = style->m_Padding.left;
    values->paddingRight = style->m_Padding.right;
    values->paddingTop = style->m_Padding.top;
    values->paddingBottom = style->m_Padding.bottom;
    values->fixedWidth = style->m_FixedWidth;
    values->fixedHeight = style->m_FixedHeight;
    // Stored as exactly 0 or 1 in a full int, as the managed field expects.
    values->stretchWidth = style->m_StretchWidth ? 1 : 0;
    values->stretchHeight = style->m_StretchHeight ? 1 : 0;
}

void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* target, const GUIRect* position,
                                                            ScriptingObject* content, int index, Vector2f* result)
{
    // Unlike the other calls with an out pointer, this one writes *result even when the style is
    // null, using a default Vector2f.
    const GUIStyle* style = TargetStyle(target);
    *result = style ? GetGUIStyleCursorPixelPosition(*style, *position, ConvertGUIContent(content), index) : Vector2f();
}

int GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(void* target, const GUIRect* position,
                                                         ScriptingObject* content, const Vector2f* point)
{
    const GUIStyle* style = TargetStyle(target);
    // The inverse direction of the call above: a point goes in and a string index comes out. Index
    // 0 is also what a null style returns, after raising.
    return style ? GetGUIStyleCursorStringIndex(*style, *position, ConvertGUIContent(content), *point) : 0;
}

int GUIStyle_Internal_GetNumCharactersThatFitWithinWidth(void* target, ScriptingString* text, float width)
{
    const GUIStyle* style = TargetStyle(target);
    // A null text is an ordinary input for which nothing fits, so it gives 0 without an exception.
    // A null style gives 0 as well, but has raised.
    if (!style || !text)
        return 0;
    return GetGUIStyleCharactersFittingWidth(*style, reinterpret_cast<const uint16_t*>(mono_string_chars(text)),
                                             mono_string_length(text), width);
}

// The time of the last input event: the cursor's blinking starts again from it.
float GUIStyle_Internal_GetCursorFlashOffset()
{
    // Without a GUI manager the offset is 0 and nothing is raised, since this call does not depend
    // on a style or on a running OnGUI.
    GUIManager* manager = GetGUIManager();
    return manager ? manager->GetLastInputEventTime() : 0.0f;
}

// Fetches the state that drawing needs and raises when there is none, which is the case outside an
// OnGUI call. Like TargetStyle it then returns null, so the caller must still check.
GUIState* DrawingState()
{
    GUIState* state = GetGUIStatePtr();
    if (!state)
        Scripting::RaiseNullException("GetRef");
    return state;
}

void GUIStyle_Internal_Draw(ScriptingObject* content, const DrawArguments* arguments)
{
    const GUIStyle* style = TargetStyle(arguments->target);
    // The state is requested only once the style is known to exist, so a single call raises at
    // most one exception. It also means a non-null state implies a non-null style, and the one
    // test below covers both.
    GUIState* state = style ? DrawingState() : nullptr;
    if (state)
        DrawGUIStyle(*style, *state, arguments->position, ConvertGUIContent(content), arguments->isHover != 0,
                     arguments->isActive != 0, arguments->on != 0, arguments->hasKeyboardFocus != 0);
}

void GUIStyle_INTERNAL_CALL_Internal_DrawCursor(void* target, const GUIRect* position, ScriptingObject* content,
                                                int index, const ColorRGBAf* color)
{
    const GUIStyle* style = TargetStyle(target);
    // Same order as in GUIStyle_Internal_Draw: style first, then state, then a single check before
    // both are dereferenced.
    GUIState* state = style ? DrawingState() : nullptr;
    if (state)
        DrawGUIStyleCursor(*style, *state, *position, ConvertGUIContent(content), index, *color);
}

void GUIStyle_Internal_DrawWithTextSelection(ScriptingObject* content, const DrawWithTextSelectionArguments* arguments)
{
    const GUIStyle* style = TargetStyle(arguments->target);
    GUIState* state = style ? DrawingState() : nullptr;
    if (!state)
        return;
    // The arguments are regrouped into the type the drawing code takes. The two positions are
    // passed on as they are, without sorting them, so the last may be smaller than the first when
    // the caller sends it so.
    GUITextSelection selection;
    selection.drawAsComposition = arguments->drawSelectionAsComposition != 0;
    selection.firstIndex = arguments->firstPos;
    selection.lastIndex = arguments->lastPos;
    selection.cursorColor = arguments->cursorColor;
    selection.selectionColor = arguments->selectionColor;
    DrawGUIStyleWithTextSelection(*style, *state, arguments->position, ConvertGUIContent(content),
                                  arguments->isHover != 0, arguments->isActive != 0, arguments->on != 0,
                                  arguments->hasKeyboardFocus != 0, selection);
}

// Yields a getter and a setter entry; the comma after each use in the table separates it from the
// next entry.
#define NORVO_VALUE_CALLS(Name)                                                                                        \
    {"NorvoEngine.GUIStyle::get_" #Name, NORVO_BINDING(GUIStyle_get_##Name)},                                          \
    {                                                                                                                  \
        "NorvoEngine.GUIStyle::set_" #Name, NORVO_BINDING(GUIStyle_set_##Name)                                         \
    }

// GUIStyle's managed methods are split between this table and kGUIStyleCalls, so look in both
// before adding a name. A function not listed here cannot be reached from managed code under its
// managed name.
const InternalCall kGUIStyleMeasureCalls[] = {
    NORVO_VALUE_CALLS(clipping),
    NORVO_VALUE_CALLS(fontSize),
    NORVO_VALUE_CALLS(fontStyle),
    NORVO_VALUE_CALLS(richText),
    {"NorvoEngine.GUIStyle::INTERNAL_get_Internal_clipOffset",
     NORVO_BINDING(GUIStyle_INTERNAL_get_Internal_clipOffset)},
    {"NorvoEngine.GUIStyle::INTERNAL_set_Internal_clipOffset",
     NORVO_BINDING(GUIStyle_INTERNAL_set_Internal_clipOffset)},
    {"NorvoEngine.GUIStyle::SetFontInternal", NORVO_BINDING(GUIStyle_SetFontInternal)},
    {"NorvoEngine.GUIStyle::GetFontInternal", NORVO_BINDING(GUIStyle_GetFontInternal)},
    {"NorvoEngine.GUIStyle::SetDefaultFont", NORVO_BINDING(GUIStyle_SetDefaultFont)},
    {"NorvoEngine.GUIStyle::Internal_GetLineHeight", NORVO_BINDING(GUIStyle_Internal_GetLineHeight)},
    {"NorvoEngine.GUIStyle::Internal_CalcHeight", NORVO_BINDING(GUIStyle_Internal_CalcHeight)},
    {"NorvoEngine.GUIStyle::Internal_CalcMinMaxWidth", NORVO_BINDING(GUIStyle_Internal_CalcMinMaxWidth)},
    {"NorvoEngine.GUIStyle::Internal_MeasureForLayout", NORVO_BINDING(GUIStyle_Internal_MeasureForLayout)},
    {"NorvoEngine.GUIStyle::Internal_GetLayoutValues", NORVO_BINDING(GUIStyle_Internal_GetLayoutValues)},
    {"NorvoEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
     NORVO_BINDING(GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition)},
    {"NorvoEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex",
     NORVO_BINDING(GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex)},
    {"NorvoEngine.GUIStyle::Internal_GetNumCharactersThatFitWithinWidth",
     NORVO_BINDING(GUIStyle_Internal_GetNumCharactersThatFitWithinWidth)},
    {"NorvoEngine.GUIStyle::Internal_GetCursorFlashOffset", NORVO_BINDING(GUIStyle_Internal_GetCursorFlashOffset)},
    {"NorvoEngine.GUIStyle::Internal_Draw", NORVO_BINDING(GUIStyle_Internal_Draw)},
    {"NorvoEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor",
     NORVO_BINDING(GUIStyle_INTERNAL_CALL_Internal_DrawCursor)},
    {"NorvoEngine.GUIStyle::Internal_DrawWithTextSelection", NORVO_BINDING(GUIStyle_Internal_DrawWithTextSelection)},
};
#undef NORVO_VALUE_CALLS
} // namespace

// Registers separately from RegisterGUIStyleBindings; both have to run for the managed GUIStyle to
// have its full set of calls.
void RegisterGUIStyleMeasureBindings()
{
    RegisterInternalCalls(kGUIStyleMeasureCalls);
}
