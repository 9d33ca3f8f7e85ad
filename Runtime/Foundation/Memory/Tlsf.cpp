/*
 * Carves a caller's region into blocks: free blocks sit in 24 x 32 lists by size class, and two
 * levels of bitmaps show which lists are filled. tlsf_malloc rounds the request up to a class,
 * takes the head of the first filled list, files the unused tail again and marks the block used.
 * tlsf_free joins a block with its free neighbours before filing it, so two free blocks never
 * touch. Neighbours are found through sizes and prevPhys, so a change of size or state must also
 * update the next block's header.
 */
#include "Runtime/Foundation/Memory/Tlsf.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
const uint32_t kAlignSize = 4;
const uint32_t kSLIndexCountLog2 = 5;
const uint32_t kSLIndexCount = 1u << kSLIndexCountLog2;
const uint32_t kFLIndexShift = kSLIndexCountLog2 + 2;
const uint32_t kFLIndexMax = 30;
const uint32_t kFLIndexCount = kFLIndexMax - kFLIndexShift + 1;
const uint32_t kSmallBlockSize = 1u << kFLIndexShift;

const uint32_t kFreeBit = 1;
const uint32_t kPrevFreeBit = 2;

// Offsets from the region start; offset 0 is the control's null block, the end of every free list.
typedef uint32_t Offset;

// Only the size field is real overhead: prevPhys is borrowed from the block before, and the two
// links fall in the block's own payload, which the user overwrites once the block is handed out.
struct BlockHeader
{
    Offset prevPhys; // valid only when the previous block is free; lives in its last word
    uint32_t size;   // payload bytes, flags in the low bits
    Offset nextFree; // only in free blocks
    Offset prevFree;
};

const uint32_t kHeaderOverhead = 4;
const uint32_t kPtrOffset = 8; // from a block header to its payload
// 16 - 4 = 12 payload bytes: room for the two links and for the next block's prevPhys once the
// block is free.
const uint32_t kBlockSizeMin = sizeof(BlockHeader) - sizeof(Offset);
const uint32_t kBlockSizeMax = 1u << kFLIndexMax;

struct Control
{
    BlockHeader blockNull;
    uint32_t flBitmap;
    uint32_t slBitmap[kFLIndexCount];
    Offset blocks[kFLIndexCount][kSLIndexCount];
};

static_assert(sizeof(Control) == 3188, "control structure keeps the 32-bit layout");

// One size field for the first block and one for the sentinel that ends the pool.
const uint32_t kPoolOverhead = 2 * kHeaderOverhead;

inline int Fls(uint32_t word)
{
    return word ? 31 - __builtin_clz(word) : -1;
}
inline int Ffs(uint32_t word)
{
    return word ? __builtin_ctz(word) : -1;
}

inline char* Base(Control* control)
{
    return reinterpret_cast<char*>(control);
}
inline BlockHeader* At(Control* control, Offset offset)
{
    return reinterpret_cast<BlockHeader*>(Base(control) + offset);
}
inline Offset OffsetOf(Control* control, const void* p)
{
    return (Offset)(static_cast<const char*>(p) - Base(control));
}

inline uint32_t BlockSize(const BlockHeader* b)
{
    return b->size & ~(kFreeBit | kPrevFreeBit);
}
// Keeps the two low bits already in b->size, even when b lies on old payload bytes, so whoever
// makes a new header must set both flags.
inline void SetSize(BlockHeader* b, uint32_t size)
{
    b->size = size | (b->size & (kFreeBit | kPrevFreeBit));
}
inline bool IsLast(const BlockHeader* b)
{
    return BlockSize(b) == 0;
}
inline bool IsFree(const BlockHeader* b)
{
    return (b->size & kFreeBit) != 0;
}
inline void SetFree(BlockHeader* b)
{
    b->size |= kFreeBit;
}
inline void SetUsed(BlockHeader* b)
{
    b->size &= ~kFreeBit;
}
inline bool IsPrevFree(const BlockHeader* b)
{
    return (b->size & kPrevFreeBit) != 0;
}
inline void SetPrevFree(BlockHeader* b)
{
    b->size |= kPrevFreeBit;
}
inline void SetPrevUsed(BlockHeader* b)
{
    b->size &= ~kPrevFreeBit;
}

inline BlockHeader* FromPtr(const void* ptr)
{
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(ptr)) - kPtrOffset);
}
inline void* ToPtr(BlockHeader* b)
{
    return reinterpret_cast<char*>(b) + kPtrOffset;
}

// The next header starts 4 bytes before the end of b's payload: with a size of 12 it is at b + 8 +
// 12 - 4 = b + 16. Not valid on the sentinel.
inline BlockHeader* Next(BlockHeader* b)
{
    return reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(b) + kPtrOffset + BlockSize(b) - kHeaderOverhead);
}

inline BlockHeader* LinkNext(Control* control, BlockHeader* b)
{
    BlockHeader* next = Next(b);
    next->prevPhys = OffsetOf(control, b);
    return next;
}

inline void MarkAsFree(Control* control, BlockHeader* b)
{
    BlockHeader* next = LinkNext(control, b);
    SetPrevFree(next);
    SetFree(b);
}

inline void MarkAsUsed(BlockHeader* b)
{
    SetPrevUsed(Next(b));
    SetUsed(b);
}

inline uint32_t AlignUp(uint32_t x)
{
    return (x + (kAlignSize - 1)) & ~(kAlignSize - 1);
}

// 0 for requests that cannot be served.
inline uint32_t AdjustRequestSize(size_t size)
{
    if (size == 0 || size >= kBlockSizeMax)
        return 0;
    // 1 becomes 12 and 13 becomes 16.
    uint32_t aligned = AlignUp((uint32_t)size);
    return aligned < kBlockSizeMin ? kBlockSizeMin : aligned;
}

// Sizes below 128 go to level 0 in steps of 4, so 12 gives list 3. From 128 up the top bit picks
// the level and the next 5 bits the list: 1000 has top bit 9, 1000 >> 4 is 62, and dropping the
// leading 32 leaves level 3, list 30, which holds 992 to 1007.
inline void MappingInsert(uint32_t size, int* fl, int* sl)
{
    if (size < kSmallBlockSize)
    {
        *fl = 0;
        *sl = (int)(size / (kSmallBlockSize / kSLIndexCount));
    }
    else
    {
        int f = Fls(size);
        *sl = (int)((size >> (f - kSLIndexCountLog2)) ^ (1u << kSLIndexCountLog2));
        *fl = f - (int)(kFLIndexShift - 1);
    }
}

// Rounds up so that any block in the chosen list is large enough. 1000 becomes 1015, level 3, list
// 31, which starts at 1008; list 30 might offer a block of only 992.
inline void MappingSearch(uint32_t size, int* fl, int* sl)
{
    if (size >= kSmallBlockSize)
        size += (1u << (Fls(size) - kSLIndexCountLog2)) - 1;
    MappingInsert(size, fl, sl);
}

// Updates fl and sl to the list it found, as RemoveFreeBlock needs them. Returns 0 if no list is
// large enough.
Offset SearchSuitableBlock(Control* control, int* fl, int* sl)
{
    uint32_t slMap = control->slBitmap[*fl] & (~0u << *sl);
    if (!slMap)
    {
        uint32_t flMap = (*fl + 1 < 32) ? control->flBitmap & (~0u << (*fl + 1)) : 0;
        if (!flMap)
            return 0;
        *fl = Ffs(flMap);
        slMap = control->slBitmap[*fl];
    }
    *sl = Ffs(slMap);
    return control->blocks[*fl][*sl];
}

// fl and sl must be the class b is filed under. A missing neighbour is offset 0, so those writes
// land in blockNull and need no branch.
void RemoveFreeBlock(Control* control, BlockHeader* b, int fl, int sl)
{
    Offset self = OffsetOf(control, b);
    Offset prev = b->prevFree;
    Offset next = b->nextFree;
    At(control, next)->prevFree = prev;
    At(control, prev)->nextFree = next;
    if (control->blocks[fl][sl] == self)
    {
        control->blocks[fl][sl] = next;
        // An emptied list must lose its bit, or SearchSuitableBlock would pick it and return 0
        // although larger blocks exist.
        if (next == 0)
        {
            control->slBitmap[fl] &= ~(1u << sl);
            if (!control->slBitmap[fl])
                control->flBitmap &= ~(1u << fl);
        }
    }
}

void InsertFreeBlock(Control* control, BlockHeader* b, int fl, int sl)
{
    Offset self = OffsetOf(control, b);
    Offset current = control->blocks[fl][sl];
    b->nextFree = current;
    b->prevFree = 0;
    At(control, current)->prevFree = self;
    control->blocks[fl][sl] = self;
    control->flBitmap |= 1u << fl;
    control->slBitmap[fl] |= 1u << sl;
}

void BlockRemove(Control* control, BlockHeader* b)
{
    int fl, sl;
    MappingInsert(BlockSize(b), &fl, &sl);
    RemoveFreeBlock(control, b, fl, sl);
}

void BlockInsert(Control* control, BlockHeader* b)
{
    int fl, sl;
    MappingInsert(BlockSize(b), &fl, &sl);
    InsertFreeBlock(control, b, fl, sl);
}

// A block is split when the rest can hold a block header of its own.
inline bool CanSplit(const BlockHeader* b, uint32_t size)
{
    // The tail keeps at least 16 - 4 = 12 payload bytes, the smallest block allowed.
    return BlockSize(b) >= sizeof(BlockHeader) + size;
}

// Cuts b down to size and returns the tail as a free block that is in no list yet. Splitting 100
// at 40 leaves 100 - (40 + 4) = 56. The tail's prev-free flag holds stale bits, so the caller must
// set it.
BlockHeader* Split(Control* control, BlockHeader* b, uint32_t size)
{
    BlockHeader* remaining =
        reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(b) + kPtrOffset + size - kHeaderOverhead);
    uint32_t remainSize = BlockSize(b) - (size + kHeaderOverhead);
    SetSize(remaining, remainSize);
    SetSize(b, size);
    MarkAsFree(control, remaining);
    return remaining;
}

// b's header turns into payload, hence the extra 4 bytes. Sizes are multiples of 4, so the
// addition leaves prev's flags alone.
BlockHeader* Absorb(Control* control, BlockHeader* prev, BlockHeader* b)
{
    prev->size += BlockSize(b) + kHeaderOverhead;
    LinkNext(control, prev);
    return prev;
}

// prevPhys may be read only behind the flag test; after a used block those bytes are user data.
// The neighbour leaves its list before it grows, since its class is found from its size.
BlockHeader* MergePrev(Control* control, BlockHeader* b)
{
    if (IsPrevFree(b))
    {
        BlockHeader* prev = At(control, b->prevPhys);
        BlockRemove(control, prev);
        b = Absorb(control, prev, b);
    }
    return b;
}

BlockHeader* MergeNext(Control* control, BlockHeader* b)
{
    BlockHeader* next = Next(b);
    if (IsFree(next))
    {
        BlockRemove(control, next);
        b = Absorb(control, b, next);
    }
    return b;
}

// Runs while b is still marked free. The block after the tail cannot be free, as free neighbours
// were joined earlier, so no merge is needed.
void TrimFree(Control* control, BlockHeader* b, uint32_t size)
{
    if (CanSplit(b, size))
    {
        BlockHeader* remaining = Split(control, b, size);
        LinkNext(control, b);
        SetPrevFree(remaining);
        BlockInsert(control, remaining);
    }
}

// The block after a used b may be free, so the tail must be merged with it before it is filed.
void TrimUsed(Control* control, BlockHeader* b, uint32_t size)
{
    if (CanSplit(b, size))
    {
        BlockHeader* remaining = Split(control, b, size);
        SetPrevUsed(remaining);
        remaining = MergeNext(control, remaining);
        BlockInsert(control, remaining);
    }
}

// Starts 4 bytes inside the control, so its prevPhys overlaps the last list head, blocks[23][31].
// Its prev-free flag must therefore stay clear, and nothing may write that field.
BlockHeader* FirstBlock(Control* control)
{
    return reinterpret_cast<BlockHeader*>(Base(control) + sizeof(Control) - kHeaderOverhead);
}
} // namespace

size_t tlsf_size()
{
    return sizeof(Control);
}
size_t tlsf_pool_overhead()
{
    return kPoolOverhead;
}

// Payloads are 4-byte aligned only if memory is, as only the length is rounded here. The least
// size is 3188 + 8 + 12 = 3208 bytes.
TlsfPool tlsf_create_with_pool(void* memory, size_t bytes)
{
    const size_t minBytes = sizeof(Control) + kPoolOverhead + kBlockSizeMin;
    const size_t maxBytes = sizeof(Control) + kPoolOverhead + kBlockSizeMax;
    bytes &= ~(size_t)(kAlignSize - 1);
    if (!memory || bytes < minBytes || bytes > maxBytes)
    {
        printf("tlsf_create: Pool size must be between %u and %u bytes.\n", (unsigned)minBytes, (unsigned)maxBytes);
        return nullptr;
    }
    Control* control = static_cast<Control*>(memory);
    memset(control, 0, sizeof(Control));
    uint32_t poolBytes = (uint32_t)(bytes - sizeof(Control) - kPoolOverhead);
    // A block of exactly 2^30 bytes would fall past the last size class.
    if (poolBytes >= kBlockSizeMax)
        poolBytes = kBlockSizeMax - kAlignSize;

    BlockHeader* block = FirstBlock(control);
    block->size = poolBytes;
    SetFree(block);
    SetPrevUsed(block);
    BlockInsert(control, block);

    // A used block of size 0 closes the pool: it stops MergeNext and ends the loop in
    // tlsf_walk_pool.
    BlockHeader* sentinel = LinkNext(control, block);
    sentinel->size = 0;
    SetUsed(sentinel);
    SetPrevFree(sentinel);
    return control;
}

void* tlsf_malloc(TlsfPool pool, size_t size)
{
    Control* control = static_cast<Control*>(pool);
    uint32_t adjust = AdjustRequestSize(size);
    if (!adjust)
        return nullptr;
    int fl, sl;
    MappingSearch(adjust, &fl, &sl);
    // Rounding up can pass the last class: requests above 63 * 2^24 bytes reach 2^30, which maps
    // to level 24, one past the table.
    if (fl >= (int)kFLIndexCount)
        return nullptr;
    Offset found = SearchSuitableBlock(control, &fl, &sl);
    if (!found)
        return nullptr;
    BlockHeader* b = At(control, found);
    RemoveFreeBlock(control, b, fl, sl);
    TrimFree(control, b, adjust);
    MarkAsUsed(b);
    return ToPtr(b);
}

// Marks first, so that the next block's flag and prevPhys are in place when blocks merge, and
// files last, when the final size is known.
void tlsf_free(TlsfPool pool, void* ptr)
{
    if (!ptr)
        return;
    Control* control = static_cast<Control*>(pool);
    BlockHeader* b = FromPtr(ptr);
    MarkAsFree(control, b);
    b = MergePrev(control, b);
    b = MergeNext(control, b);
    BlockInsert(control, b);
}

// Growth in place takes in only the free block behind ptr, so the address stays. With 32 bytes and
// a free neighbour of 60, up to 32 + 60 + 4 = 96 fit.
void* tlsf_realloc(TlsfPool pool, void* ptr, size_t size)
{
    if (ptr && size == 0)
    {
        tlsf_free(pool, ptr);
        return nullptr;
    }
    if (!ptr)
        return tlsf_malloc(pool, size);

    Control* control = static_cast<Control*>(pool);
    BlockHeader* b = FromPtr(ptr);
    BlockHeader* next = Next(b);
    uint32_t current = BlockSize(b);
    uint32_t combined = current + BlockSize(next) + kHeaderOverhead;
    uint32_t adjust = AdjustRequestSize(size);
    if (!adjust)
        return nullptr;

    if (adjust > current && (!IsFree(next) || adjust > combined))
    {
        void* moved = tlsf_malloc(pool, size);
        if (moved)
        {
            memcpy(moved, ptr, current < size ? current : size);
            tlsf_free(pool, ptr);
        }
        return moved;
    }
    if (adjust > current)
    {
        // The merge leaves the following block's prev-free flag set, so MarkAsUsed must clear it
        // before TrimUsed gives back the excess.
        MergeNext(control, b);
        MarkAsUsed(b);
    }
    TrimUsed(control, b, adjust);
    return ptr;
}

size_t tlsf_block_size(const void* ptr)
{
    return ptr ? BlockSize(FromPtr(ptr)) : 0;
}

// Examines the bitmaps and free lists, not the used blocks as such. Each failed test counts one,
// so a single bad block can add several.
int tlsf_check(TlsfPool pool)
{
    Control* control = static_cast<Control*>(pool);
    int status = 0;
    for (uint32_t i = 0; i < kFLIndexCount; ++i)
    {
        for (uint32_t j = 0; j < kSLIndexCount; ++j)
        {
            bool flBit = (control->flBitmap & (1u << i)) != 0;
            bool slBit = (control->slBitmap[i] & (1u << j)) != 0;
            Offset offset = control->blocks[i][j];
            if (!flBit && slBit)
                --status;
            if (!slBit && offset != 0)
                --status;
            // The bound ends the loop if damaged links form a cycle.
            for (int guard = 0; offset != 0 && guard < (1 << 28); ++guard)
            {
                BlockHeader* b = At(control, offset);
                int fli, sli;
                if (!IsFree(b))
                    --status;
                if (IsPrevFree(b))
                    --status;
                if (IsFree(Next(b)))
                    --status;
                if (!IsPrevFree(Next(b)))
                    --status;
                if (BlockSize(b) < kBlockSizeMin)
                    --status;
                MappingInsert(BlockSize(b), &fli, &sli);
                if (fli != (int)i || sli != (int)j)
                    --status;
                offset = b->nextFree;
            }
        }
    }
    return -status;
}

// Next(b) is read after the walker returns, so a walker must not allocate from or free into this
// pool.
void tlsf_walk_pool(TlsfPool pool, TlsfWalker walker, void* user)
{
    Control* control = static_cast<Control*>(pool);
    for (BlockHeader* b = FirstBlock(control); !IsLast(b); b = Next(b))
    {
        if (walker)
            walker(ToPtr(b), BlockSize(b), !IsFree(b), user);
        else
            printf("\t%p %s size: %x (%p)\n", ToPtr(b), IsFree(b) ? "free" : "used", (unsigned)BlockSize(b), (void*)b);
    }
}
