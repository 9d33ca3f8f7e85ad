#pragma once
// The visitor that turns a structure's transfer routine into a PlainTransferLayout: each field the
// routine visits is recorded by its address inside the object, nothing is read or written. Anything a
// plan cannot replay marks the layout not plain: strings, arrays, references, raw byte blocks, a nested
// structure that is not declared plain, a field outside the object, and any question to the visitor
// (IsReading, flags, user data), since a routine that asks may do more than visit.
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/Serialize/PlainTransferLayout.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class PlainLayoutTransfer
{
  public:
    PlainLayoutTransfer(PlainTransferLayout& layout, const void* object, size_t objectSize)
        : m_Layout(layout), m_Object(static_cast<const uint8_t*>(object)), m_ObjectSize(objectSize)
    {
    }

    bool IsReading() { return Asked(); }
    bool IsWriting() { return Asked(); }
    bool StoresReferences() { return Asked(); }
    bool ConvertEndianess() { return Asked(); }
    uint32_t GetFlags()
    {
        Asked();
        return 0;
    }
    void* GetUserData()
    {
        Asked();
        return nullptr;
    }
    void SetUserData(void*) { Asked(); }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        if constexpr (SerializeTraits<T>::kIsBasicType)
            SerializeTraits<T>::Transfer(data, *this);
        else if constexpr (SerializeTraits<T>::kIsMemcpyable)
            AddField(&data, sizeof(T), false);
        else if constexpr (IsPlainSerialize<T>::value)
            data.Transfer(*this);
        else
            m_Layout.MarkNotPlain();
    }

    template <class T> void TransferBasicData(T& data) { AddField(&data, sizeof(T), false); }
    void TransferBasicData(bool& data) { AddField(&data, 1, true); }

    template <class Container> void TransferSTLStyleArray(Container&, TransferMetaFlags) { m_Layout.MarkNotPlain(); }

    void TransferReferenceID(int32_t&) { m_Layout.MarkNotPlain(); }
    void TransferTypeless(uint32_t*, const char*, TransferMetaFlags = kNoTransferMetaFlags) { m_Layout.MarkNotPlain(); }
    void TransferTypelessData(uint32_t, void*, TransferMetaFlags = kNoTransferMetaFlags) { m_Layout.MarkNotPlain(); }

    void Align() { m_Layout.AddAlign(); }
    void SetVersion(int) {}
    void AddMetaFlag(TransferMetaFlags) {}

  private:
    bool Asked()
    {
        m_Layout.MarkNotPlain();
        return false;
    }
    bool Inside(const void* field, size_t size) const
    {
        const uint8_t* address = static_cast<const uint8_t*>(field);
        return address >= m_Object && size <= m_ObjectSize &&
               static_cast<size_t>(address - m_Object) <= m_ObjectSize - size;
    }
    void AddField(const void* field, size_t size, bool isBool)
    {
        if (Inside(field, size))
            m_Layout.AddField(static_cast<size_t>(static_cast<const uint8_t*>(field) - m_Object), size, isBool);
        else
            m_Layout.MarkNotPlain();
    }

    PlainTransferLayout& m_Layout;
    const uint8_t* m_Object;
    size_t m_ObjectSize;
};
