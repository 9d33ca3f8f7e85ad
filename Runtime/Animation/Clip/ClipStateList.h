#pragma once
// The intrusive list through which a clip knows the animation states that play it. The nodes belong to
// the states; the clip only walks the list and unlinks what is left when it is destroyed.
struct ClipStateListNode
{
    ClipStateListNode* prev = nullptr;
    ClipStateListNode* next = nullptr;

    bool IsLinked() const { return prev != nullptr; }
    void Unlink()
    {
        if (!prev)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
};

class ClipStateList
{
  public:
    ClipStateList() { m_Head.prev = m_Head.next = &m_Head; }
    ~ClipStateList() { UnlinkAll(); }
    ClipStateList(const ClipStateList&) = delete;
    ClipStateList& operator=(const ClipStateList&) = delete;

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    // Moves the node to the end of this list (out of any list it was in).
    void PushBack(ClipStateListNode& node)
    {
        node.Unlink();
        node.prev = m_Head.prev;
        node.next = &m_Head;
        m_Head.prev->next = &node;
        m_Head.prev = &node;
    }
    ClipStateListNode* First() { return IsEmpty() ? nullptr : m_Head.next; }
    // Null after the last node.
    ClipStateListNode* Next(ClipStateListNode* node) { return node->next == &m_Head ? nullptr : node->next; }
    // Every node left keeps null links.
    void UnlinkAll()
    {
        while (!IsEmpty())
            m_Head.next->Unlink();
    }

  private:
    ClipStateListNode m_Head;
};
