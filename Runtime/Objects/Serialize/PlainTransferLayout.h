#pragma once
// The read plan of a structure whose transfer routine only visits fields
// (NORVO_DECLARE_PLAIN_SERIALIZE): made once per type from the routine by PlainLayoutTransfer, then
// used for every object of the type. Fixed-size fields that lie back to back both in memory and in the
// stream form one run, read with one bounds check and one copy; an align ends a run, and so does a gap
// in memory (bytes the routine does not transfer are never written). A layout with anything else
// (strings, arrays, references, visitor queries, fields outside the object) is not plain, and such
// types are read by their routine.
//
// Reading a run that does not lie whole in the cursor's block falls back to one read per field, so
// truncated data gives the same fields, zeros and corruption report as the routine would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Serialize/CachedReader.h"

class PlainTransferLayout
{
  public:
    // Building, in transfer order; offsets are bytes from the start of the object.
    void AddField(size_t offset, size_t size, bool isBool);
    void AddAlign();
    void MarkNotPlain() { m_Plain = false; }

    bool IsPlain() const { return m_Plain; }
    // Bytes the runs cover and their number; for tests.
    size_t GetRunBytes() const;
    size_t GetRunCount() const { return m_Steps.size(); }

    // Reads one object at object. The loop makes no call while every run lies in the block; from the
    // first run that does not, the rest of the object is read out of line.
    void Read(CachedReader& cursor, void* object) const
    {
        uint8_t* base = static_cast<uint8_t*>(object);
        for (const Step *step = m_Steps.data(), *end = step + m_Steps.size(); step != end; ++step)
        {
            const uint8_t* source;
            if (!cursor.ReadInBlock(base + step->offset, step->size, source))
            {
                ReadFrom(cursor, base, step);
                return;
            }
            SetBools(base, *step, source);
            if (step->alignAfter)
                cursor.Align();
        }
    }

  private:
    struct Step
    {
        uint32_t offset;
        uint32_t size;
        bool alignAfter;
        // The run's fields in m_Fields and its bools in m_Bools, as index ranges.
        uint32_t firstField, fieldEnd;
        uint32_t firstBool, boolEnd;
    };
    struct Field
    {
        uint32_t offset;
        uint32_t size;
        bool isBool;
    };

    // From the stream's bytes: reading back the copy just made would wait for it.
    void SetBools(uint8_t* base, const Step& step, const uint8_t* source) const
    {
        for (uint32_t i = step.firstBool; i < step.boolEnd; ++i)
            base[m_Bools[i]] = source[m_Bools[i] - step.offset] != 0;
    }
    // The rest of an object from a run that does not lie in the block, which is read field by field.
    void ReadFrom(CachedReader& cursor, uint8_t* base, const Step* step) const;
    // The slow path of a run: each field as its own checked read, bools read as bytes other than 0.
    void ReadFieldByField(CachedReader& cursor, uint8_t* base, const Step& step) const;

    std::vector<Step> m_Steps;
    std::vector<Field> m_Fields;
    std::vector<uint32_t> m_Bools;
    bool m_Plain = true;
};
