#pragma once
// The asset holding one procedural package: the bytes the linker pushes, the linked assemblies kept
// per prototype name for materials that reuse their link, and the linker's per-batch bookkeeping.
// The class hooks own the generation system: post-initialisation creates it, clean-up destroys it.
// The package bytes never change after load. The batch state and the linked-data map are changed only
// by the batch linker on the generation worker under the system's linking lock; the destructor first
// waits for this package's work to end.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"

class SubstanceArchive : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(SubstanceArchive, ClassID::kSubstanceArchive, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SubstanceArchive(MemLabel label);
    ~SubstanceArchive() override;

    static void PostInitializeClass();
    static void CleanupClass();

    const uint8_t* GetPackageData() const { return m_PackageData.data(); }
    size_t GetPackageSize() const { return m_PackageData.size(); }
    void SetPackageData(const std::vector<uint8_t>& data) { m_PackageData = data; }

    bool HasLinkedData(const std::string& prototypeName) const;
    // Null when none is stored under the name. The archive owns the block.
    const uint8_t* GetLinkedData(const std::string& prototypeName) const;
    size_t GetLinkedDataSize(const std::string& prototypeName) const;
    // Keeps a copy (32-byte aligned); false with a warning when the name has one or memory runs out.
    bool SaveLinkedData(const std::string& prototypeName, const void* data, size_t size);

    // Batch state of the linker.
    bool m_PushedInBatch = false;
    std::set<std::string> m_LinkedPrototypesInBatch;

  private:
    std::vector<uint8_t> m_PackageData;
    struct LinkedBlock
    {
        void* data;
        size_t size;
    };
    std::map<std::string, LinkedBlock> m_LinkedData;
};
