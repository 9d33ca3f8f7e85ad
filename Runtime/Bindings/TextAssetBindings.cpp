// The native side of NorvoEngine.TextAsset (its text and its bytes) and of NorvoEngine.RuntimeUndo,
// which records nothing in the player.
#include <cstring>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/TextAsset.h"

namespace
{
// Read as a zero-terminated string: the text ends at its first zero byte.
ScriptingString* TextAsset_get_text(ScriptingObject* self)
{
    TextAsset* asset = ScriptingObjectToObjectOrThrow<TextAsset>(self);
    return asset ? Scripting::StringToManaged(asset->GetScript().c_str()) : nullptr;
}

// Copies the string's whole stored length, so zero bytes inside the asset survive: an asset
// holding "ab", a zero byte and "c" gives four bytes here, while the text getter returns "ab".
ScriptingArray* TextAsset_get_bytes(ScriptingObject* self)
{
    TextAsset* asset = ScriptingObjectToObjectOrThrow<TextAsset>(self);
    if (!asset)
        return nullptr;
    const std::string& bytes = asset->GetScript();
    ScriptingArray* array = Scripting::CreateArray(GetMonoManager().GetWellKnown().System_Byte, 1, bytes.size());
    // An empty asset gives a zero-length array, not null. Such an array has no element 0 whose
    // address could be taken, so the copy is skipped.
    if (array && !bytes.empty())
        std::memcpy(Scripting::GetArrayElementPtr(array, 0, 1), bytes.data(), bytes.size());
    return array;
}

// The parameters stay unnamed because nothing reads them. The three empty functions still need
// their rows in the table below, so that managed calls to them find a native target.
void RuntimeUndo_SetTransformParent(ScriptingObject*, ScriptingObject*, ScriptingString*) {}
void RuntimeUndo_RecordObject(ScriptingObject*, ScriptingString*) {}
void RuntimeUndo_RecordObjects(ScriptingArray*, ScriptingString*) {}

// Each row ties a managed type and method name to a function. The text has to match the managed
// declaration exactly, and it carries no parameter types.
const InternalCall kTextAssetCalls[] = {
    {"NorvoEngine.RuntimeUndo::SetTransformParent", NORVO_BINDING(RuntimeUndo_SetTransformParent)},
    {"NorvoEngine.RuntimeUndo::RecordObject", NORVO_BINDING(RuntimeUndo_RecordObject)},
    {"NorvoEngine.RuntimeUndo::RecordObjects", NORVO_BINDING(RuntimeUndo_RecordObjects)},
    {"NorvoEngine.TextAsset::get_text", NORVO_BINDING(TextAsset_get_text)},
    {"NorvoEngine.TextAsset::get_bytes", NORVO_BINDING(TextAsset_get_bytes)},
};
} // namespace

void RegisterTextAssetBindings()
{
    RegisterInternalCalls(kTextAssetCalls);
}
