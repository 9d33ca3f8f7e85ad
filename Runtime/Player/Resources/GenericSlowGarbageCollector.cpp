#include "Runtime/Player/Resources/GenericSlowGarbageCollector.h"

#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace
{
// The remap transfer's options: references of every kind, none written back.
const uint32_t kCollectorTransferOptions = 0x2002000;
const int kHideFlagKeep = 4;

// Marked but never followed: what they reference (textures their pixels, a bundle or the resources
// container the assets they list) is kept alive by something else or not at all.
bool IsLeafClass(int classID)
{
    switch (classID)
    {
    case ClassID::kTexture:
    case ClassID::kTexture2D:
    case ClassID::kMesh:
    case ClassID::kTagManager:
    case ClassID::kRenderTexture:
    case ClassID::kCubemap:
    case ClassID::kScriptMapper:
    case ClassID::kMonoScript:
    case ClassID::kTexture3D:
    case ClassID::kAssetBundle:
    case ClassID::kResourceManager:
    case ClassID::kNetworkManager:
    case ClassID::kPreloadData:
    case ClassID::kWebCamTexture:
    case ClassID::kSparseTexture:
        return true;
    default:
        return false;
    }
}

bool IsRoot(Object& object, int classID, bool persistent)
{
    if (classID == ClassID::kAssetBundle)
        return true;
    if (!persistent && classID == ClassID::kMonoBehaviour)
    {
        if (static_cast<Norvo::Component&>(object).GetGameObjectInstanceID() != 0)
            return true;
    }
    else if (!persistent && Object::IsDerivedFromClassID(classID, ClassID::kComponent))
        return true;
    return (object.GetHideFlags() & kHideFlagKeep) != 0;
}
} // namespace

GenericSlowGarbageCollector::GenericSlowGarbageCollector(bool walkManagedHeap)
    : m_WalkManagedHeap(walkManagedHeap), m_RemapTransfer(kCollectorTransferOptions, false)
{
    m_RemapTransfer.SetGenerateIDFunctor(this);
}

GenericSlowGarbageCollector::~GenericSlowGarbageCollector() {}

int GenericSlowGarbageCollector::GenerateInstanceID(int instanceID, TransferMetaFlags)
{
    MarkInstanceID(instanceID);
    return instanceID;
}

void GenericSlowGarbageCollector::Mark(int index)
{
    Entry& entry = m_Entries[static_cast<size_t>(index)];
    if (entry.bits & kMarkedBit)
        return;
    entry.bits |= kMarkedBit;
    if (!IsLeafClass(static_cast<int>(entry.bits & kClassIDMask)))
        m_MarkStack.push_back(index);
}

int GenericSlowGarbageCollector::FindEntry(int instanceID) const
{
    if (instanceID > 0 && m_UseDirectIndex)
        return static_cast<size_t>(instanceID) < m_DirectIndex.size() ? m_DirectIndex[static_cast<size_t>(instanceID)]
                                                                      : -1;
    auto found = m_IDMap.find(instanceID);
    return found != m_IDMap.end() ? found->second : -1;
}

void GenericSlowGarbageCollector::MarkInstanceID(int instanceID)
{
    if (instanceID == 0)
        return;
    const int index = FindEntry(instanceID);
    if (index >= 0)
        Mark(index);
}

void GenericSlowGarbageCollector::MarkObject(Object* object)
{
    if (object)
        MarkInstanceID(object->GetInstanceID());
}

void GenericSlowGarbageCollector::FindLiveObjects()
{
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map)
        return;
    m_Entries.reserve(map->size());
    m_MarkStack.reserve(map->size());
    for (const InstanceIDMap::value_type& live : *map)
    {
        Object* object = live.second;
        const uint32_t persistent = object->IsPersistent() ? kPersistentBit : 0u;
        m_Entries.push_back(
            Entry{object, (static_cast<uint32_t>(object->GetCachedClassID()) & kClassIDMask) | persistent});
    }
    // Run-time game objects and transforms never go and take no part. Removing an entry moves the
    // last one into its place, which is looked at next.
    for (size_t i = 0; i < m_Entries.size();)
    {
        Entry& entry = m_Entries[i];
        const int classID = static_cast<int>(entry.bits & kClassIDMask);
        const bool persistent = (entry.bits & kPersistentBit) != 0;
        if (!persistent && (classID == ClassID::kGameObject || classID == ClassID::kTransform))
        {
            entry = m_Entries.back();
            m_Entries.pop_back();
            continue;
        }
        if (IsRoot(*entry.object, classID, persistent))
            Mark(static_cast<int>(i));
        ++i;
    }
}

void GenericSlowGarbageCollector::CreateObjectMapping()
{
    m_IDMap.set_empty_key(kInstanceIDMapEmptyKey);
    m_IDMap.set_deleted_key(kInstanceIDMapDeletedKey);
    int largest = 0;
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        if (m_Entries[i].bits & kMarkedBit)
            continue;
        const int id = m_Entries[i].object->GetInstanceID();
        if (id < 1)
            m_IDMap[id] = static_cast<int>(i);
        else
            largest = std::max(largest, id);
    }
    // Marked entries are left out: a reference to one finds nothing, the same as finding it marked.
    m_UseDirectIndex = largest < kDirectIndexLimit;
    if (m_UseDirectIndex)
        m_DirectIndex.assign(static_cast<size_t>(largest) + 1, -1);
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const int id = m_Entries[i].object->GetInstanceID();
        if ((m_Entries[i].bits & kMarkedBit) || id < 1)
            continue;
        if (m_UseDirectIndex)
            m_DirectIndex[static_cast<size_t>(id)] = static_cast<int>(i);
        else
            m_IDMap[id] = static_cast<int>(i);
    }
}

void GenericSlowGarbageCollector::MarkReported(const int* instanceIDs, int count, void* collector)
{
    for (int i = 0; i < count; ++i)
        static_cast<GenericSlowGarbageCollector*>(collector)->MarkInstanceID(instanceIDs[i]);
}

void GenericSlowGarbageCollector::FollowReferences(int index)
{
    Object& object = *m_Entries[static_cast<size_t>(index)].object;
    switch (static_cast<int>(m_Entries[static_cast<size_t>(index)].bits & kClassIDMask))
    {
    case ClassID::kGameObject:
    {
        const Norvo::GameObject& gameObject = static_cast<const Norvo::GameObject&>(object);
        for (const Norvo::ComponentPair& component : gameObject.GetComponentContainerInternal())
            MarkInstanceID(component.second.GetInstanceID());
        return;
    }
    case ClassID::kTransform:
    {
        const Transform& transform = static_cast<const Transform&>(object);
        MarkInstanceID(transform.GetGameObjectInstanceID());
        for (int i = 0; i < transform.GetChildrenCount(); ++i)
            MarkInstanceID(transform.GetChildInstanceID(i));
        MarkInstanceID(transform.GetParentInstanceID());
        return;
    }
    case ClassID::kMonoBehaviour:
        if (m_ManagedWalk)
        {
            const ScriptingServices& scripting = GetScriptingServices();
            MarkInstanceID(static_cast<Norvo::Component&>(object).GetGameObjectInstanceID());
            MarkInstanceID(scripting.getBehaviourScriptID(&object));
            scripting.walkManagedFromBehaviour(m_ManagedWalk, &object);
            return;
        }
        break;
    default:
        break;
    }
    object.VirtualRedirectTransfer(m_RemapTransfer);
}

void GenericSlowGarbageCollector::MarkObjects()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        MarkObject(GetManagerPtrFromContext(slot));

    const ScriptingServices& scripting = GetScriptingServices();
    if (m_WalkManagedHeap && scripting.beginManagedHeapWalk && scripting.walkManagedStatics &&
        scripting.walkManagedFromBehaviour && scripting.endManagedHeapWalk && scripting.getBehaviourScriptID)
    {
        m_ManagedWalk = scripting.beginManagedHeapWalk(static_cast<int>(2 * m_Entries.size()), &MarkReported, this);
        if (m_ManagedWalk)
            scripting.walkManagedStatics(m_ManagedWalk);
    }
    while (!m_MarkStack.empty())
    {
        const int index = m_MarkStack.back();
        m_MarkStack.pop_back();
        FollowReferences(index);
    }
    if (m_ManagedWalk)
        scripting.endManagedHeapWalk(m_ManagedWalk);
    m_ManagedWalk = nullptr;
}

int GenericSlowGarbageCollector::DeleteObjects()
{
    std::vector<int, LabelledAllocator<int, kMemDynamicArray>> unused;
    std::vector<int, LabelledAllocator<int, kMemDynamicArray>> scripts;
    for (const Entry& entry : m_Entries)
    {
        if (entry.bits & kMarkedBit)
            continue;
        unused.push_back(entry.object->GetInstanceID());
        if ((entry.bits & kClassIDMask) == ClassID::kMonoBehaviour)
            scripts.push_back(unused.back());
    }
    // Script code may run here, so objects are looked up again by id.
    if (void (*willUnload)(Object*) = GetScriptingServices().willUnloadScriptObject)
    {
        for (int id : scripts)
            if (Object* behaviour = Object::IDToPointer(id))
                willUnload(behaviour);
    }
    int deleted = 0;
    ObjectMapAutoLock lock;
    for (int id : unused)
    {
        if (Object* object = Object::IDToPointer(id))
        {
            DeleteObjectInternal(object);
            ++deleted;
        }
    }
    return deleted;
}
