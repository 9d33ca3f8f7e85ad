/*
 * Turns the input boxes into the word stream that LoadOcclusionData parses. The cells each object
 * touches are collected before the counts are written, because the header holds their total.
 * Cells, portals and objects then follow in input order. The cell lists go last, and each object
 * stores only its range in them.
 */
#include "Platform/OcclusionKit/OcclusionBaker.h"

#include <cstring>

#include "Platform/OcclusionKit/OcclusionData.h"
#include "Platform/OcclusionKit/OcclusionDataLayout.h"
#include "Platform/OcclusionKit/OcclusionGeometry.h"

namespace
{
class WordWriter
{
  public:
    explicit WordWriter(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    void Word(uint32_t word)
    {
        // Low byte first whatever the host's byte order: 2 becomes 2, 0, 0, 0.
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(uint8_t(word >> (8 * i)));
    }
    void Float(float value)
    {
        uint32_t word;
        std::memcpy(&word, &value, 4);
        Word(word);
    }
    void Box(const MinMaxAABB& box)
    {
        for (int i = 0; i < 3; ++i)
            Float(box.m_Min[i]);
        for (int i = 0; i < 3; ++i)
            Float(box.m_Max[i]);
    }

  private:
    std::vector<uint8_t>& m_Bytes;
};

// The indices come out ascending, which decides the pair of cells a portal joins.
std::vector<int32_t> TouchedCells(const std::vector<MinMaxAABB>& cells, const MinMaxAABB& box)
{
    std::vector<int32_t> touched;
    for (size_t c = 0; c < cells.size(); ++c)
        if (OcclusionBoxesTouch(cells[c], box))
            touched.push_back(int32_t(c));
    return touched;
}
} // namespace

std::vector<uint8_t> BakeOcclusionData(const OcclusionBakeInput& input)
{
    std::vector<uint8_t> bytes(kOcclusionDataMagic, kOcclusionDataMagic + 4);
    WordWriter out(bytes);
    const uint32_t version = input.version ? input.version : kOcclusionDataVersion;
    out.Word(version);
    // Any other version ends here with eight bytes, magic and version, the least the loader
    // accepts.
    if (version != kOcclusionDataVersion)
        return bytes;

    std::vector<std::vector<int32_t>> objectCells;
    uint32_t references = 0;
    for (const OcclusionBakeInput::Item& object : input.objects)
    {
        objectCells.push_back(TouchedCells(input.cells, object.box));
        references += uint32_t(objectCells.back().size());
    }
    out.Word(uint32_t(input.cells.size()));
    out.Word(uint32_t(input.portals.size()));
    out.Word(uint32_t(input.objects.size()));
    out.Word(references);
    for (const MinMaxAABB& cell : input.cells)
        out.Box(cell);
    for (const OcclusionBakeInput::Item& portal : input.portals)
    {
        const std::vector<int32_t> touched = TouchedCells(input.cells, portal.box);
        out.Word(uint32_t(portal.userId));
        // Both sides or neither: a portal touching only cell 4 gets -1 and -1, while one touching
        // 3, 5 and 9 joins 3 and 5.
        out.Word(uint32_t(touched.size() >= 2 ? touched[0] : -1));
        out.Word(uint32_t(touched.size() >= 2 ? touched[1] : -1));
        out.Box(portal.box);
    }
    // Running start in the shared list: objects with 2, 0 and 3 cells get 0, 2 and 2.
    uint32_t first = 0;
    for (size_t i = 0; i < input.objects.size(); ++i)
    {
        out.Word(uint32_t(input.objects[i].userId));
        out.Box(input.objects[i].box);
        out.Word(first);
        out.Word(uint32_t(objectCells[i].size()));
        first += uint32_t(objectCells[i].size());
    }
    // Must keep the order of the objects above, or their ranges would select other objects' cells.
    for (const std::vector<int32_t>& cells : objectCells)
        for (int32_t cell : cells)
            out.Word(uint32_t(cell));
    return bytes;
}
