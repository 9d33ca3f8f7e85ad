// Internal calls behind the managed TextGenerator: the wrapper holds its native record in
// "nativeGenerator"; the result lists and arrays copy the record's vertex, character and line records,
// whose layouts are the managed ones.
#include <algorithm>
#include <cstdint>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/IMGUI/GUIRect.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"
#include "Runtime/Mono/Embedding/ManagedListLayout.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/TexturesText/Fonts/Font.h"

namespace
{
// FillList and NewRecordArray copy whole records straight into managed arrays with these sizes as
// the element stride. A field added to one side alone would shift every element after the first,
// so a changed size stops the build here. Field order is not covered by this check.
static_assert(sizeof(UIVertex) == 60 && sizeof(UICharacterInfo) == 12 && sizeof(UILineInfo) == 8,
              "the managed UIVertex, UICharInfo and UILineInfo layouts");

// Returns the address of the wrapper's pointer field, not the pointer in it, so Init and Dispose
// can write the field as well as read it. Callers test the address for null before using it.
TextGeneratorRecord** GeneratorSlot(ScriptingObject* self)
{
    return reinterpret_cast<TextGeneratorRecord**>(ManagedFieldAddress(self, "nativeGenerator"));
}

// Gives the record, or raises and returns null when the slot is missing or empty, as it is before
// Init and after Dispose. The exception is raised here, so callers just return a neutral value
// when they get null.
TextGeneratorRecord* SelfGenerator(ScriptingObject* self)
{
    TextGeneratorRecord** slot = GeneratorSlot(self);
    if (!slot || !*slot)
    {
        Scripting::RaiseNullException("GetRef");
        return nullptr;
    }
    return *slot;
}

// Packs red into the lowest byte and alpha into the highest. The colour (1, 0.5, 0, 1) becomes the
// bytes 255, 127, 0 and 255, which is 0xFF007FFF.
uint32_t PackColor(const ColorRGBAf& color)
{
    // Clamping comes before scaling, so a channel above 1 cannot spill into its neighbour's byte.
    // The cast truncates rather than rounds: 0.5 gives 127, from 127.5.
    auto byte = [](float value) { return uint32_t(std::min(std::max(value, 0.0f), 1.0f) * 255.0f); };
    return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

// Takes void* so that it can be handed over as a plain callback together with the record. The
// memory label has to stay the one TextGenerator_Init allocates with.
void DeleteRecord(void* record)
{
    NORVO_DELETE(static_cast<TextGeneratorRecord*>(record), kMemDefault);
}

// The record is freed by the wrapper's finaliser, or when the runtime ends with the wrapper alive.
void TextGenerator_Init(ScriptingObject* self)
{
    // Nothing is allocated when the field cannot be found, so no record is left without an owner.
    // Init has to run before the other calls, since SelfGenerator raises while the slot is empty.
    if (TextGeneratorRecord** slot = GeneratorSlot(self))
        *slot = static_cast<TextGeneratorRecord*>(
            RecordManagedNativeValue(NORVO_NEW(TextGeneratorRecord, kMemDefault), &DeleteRecord));
}

// Dispose, or the finaliser on the runtime's finaliser thread, which hands the record to the main
// thread to free between frames; touches nothing else.
void TextGenerator_Dispose_cpp(ScriptingObject* self)
{
    // Reads the slot directly instead of through SelfGenerator: a second Dispose, or the finaliser
    // running after an explicit one, must return quietly rather than raise.
    TextGeneratorRecord** slot = GeneratorSlot(self);
    if (!slot || !*slot)
        return;
    // The record is queued for freeing only when ForgetManagedNativeValue returns true, which
    // undoes the registration made in Init. The slot is cleared in both cases, so a later call
    // raises instead of following an old pointer.
    if (ForgetManagedNativeValue(*slot))
        FreeRecordOnMainThread(*slot, &DeleteRecord);
    *slot = nullptr;
}

// Gathers the managed arguments into one settings value, regenerates the record from it and
// returns the record's valid flag as 0 or 1. Arguments arrive by position, so the parameter order
// and types must stay in step with the managed declaration.
MonoBoolean TextGenerator_INTERNAL_CALL_Populate_Internal_cpp(
    ScriptingObject* self, ScriptingString* text, ScriptingObject* font, const ColorRGBAf* color, int fontSize,
    float lineSpacing, int fontStyle, MonoBoolean richText, MonoBoolean bestFit, int bestFitMinSize, int bestFitMaxSize,
    int verticalOverflow, int horizontalOverflow, MonoBoolean measureExtents, int anchor, float extentsX,
    float extentsY, float pivotX, float pivotY, MonoBoolean generateBeyondExtents)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    if (!record)
        return 0;
    TextGenerationSettingsData settings;
    // This is the lookup without OrThrow: a missing font raises nothing here and is passed on as
    // it is for PopulateTextGenerator to deal with.
    settings.font = ScriptingObjectToObject<Font>(font);
    settings.color = PackColor(*color);
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.fontStyle = fontStyle;
    settings.richText = richText != 0;
    settings.bestFit = bestFit != 0;
    settings.bestFitMinSize = bestFitMinSize;
    settings.bestFitMaxSize = bestFitMaxSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.measureExtents = measureExtents != 0;
    settings.anchor = anchor;
    settings.extents = Vector2f(extentsX, extentsY);
    settings.pivot = Vector2f(pivotX, pivotY);
    settings.generateBeyondExtents = generateBeyondExtents != 0;
    // The pointer leads into the managed string itself; no copy is made. The length counts UTF-16
    // units, so a character outside the basic plane counts as two.
    const uint16_t* chars = text ? reinterpret_cast<const uint16_t*>(mono_string_chars(text)) : nullptr;
    const int length = text ? mono_string_length(text) : 0;
    // Stands in for a null string, so that PopulateTextGenerator gets a readable pointer together
    // with length 0 instead of a null pointer.
    static const uint16_t kEmpty = 0;
    PopulateTextGenerator(*record, chars ? chars : &kEmpty, length, settings);
    return record->valid ? 1 : 0;
}

// The rectangle is returned through the pointer and is written even when the record is missing, so
// the caller never reads an unset value. The valid flag is not consulted here.
void TextGenerator_INTERNAL_get_rectExtents(ScriptingObject* self, GUIRect* result)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    *result = record ? GUIRect(0, 0, record->extents.x, record->extents.y) : GUIRect();
}

// Reports 0 while the record is not valid, whatever its vectors still hold. The three count
// getters and, through them, the array getters depend on this.
int ValidCount(const TextGeneratorRecord& record, size_t count)
{
    return record.valid ? static_cast<int>(count) : 0;
}

int TextGenerator_get_vertexCount(ScriptingObject* self)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    return record ? ValidCount(*record, record->vertices.size()) : 0;
}

int TextGenerator_get_characterCount(ScriptingObject* self)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    return record ? ValidCount(*record, record->characters.size()) : 0;
}

int TextGenerator_get_lineCount(ScriptingObject* self)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    return record ? ValidCount(*record, record->lines.size()) : 0;
}

// Unlike the counts, this value is returned without a look at the valid flag.
int TextGenerator_get_fontSizeUsedForBestFit(ScriptingObject* self)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    return record ? record->fontSizeUsedForBestFit : 0;
}

// Fills a List<T> in place: a backing array shorter than the records is replaced by one of exactly
// their count, a longer one is kept; the count is set and the version bumped once.
template <class T>
void FillList(ScriptingObject* self, ScriptingObject* list, const std::vector<T>& records, ScriptingClass* elementClass)
{
    // The list bindings have already resolved the record; self is passed along just for this test,
    // which puts a missing generator ahead of a null list when both apply.
    if (!SelfGenerator(self))
        return;
    if (!list)
    {
        Scripting::RaiseArgumentException("The results list cannot be null");
        return;
    }
    // The layout is found from the list's own class and gives access to its backing array, size
    // and version fields. Without a layout or an element class the list is left as it was.
    const ManagedListLayout* layout = GetManagedListLayout(Scripting::GetObjectClass(list));
    if (!layout || !elementClass)
        return;
    // This is the address of the list's array field, so assigning through it below swaps the
    // backing array inside the list itself.
    ScriptingArray** items = layout->Items(list);
    // With 12 records, a backing array of 8 is replaced by one of 12, while one of 16 is kept. A
    // list with no backing array gets one even when there are no records.
    if (!*items || Scripting::GetArrayLength(*items) < records.size())
    {
        // The new array is made before the list is touched, so a failed allocation leaves the list
        // unchanged. The old elements are not carried over because the records replace them all.
        ScriptingArray* grown = Scripting::CreateArray(elementClass, sizeof(T), records.size());
        if (!grown)
            return;
        // The Boehm collector this runtime uses needs no write barrier for a plain reference store.
        *items = grown;
    }
    // In a longer array that is kept, elements past the record count stay in place but lie beyond
    // the list's size. The version change makes a foreach already running over the list fail,
    // rather than go on with replaced contents.
    if (!records.empty())
        std::copy(records.begin(), records.end(), static_cast<T*>(Scripting::GetArrayElementPtr(*items, 0, sizeof(T))));
    *layout->Size(list) = static_cast<int32_t>(records.size());
    *layout->Version(list) += 1;
}

template <class T>
ScriptingArray* NewRecordArray(const std::vector<T>& records, int count, ScriptingClass* elementClass)
{
    // The copy below reads up to begin() + count, so count may not exceed the vector's size. A
    // count of 0, as for an invalid record, gives an empty array.
    count = std::min(count, static_cast<int>(records.size()));
    ScriptingArray* array = Scripting::CreateArray(elementClass, sizeof(T), size_t(count));
    if (array && count > 0)
        std::copy(records.begin(), records.begin() + count,
                  static_cast<T*>(Scripting::GetArrayElementPtr(array, 0, sizeof(T))));
    return array;
}

// Asks the manager on each call instead of keeping a reference in this file.
const WellKnownScriptingClasses& Known()
{
    return GetMonoManager().GetWellKnown();
}

// The list variants hand over the record's vectors whole. They do not go through ValidCount, which
// the array variants below use.
void TextGenerator_GetVerticesInternal(ScriptingObject* self, ScriptingObject* list)
{
    if (TextGeneratorRecord* record = SelfGenerator(self))
        FillList(self, list, record->vertices, Known().UIVertex);
}

void TextGenerator_GetCharactersInternal(ScriptingObject* self, ScriptingObject* list)
{
    if (TextGeneratorRecord* record = SelfGenerator(self))
        FillList(self, list, record->characters, Known().UICharInfo);
}

void TextGenerator_GetLinesInternal(ScriptingObject* self, ScriptingObject* list)
{
    if (TextGeneratorRecord* record = SelfGenerator(self))
        FillList(self, list, record->lines, Known().UILineInfo);
}

// Takes its length from the count getter, so an invalid record gives an empty array. When
// SelfGenerator finds no record, the result is null and the exception has already been raised.
ScriptingArray* TextGenerator_GetVerticesArray(ScriptingObject* self)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    return record ? NewRecordArray(record->vertices, TextGenerator_get_vertexCount(self), Known().UIVertex) : nullptr;
}

ScriptingArray* TextGenerator_GetCharactersArray(ScriptingObject* self)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    return record ? NewRecordArray(record->characters, TextGenerator_get_characterCount(self), Known().UICharInfo)
                  : nullptr;
}

ScriptingArray* TextGenerator_GetLinesArray(ScriptingObject* self)
{
    TextGeneratorRecord* record = SelfGenerator(self);
    return record ? NewRecordArray(record->lines, TextGenerator_get_lineCount(self), Known().UILineInfo) : nullptr;
}

// Names with an INTERNAL_ prefix are part of the managed declaration too. Renaming a method there
// means changing its text here, because nothing at compile time links the two.
const InternalCall kTextGeneratorCalls[] = {
    {"NorvoEngine.TextGenerator::Init", NORVO_BINDING(TextGenerator_Init)},
    {"NorvoEngine.TextGenerator::Dispose_cpp", NORVO_BINDING(TextGenerator_Dispose_cpp)},
    {"NorvoEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp",
     NORVO_BINDING(TextGenerator_INTERNAL_CALL_Populate_Internal_cpp)},
    {"NorvoEngine.TextGenerator::INTERNAL_get_rectExtents", NORVO_BINDING(TextGenerator_INTERNAL_get_rectExtents)},
    {"NorvoEngine.TextGenerator::get_vertexCount", NORVO_BINDING(TextGenerator_get_vertexCount)},
    {"NorvoEngine.TextGenerator::GetVerticesInternal", NORVO_BINDING(TextGenerator_GetVerticesInternal)},
    {"NorvoEngine.TextGenerator::GetVerticesArray", NORVO_BINDING(TextGenerator_GetVerticesArray)},
    {"NorvoEngine.TextGenerator::get_characterCount", NORVO_BINDING(TextGenerator_get_characterCount)},
    {"NorvoEngine.TextGenerator::GetCharactersInternal", NORVO_BINDING(TextGenerator_GetCharactersInternal)},
    {"NorvoEngine.TextGenerator::GetCharactersArray", NORVO_BINDING(TextGenerator_GetCharactersArray)},
    {"NorvoEngine.TextGenerator::get_lineCount", NORVO_BINDING(TextGenerator_get_lineCount)},
    {"NorvoEngine.TextGenerator::GetLinesInternal", NORVO_BINDING(TextGenerator_GetLinesInternal)},
    {"NorvoEngine.TextGenerator::GetLinesArray", NORVO_BINDING(TextGenerator_GetLinesArray)},
    {"NorvoEngine.TextGenerator::get_fontSizeUsedForBestFit", NORVO_BINDING(TextGenerator_get_fontSizeUsedForBestFit)},
};
} // namespace

// Has to run before a script first uses a TextGenerator, or the managed methods have no native
// function to call.
void RegisterTextGeneratorBindings()
{
    RegisterInternalCalls(kTextGeneratorCalls);
}
