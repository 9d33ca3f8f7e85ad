#include "Runtime/Mono/MonoClasses.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"

void RegisterMonoClasses()
{
    NORVO_REGISTER_CLASS(TextAsset);
    NORVO_REGISTER_CLASS(MonoScript);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(MonoBehaviour, &MonoBehaviour::InitializeClass, nullptr,
                                        &MonoBehaviour::CleanupClass);
    NORVO_REGISTER_CLASS(MonoManager);
}
