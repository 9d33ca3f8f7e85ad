/*
 * Appends go to the last cell until it is full, then a larger cell is opened; Collapse copies the
 * cells in order into one block.
 */
#include "Runtime/Objects/Geometry/GrowableIntList.h"

#include <cstddef>

namespace
{
const std::size_t kFirstCellValues = 4096 / sizeof(uint32_t);
}

void GrowableIntList::Add(uint32_t value)
{
    if (m_Cells.empty() || m_Cells.back().size() == m_Cells.back().capacity())
    {
        // Starting from 1024 values, the next cells take 2048 and 4096; filling only reserved room
        // keeps push_back from moving values.
        const std::size_t values = m_Cells.empty() ? kFirstCellValues : 2 * m_Cells.back().capacity();
        m_Cells.emplace_back();
        m_Cells.back().reserve(values);
    }
    m_Cells.back().push_back(value);
    ++m_Count;
}

uint32_t* GrowableIntList::Collapse()
{
    std::vector<uint32_t> collapsed;
    collapsed.reserve(m_Count);
    for (const std::vector<uint32_t>& cell : m_Cells)
        collapsed.insert(collapsed.end(), cell.begin(), cell.end());
    m_Collapsed.swap(collapsed);
    return m_Collapsed.empty() ? nullptr : m_Collapsed.data();
}
