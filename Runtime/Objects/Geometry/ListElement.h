#pragma once
// Intrusive link of a doubly linked circular list. A list is a head element linked to itself when
// empty; an element whose previous pointer is null is in no list. The list does not own its elements.
class ListElement
{
  public:
    ListElement() = default;
    ListElement(const ListElement&) = delete;
    ListElement& operator=(const ListElement&) = delete;

    // Makes this element an empty list head.
    void InitAsHead() { m_Prev = m_Next = this; }
    bool IsInList() const { return m_Prev != nullptr; }
    ListElement* GetPrev() const { return m_Prev; }
    ListElement* GetNext() const { return m_Next; }

    // Links this element (in no list) just before `next`; before the head is the end of the list.
    void InsertBefore(ListElement* next);
    // Unlinks this element when it is in a list; its neighbours stay linked to each other.
    void RemoveFromList();

  private:
    ListElement* m_Prev = nullptr;
    ListElement* m_Next = nullptr;
};
