#pragma once
// What the player's start-up, loop, pause and shutdown need of the scripting runtime, which lives above
// this library. Filled by the application's assembly point (InstallEngineServices); a null slot does
// nothing. Main thread only; written while no frame runs.
#include <string>
#include <vector>

struct ManagedHeapWalk;
struct MessageDescriptor;
struct MessagePayload;
struct ScriptingClass;
class Object;

struct ScriptingServices
{
    // Starts the scripting runtime with the data folder's "Managed" folder as its one runtime path and
    // its configuration directory, before the engine reads "mainData"; false when the runtime could
    // not start. Null: the player runs without scripts.
    bool (*initialize)(const char* managedFolder) = nullptr;
    void (*shutdown)() = nullptr;
    // The managed SendMouseEvents.DoSendMouseEvents; exceptions are reported and discarded inside.
    void (*sendMouseEvents)(int guiUsedMouse, int second) = nullptr;
    // Replaces the default broadcast over the active game objects' lists.
    void (*sendMessageToEveryActiveGameObject)(const MessageDescriptor& message, MessagePayload& payload) = nullptr;
    // True while a script component's destruction runs (its OnDestroy included); null: never.
    bool (*isBehaviourBeingDestroyed)(Object* behaviour) = nullptr;
    // A kept script component drops its managed instance before it is deleted.
    void (*dropScriptInstance)(Object* behaviour) = nullptr;
    // The loading thread's attachment: the main thread's domain, read when the thread starts; the thread
    // attaches to it before its first load and detaches when it ends. Null slots: no attachment.
    void* (*getCurrentDomain)() = nullptr;
    void* (*attachCurrentThread)(void* domain) = nullptr;
    void (*detachThread)(void* thread) = nullptr;

    // Script components in the component rules; null slots: script components have no class.
    // The script class of a script component; null for any other object.
    ScriptingClass* (*getScriptClass)(Object* component) = nullptr;
    // The name a script component goes by in messages.
    std::string (*getScriptClassName)(Object* behaviour) = nullptr;
    std::string (*getClassName)(ScriptingClass* klass) = nullptr;
    // The classes a script class asks for through its attributes, null entries left out.
    void (*getRequiredScriptClasses)(ScriptingClass* klass, std::vector<ScriptingClass*>& required) = nullptr;
    // True when the script class, or without one the managed class of the class id, is the class or
    // derives from it.
    bool (*isOfScriptClass)(int classID, ScriptingClass* scriptClass, ScriptingClass* klass) = nullptr;
    // Why the script registered for the class cannot be added; empty when it can or none is registered.
    std::string (*getScriptRefusal)(ScriptingClass* klass) = nullptr;
    // The class, the given one or a base, that allows one component of its kind per game object; or null.
    ScriptingClass* (*getClassDisallowingMultiple)(ScriptingClass* klass) = nullptr;
    // A required class as a built-in class id, 114 for a class with a registered script, or -1 to skip it.
    int (*resolveRequiredClass)(ScriptingClass* klass) = nullptr;
    // The class of the first script registered under the class name; or null.
    ScriptingClass* (*findScriptClassByName)(const char* className) = nullptr;

    // The unused-asset collector. Null walk slots: managed code is not walked. A walk reports the
    // instance ids of the engine objects whose wrappers managed code reaches, each id once per walk;
    // no managed code runs from begin to end, so nothing may load or be created meanwhile.
    ManagedHeapWalk* (*beginManagedHeapWalk)(int capacity,
                                             void (*report)(const int* instanceIDs, int count, void* user),
                                             void* user) = nullptr;
    // From the statics of the loaded script assemblies.
    void (*walkManagedStatics)(ManagedHeapWalk* walk) = nullptr;
    // From a script component's managed instance, then from each of its running coroutines.
    void (*walkManagedFromBehaviour)(ManagedHeapWalk* walk, Object* behaviour) = nullptr;
    void (*endManagedHeapWalk)(ManagedHeapWalk* walk) = nullptr;
    // The instance id of a script component's script asset; 0 without one.
    int (*getBehaviourScriptID)(Object* behaviour) = nullptr;
    // Before the collector deletes a script component: a script object (not a behaviour) hears OnDisable,
    // then OnDisableINTERNAL while its instance lives.
    void (*willUnloadScriptObject)(Object* behaviour) = nullptr;
    // A full collection of the managed heap after a replacing level load; the finalisers of what it
    // freed have run when it returns.
    void (*collectManagedHeap)() = nullptr;
};

ScriptingServices& GetScriptingServices();
