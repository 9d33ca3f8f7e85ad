/*
 * Registers the scripting bridge's classes in one call. MonoBehaviour alone brings callbacks: its
 * initialiser installs the message handler and the animation binding, and its cleanup removes the
 * binding.
 */
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"

#include "Runtime/Mono/ScriptClasses/CGProgram.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/TextAsset.h"

void RegisterMonoClasses()
{
    NORVO_REGISTER_CLASS(TextAsset);
    NORVO_REGISTER_CLASS(CGProgram);
    NORVO_REGISTER_CLASS(MonoScript);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(MonoBehaviour, &MonoBehaviour::InitializeClass, nullptr,
                                        &MonoBehaviour::CleanupClass);
    NORVO_REGISTER_CLASS(MonoManager);
}
