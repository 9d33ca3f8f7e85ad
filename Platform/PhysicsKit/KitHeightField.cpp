/*
 * Keeps one grid in two layouts: the packed samples row by row, and their signed heights column by
 * column for Bullet. Loading and patching both write through StoreSample, which keeps the two in
 * step, then refresh the height range. Arguments are checked before the first write, so a refused
 * call changes nothing.
 */
#include "Platform/PhysicsKit/KitHeightField.h"

#include <algorithm>
#include <cstring>

#include "Platform/PhysicsKit/KitDescriptions.h"

namespace PhysicsKit
{
HeightField::HeightField(const HeightFieldDescription& description)
{
    // An invalid description leaves an empty grid of 0 rows and columns.
    LoadFromDescription(description);
}

bool HeightField::IsValidDescription(const HeightFieldDescription& description)
{
    return description.rows >= 2 && description.columns >= 2 && description.rows <= 0x8000 &&
           description.columns <= 0x8000 &&
           description.samples.size() == static_cast<size_t>(description.rows) * description.columns;
}

bool HeightField::LoadFromDescription(const HeightFieldDescription& description)
{
    if (!IsValidDescription(description))
        return false;
    // The sizes must be set before StoreSample runs, which computes both offsets from them.
    m_Rows = description.rows;
    m_Columns = description.columns;
    m_Samples.assign(description.samples.size(), 0);
    m_Heights.assign(description.samples.size(), 0);
    for (uint32_t row = 0; row < m_Rows; ++row)
        for (uint32_t column = 0; column < m_Columns; ++column)
            StoreSample(row, column, description.samples[static_cast<size_t>(row) * m_Columns + column]);
    UpdateRange();
    return true;
}

bool HeightField::ReplaceRectangle(uint32_t startRow, uint32_t startColumn, uint32_t rows, uint32_t columns,
                                   const uint32_t* samples, uint32_t rowStride)
{
    // Testing the starts first keeps the subtractions from wrapping: of 4 rows, start 3 leaves
    // room for 1.
    if (startRow > m_Rows || startColumn > m_Columns || rows > m_Rows - startRow || columns > m_Columns - startColumn ||
        (rows * columns > 0 && (!samples || rowStride < columns * 4)))
        return false;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(samples);
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t column = 0; column < columns; ++column)
        {
            uint32_t sample;
            std::memcpy(&sample, bytes + static_cast<size_t>(row) * rowStride + column * 4u, 4);
            StoreSample(startRow + row, startColumn + column, sample);
        }
    UpdateRange();
    return true;
}

void HeightField::StoreSample(uint32_t row, uint32_t column, uint32_t sample)
{
    m_Samples[static_cast<size_t>(row) * m_Columns + column] = sample;
    // In a grid of 2 rows and 3 columns, (1, 0) is sample 3 but height 1; low bits 0xFFFE become
    // -2.
    m_Heights[static_cast<size_t>(column) * m_Rows + row] = static_cast<int16_t>(sample & kHeightMask);
}

void HeightField::UpdateRange()
{
    // An empty patch on an empty grid gets here, with no element to dereference.
    if (m_Heights.empty())
        return;
    // The whole grid is scanned because a patch may have overwritten the old extreme.
    auto range = std::minmax_element(m_Heights.begin(), m_Heights.end());
    m_MinHeight = *range.first;
    m_MaxHeight = *range.second;
}
} // namespace PhysicsKit
