#pragma once
// The serialized fields of a script class as a flat list of commands, one list per transfer kind.
// A command whose field is a nested serializable class (or an array of them) is followed directly by
// its sub-commands, so a list reads like a pre-order walk of the field tree.
#include <cstddef>
#include <cstdint>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct CommandExecutionContext;
struct TransferCommandData;

// The managed array behind an array or list field and its element count; count -1 when none is stored.
struct ManagedArraySlot
{
    ScriptingArray* array = nullptr;
    int count = -1;
};

typedef void (*TransferCommandCallback)(const TransferCommandData& data, CommandExecutionContext& context);
typedef void (*ArrayElementCallback)(const TransferCommandData& data, CommandExecutionContext& context,
                                     ManagedArraySlot& slot);

// Kind byte and references-only byte.
struct TransferCommandKey
{
    uint8_t kind = 0;
    uint8_t referencesOnly = 0;

    bool operator==(const TransferCommandKey& other) const
    {
        return kind == other.kind && referencesOnly == other.referencesOnly;
    }
};

enum : uint8_t
{
    kTransferKindRead = 1,
    kTransferKindWrite = 3,
    kTransferKindTypeTree = 6,
    kTransferKindRemap = 7,
};

// Which members are used depends on the command; callback commands leave the field members zero.
struct TransferCommandData
{
    ScriptingField* field = nullptr;
    const char* name = nullptr;
    const char* typeName = nullptr; // name of the field type's class
    ScriptingClass* fieldClass = nullptr;
    int typeCode = 0;
    int offset = 0; // from the start of a managed object, its header included
    uint32_t metaFlags = 0;
    ScriptingClass* elementClass = nullptr; // arrays and lists: the element's; else the field's class
    int elementTypeCode = 0;
    const char* elementClassName = nullptr; // arrays of serializable classes
    ArrayElementCallback elementCallback = nullptr;
    int subCommandCount = 0; // commands that follow inline and belong to this one
    int listItemsOffset = 0; // list fields: the item array and the size inside the list object
    int listSizeOffset = 0;
    ScriptingMethodHandle* method = nullptr;
    uint8_t methodIsInstance = 0;
    uint8_t isBeforeCallback = 0;
    uint8_t isAfterCallback = 0;
};

struct TransferCommand
{
    TransferCommandCallback callback = nullptr;
    TransferCommandData data;
};

struct CommandCursor
{
    const TransferCommand* first = nullptr;
    const TransferCommand* current = nullptr;
    const TransferCommand* end = nullptr;
    size_t remaining = 0;
};

struct CommandExecutionContext
{
    uint8_t baseIsObject = 1; // 0: base points at the raw data of an embedded value type
    void* base = nullptr;
    ScriptingClass* klass = nullptr;
    CommandCursor* cursor = nullptr;
    void* transfer = nullptr; // the visitor of the list's kind
    ManagedArraySlot* arraySlot = nullptr;

    template <class Visitor> Visitor& Transfer() const { return *static_cast<Visitor*>(transfer); }
};

// A growable array of commands. Memory is taken with the list's label and freed by the destructor.
class TransferCommandList
{
  public:
    explicit TransferCommandList(int memLabel) : m_Label(memLabel) {}
    ~TransferCommandList();
    TransferCommandList(const TransferCommandList&) = delete;
    TransferCommandList& operator=(const TransferCommandList&) = delete;

    void Append(const TransferCommand& command);
    void Append(const TransferCommand* commands, size_t count);
    const TransferCommand* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }
    bool Empty() const { return m_Size == 0; }
    // Gives up the memory to the caller (freed with the list's label).
    TransferCommand* Release(size_t& size);

    bool depthReported = false;

  private:
    void Grow(size_t needed);

    TransferCommand* m_Data = nullptr;
    int m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

// Runs the cursor's commands in order with the given base; executors that own sub-commands move the
// cursor past them.
void RunNestedCommands(CommandCursor& cursor, void* transfer, uint8_t baseIsObject, void* base, ScriptingClass* klass);
// Runs a whole list on a script instance (the top-level context: an object of the class).
void ExecuteTransferCommands(const TransferCommand* commands, size_t size, void* transfer, ScriptingObject* instance,
                             ScriptingClass* klass);
