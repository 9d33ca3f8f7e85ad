#pragma once
// The visitor that hands every object reference to a GenerateIDFunctor; with write-back the
// functor's answer replaces the reference. Fields that cannot hold references are skipped.
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class RemapPPtrTransfer
{
  public:
    RemapPPtrTransfer(uint32_t flags, bool writeBack);

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }

    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool StoresReferences() const { return m_WriteBack; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        if constexpr (SerializeTraits<T>::kMightContainPPtr)
        {
            if (metaFlags)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags)
                PopMetaFlag();
        }
    }

    template <class T> void TransferBasicData(T&) {}

    template <class Container> void TransferSTLStyleArray(Container& data, TransferMetaFlags)
    {
        if constexpr (SerializeTraits<typename Container::value_type>::kMightContainPPtr)
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }

    // Calls the functor with the id and the current meta flags; stores its answer with write-back.
    void TransferReferenceID(int32_t& instanceID);

    void PushMetaFlag(TransferMetaFlags metaFlags);
    void PopMetaFlag();
    TransferMetaFlags GetMetaFlags() const { return m_CachedMetaFlags; }

    void TransferTypeless(uint32_t*, const char*, TransferMetaFlags = kNoTransferMetaFlags) {}
    void TransferTypelessData(uint32_t, void*, TransferMetaFlags = kNoTransferMetaFlags) {}
    void Align() {}
    void SetVersion(int) {}
    void AddMetaFlag(TransferMetaFlags) {}

    // TransferUserData: one pointer the owner of the transferred data sets before a transfer (blob owners
    // set their allocator, from which every blob array read is allocated).
    void SetUserData(void* userData) { m_UserData = userData; }
    void* GetUserData() const { return m_UserData; }

  private:
    uint32_t m_Flags;
    void* m_UserData = nullptr;
    GenerateIDFunctor* m_Functor = nullptr;
    std::vector<TransferMetaFlags> m_MetaFlags;
    TransferMetaFlags m_CachedMetaFlags = 0;
    bool m_WriteBack;
};
