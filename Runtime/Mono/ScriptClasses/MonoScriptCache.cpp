/*
 * Builds and counts the shared record that lets scripts of one class reach their engine messages
 * by slot number. BuildScriptCache hashes the class's names into a key, returns the cache the
 * manager already has under it, or else classifies the class and, for a usable one, collects its
 * instance methods and fills the slots. The caller must then call RetainScriptCache, which also
 * registers the cache with the manager, and balance it with ReleaseScriptCache. Per-frame thunks
 * are made later, on first use.
 */
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"

#include <cstdio>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/MurmurHash2.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/ScriptCacheMessages.h"
#include "Runtime/Mono/Serialization/ScriptFieldLayoutCache.h"

namespace
{

// Indexed by ScriptFixedMethod, so the order must follow that enum. "Start" stands at 4 and 10 and
// "Main" at 5 and 11: the first of each pair is for the plain method, the second also admits a
// coroutine.
const char* const kFixedNames[kFixedMethodCount] = {"Update",
                                                    "LateUpdate",
                                                    "FixedUpdate",
                                                    "Awake",
                                                    "Start",
                                                    "Main",
                                                    "OnRenderObject",
                                                    "OnEnable",
                                                    "OnDisable",
                                                    "OnDisableINTERNAL",
                                                    "Start",
                                                    "Main",
                                                    "OnRenderImage",
                                                    "OnDrawGizmos",
                                                    "OnGUI",
                                                    "OnValidate",
                                                    "OnSerializeNetworkView",
                                                    "OnNetworkInstantiate",
                                                    "OnDestroy",
                                                    "OnAudioFilterRead",
                                                    "OnDidApplyAnimationProperties"};

RPCRegistrationHook g_RPCRegistrationHook = nullptr;

void RegisterRPCMethods(const MonoScriptCache& cache)
{
    ScriptingClass* rpc = GetMonoManager().GetWellKnown().RPC;
    // The hook is consulted while a cache is built, so one installed later is not told of the
    // methods of caches that already exist.
    if (!g_RPCRegistrationHook || !rpc)
        return;
    for (const auto& entry : cache.methodsByName)
        if (Scripting::MethodHasAttribute(entry.second.method, rpc))
            g_RPCRegistrationHook(entry.first.c_str());
}

// The return type must be IEnumerator itself; a method declared to return a class that implements
// it does not count as a coroutine.
bool ReturnsEnumerator(ScriptingMethodHandle* method)
{
    ScriptingClass* enumerator = GetMonoManager().GetWellKnown().System_Collections_IEnumerator;
    ScriptingType* type = Scripting::GetMethodReturnType(method);
    return enumerator && type && Scripting::GetClassFromType(type) == enumerator;
}

// The runtime ends a generic class's name with a backtick and the number of type parameters, which
// is what is searched for here.
bool IsGeneric(ScriptingClass* klass)
{
    const char* name = Scripting::GetClassName(klass);
    return name && std::strchr(name, '`') != nullptr;
}

// Checks the method's signature and stores it in the slot. A rejected method leaves the slot with
// its empty default, so the message is treated as one the class does not have.
void FillFixedSlot(MonoScriptCache& cache, int slot, const ScriptingMethod& method, int context)
{
    const char* className = Scripting::GetClassName(cache.klass);
    const char* methodName = kFixedNames[slot];
    // These messages carry arguments, so their signatures are checked by AcceptFixedSlotParameters
    // instead of the rule of no parameters below.
    bool parameterised = slot == kRenderImageFilter || slot == kSerializeNetView || slot == kNetworkInstantiate ||
                         slot == kAudioFilterRead;
    if (parameterised)
    {
        if (AcceptFixedSlotParameters(cache.klass, slot, method.method, context))
            cache.methods[static_cast<size_t>(slot)] = method;
        return;
    }
    if (Scripting::GetMethodParameterCount(method.method) != 0)
    {
        ReportScriptCacheError(
            std::string("Script error (") + className + "): " + methodName + "() can not take parameters.", context);
        return;
    }
    // A void Start lands in both slot 4 and slot 10. An IEnumerator Start is turned away from slot
    // 4 and stored in slot 10 alone, so a filled slot 4 means that it can be called as a plain
    // method.
    if (slot != kCoroutineStart && slot != kCoroutineMain && ReturnsEnumerator(method.method))
    {
        // No report here, because the coroutine slot of the same name takes the method. An Update
        // returning IEnumerator has no such slot and is reported below.
        if (slot == kStart || slot == kMain)
            return;
        ReportScriptCacheError(
            std::string("Script error (") + className + "): " + methodName + "() can not be a coroutine.", context);
        return;
    }
    cache.methods[static_cast<size_t>(slot)] = method;
}
} // namespace

MonoScriptCache::~MonoScriptCache()
{
    ScriptFieldLayoutCache::Free(fieldLayoutCache.load(std::memory_order_acquire));
}

ScriptingVoidThunk MonoScriptCache::FrameThunk(int index)
{
    // The size test matters for classes that were rejected while building: their method table
    // stays empty, so even index 0 has no entry.
    if (index < 0 || index >= kFrameMethodCount || static_cast<size_t>(index) >= methods.size())
        return nullptr;
    // The flag is kept apart from the thunk because null is a valid answer: a method without a
    // thunk is asked about once, not on each call.
    if (!frameThunksMade[index])
    {
        frameThunks[index] = Scripting::GetVoidInstanceThunk(methods[static_cast<size_t>(index)]);
        frameThunksMade[index] = true;
    }
    return frameThunks[index];
}

uint32_t ScriptCacheHash(const void* bytes, size_t length, uint32_t seed)
{
    return MurmurHash2(bytes, length, seed);
}

MonoScriptCache* GetScriptCache(uint32_t key)
{
    // The manager's map holds one reference of each cache; main-thread and loading-thread builds are
    // not run at once.
    ScriptingManager* manager = GetMonoManagerPtr();
    return manager ? manager->GetScriptCache(key) : nullptr;
}

// The key text looks like "Assembly-CSharp:Game:Player". A null class uses "ClassNotFound", so all
// scripts with a missing class share one cache. The returned cache carries no reference for the
// caller, who has to retain it before keeping the pointer.
MonoScriptCache* BuildScriptCache(ScriptingClass* klass, int context)
{
    std::string keyText = "ClassNotFound";
    if (klass)
    {
        // Only a file extension is dropped: dotted assembly names ("NorvoEngine.UI") stay whole, so
        // that same-named classes of two such assemblies keep caches of their own.
        std::string assembly = Scripting::GetClassImageName(klass) ? Scripting::GetClassImageName(klass) : "";
        const size_t extension = sizeof(".dll") - 1;
        // "Game.dll" becomes "Game", while a name consisting of just ".dll" is left alone.
        if (assembly.size() > extension && assembly.compare(assembly.size() - extension, extension, ".dll") == 0)
            assembly.erase(assembly.size() - extension);
        keyText = assembly + ":" + Scripting::GetClassNamespace(klass) + ":" + Scripting::GetClassName(klass);
    }
    uint32_t key = ScriptCacheHash(keyText.data(), keyText.size(), 0xD00DD00D);
    if (MonoScriptCache* existing = GetScriptCache(key))
        return existing;

    MonoScriptCache* cache = new MonoScriptCache();
    // The first reference is the manager's map; with no manager (a tool reading scenes) the
    // caller's retain is the only one, and its release frees the cache.
    if (!GetMonoManagerPtr())
        cache->refCount.store(0, std::memory_order_relaxed);
    cache->klass = klass;
    cache->key = key;
    // A script read before the manager exists finds no class; it must not reach for the manager.
    const MonoManager* manager = GetMonoManagerPtr();
    ScriptingClass* monoBehaviour = manager ? manager->GetWellKnown().MonoBehaviour : nullptr;
    ScriptingClass* scriptableObject = manager ? manager->GetWellKnown().ScriptableObject : nullptr;
    // These are the type attribute bits of the managed metadata. They are tested before the
    // generic check, so an abstract generic class is reported as abstract.
    const unsigned kAbstract = 0x80, kInterface = 0x20;
    if (!klass)
        cache->scriptType = kScriptTypeClassNotFound;
    else if (Scripting::GetClassFlags(klass) & (kAbstract | kInterface))
        cache->scriptType = -4;
    else if (IsGeneric(klass))
        cache->scriptType = -6;
    else if (monoBehaviour && Scripting::IsSubclassOf(klass, monoBehaviour))
        cache->scriptType = kScriptTypeMonoBehaviourDerived;
    else if (scriptableObject && Scripting::IsSubclassOf(klass, scriptableObject))
        cache->scriptType = kScriptTypeScriptableObjectDerived;
    else
        cache->scriptType = -2;
    // Unusable classes keep an empty method table. Beyond this point a manager exists, since types
    // 0 and 1 need a base class from its well-known table; the helpers below rely on that when
    // they call GetMonoManager.
    if (cache->scriptType < 0)
        return cache;

    std::vector<ScriptingMethod> all;
    Scripting::GetMethodsInHierarchy(klass, all, Scripting::kFilterRejectStatic);
    // emplace keeps the entry already present, so among overloads and overridden methods of one
    // name the first in the hierarchy listing wins.
    for (const ScriptingMethod& method : all)
        cache->methodsByName.emplace(Scripting::GetMethodName(method.method), method);
    // The table gets its full size first, because FillFixedSlot writes by index and an unfilled
    // slot must still be readable.
    cache->methods.assign(kFixedMethodCount, ScriptingMethod());
    for (int slot = 0; slot < kFixedMethodCount; ++slot)
    {
        auto it = cache->methodsByName.find(kFixedNames[slot]);
        if (it != cache->methodsByName.end())
            FillFixedSlot(*cache, slot, it->second, context);
    }
    FillMessageSlots(*cache, context);
    RegisterRPCMethods(*cache);
    return cache;
}

void RetainScriptCache(MonoScriptCache* cache)
{
    if (!cache)
        return;
    // The count is raised before the manager sees the cache, so the caller's reference already
    // exists when it is registered.
    cache->refCount.fetch_add(1, std::memory_order_acq_rel);
    if (ScriptingManager* manager = GetMonoManagerPtr())
        manager->RegisterScriptCache(cache);
}

void ReleaseScriptCache(MonoScriptCache* cache)
{
    if (!cache)
        return;
    // The remaining count comes from the atomic operation's own result; reading refCount again
    // could let two threads both see 0 and delete twice.
    int left = cache->refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
    {
        delete cache;
        return;
    }
    // With the manager's reference and one script the count goes from 2 to 1 here, and the manager
    // is told by key that a user has gone.
    if (ScriptingManager* manager = GetMonoManagerPtr())
        manager->ReleaseScriptCache(cache->key);
}

void SetRPCRegistrationHook(RPCRegistrationHook hook)
{
    g_RPCRegistrationHook = hook;
}

// The accepted range is the three usable kinds, 0 to 2; negative values are the reasons for a
// refusal.
bool IsValidScriptType(int scriptType)
{
    return scriptType >= 0 && scriptType <= 2;
}

// Replaces the text in out. Types without an error, such as 0, leave it empty, and -7 gives a
// fixed sentence without the class name.
void GetScriptTypeErrorMessage(std::string& out, int scriptType, const char* className)
{
    const char* name = className && *className ? className : "Unknown";
    const char* format = "";
    switch (scriptType)
    {
    case -1:
        format = "The class named '%s' is not yet initialized!";
        break;
    case -2:
        format = "The class named '%s' is not derived from MonoBehaviour or ScriptableObject!";
        break;
    case -3:
        format = "The class named '%s' does not exist!";
        break;
    case -4:
        format = "The class named '%s' is abstract. The script class can't be abstract!";
        break;
    case -5:
        format = "The class named '%s' is an interface. The script can't be an interface!";
        break;
    case -6:
        format = "The class named '%s' is generic. Generic MonoBehaviours are not supported!";
        break;
    case -7:
        out = "The referenced script on this Behaviour is missing!";
        return;
    default:
        out.clear();
        return;
    }
    // A long class name is cut so that the message fits in 511 characters and the terminator.
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), format, name);
    out = buffer;
}
