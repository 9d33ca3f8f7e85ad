#pragma once
// How each kind of field travels through the four visitors. The default is a structure with its own
// transfer routine (see NORVO_DECLARE_SERIALIZE); scalars, strings, vectors, references and the math
// value types are specialised here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Objects/Serialize/TransferFlags.h"

template <class T> struct SerializeTraits
{
    static const char* GetTypeString() { return T::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    // The stream layout equals the memory layout, so arrays of it may be copied whole.
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    // Fewest bytes one value takes in a stream; bounds array lengths read from data.
    static constexpr size_t kMinimumStreamBytes = 1;

    template <class TransferFunction> static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

template <class T> struct SerializeTraitsBaseForBasicType
{
    static constexpr bool kIsBasicType = true;
    static constexpr bool kIsMemcpyable = true;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = sizeof(T);

    template <class TransferFunction> static void Transfer(T& data, TransferFunction& transfer)
    {
        transfer.TransferBasicData(data);
    }
};

#define NORVO_BASIC_SERIALIZE_TRAITS(Type, Name)                                                                       \
    template <> struct SerializeTraits<Type> : SerializeTraitsBaseForBasicType<Type>                                   \
    {                                                                                                                  \
        static const char* GetTypeString() { return Name; }                                                            \
    };

NORVO_BASIC_SERIALIZE_TRAITS(int32_t, "int")
NORVO_BASIC_SERIALIZE_TRAITS(uint32_t, "unsigned int")
NORVO_BASIC_SERIALIZE_TRAITS(int16_t, "SInt16")
NORVO_BASIC_SERIALIZE_TRAITS(uint16_t, "UInt16")
NORVO_BASIC_SERIALIZE_TRAITS(int8_t, "SInt8")
NORVO_BASIC_SERIALIZE_TRAITS(uint8_t, "UInt8")
NORVO_BASIC_SERIALIZE_TRAITS(char, "char")
NORVO_BASIC_SERIALIZE_TRAITS(int64_t, "SInt64")
NORVO_BASIC_SERIALIZE_TRAITS(uint64_t, "UInt64")
NORVO_BASIC_SERIALIZE_TRAITS(float, "float")
NORVO_BASIC_SERIALIZE_TRAITS(double, "double")

// Read back as a byte: a stored value other than 0 or 1 must not become an invalid bool.
template <> struct SerializeTraits<bool> : SerializeTraitsBaseForBasicType<bool>
{
    static const char* GetTypeString() { return "bool"; }
    static constexpr bool kIsMemcpyable = false;
};

// "string": 4-byte length, the characters, then alignment.
template <class Traits, class Allocator> struct SerializeTraits<std::basic_string<char, Traits, Allocator>>
{
    typedef std::basic_string<char, Traits, Allocator> value_type;
    static const char* GetTypeString() { return "string"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kHideInEditorMask);
        transfer.Align();
    }
};

// "vector": 4-byte element count, then the elements.
template <class T, class Allocator> struct SerializeTraits<std::vector<T, Allocator>>
{
    static_assert(!std::is_same<T, bool>::value, "vector<bool> has no element storage to transfer");
    typedef std::vector<T, Allocator> value_type;
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kNoTransferMetaFlags);
    }
};

template <class T> class PPtr;
template <class T> class TaggedObjectRef;

// An object reference: "PPtr<ClassName>" holding "m_FileID" and "m_PathID"; in memory an instance id.
// Without kReadWriteFromSerializedFile it travels as (instance id, 0).
template <class T> struct SerializeTraits<PPtr<T>>
{
    static const char* GetTypeString() { return PPtr<T>::GetTypeString().c_str(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 8;

    template <class TransferFunction> static void Transfer(PPtr<T>& data, TransferFunction& transfer)
    {
        int32_t instanceID = data.GetInstanceID();
        transfer.TransferReferenceID(instanceID);
        if (transfer.StoresReferences())
            data.SetInstanceID(instanceID);
    }
};

// The same serialized form; a read or a write-back stores the id unresolved (id | 1).
template <class T> struct SerializeTraits<TaggedObjectRef<T>>
{
    static const char* GetTypeString() { return PPtr<T>::GetTypeString().c_str(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 8;

    template <class TransferFunction> static void Transfer(TaggedObjectRef<T>& data, TransferFunction& transfer)
    {
        int32_t instanceID = data.GetInstanceID();
        transfer.TransferReferenceID(instanceID);
        if (transfer.StoresReferences())
            data.SetUnresolvedInstanceID(instanceID);
    }
};

// Declares the type name and the transfer routine of a plain serializable structure.
#define NORVO_DECLARE_SERIALIZE(TypeName)                                                                              \
    static const char* GetTypeString()                                                                                 \
    {                                                                                                                  \
        return #TypeName;                                                                                              \
    }                                                                                                                  \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

class StreamedBinaryRead;
// Reads a structure declared with NORVO_DECLARE_PLAIN_SERIALIZE through its PlainTransferLayout
// (PlainTransferRead.h).
template <class T> void TransferPlainRead(StreamedBinaryRead& read, T& data);

// The same for a structure whose transfer routine only visits its fields, in one fixed order: no
// questions to the visitor, no work of its own. Reads then follow a plan made once from the routine
// (PlainTransferLayout); the other visitors, and reads the plan does not cover, run the routine.
#define NORVO_DECLARE_PLAIN_SERIALIZE(TypeName)                                                                        \
    NORVO_DECLARE_SERIALIZE(TypeName)                                                                                  \
    static constexpr bool kTransfersFieldsOnly = true;                                                                 \
    void Transfer(StreamedBinaryRead& read)                                                                            \
    {                                                                                                                  \
        TransferPlainRead(read, *this);                                                                                \
    }

template <class T, class = void> struct IsPlainSerialize : std::false_type
{
};
template <class T> struct IsPlainSerialize<T, std::enable_if_t<T::kTransfersFieldsOnly>> : std::true_type
{
};

// Transfers a field under its own name ("m_Position" for m_Position).
#define TRANSFER(x) transfer.Transfer(x, #x)
#define TRANSFER_WITH_FLAGS(x, metaFlags) transfer.Transfer(x, #x, metaFlags)

#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
