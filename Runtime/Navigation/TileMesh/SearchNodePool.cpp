/*
 * Holds the set-up, look-up, emptying and path read-out of the search's node storage. The pool
 * chains nodes by 16-bit index from hash buckets, with 0xFFFF ending a chain, and the queue refers
 * to the same node array by index. The pool must therefore be set up first and outlive the queue's
 * use of it. writeChain belongs at the end of a search, because it reverses the parent links.
 */
#include "Runtime/Navigation/TileMesh/SearchNodePool.h"

#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace
{
void* SearchAlloc(size_t bytes)
{
    return MallocWithLabel(bytes, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}
} // namespace

SearchNodePool::~SearchNodePool()
{
    NORVO_FREE(kMemNavigation, m_Nodes);
    NORVO_FREE(kMemNavigation, m_First);
    NORVO_FREE(kMemNavigation, m_Next);
}

bool SearchNodePool::init(int maxNodes, int hashSize)
{
    // At most 65535 nodes keeps the highest index at 65534, clear of the end mark 0xFFFF. A power
    // of two lets hashSize - 1 serve as the bucket mask: 1024 gives 1023.
    if (maxNodes < 1 || maxNodes > 65535 || hashSize < 1 || (hashSize & (hashSize - 1)) != 0)
        return false;
    m_Nodes = static_cast<SearchNode*>(SearchAlloc(sizeof(SearchNode) * static_cast<size_t>(maxNodes)));
    m_First = static_cast<uint16_t*>(SearchAlloc(sizeof(uint16_t) * static_cast<size_t>(hashSize)));
    m_Next = static_cast<uint16_t*>(SearchAlloc(sizeof(uint16_t) * static_cast<size_t>(maxNodes)));
    if (!m_Nodes || !m_First || !m_Next)
        return false;
    m_MaxNodes = maxNodes;
    m_HashSize = hashSize;
    std::memset(m_Nodes, 0, sizeof(SearchNode) * static_cast<size_t>(maxNodes));
    std::memset(m_Next, 0xFF, sizeof(uint16_t) * static_cast<size_t>(maxNodes));
    std::memset(m_First, 0xFF, sizeof(uint16_t) * static_cast<size_t>(hashSize));
    m_Count = 0;
    return true;
}

// With 1024 buckets, up to 127 nodes are emptied one by one, by hashing their ids again. The nodes
// themselves stay as they are; acquireNode resets the ones it hands out.
void SearchNodePool::clear()
{
    if (!m_First)
        return;
    // Only the buckets of the nodes taken hold anything: a short search empties those alone, where emptying the
    // whole table cost more than the search itself. A long one still empties the table in one sweep.
    if (m_Count < m_HashSize / 8)
        for (int i = 0; i < m_Count; ++i)
            m_First[searchNodeHash(m_Nodes[i].id) & static_cast<uint32_t>(m_HashSize - 1)] = 0xFFFF;
    else
        std::memset(m_First, 0xFF, sizeof(uint16_t) * static_cast<size_t>(m_HashSize));
    m_Count = 0;
}

SearchNode* SearchNodePool::lookupNode(PolyRef ref) const
{
    if (!m_First)
        return nullptr;
    for (uint16_t i = m_First[searchNodeHash(ref) & static_cast<uint32_t>(m_HashSize - 1)]; i != 0xFFFF; i = m_Next[i])
        if (m_Nodes[i].id == ref)
            return &m_Nodes[i];
    return nullptr;
}

// For a path A, B, C, last is C: the first loop makes C the end, B point to C and A to B, and the
// second reads A, B, C. With maxPath 3 full is set too, though nothing was cut off. last must not
// be null.
int SearchNodePool::writeChain(SearchNode* last, PolyRef* path, int maxPath, bool& full)
{
    SearchNode* prev = nullptr;
    SearchNode* node = last;
    do
    {
        // Read before setParentIndex overwrites the only link to the rest of the chain.
        SearchNode* next = parentOf(node);
        node->setParentIndex(prev ? indexOf(prev) + 1 : 0);
        prev = node;
        node = next;
    } while (node);

    int n = 0;
    full = false;
    for (node = prev; node && maxPath > 0; node = parentOf(node))
    {
        path[n++] = node->id;
        if (n >= maxPath)
        {
            full = true;
            break;
        }
    }
    return n;
}

SearchNodeQueue::~SearchNodeQueue()
{
    NORVO_FREE(kMemNavigation, m_Heap);
}

bool SearchNodeQueue::init(int capacity, SearchNode* nodes)
{
    if (capacity < 1 || !nodes)
        return false;
    m_Nodes = nodes;
    // One entry beyond capacity, because push still accepts a node when m_Size equals m_Capacity.
    m_Heap = static_cast<Entry*>(SearchAlloc(sizeof(Entry) * static_cast<size_t>(capacity + 1)));
    if (!m_Heap)
        return false;
    m_Capacity = capacity;
    m_Size = 0;
    return true;
}

// Searches by index, as the entry still holds the old total. Moving up alone is enough for a total
// that fell; a node not queued changes nothing.
void SearchNodeQueue::reposition(SearchNode* node)
{
    const uint32_t index = static_cast<uint32_t>(node - m_Nodes);
    for (int i = 0; i < m_Size; ++i)
        if (m_Heap[i].index == index)
        {
            bubbleUp(i, {node->total, index});
            return;
        }
}
