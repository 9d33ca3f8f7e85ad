/*
 * Collects commands in one growing block and runs them through a shared cursor. RunNestedCommands
 * steps past a command before calling it, so the callback finds the cursor on its first
 * sub-command and can consume those itself. ExecuteTransferCommands starts the same loop for a
 * whole list on a script object.
 */
#include "Runtime/Mono/Serialization/TransferCommand.h"

#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

TransferCommandList::~TransferCommandList()
{
    if (m_Data)
        NORVO_FREE(m_Label, m_Data);
}

void TransferCommandList::Grow(size_t needed)
{
    if (needed <= m_Capacity)
        return;
    // Capacity doubles from 1, so with room for 4 and a need of 9 it goes to 8 and then 16.
    size_t capacity = m_Capacity ? m_Capacity : 1;
    while (capacity < needed)
        capacity *= 2;
    auto* data = static_cast<TransferCommand*>(NORVO_MALLOC(m_Label, capacity * sizeof(TransferCommand)));
    // Commands hold only plain values and raw pointers, so a byte copy is enough; a member with
    // its own copy constructor or destructor would break this.
    if (m_Size)
        std::memcpy(static_cast<void*>(data), m_Data, m_Size * sizeof(TransferCommand));
    if (m_Data)
        NORVO_FREE(m_Label, m_Data);
    m_Data = data;
    m_Capacity = capacity;
}

void TransferCommandList::Append(const TransferCommand& command)
{
    Grow(m_Size + 1);
    m_Data[m_Size++] = command;
}

void TransferCommandList::Append(const TransferCommand* commands, size_t count)
{
    if (!count)
        return;
    Grow(m_Size + count);
    std::memcpy(static_cast<void*>(m_Data + m_Size), commands, count * sizeof(TransferCommand));
    m_Size += count;
}

TransferCommand* TransferCommandList::Release(size_t& size)
{
    TransferCommand* data = m_Data;
    size = m_Size;
    // The list forgets the block so that its destructor does not free what the caller now owns. A
    // list that never grew hands out null with size 0.
    m_Data = nullptr;
    m_Size = m_Capacity = 0;
    return data;
}

void RunNestedCommands(CommandCursor& cursor, void* transfer, uint8_t baseIsObject, void* base, ScriptingClass* klass)
{
    CommandExecutionContext context;
    context.baseIsObject = baseIsObject;
    context.base = base;
    context.klass = klass;
    context.cursor = &cursor;
    context.transfer = transfer;
    while (cursor.current < cursor.end)
    {
        const TransferCommand* command = cursor.current++;
        // Derived from the pointers on each pass, so it is right even after a callback has moved
        // the cursor.
        cursor.remaining = static_cast<size_t>(cursor.end - cursor.current);
        command->callback(command->data, context);
    }
}

void ExecuteTransferCommands(const TransferCommand* commands, size_t size, void* transfer, ScriptingObject* instance,
                             ScriptingClass* klass)
{
    if (!commands || !size)
        return;
    CommandCursor cursor;
    cursor.first = cursor.current = commands;
    cursor.end = commands + size;
    cursor.remaining = size;
    RunNestedCommands(cursor, transfer, 1, instance, klass);
}
