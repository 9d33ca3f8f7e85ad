#pragma once
// Small positive ids shared by all meshes: the first id taken is 1, and a released id is the next one
// handed out. Main thread only.
#include <vector>

class MeshIdPool
{
  public:
    MeshIdPool();
    // The first free id; the pool grows by one when every id is taken.
    int Take();
    // Ids outside the pool, or already free, are ignored.
    void Release(int id);
    // Forgets every id: the next Take answers 1.
    void Reset();

    static MeshIdPool& Get();

  private:
    // m_Next[id] is the free id after id; index 0 is the head of the free list, 0 ends it.
    std::vector<int> m_Next;
    std::vector<bool> m_Taken;
};
