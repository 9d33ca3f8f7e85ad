/*
 * Stores the object's name through InternedName and serializes it, always allocating under the
 * object's own label.
 */
#include "Runtime/Objects/Core/NamedObject.h"

#include <cstring>
#include <string>

#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(NamedObject)

NamedObject::~NamedObject()
{
    // Leaves the word 0, so the Release in the member's own destructor does nothing.
    m_Name.Release();
}

void NamedObject::SetName(const char* name)
{
    if (!name)
        name = "";
    // Equal text returns before a new block is allocated.
    if (std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

template <class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Through a temporary: a read stores the text directly, without SetName's equality test.
    std::string name(m_Name.c_str() ? m_Name.c_str() : "");
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
}

NORVO_IMPLEMENT_TRANSFER(NamedObject)
