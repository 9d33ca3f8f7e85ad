/*
 * Implements the state each object carries: the packed flag word, the link to its managed wrapper
 * and a singly linked list of event callbacks. The flag setters clear their own bits and then set
 * them, leaving the neighbouring fields alone. The destructor counts itself, then unlinks the
 * wrapper and frees the remaining event nodes.
 */
#include "Runtime/Objects/Core/Object.h"

#include <atomic>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

struct ObjectEventNode
{
    void* userData;
    ObjectEventNode* next;
    ObjectEventCallback callback;
};

static AllocationHeaderQuery s_AllocationHeaderQuery = nullptr;
std::atomic<unsigned> Object::s_DestroyedObjectCount{0};

void SetAllocationHeaderQuery(AllocationHeaderQuery query)
{
    s_AllocationHeaderQuery = query;
}

Object::Object(MemLabel label)
    : m_InstanceID(0), m_Flags(0), m_EventIndex(nullptr), m_GCHandle(0), m_ScriptingObject(nullptr)
{
    // The label must survive in the flag word, because the memory is later freed with it; the mask
    // keeps it to bits 0 to 12.
    m_Flags = static_cast<uint32_t>(label) & kMemLabelMask;
    // Asked once, at construction; setting the query later does not change existing objects.
    if (s_AllocationHeaderQuery && s_AllocationHeaderQuery(this, label))
        m_Flags |= kAllocationHeaderBit;
}

Object::~Object()
{
    s_DestroyedObjectCount.fetch_add(1, std::memory_order_relaxed);
    if (GetCachedScriptingObject())
        SetCachedScriptingObject(nullptr);
    // Normally already dropped by UnregisterObject; this catches objects that were never registered.
    RemoveAllEvents();
}

void Object::SetHideFlags(int value)
{
    // Only the low four bits are kept, so 17 is stored as 1.
    m_Flags = (m_Flags & ~kHideFlagsMask) | ((static_cast<uint32_t>(value) & 15u) << kHideFlagsShift);
}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentBit;
    else
        m_Flags &= ~kPersistentBit;
}

void Object::SetCachedClassID(int classID)
{
    // The id takes the top 12 bits, so 0 to 4095 fit; id 1 becomes 0x100000.
    m_Flags = (m_Flags & ~kClassIDMask) | ((static_cast<uint32_t>(classID) << kClassIDShift) & kClassIDMask);
}

const std::string& Object::GetClassName() const
{
    return GetClassNameForID(GetCachedClassID());
}

void Object::SetCachedScriptingObject(ScriptingObject* wrapper)
{
    const ScriptingRuntimeInterface& runtime = GetScriptingRuntimeInterface();
    if (wrapper)
    {
        m_GCHandle = runtime.newGCHandle ? runtime.newGCHandle(wrapper) : 0;
        // Pairs with the acquire load in GetCachedScriptingObject.
        m_ScriptingObject.store(wrapper, std::memory_order_release);
        return;
    }
    ScriptingObject* previous = GetCachedScriptingObject();
    if (!previous)
        return;
    // The wrapper is told to forget the object while its handle still exists; the handle goes next
    // and the link last.
    if (runtime.setCachedPtr)
        runtime.setCachedPtr(previous, nullptr);
    if (runtime.freeGCHandle)
        runtime.freeGCHandle(m_GCHandle);
    m_GCHandle = 0;
    m_ScriptingObject.store(nullptr, std::memory_order_release);
}

void Object::AddEvent(ObjectEventCallback callback, void* userData)
{
    ObjectEventNode* node = NORVO_NEW(ObjectEventNode, kMemPoolAlloc);
    node->userData = userData;
    node->callback = callback;
    node->next = m_EventIndex;
    m_EventIndex = node;
}

void Object::RemoveEvent(ObjectEventCallback callback, void* userData)
{
    // Walks the links rather than the nodes, so removing the head needs no special case. Only the
    // first match goes; a pair added twice needs two calls.
    for (ObjectEventNode** link = &m_EventIndex; *link; link = &(*link)->next)
    {
        ObjectEventNode* node = *link;
        if (node->callback == callback && node->userData == userData)
        {
            *link = node->next;
            NORVO_DELETE(node, kMemPoolAlloc);
            return;
        }
    }
}

bool Object::HasEvent(ObjectEventCallback callback, void* userData) const
{
    for (const ObjectEventNode* node = m_EventIndex; node; node = node->next)
        if (node->callback == callback && node->userData == userData)
            return true;
    return false;
}

void Object::InvokeEvent(int eventCode)
{
    // The next link is read first so a callback may remove its own node.
    for (ObjectEventNode* node = m_EventIndex; node;)
    {
        ObjectEventNode* next = node->next;
        node->callback(node->userData, this, eventCode);
        node = next;
    }
}

void Object::RemoveAllEvents()
{
    while (m_EventIndex)
    {
        ObjectEventNode* node = m_EventIndex;
        m_EventIndex = node->next;
        NORVO_DELETE(node, kMemPoolAlloc);
    }
}
