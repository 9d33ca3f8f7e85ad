/*
 * Ids come from a free list threaded through a vector: Release pushes an id at the head, Take pops
 * it, and the vector grows only when the list is empty.
 */
#include "Runtime/MeshRendering/MeshIdPool.h"

MeshIdPool::MeshIdPool()
{
    Reset();
}

void MeshIdPool::Reset()
{
    // Slot 0 holds the list head, so 0 can mean "none".
    m_Next.assign(1, 0);
    m_Taken.assign(1, true);
}

int MeshIdPool::Take()
{
    int id = m_Next[0];
    if (id == 0)
    {
        id = static_cast<int>(m_Next.size());
        m_Next.push_back(0);
        m_Taken.push_back(true);
        return id;
    }
    m_Next[0] = m_Next[id];
    m_Taken[id] = true;
    return id;
}

void MeshIdPool::Release(int id)
{
    if (id <= 0 || id >= static_cast<int>(m_Next.size()) || !m_Taken[id])
        return;
    m_Taken[id] = false;
    m_Next[id] = m_Next[0];
    m_Next[0] = id;
}

MeshIdPool& MeshIdPool::Get()
{
    static MeshIdPool pool;
    return pool;
}
