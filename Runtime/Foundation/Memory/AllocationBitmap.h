#pragma once
// One bit per 16-byte granule for every pointer an allocator handed out. The low 32 address bits use
// a fixed four-step table (bits 25-31, 18-24, 13-17, then a 16-word leaf chosen by bits 9-12 with the
// bit chosen by bits 4-8); a small directory keyed by the high 32 bits picks the table of each 4 GB
// window of the 64-bit address space. Leaves are freed when they empty; upper levels stay until the
// bitmap is destroyed. Not locked: the owning allocator serialises access.
#include <cstddef>
#include <cstdint>

class AllocationBitmap
{
public:
    AllocationBitmap();
    ~AllocationBitmap();
    AllocationBitmap(const AllocationBitmap&) = delete;
    AllocationBitmap& operator=(const AllocationBitmap&) = delete;

    // False when a table level could not be had (the pointer is then not recorded).
    bool Set(const void* ptr);
    void Clear(const void* ptr);
    bool Test(const void* ptr) const;
    // Bytes of table memory currently held.
    size_t GetTableBytes() const { return m_TableBytes; }

    enum
    {
        kMaxWindows = 64
    };

private:
    struct Leaf;
    struct Level3;
    struct Level2;
    struct Level1;
    struct Window
    {
        uint32_t high;
        Level1* table;
    };

    Level1* FindWindow(uint32_t high) const;
    void* NewLevel(size_t size);

    Window m_Windows[kMaxWindows];
    int m_NumWindows;
    size_t m_TableBytes;
};
