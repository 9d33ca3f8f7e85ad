#pragma once
// A height field's samples, shared by every shape made from it (HeightFieldDescription gives the
// sample layout). Created and released through the SDK; it must outlive its shapes, and a reload or a
// patch takes effect in a shape once the shape is made again (its height range is fixed at creation).
// Every cell is split the way its first sample's tessellation flag says, for the whole field: Bullet
// splits all cells of a field alike, so the flag of sample 0 decides. Main thread.
#include <cstdint>
#include <vector>

namespace PhysicsKit
{
struct HeightFieldDescription;

class HeightField
{
  public:
    static constexpr uint32_t kHeightMask = 0xffff;
    static constexpr uint32_t kTessellationFlag = 1u << 23;

    explicit HeightField(const HeightFieldDescription& description);

    // Whether a description fills a grid of at least 2 x 2 samples.
    static bool IsValidDescription(const HeightFieldDescription& description);
    // Takes all samples anew (the grid may change size); false, changing nothing, for an invalid one.
    bool LoadFromDescription(const HeightFieldDescription& description);
    // Replaces rows x columns samples from (startRow, startColumn); `samples` holds `rows` rows of
    // `rowStride` bytes. False, changing nothing, when the rectangle leaves the grid.
    bool ReplaceRectangle(uint32_t startRow, uint32_t startColumn, uint32_t rows, uint32_t columns,
                          const uint32_t* samples, uint32_t rowStride);

    uint32_t GetRows() const { return m_Rows; }
    uint32_t GetColumns() const { return m_Columns; }
    uint32_t GetSample(uint32_t row, uint32_t column) const { return m_Samples[row * m_Columns + column]; }
    int16_t GetHeight(uint32_t row, uint32_t column) const { return m_Heights[column * m_Rows + row]; }
    // The heights as Bullet reads them: column by column, so its width axis is the rows' X.
    const int16_t* GetBulletHeights() const { return m_Heights.data(); }
    int16_t GetMinHeight() const { return m_MinHeight; }
    int16_t GetMaxHeight() const { return m_MaxHeight; }
    // Split on the diagonal from (row, column) to (row + 1, column + 1).
    bool SplitsOnRisingDiagonal() const { return !m_Samples.empty() && (m_Samples[0] & kTessellationFlag) != 0; }

  private:
    void StoreSample(uint32_t row, uint32_t column, uint32_t sample);
    void UpdateRange();

    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;
    std::vector<uint32_t> m_Samples;
    std::vector<int16_t> m_Heights;
    int16_t m_MinHeight = 0;
    int16_t m_MaxHeight = 0;
};
} // namespace PhysicsKit
