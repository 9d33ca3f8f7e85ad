#pragma once
// Every internal call the engine hands the runtime goes through here, so the registered names can be
// listed (a test checks that each managed internal call has a binding, and no name has two). Main
// thread, during the runtime's start-up; registrations last for the process.
#include <string>
#include <vector>

namespace Scripting
{
void RegisterInternalCall(const char* name, const void* function);
// In registration order, a name registered twice appearing twice.
const std::vector<std::string>& GetRegisteredInternalCallNames();
} // namespace Scripting
