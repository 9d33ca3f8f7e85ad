#pragma once
// The order in which one GUI event reaches the layout behaviours: records of (depth, behaviour) in a
// doubly linked list, rebuilt for every event. Records come from a fixed-block pool, and the sort is a
// merge of the list itself, so a dispatch allocates nothing once the pool has its first bubble.
class MemoryPool;
class MonoBehaviour;

struct GUIDispatchRecord
{
    int depth;
    MonoBehaviour* behaviour;
    GUIDispatchRecord* previous;
    GUIDispatchRecord* next;
};

class GUIDispatchList
{
  public:
    GUIDispatchList() = default;
    ~GUIDispatchList();
    GUIDispatchList(const GUIDispatchList&) = delete;
    GUIDispatchList& operator=(const GUIDispatchList&) = delete;

    void Clear();
    void Append(int depth, MonoBehaviour* behaviour);
    // By depth, ascending; equal depths keep their order.
    void SortByDepth();

    bool IsEmpty() const { return m_First == nullptr; }
    GUIDispatchRecord* GetFirst() const { return m_First; }
    GUIDispatchRecord* GetLast() const { return m_Last; }

  private:
    MemoryPool* m_Pool = nullptr; // created on first use
    GUIDispatchRecord* m_First = nullptr;
    GUIDispatchRecord* m_Last = nullptr;
};
