#pragma once
// The nodes of a path search: a fixed pool hashed by reference, and the open list (a binary min-heap on
// the nodes' totals). Both are sized once at init, so a search allocates nothing.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavStatus.h"

struct SearchNode
{
    float pos[3]; // where the search enters the polygon
    float cost;   // from the start to pos
    float total;  // cost + heuristic, the open list's key
    // The heuristic of the path search, set when the node is first opened: the polygon's own, so a
    // node reached again at a lower cost keeps it.
    float heuristic;
    // Bits 0..29: parent's pool index + 1 (0 = none); bit 30 open; bit 31 closed. At least 0x40000000
    // means the node has a position already.
    uint32_t state;
    PolyRef id;

    uint32_t parentIndex() const { return state & kParentMask; }
    void setParentIndex(uint32_t i) { state = (state & ~kParentMask) | (i & kParentMask); }
    bool isOpen() const { return (state & kOpen) != 0; }
    bool isClosed() const { return (state & kClosed) != 0; }
    bool isVisited() const { return state >= kOpen; }
    void setOpen(bool on) { state = on ? (state | kOpen) : (state & ~kOpen); }
    void setClosed(bool on) { state = on ? (state | kClosed) : (state & ~kClosed); }

    static const uint32_t kParentMask = 0x3FFFFFFFu;
    static const uint32_t kOpen = 0x40000000u;
    static const uint32_t kClosed = 0x80000000u;
};

class SearchNodePool
{
  public:
    SearchNodePool() = default;
    ~SearchNodePool();
    SearchNodePool(const SearchNodePool&) = delete;
    SearchNodePool& operator=(const SearchNodePool&) = delete;

    // maxNodes at most 65535, hashSize a power of two; false when out of memory.
    bool init(int maxNodes, int hashSize);
    void clear();
    SearchNode* lookupNode(PolyRef ref) const;
    // A fresh node for ref (cost, total and state 0; pos kept), or the existing one; null when full.
    SearchNode* acquireNode(PolyRef ref);
    uint32_t indexOf(const SearchNode* node) const { return static_cast<uint32_t>(node - m_Nodes); }
    SearchNode* parentOf(const SearchNode* node)
    {
        return node->parentIndex() ? &m_Nodes[node->parentIndex() - 1] : nullptr;
    }
    // Turns the parent chain ending at last around and writes its ids from the start, at most maxPath;
    // full is set when the count reaches maxPath. The chain is left reversed.
    int writeChain(SearchNode* last, PolyRef* path, int maxPath, bool& full);
    SearchNode* nodeAt(uint32_t index) { return &m_Nodes[index]; }
    const SearchNode* nodeAt(uint32_t index) const { return &m_Nodes[index]; }
    int count() const { return m_Count; }
    int maxNodes() const { return m_MaxNodes; }

  private:
    SearchNode* m_Nodes = nullptr;
    uint16_t* m_First = nullptr;
    uint16_t* m_Next = nullptr;
    int m_MaxNodes = 0;
    int m_HashSize = 0;
    int m_Count = 0;
};

// Each heap entry keeps a copy of its node's total beside the node's index in its pool: a heap step then
// compares entries of the compact heap array, two to a 16-byte pair, instead of reading nodes scattered
// over the pool. The copy is taken on push and reposition, the only times a queued node's total may change.
class SearchNodeQueue
{
  public:
    SearchNodeQueue() = default;
    ~SearchNodeQueue();
    SearchNodeQueue(const SearchNodeQueue&) = delete;
    SearchNodeQueue& operator=(const SearchNodeQueue&) = delete;

    // The nodes queued are those of one pool, starting at nodes.
    bool init(int capacity, SearchNode* nodes);
    void clear() { m_Size = 0; }
    bool empty() const { return m_Size == 0; }
    void push(SearchNode* node);
    SearchNode* pop();
    // Only after the node's total fell.
    void reposition(SearchNode* node);

  private:
    struct Entry
    {
        float total;
        uint32_t index;
    };
    void bubbleUp(int i, Entry entry);
    void trickleDown(int i, Entry entry);

    SearchNode* m_Nodes = nullptr;
    Entry* m_Heap = nullptr;
    int m_Capacity = 0;
    int m_Size = 0;
};

// Inline: the path search calls these for every link it follows.
// A reference's bucket: one multiply by 2^32 over the golden ratio, its high half folded onto the low bits the
// mask keeps, so that the tile bits above the polygon index spread the buckets too. Which bucket holds a node
// changes nothing a search finds: nodes are numbered in the order they are taken, and a look-up finds the same
// node in any bucket; a short hash only costs less on each link followed than a long one.
inline uint32_t searchNodeHash(uint32_t a)
{
    a *= 2654435761u;
    return a ^ (a >> 16);
}

inline SearchNode* SearchNodePool::acquireNode(PolyRef ref)
{
    if (!m_First)
        return nullptr;
    const uint32_t bucket = searchNodeHash(ref) & static_cast<uint32_t>(m_HashSize - 1);
    for (uint16_t i = m_First[bucket]; i != 0xFFFF; i = m_Next[i])
        if (m_Nodes[i].id == ref)
            return &m_Nodes[i];
    if (m_Count >= m_MaxNodes)
        return nullptr;
    const uint16_t i = static_cast<uint16_t>(m_Count++);
    SearchNode& node = m_Nodes[i];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.state = 0;
    node.id = ref;
    m_Next[i] = m_First[bucket];
    m_First[bucket] = i;
    return &node;
}

inline void SearchNodeQueue::bubbleUp(int i, Entry entry)
{
    int parent = (i - 1) / 2;
    while (i > 0 && m_Heap[parent].total > entry.total)
    {
        m_Heap[i] = m_Heap[parent];
        i = parent;
        parent = (i - 1) / 2;
    }
    m_Heap[i] = entry;
}

inline void SearchNodeQueue::trickleDown(int i, Entry entry)
{
    int child = i * 2 + 1;
    while (child < m_Size)
    {
        // Added, not branched on: which child is smaller is a coin toss.
        if (child + 1 < m_Size)
            child += m_Heap[child].total > m_Heap[child + 1].total ? 1 : 0;
        m_Heap[i] = m_Heap[child];
        i = child;
        child = i * 2 + 1;
    }
    bubbleUp(i, entry);
}

inline void SearchNodeQueue::push(SearchNode* node)
{
    // The pool holds at most capacity nodes and each is in the heap once, so there is always room.
    if (m_Size > m_Capacity)
        return;
    ++m_Size;
    bubbleUp(m_Size - 1, {node->total, static_cast<uint32_t>(node - m_Nodes)});
}

inline SearchNode* SearchNodeQueue::pop()
{
    SearchNode* result = &m_Nodes[m_Heap[0].index];
    --m_Size;
    trickleDown(0, m_Heap[m_Size]);
    return result;
}
