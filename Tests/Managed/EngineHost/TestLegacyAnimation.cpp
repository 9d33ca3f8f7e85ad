/*
 * Lets managed tests read the names in the legacy animation bindings' own table, so that the list
 * they check cannot drift from a separate copy.
 */
#include "Tests/Managed/EngineHost/TestLegacyAnimation.h"

#include <string>
#include <vector>

#include "Runtime/Animation/Bindings/LegacyAnimationBindings.h"
#include "Runtime/Bindings/BindingFrame.h"

#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// The names the legacy animation bindings register, from the table that registers them.
ScriptingArray* BindingNames()
{
    const std::vector<const char*> names = GetLegacyAnimationBindingNames();
    // The char pointers are copied into std::strings because the conversion helper takes a vector
    // of those.
    return StringVectorToScriptingStringArray(std::vector<std::string>(names.begin(), names.end()));
}

// Takes the function with its real type and casts it to the untyped pointer the registry expects.
template <class F> void Register(const std::string& name, F* function)
{
    Scripting::RegisterInternalCall(name.c_str(), reinterpret_cast<const void*>(function));
}
} // namespace

void RegisterTestLegacyAnimationInternalCalls()
{
    Register("NorvoTests.LegacyAnimation::BindingNames", &BindingNames);
}
