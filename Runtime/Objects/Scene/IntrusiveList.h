#pragma once

#include <cstddef>

// A circular doubly linked list of nodes embedded in their owners. The head is a node without owner;
// an unlinked node has null links. Nothing allocates: linking and unlinking are constant time.
template <class Owner> struct IntrusiveListNode
{
    IntrusiveListNode* prev = nullptr;
    IntrusiveListNode* next = nullptr;
    Owner* owner = nullptr;

    IntrusiveListNode() = default;
    explicit IntrusiveListNode(Owner* o) : owner(o) {}
    IntrusiveListNode(const IntrusiveListNode&) = delete;
    IntrusiveListNode& operator=(const IntrusiveListNode&) = delete;

    bool IsLinked() const { return next != nullptr; }

    void Unlink()
    {
        if (!next)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
};

template <class Owner> class IntrusiveList
{
  public:
    typedef IntrusiveListNode<Owner> Node;

    IntrusiveList() { m_Head.prev = m_Head.next = &m_Head; }
    // Leaves every node still linked with null links, so its owner never points into a dead head.
    ~IntrusiveList() { Clear(); }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    Node* First() const { return IsEmpty() ? nullptr : m_Head.next; }
    const Node* End() const { return &m_Head; }

    void PushBack(Node& node)
    {
        node.Unlink();
        node.prev = m_Head.prev;
        node.next = &m_Head;
        m_Head.prev->next = &node;
        m_Head.prev = &node;
    }

    // Moves every node of `other`, in order, to the end of this list.
    void SpliceBack(IntrusiveList& other)
    {
        if (other.IsEmpty())
            return;
        Node* first = other.m_Head.next;
        Node* last = other.m_Head.prev;
        first->prev = m_Head.prev;
        m_Head.prev->next = first;
        last->next = &m_Head;
        m_Head.prev = last;
        other.m_Head.prev = other.m_Head.next = &other.m_Head;
    }

    void Clear()
    {
        Node* node = m_Head.next;
        while (node != &m_Head)
        {
            Node* next = node->next;
            node->prev = node->next = nullptr;
            node = next;
        }
        m_Head.prev = m_Head.next = &m_Head;
    }

    size_t Size() const
    {
        size_t count = 0;
        for (const Node* node = m_Head.next; node != &m_Head; node = node->next)
            ++count;
        return count;
    }

  private:
    Node m_Head;
};
