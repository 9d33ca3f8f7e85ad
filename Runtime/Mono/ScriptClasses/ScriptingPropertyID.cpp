#include "Runtime/Mono/ScriptClasses/ScriptingPropertyID.h"

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Shading/FastPropertyName.h"

namespace
{
// Property names are looked up often per frame; most are short ASCII identifiers.
const int kStackNameCapacity = 256;
} // namespace

int32_t ScriptingStringToPropertyID(ScriptingString* name)
{
    if (!name)
        return -1;
    char ascii[kStackNameCapacity];
    if (Scripting::CopyShortAsciiString(name, ascii, sizeof(ascii)))
        return GetPropertyID(ascii);
    return GetPropertyID(Scripting::ManagedStringToStdString(name).c_str());
}
