#include "Runtime/Mono/ScriptingManager.h"

#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingUtility.h"

#include <algorithm>

int ScriptingManager::ScriptingClassToClassID(ScriptingClass* klass) const
{
    auto it = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                               [](const std::pair<ScriptingClass*, int>& entry, ScriptingClass* key)
                               { return entry.first < key; });
    return (it != m_ClassToClassID.end() && it->first == klass) ? it->second : -1;
}

ScriptingObject* ScriptingManager::CreateInstance(ScriptingClass* klass) const
{
    return klass ? Scripting::NewObject(klass) : nullptr;
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    const ScriptingHooks& hooks = GetScriptingHooks();
    std::vector<int> classIDs;
    if (hooks.findAllClassIDs)
        hooks.findAllClassIDs(classIDs);
    std::sort(classIDs.begin(), classIDs.end());

    int largest = classIDs.empty() ? 0 : classIDs.back();
    m_ClassIDToClass.assign(static_cast<size_t>(largest) + 1, nullptr);
    m_ClassToClassID.clear();

    ScriptingClass* objectClass = GetEngineObjectClass();
    auto candidateFor = [&](int classID) -> ScriptingClass*
    {
        if (!hooks.getClassNameForID || !objectClass)
            return nullptr;
        std::string name = hooks.getClassNameForID(classID);
        if (name.empty())
            return nullptr;
        ScriptingClass* candidate = FindEngineClassCandidate(name.c_str());
        return (candidate && Scripting::IsSubclassOf(candidate, objectClass)) ? candidate : nullptr;
    };

    for (int classID : classIDs)
    {
        ScriptingClass* own = candidateFor(classID);
        ScriptingClass* found = own;
        // Walk the bases up to id 0 inclusive; a registry without base lookup stops at the id itself.
        for (int current = classID; !found && current != 0 && hooks.getSuperClassID;)
        {
            current = hooks.getSuperClassID(current);
            found = candidateFor(current);
        }
        m_ClassIDToClass[static_cast<size_t>(classID)] = found;
        if (own)
            m_ClassToClassID.emplace_back(own, classID);
    }

    std::stable_sort(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                     [](const std::pair<ScriptingClass*, int>& a, const std::pair<ScriptingClass*, int>& b)
                     { return a.first < b.first; });
    m_ClassToClassID.erase(std::unique(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                                       [](const std::pair<ScriptingClass*, int>& a,
                                          const std::pair<ScriptingClass*, int>& b) { return a.first == b.first; }),
                           m_ClassToClassID.end());
}

MonoScript* ScriptingManager::FindScriptForClass(ScriptingClass* /*klass*/) const
{
    return nullptr; // no script registry yet
}
