/*
 * Links and unlinks an element by rewriting its neighbours' pointers.
 */
#include "Runtime/Objects/Geometry/ListElement.h"

void ListElement::InsertBefore(ListElement* next)
{
    m_Next = next;
    m_Prev = next->m_Prev;
    m_Prev->m_Next = this;
    next->m_Prev = this;
}

void ListElement::RemoveFromList()
{
    if (!m_Prev)
        return;
    m_Prev->m_Next = m_Next;
    m_Next->m_Prev = m_Prev;
    // Null marks it unlinked, so a second call returns early.
    m_Prev = nullptr;
    m_Next = nullptr;
}
