/*
 * Keeps linked assemblies in a map from prototype name to an owned block, and ties the package's
 * lifetime to the generation system. SaveLinkedData fills a name once, the getters look the name
 * up and hand out the stored block itself, and the destructor frees the blocks last. Transfer
 * stores only the package bytes, so linked blocks live no longer than the object.
 */
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SubstanceArchive)

SubstanceArchive::SubstanceArchive(MemLabel label) : NamedObject(label) {}

SubstanceArchive::~SubstanceArchive()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        // The worker may be computing one of this package's materials: wait for it without the map lock.
        UnlockObjectMap();
        system->RemovePackage(this);
        // The destructor is entered with the object map locked, so the lock is taken back before
        // it goes on.
        LockObjectMap();
    }
    // Linked records can point straight into these blocks, so they are freed only after
    // RemovePackage has returned.
    for (auto& entry : m_LinkedData)
        NORVO_FREE(kMemSubstance, entry.second.data);
    m_LinkedData.clear();
    m_LinkedPrototypesInBatch.clear();
}

void SubstanceArchive::PostInitializeClass()
{
    CreateSubstanceSystem();
}

void SubstanceArchive::CleanupClass()
{
    DestroySubstanceSystem();
}

bool SubstanceArchive::HasLinkedData(const std::string& prototypeName) const
{
    return m_LinkedData.count(prototypeName) != 0;
}

const uint8_t* SubstanceArchive::GetLinkedData(const std::string& prototypeName) const
{
    auto found = m_LinkedData.find(prototypeName);
    return found == m_LinkedData.end() ? nullptr : static_cast<const uint8_t*>(found->second.data);
}

size_t SubstanceArchive::GetLinkedDataSize(const std::string& prototypeName) const
{
    auto found = m_LinkedData.find(prototypeName);
    return found == m_LinkedData.end() ? 0 : found->second.size;
}

bool SubstanceArchive::SaveLinkedData(const std::string& prototypeName, const void* data, size_t size)
{
    if (HasLinkedData(prototypeName))
    {
        NORVO_WARNING("Trying to save linked substance data to a package that already has it");
        return false;
    }
    // Running out of memory yields null here, which lets PackSubstances fall back to a private
    // copy.
    void* block = MallocWithLabel(size, 32, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (!block)
    {
        NORVO_WARNING("Could not allocate memory for a Substance package linked data");
        return false;
    }
    std::memcpy(block, data, size);
    m_LinkedData[prototypeName] = {block, size};
    return true;
}

template <class TransferFunction> void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_PackageData);
    transfer.Align();
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(SubstanceArchive)
