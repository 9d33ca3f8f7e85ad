/*
 * Gathers objects one by one and deletes them together. Add detaches a persistent object from its
 * file without taking the object-map lock, and DeleteAll then takes that lock once for the whole
 * list.
 */
#include "Runtime/Objects/Core/ObjectDeleteBatch.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"

// The extra slot keeps the allocation non-empty when the capacity is 0.
ObjectDeleteBatch::ObjectDeleteBatch(unsigned capacity)
    : m_Capacity(capacity), m_Count(0),
      m_Items(static_cast<Object**>(NORVO_MALLOC_ALIGNED(kMemGarbageCollector, sizeof(Object*) * (capacity + 1), 16)))
{
}

ObjectDeleteBatch::~ObjectDeleteBatch()
{
    NORVO_FREE(kMemGarbageCollector, m_Items);
}

void ObjectDeleteBatch::Add(Object* object)
{
    if (m_Count >= m_Capacity)
    {
        NORVO_ERROR("Object delete batch is full; the object is not deleted");
        return;
    }
    DetachFromFileBeforeDelete(object);
    m_Items[m_Count++] = object;
}

void ObjectDeleteBatch::DeleteAll()
{
    {
        ObjectMapAutoLock lock;
        for (unsigned i = 0; i < m_Count; ++i)
            if (Object* object = m_Items[i])
                DeleteObjectInternal(object);
    }
    m_Count = 0;
}

void DeleteObjectsByInstanceID(const int* instanceIDs, int count)
{
    if (!instanceIDs || count <= 0)
        return;
    // One slot per id, so Add never refuses here; an id that is not loaded still uses its slot, as
    // null.
    ObjectDeleteBatch batch(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i)
        batch.Add(Object::IDToPointer(instanceIDs[i]));
    batch.DeleteAll();
}
