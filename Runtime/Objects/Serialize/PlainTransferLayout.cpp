/*
 * Builds the list of runs and finishes the reads that the inline loop in Read hands over. AddField
 * extends the last run or starts a new one, and keeps index ranges into the field and bool lists
 * so that a run can be replayed whole or field by field. Both ways must take the same bytes from
 * the stream in the same order.
 */
#include "Runtime/Objects/Serialize/PlainTransferLayout.h"

namespace
{
// Offsets and sizes are kept in 32 bits; a structure this large is read by its routine.
const size_t kMaxOffset = 0x7FFFFFFFu;
} // namespace

void PlainTransferLayout::AddField(size_t offset, size_t size, bool isBool)
{
    // Comparing the size with the room left below the limit keeps offset + size from overflowing.
    if (offset > kMaxOffset || size > kMaxOffset - offset)
    {
        m_Plain = false;
        return;
    }
    const uint32_t fieldIndex = static_cast<uint32_t>(m_Fields.size());
    m_Fields.push_back(Field{static_cast<uint32_t>(offset), static_cast<uint32_t>(size), isBool});
    // Taken before the push, so that a new run's bool range includes this field.
    const uint32_t boolIndex = static_cast<uint32_t>(m_Bools.size());
    if (isBool)
        m_Bools.push_back(static_cast<uint32_t>(offset));
    Step* last = m_Steps.empty() ? nullptr : &m_Steps.back();
    // Fields of 4 bytes at 0 and 4 make one run of 8; a next field at 12 starts another.
    if (last && !last->alignAfter && last->offset + last->size == offset)
    {
        last->size += static_cast<uint32_t>(size);
        last->fieldEnd = fieldIndex + 1;
        last->boolEnd = static_cast<uint32_t>(m_Bools.size());
        return;
    }
    m_Steps.push_back(Step{static_cast<uint32_t>(offset), static_cast<uint32_t>(size), false, fieldIndex,
                           fieldIndex + 1, boolIndex, static_cast<uint32_t>(m_Bools.size())});
}

void PlainTransferLayout::AddAlign()
{
    // An align before any field becomes an empty run that only aligns.
    if (m_Steps.empty())
    {
        const uint32_t fieldEnd = static_cast<uint32_t>(m_Fields.size());
        m_Steps.push_back(Step{0, 0, false, fieldEnd, fieldEnd, 0, 0});
    }
    m_Steps.back().alignAfter = true;
}

size_t PlainTransferLayout::GetRunBytes() const
{
    size_t bytes = 0;
    for (const Step& step : m_Steps)
        bytes += step.size;
    return bytes;
}

void PlainTransferLayout::ReadFrom(CachedReader& cursor, uint8_t* base, const Step* step) const
{
    const Step* end = m_Steps.data() + m_Steps.size();
    // This run has already failed the block check in Read. Later runs try it again, as the cursor
    // may by then stand in a block that holds them whole.
    ReadFieldByField(cursor, base, *step);
    for (;;)
    {
        if (step->alignAfter)
            cursor.Align();
        if (++step == end)
            return;
        const uint8_t* source;
        if (cursor.ReadInBlock(base + step->offset, step->size, source))
            SetBools(base, *step, source);
        else
            ReadFieldByField(cursor, base, *step);
    }
}

void PlainTransferLayout::ReadFieldByField(CachedReader& cursor, uint8_t* base, const Step& step) const
{
    for (uint32_t i = step.firstField; i < step.fieldEnd; ++i)
    {
        const Field& field = m_Fields[i];
        uint8_t* destination = base + field.offset;
        cursor.Read(destination, field.size);
        if (field.isBool)
            *destination = *destination != 0;
    }
}
