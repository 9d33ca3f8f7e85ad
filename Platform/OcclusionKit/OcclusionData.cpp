/*
 * Parses baked bytes into an OcclusionData, or fails with a reason and frees what it had built.
 * The header decides first: magic, version, then the counts against the byte count. Only then are
 * the arrays sized and filled in stream order. Boxes and indices are checked after the whole
 * stream is read, so the queries can index cells without checking again. The bounds are built
 * last, from boxes that passed.
 */
#include "Platform/OcclusionKit/OcclusionData.h"

#include <cmath>
#include <cstring>

#include "Platform/OcclusionKit/OcclusionDataLayout.h"

namespace
{
// Reads little-endian words and remembers whether it ran past the end.
class WordReader
{
  public:
    WordReader(const uint8_t* bytes, size_t count) : m_Bytes(bytes), m_Count(count) {}
    uint32_t Word()
    {
        // A failed read returns 0 and does not advance, and the flag stays set, so callers can
        // read a whole run of words and ask Overrun once at the end.
        if (m_Position + 4 > m_Count)
        {
            m_Overrun = true;
            return 0;
        }
        const uint8_t* p = m_Bytes + m_Position;
        m_Position += 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    float Float()
    {
        const uint32_t word = Word();
        float value;
        std::memcpy(&value, &word, 4);
        return value;
    }
    MinMaxAABB Box()
    {
        MinMaxAABB box;
        box.m_Min.x = Float();
        box.m_Min.y = Float();
        box.m_Min.z = Float();
        box.m_Max.x = Float();
        box.m_Max.y = Float();
        box.m_Max.z = Float();
        return box;
    }
    bool Overrun() const { return m_Overrun; }
    size_t Position() const { return m_Position; }

  private:
    const uint8_t* m_Bytes;
    size_t m_Count;
    size_t m_Position = 0;
    bool m_Overrun = false;
};

// The finite test also turns away NaN, which the min > max comparison alone would let through. A
// flat box with min equal to max passes.
bool IsSoundBox(const MinMaxAABB& box)
{
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(box.m_Min[i]) || !std::isfinite(box.m_Max[i]) || box.m_Min[i] > box.m_Max[i])
            return false;
    return true;
}

OcclusionData* Fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return nullptr;
}

// For gate sides, where -1 means no cell. The comparison is done in 64 bits so that a large count
// does not turn negative.
bool ValidCell(int32_t cell, size_t cellCount)
{
    return cell >= -1 && cell < int64_t(cellCount);
}
} // namespace

OcclusionData* LoadOcclusionData(const uint8_t* bytes, size_t count, std::string* error)
{
    using namespace OcclusionDataLayout;
    if (!bytes || count < 8 || std::memcmp(bytes, kOcclusionDataMagic, 4) != 0)
        return Fail(error, "not occlusion data");
    WordReader reader(bytes + 4, count - 4);
    const uint32_t version = reader.Word();
    // Nothing is allocated yet, so this failure has nothing to free.
    if (version > kOcclusionDataVersion)
        return Fail(error, "occlusion data of a newer version");
    OcclusionData* data = new OcclusionData();
    data->bytes.assign(bytes, bytes + count);
    data->version = version;
    // An older layout is not parsed: the object keeps its bytes and version, its arrays stay
    // empty, and the load still succeeds.
    if (version < kOcclusionDataVersion)
    {
        data->outdated = true;
        return data;
    }
    const uint32_t cellCount = reader.Word(), gateCount = reader.Word(), objectCount = reader.Word(),
                   referenceCount = reader.Word();
    // Counts are checked against the size before anything is allocated for them.
    const uint64_t expected = kHeaderSize + uint64_t(cellCount) * kCellSize + uint64_t(gateCount) * kGateSize +
                              uint64_t(objectCount) * kObjectSize + uint64_t(referenceCount) * kCellReferenceSize;
    // The sum is 64-bit because 32-bit products could wrap and match by chance. With 2 cells, 1
    // gate, 1 object and 2 references it is 24 + 48 + 36 + 36 + 8 = 152 bytes.
    if (reader.Overrun() || expected != count)
    {
        FreeOcclusionData(data);
        return Fail(error, "occlusion data of the wrong size");
    }
    data->cells.resize(cellCount);
    for (MinMaxAABB& cell : data->cells)
        cell = reader.Box();
    data->gates.resize(gateCount);
    for (OcclusionGate& gate : data->gates)
    {
        gate.userId = int32_t(reader.Word());
        gate.cells[0] = int32_t(reader.Word());
        gate.cells[1] = int32_t(reader.Word());
        gate.box = reader.Box();
    }
    // Ranges wait here because the references they select come after the last object in the
    // stream.
    std::vector<std::pair<uint32_t, uint32_t>> ranges(objectCount);
    data->objects.resize(objectCount);
    for (uint32_t i = 0; i < objectCount; ++i)
    {
        data->objects[i].userId = int32_t(reader.Word());
        data->objects[i].box = reader.Box();
        ranges[i].first = reader.Word();
        ranges[i].second = reader.Word();
    }
    std::vector<int32_t> references(referenceCount);
    for (int32_t& reference : references)
        reference = int32_t(reader.Word());

    // From here on sound only goes from true to false, and each check is skipped once it is false.
    bool sound = !reader.Overrun();
    for (const MinMaxAABB& cell : data->cells)
        sound = sound && IsSoundBox(cell);
    for (const OcclusionGate& gate : data->gates)
        sound =
            sound && IsSoundBox(gate.box) && ValidCell(gate.cells[0], cellCount) && ValidCell(gate.cells[1], cellCount);
    for (uint32_t i = 0; sound && i < objectCount; ++i)
    {
        OcclusionObject& object = data->objects[i];
        // Added in 64 bits: a start of 4294967295 with a count of 2 would wrap to 1 and pass. This
        // must hold before references is indexed below.
        sound = IsSoundBox(object.box) && uint64_t(ranges[i].first) + ranges[i].second <= referenceCount;
        for (uint32_t r = 0; sound && r < ranges[i].second; ++r)
        {
            const int32_t cell = references[ranges[i].first + r];
            // Unlike a gate side, an object's cell may not be -1. A bad one is still pushed, but
            // the whole object is then freed.
            sound = cell >= 0 && cell < int64_t(cellCount);
            object.cells.push_back(cell);
        }
    }
    if (!sound)
    {
        FreeOcclusionData(data);
        return Fail(error, "damaged occlusion data");
    }
    // Gate boxes are left out. The shadow query takes its sweep length from these bounds.
    for (const MinMaxAABB& cell : data->cells)
    {
        data->bounds.Encapsulate(cell.m_Min);
        data->bounds.Encapsulate(cell.m_Max);
    }
    for (const OcclusionObject& object : data->objects)
    {
        data->bounds.Encapsulate(object.box.m_Min);
        data->bounds.Encapsulate(object.box.m_Max);
    }
    return data;
}

void FreeOcclusionData(OcclusionData* data)
{
    // Null is fine here, as deleting it does nothing.
    delete data;
}

bool IsOcclusionDataOutdated(const OcclusionData& data)
{
    return data.outdated;
}

size_t GetOcclusionDataSerializedSize(const OcclusionData& data)
{
    return data.bytes.size();
}

const uint8_t* GetOcclusionDataBytes(const OcclusionData& data)
{
    return data.bytes.data();
}
