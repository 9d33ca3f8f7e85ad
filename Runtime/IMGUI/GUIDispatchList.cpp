/*
 * Keeps the dispatch records in a linked list whose nodes live in a memory pool. Append maintains
 * both links, the merge sort works through next alone, and SortByDepth then rebuilds previous and
 * the last pointer in one walk. Clear returns the records to the pool but keeps the pool for the
 * next round.
 */
#include "Runtime/IMGUI/GUIDispatchList.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/MemoryPool.h"

#include <new>

namespace
{
const int kPoolBubbleSize = 32768;

// Stable merge of two sorted singly linked runs (through `next`).
GUIDispatchRecord* Merge(GUIDispatchRecord* a, GUIDispatchRecord* b)
{
    GUIDispatchRecord head{0, nullptr, nullptr, nullptr};
    GUIDispatchRecord* tail = &head;
    while (a && b)
    {
        // A tie takes from a, which keeps the sort stable: runs 1, 3 and 1, 2 merge to a's 1, b's
        // 1, 2, 3.
        if (b->depth < a->depth)
        {
            tail->next = b;
            b = b->next;
        }
        else
        {
            tail->next = a;
            a = a->next;
        }
        tail = tail->next;
    }
    tail->next = a ? a : b;
    return head.next;
}

GUIDispatchRecord* MergeSort(GUIDispatchRecord* list)
{
    if (!list || !list->next)
        return list;
    GUIDispatchRecord* slow = list;
    // The head start of one node makes two nodes split 1 and 1. Started level, slow would end on
    // the second node, leaving an empty second half and a recursion that never shrinks.
    GUIDispatchRecord* fast = list->next;
    while (fast && fast->next)
    {
        slow = slow->next;
        fast = fast->next->next;
    }
    GUIDispatchRecord* second = slow->next;
    slow->next = nullptr;
    return Merge(MergeSort(list), MergeSort(second));
}
} // namespace

GUIDispatchList::~GUIDispatchList()
{
    Clear();
    NORVO_DELETE(m_Pool, kMemDefault);
}

void GUIDispatchList::Clear()
{
    for (GUIDispatchRecord* record = m_First; record;)
    {
        // Read before the block goes back to the pool, since the record is gone afterwards.
        GUIDispatchRecord* next = record->next;
        m_Pool->Deallocate(record);
        record = next;
    }
    m_First = m_Last = nullptr;
}

void GUIDispatchList::Append(int depth, MonoBehaviour* behaviour)
{
    if (!m_Pool)
        m_Pool = NORVO_NEW(MemoryPool, kMemDefault, false, "mempoolalloc", int(sizeof(GUIDispatchRecord)),
                           kPoolBubbleSize, kMemDefault);
    void* block = m_Pool->Allocate();
    if (!block)
        return;
    GUIDispatchRecord* record = new (block) GUIDispatchRecord{depth, behaviour, m_Last, nullptr};
    if (m_Last)
        m_Last->next = record;
    else
        m_First = record;
    m_Last = record;
}

void GUIDispatchList::SortByDepth()
{
    m_First = MergeSort(m_First);
    GUIDispatchRecord* previous = nullptr;
    for (GUIDispatchRecord* record = m_First; record; record = record->next)
    {
        record->previous = previous;
        previous = record;
    }
    m_Last = previous;
}
