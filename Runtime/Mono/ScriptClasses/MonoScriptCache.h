#pragma once
// The shared record of one managed script class: its kind and a method table with one slot per engine
// message, so that calling a message is an array access. Shared by every script component of the class
// and counted with atomics, because a script read on the loading thread may resolve its class there.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingThunks.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"
#include "Runtime/Mono/Serialization/ScriptFieldLayoutCache.h"

enum ScriptFixedMethod : int
{
    kUpdate = 0,
    kLateUpdate = 1,
    kFixedUpdate = 2,
    kAwake = 3,
    kStart = 4,
    kMain = 5,
    kRenderObject = 6,
    kOnEnable = 7,
    kOnDisable = 8,
    kOnDisableINTERNAL = 9,
    kCoroutineStart = 10,
    kCoroutineMain = 11,
    kRenderImageFilter = 12,
    kDrawGizmos = 13,
    kGUI = 14,
    kValidateProperties = 15,
    kSerializeNetView = 16,
    kNetworkInstantiate = 17,
    kOnDestroy = 18,
    kAudioFilterRead = 19,
    kDidApplyAnimationProperties = 20,
    kFixedMethodCount = 21,
    // The messages sent every frame (Update, LateUpdate, FixedUpdate) are the first ones.
    kFrameMethodCount = 3,
};

enum ScriptType : int
{
    kScriptTypeMonoBehaviourDerived = 0,
    kScriptTypeScriptableObjectDerived = 1,
    kScriptTypeEditorScriptableObjectDerived = 2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeClassNotFound = -7,
};

// The class and its field transfer commands are in the base.
struct MonoScriptCache : ScriptFieldLayoutOwner
{
    struct NameLess
    {
        bool operator()(const std::string& a, const std::string& b) const { return a < b; }
    };

    std::atomic<int> refCount{1};
    std::vector<ScriptingMethod> methods;
    std::map<std::string, ScriptingMethod, NameLess> methodsByName;
    int scriptType = kScriptTypeNotInitialized;
    uint32_t key = 0;
    // Direct entries for the per-frame messages, made on their first call (main thread); null where
    // the method takes none.
    ScriptingVoidThunk frameThunks[kFrameMethodCount] = {};
    bool frameThunksMade[kFrameMethodCount] = {};

    // The per-frame message's thunk; null for other messages and for methods without one.
    ScriptingVoidThunk FrameThunk(int index);
    // The same, inline once made.
    ScriptingVoidThunk MadeFrameThunk(int index)
    {
        if (static_cast<unsigned>(index) < static_cast<unsigned>(kFrameMethodCount) && frameThunksMade[index])
            return frameThunks[index];
        return FrameThunk(index);
    }

    MonoScriptCache() = default;
    ~MonoScriptCache();
    MonoScriptCache(const MonoScriptCache&) = delete;
    MonoScriptCache& operator=(const MonoScriptCache&) = delete;
};

// The shared cache of the class (null for "ClassNotFound"); adds no reference for the caller.
// `contextInstanceID` names the script asset in the reports of rejected methods (0 for none).
MonoScriptCache* BuildScriptCache(ScriptingClass* klass, int contextInstanceID);
void RetainScriptCache(MonoScriptCache* cache);
void ReleaseScriptCache(MonoScriptCache* cache);
MonoScriptCache* GetScriptCache(uint32_t key);

// Legacy networking learns the names of the methods marked with the "RPC" attribute through this hook,
// called once per method while a script cache is built. Null removes it.
typedef void (*RPCRegistrationHook)(const char* methodName);
void SetRPCRegistrationHook(RPCRegistrationHook hook);

void GetScriptTypeErrorMessage(std::string& out, int scriptType, const char* className);
bool IsValidScriptType(int scriptType);
// MurmurHash2 of the bytes.
uint32_t ScriptCacheHash(const void* bytes, size_t length, uint32_t seed);
