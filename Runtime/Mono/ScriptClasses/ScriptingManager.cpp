/*
 * Keeps three tables: class ids against managed classes in both directions, the set of script
 * assets, and script caches by key. RebuildClassIDToScriptingClass must run before class lookups
 * give results, since the forward table starts as one null slot and the reverse one empty. The
 * script searches share one walk that also drops dead references, so even a search can change the
 * set. Cache calls hold the lock only while they touch the map and release caches outside it. The
 * other tables have no lock.
 */
#include "Runtime/Mono/ScriptClasses/ScriptingManager.h"

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

#include <algorithm>

namespace
{
// The script set travels as the engine's "set": a count, then each reference as "data".
struct ScriptSetTransfer
{
    std::vector<PPtr<MonoScript>> elements;
};
} // namespace

template <> struct SerializeTraits<ScriptSetTransfer>
{
    static const char* GetTypeString() { return "set"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(ScriptSetTransfer& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.elements, kNoTransferMetaFlags);
    }
};

ScriptingManager::ScriptingManager(MemLabel label) : GlobalGameManager(label)
{
    SetManagerPtrInContext(ManagerContext::kMonoManager, this);
}

ScriptingManager::~ScriptingManager()
{
    // The derived part is gone already: unbind first, so that the cache releases below do not reach
    // this manager through its context slot as a MonoManager.
    if (GetManagerPtrFromContext(ManagerContext::kMonoManager) == this)
        SetManagerPtrInContext(ManagerContext::kMonoManager, nullptr);
    std::map<uint32_t, MonoScriptCache*> caches;
    {
        Mutex::AutoLock lock(m_ScriptCachesLock);
        // The swap empties the member while the lock is held, so the loop below can release
        // without the lock and no lookup can find an entry that is on its way out.
        caches.swap(m_ScriptCaches);
    }
    for (std::pair<const uint32_t, MonoScriptCache*>& entry : caches)
        ::ReleaseScriptCache(entry.second);
}

template <class TransferFunction> void ScriptingManager::TransferScripts(TransferFunction& transfer)
{
    // Reading clears the set; writing and remapping walk every element. A remap may change ids, so
    // the set is rebuilt from what the visitor leaves.
    ScriptSetTransfer proxy;
    // When reading, the proxy starts empty and is filled from the stream.
    if (!transfer.IsReading())
        proxy.elements.assign(m_Scripts.begin(), m_Scripts.end());
    transfer.Transfer(proxy, "m_Scripts");
    // Plain writing leaves the set alone. Rebuilding also restores order and uniqueness: two
    // references that a remap made equal become one element.
    if (!transfer.IsWriting())
        m_Scripts = ScriptSet(proxy.elements.begin(), proxy.elements.end());
}

// The template's body is visible only here, so another source file can link only against the four
// visitors instantiated below.
template void ScriptingManager::TransferScripts<TypeTreeTransfer>(TypeTreeTransfer&);
template void ScriptingManager::TransferScripts<StreamedBinaryRead>(StreamedBinaryRead&);
template void ScriptingManager::TransferScripts<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ScriptingManager::TransferScripts<RemapPPtrTransfer>(RemapPPtrTransfer&);

int ScriptingManager::ScriptingClassToClassID(ScriptingClass* klass) const
{
    // Binary search, valid only while the vector is sorted by class handle. It finds the first
    // entry not below the key, which may be a larger handle or the end, hence the equality test
    // after it.
    auto it = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                               [](const std::pair<ScriptingClass*, int>& entry, ScriptingClass* key)
                               { return entry.first < key; });
    return (it != m_ClassToClassID.end() && it->first == klass) ? it->second : -1;
}

ScriptingObject* ScriptingManager::CreateInstance(ScriptingClass* klass) const
{
    return klass ? Scripting::NewObject(klass) : nullptr;
}

// Fills both tables from the registered ids. The forward table falls back to a base's class, while
// the reverse one records only a class found under the id's own name. Suppose id 30 has no managed
// class and its base 20 has one: slot 30 holds the class of 20, but looking that class up answers
// 20. Running it again replaces both tables.
void ScriptingManager::RebuildClassIDToScriptingClass()
{
    // Every registered class id, abstract ones included.
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(Object::kClassID, &classIDs, false);
    std::sort(classIDs.begin(), classIDs.end());

    int largest = classIDs.empty() ? 0 : classIDs.back();
    // Ids index the table directly, so it needs one slot more than the largest id: a largest id of
    // 114 gives 115 slots. Ids that are not registered keep null, and without any ids slot 0
    // remains.
    m_ClassIDToClass.assign(static_cast<size_t>(largest) + 1, nullptr);
    m_ClassToClassID.clear();

    ScriptingClass* objectClass = GetEngineObjectClass();
    // Without the engine's Object class every candidate is null, which leaves the forward table
    // all null and the reverse one empty. The subclass test rejects a managed class that merely
    // shares the name.
    auto candidateFor = [&](int classID) -> ScriptingClass*
    {
        if (!objectClass)
            return nullptr;
        const std::string& name = Object::GetClassNameForID(classID);
        if (name.empty())
            return nullptr;
        ScriptingClass* candidate = FindEngineClassCandidate(name.c_str());
        return (candidate && Scripting::IsSubclassOf(candidate, objectClass)) ? candidate : nullptr;
    };

    for (int classID : classIDs)
    {
        ScriptingClass* own = candidateFor(classID);
        // Kept apart from `own`, because a class inherited from a base must not enter the reverse
        // table.
        ScriptingClass* found = own;
        // Walk the bases up to id 0 inclusive.
        for (int current = classID; !found && current != 0;)
        {
            current = Object::GetSuperClassID(current);
            found = candidateFor(current);
        }
        m_ClassIDToClass[static_cast<size_t>(classID)] = found;
        if (own)
            m_ClassToClassID.emplace_back(own, classID);
    }

    // Pairs were appended in ascending id order and a stable sort keeps that order among equal
    // handles. If ids 5 and 9 both found class K, the erase below keeps (K, 5), so the lowest id
    // wins.
    std::stable_sort(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                     [](const std::pair<ScriptingClass*, int>& a, const std::pair<ScriptingClass*, int>& b)
                     { return a.first < b.first; });
    m_ClassToClassID.erase(std::unique(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                                       [](const std::pair<ScriptingClass*, int>& a,
                                          const std::pair<ScriptingClass*, int>& b) { return a.first == b.first; }),
                           m_ClassToClassID.end());
}

void ScriptingManager::RegisterScript(MonoScript* script)
{
    if (script)
        m_Scripts.insert(PPtr<MonoScript>(script));
}

// Stops at the first match, so dead references behind it stay until a later walk gets that far.
// Erasing invalidates iterators to the erased element: don't call a search while iterating over
// GetScripts().
template <class Matches> MonoScript* ScriptingManager::FindFirstScript(const Matches& matches)
{
    for (ScriptSet::iterator it = m_Scripts.begin(); it != m_Scripts.end();)
    {
        MonoScript* script = it->Get();
        if (!script)
        {
            it = m_Scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}

MonoScript* ScriptingManager::FindScriptByClassName(const std::string& className)
{
    // The namespace and assembly are ignored: of A.Item and B.Item, whichever comes first in the
    // set is returned.
    return FindFirstScript([&](const MonoScript& script) { return script.GetScriptClassName() == className; });
}

MonoScript* ScriptingManager::FindScript(const std::string& className, const std::string& nameSpace,
                                         const std::string& assemblyName)
{
    return FindFirstScript(
        [&](const MonoScript& script)
        {
            return script.GetScriptClassName() == className && script.GetNameSpace() == nameSpace &&
                   script.GetAssemblyName() == assemblyName;
        });
}

MonoScript* ScriptingManager::FindScriptForClass(ScriptingClass* klass)
{
    // A null class would match the first script that has no class, so callers test for null
    // beforehand, as SetClassForScriptableObject does.
    return FindFirstScript([&](const MonoScript& script) { return script.GetClass() == klass; });
}

void ScriptingManager::RegisterScriptCache(MonoScriptCache* cache)
{
    if (!cache)
        return;
    Mutex::AutoLock lock(m_ScriptCachesLock);
    // emplace keeps an existing entry under the same key. The count is not raised here, so the
    // map's reference must already be included in it.
    m_ScriptCaches.emplace(cache->key, cache);
}

void ScriptingManager::ReleaseScriptCache(uint32_t key)
{
    MonoScriptCache* stored = nullptr;
    {
        Mutex::AutoLock lock(m_ScriptCachesLock);
        std::map<uint32_t, MonoScriptCache*>::iterator it = m_ScriptCaches.find(key);
        // A count of 2 means the map and one more holder, so the entry stays; at 1 only the map is
        // left. Test and erase share one lock, so no other call on the map can come between them.
        if (it == m_ScriptCaches.end() || it->second->refCount.load(std::memory_order_acquire) > 1)
            return;
        stored = it->second;
        m_ScriptCaches.erase(it);
    }
    // Outside the lock: the release may come back here for the same key.
    ::ReleaseScriptCache(stored);
}

// The lock covers the lookup alone and no reference is added for the caller.
MonoScriptCache* ScriptingManager::GetScriptCache(uint32_t key) const
{
    Mutex::AutoLock lock(m_ScriptCachesLock);
    std::map<uint32_t, MonoScriptCache*>::const_iterator it = m_ScriptCaches.find(key);
    return it == m_ScriptCaches.end() ? nullptr : it->second;
}
