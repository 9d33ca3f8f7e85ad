#include "Runtime/Mono/Embedding/InternalCallRegistry.h"

#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

namespace Scripting
{
void RegisterInternalCall(const char* name, const void* function)
{
    RegisteredNames().push_back(name);
    mono_add_internal_call(name, function);
}

const std::vector<std::string>& GetRegisteredInternalCallNames()
{
    return RegisteredNames();
}
} // namespace Scripting
