// The time manager's values read by the managed math types (the damping steps' frame time).
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// 0 before a time manager exists, so damping steps taken then leave their values unchanged.
float Time_get_deltaTime()
{
    TimeManager* manager = GetTimeManagerPtr();
    return manager ? manager->GetDeltaTime() : 0.0f;
}
} // namespace

void RegisterTimeBindings()
{
    Scripting::RegisterInternalCall("NorvoEngine.Time::get_deltaTime",
                                    reinterpret_cast<const void*>(&Time_get_deltaTime));
}
