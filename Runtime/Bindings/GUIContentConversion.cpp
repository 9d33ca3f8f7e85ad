/*
 * Turns a managed GUIContent object into plain data by reading its fields by name: the two strings
 * become pointer and length views without copying, and the image becomes an instance id. A missing
 * field or null reference leaves the matching part empty.
 */
#include "Runtime/Bindings/GUIContentConversion.h"

#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/Object.h"

namespace
{
ScriptingObject* ManagedReferenceField(ScriptingObject* managed, const char* name)
{
    char* field = ManagedFieldAddress(managed, name);
    return field ? *reinterpret_cast<ScriptingObject**>(field) : nullptr;
}

void ViewManagedString(ScriptingObject* managed, const char* name, const uint16_t*& chars, int& length)
{
    // Pointer and length are set together, so a null string gives a null pointer with length 0.
    // Lengths count UTF-16 units, not bytes.
    MonoString* text = reinterpret_cast<MonoString*>(ManagedReferenceField(managed, name));
    chars = text ? reinterpret_cast<const uint16_t*>(mono_string_chars(text)) : nullptr;
    length = text ? mono_string_length(text) : 0;
}
} // namespace

GUIContentData ConvertGUIContent(ScriptingObject* content)
{
    GUIContentData data;
    if (!content)
    {
        NORVO_WARNING("GUIContent is null. Use GUIContent.none.");
        return data;
    }
    ViewManagedString(content, "m_Text", data.text, data.textLength);
    ViewManagedString(content, "m_Tooltip", data.tooltip, data.tooltipLength);
    // A wrapper can outlive its native object, so the cached pointer is tested before its id is
    // read.
    if (ScriptingObject* image = ManagedReferenceField(content, "m_Image"))
        if (Object* object = static_cast<Object*>(Scripting::GetCachedPtrFromWrapper(image)))
            data.imageInstanceID = object->GetInstanceID();
    return data;
}
