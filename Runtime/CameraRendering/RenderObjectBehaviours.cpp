/*
 * Keeps a list of behaviours by instance ID and calls each through its stored function. CallAll
 * moves the list into a local one and puts entries back as it goes, while m_Passes lets Add and
 * Remove reach entries still waiting, even in nested calls.
 */
#include "Runtime/CameraRendering/RenderObjectBehaviours.h"

#include <algorithm>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/Component.h"

namespace
{
template <class Entries> void EraseID(Entries& entries, int instanceID)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [instanceID](const typename Entries::value_type& entry)
                                 { return entry.instanceID == instanceID; }),
                  entries.end());
}
} // namespace

void RenderObjectBehaviourList::Add(Norvo::Component& behaviour, Call call)
{
    const int id = behaviour.GetInstanceID();
    for (const Entry& entry : m_Entries)
        if (entry.instanceID == id)
            return;
    for (Entries* pass : m_Passes)
        for (const Entry& entry : *pass)
            if (entry.instanceID == id)
                return;
    m_Entries.push_back(Entry{id, call});
}

void RenderObjectBehaviourList::Remove(Norvo::Component& behaviour)
{
    const int id = behaviour.GetInstanceID();
    EraseID(m_Entries, id);
    for (Entries* pass : m_Passes)
        EraseID(*pass, id);
}

void RenderObjectBehaviourList::CallAll()
{
    Entries pending;
    pending.swap(m_Entries);
    m_Passes.push_back(&pending);
    while (!pending.empty())
    {
        const Entry entry = pending.front();
        pending.erase(pending.begin());
        Norvo::Component* behaviour = dynamic_cast<Norvo::Component*>(Object::IDToPointer(entry.instanceID));
        // A behaviour that was destroyed without being removed is dropped from the list here.
        if (!behaviour)
            continue;
        // Put back before the call, so a behaviour that removes itself inside it stays removed.
        // One newly added meanwhile waits for the next CallAll.
        m_Entries.push_back(entry);
        entry.call(*behaviour);
    }
    m_Passes.pop_back();
}
