/*
 * Routes each labelled request to the allocator that serves its label, and finds the owner of a
 * block when the label does not tell. The manager and its allocators are built by placement new in
 * one static array: the constructor sets up the fallback heap, and the main thread's
 * ThreadInitialize adds the others, fills the routing tables and then raises the active flag.
 * Allocate, Deallocate and Reallocate turn on that flag and try the label's allocator, with
 * GetAllocatorContainingPtr as the search behind them. ThreadCleanup on the main thread undoes the
 * set-up, after which the fallback heap serves again.
 */
#include "Runtime/Foundation/Memory/MemoryManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/DynamicHeapAllocator.h"
#include "Runtime/Foundation/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Foundation/Memory/LowLevelAllocator.h"
#include "Runtime/Foundation/Memory/NorvoDefaultAllocator.h"
#include "Runtime/Foundation/Memory/StackAllocator.h"
#include "Runtime/Foundation/Memory/TLSAllocator.h"
#include "Runtime/Foundation/Threads/MainThread.h"

typedef DynamicHeapAllocator<LowLevelAllocator> FallbackAllocator;
typedef NorvoDefaultAllocator<LowLevelAllocator> DefaultAllocator;
typedef TLSAllocator<StackAllocator> TempAllocator;

namespace
{
const size_t kSlot = 64;
// Rounds up to a multiple of 64, which must stay a power of two for the mask to work: 65 gives (65
// + 63) & ~63 = 128, and 64 stays 64. Each slot therefore starts on a 64-byte boundary of the
// aligned array.
constexpr size_t SlotSize(size_t size)
{
    return (size + kSlot - 1) & ~(kSlot - 1);
}

// Exactly the manager and its seven allocators; the allocator list is rebuilt in the same place
// after a clean-up.
const size_t kStaticAreaSize = SlotSize(sizeof(MemoryManager)) + SlotSize(sizeof(FallbackAllocator)) +
                               SlotSize(sizeof(TempAllocator)) + SlotSize(sizeof(IphoneNewLabelAllocator)) +
                               4 * SlotSize(sizeof(DefaultAllocator));

// Raw storage: objects placed here get no automatic destructor call, so ThreadCleanup runs the
// destructors of the listed allocators by hand.
alignas(kSlot) char s_StaticArea[kStaticAreaSize];
size_t s_StaticAreaUsed = 0;
// Offset just past the manager, the fallback heap and the temporary allocator, which stay in
// place. A rebuild starts from here and so takes the same slots instead of running past the end.
size_t s_StaticAreaListStart = 0;

// Hands out the next slot. The counter is a plain variable, so calls must not overlap. A further
// object placed here needs its size added to kStaticAreaSize, or the bounds check traps.
void* PlaceInStaticArea(size_t size)
{
    size_t slot = SlotSize(size);
    if (s_StaticAreaUsed + slot > kStaticAreaSize)
        __builtin_trap();
    void* where = s_StaticArea + s_StaticAreaUsed;
    s_StaticAreaUsed += slot;
    return where;
}

// The first call happens during static initialisation on the main thread.
struct BuildAtStart
{
    BuildAtStart() { GetMemoryManager(); }
} s_BuildAtStart;

void AppendText(char* buffer, size_t& used, size_t capacity, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Appends at used and keeps the buffer terminated. vsnprintf returns the full length even when it
// cuts the text, so used is clamped: with capacity 10 and used 7, a 5-character text writes two
// characters and the terminator, and used becomes 9, not 12. Later calls then return at the first
// test.
void AppendText(char* buffer, size_t& used, size_t capacity, const char* format, ...)
{
    if (used + 1 >= capacity)
        return;
    va_list args;
    va_start(args, format);
    int written = vsnprintf(buffer + used, capacity - used, format, args);
    va_end(args);
    if (written > 0)
        used = used + (size_t)written < capacity ? used + (size_t)written : capacity - 1;
}
} // namespace

// Constant-initialised, so it reads null until the first call whichever static initialiser runs first.
MemoryManager* MemoryManager::s_Instance = nullptr;
// Static storage starts out null, so GetDefaultAllocatorFor answers null until the set-up fills
// the table.
std::atomic<DefaultAllocator*> MemoryManager::s_DefaultAllocatorMap[kMemLabelCount];

// The function-local static constructs the manager once, even if Create runs again. s_Instance is
// set only after the constructor returns, so the constructor must not call GetMemoryManager: that
// would re-enter Create while its own static is being initialised.
MemoryManager& MemoryManager::Create()
{
    static MemoryManager* manager = new (PlaceInStaticArea(sizeof(MemoryManager))) MemoryManager();
    s_Instance = manager;
    return *manager;
}

// Leaves the manager usable but inactive, with each label routed to the fallback heap and no
// allocator listed. The fallback heap has its own pointer and is not in m_Allocators, so loops
// over the list miss it.
MemoryManager::MemoryManager()
    : m_NumAllocators(0), m_Initialized(false), m_IsActive(false), m_TLSAllocator(nullptr),
      m_FallbackAllocator(nullptr), m_NewDeleteAllocator(nullptr), m_TLSAllocatorStorage(nullptr)
{
    for (auto& allocator : m_Allocators)
        allocator.store(nullptr, std::memory_order_relaxed);
    m_FallbackAllocator =
        new (PlaceInStaticArea(sizeof(FallbackAllocator))) FallbackAllocator(1048576, 0, true, "ALLOC_FALLBACK");
    for (auto& entry : m_AllocatorMap)
        entry.store(m_FallbackAllocator, std::memory_order_relaxed);
}

void MemoryManager::StaticInitialize()
{
    GetMemoryManager().ThreadInitialize(0);
}
void MemoryManager::StaticDestroy()
{
    GetMemoryManager().ThreadCleanup();
}

// Indexes follow the order of the AddAllocator calls, with ALLOC_DEFAULT at 0. The fallback and
// temporary allocators have no index.
BaseAllocator* MemoryManager::GetAllocatorAtIndex(int index) const
{
    if (index < 0 || index >= GetAllocatorCount())
        return nullptr;
    return m_Allocators[index].load(std::memory_order_acquire);
}

BaseAllocator* MemoryManager::GetTLSAllocator() const
{
    return m_TLSAllocator.load(std::memory_order_acquire);
}

// Stores the pointer before the new count, so a reader that loads the count with acquire finds the
// entries below it filled. Reading the count relaxed and writing it back is enough only while one
// thread adds at a time.
void MemoryManager::AddAllocator(BaseAllocator* allocator)
{
    int count = m_NumAllocators.load(std::memory_order_relaxed);
    if (count >= kMaxAllocators)
        __builtin_trap();
    m_Allocators[count].store(allocator, std::memory_order_release);
    m_NumAllocators.store(count + 1, std::memory_order_release);
}

// Runs from ThreadInitialize on the main thread while m_Initialized is false. The order matters:
// all labels first go to ALLOC_DEFAULT and some are then routed elsewhere, so a new special route
// belongs after that loop and before the active flag is raised.
void MemoryManager::InitializeDefaultAllocators()
{
    if (!m_TLSAllocatorStorage)
    {
        m_TLSAllocatorStorage = new (PlaceInStaticArea(sizeof(TempAllocator))) TempAllocator("ALLOC_TEMP_THREAD");
        s_StaticAreaListStart = s_StaticAreaUsed;
    }
    // Changes nothing on the first run. On a later one it goes back over the slots whose objects
    // ThreadCleanup has destroyed.
    s_StaticAreaUsed = s_StaticAreaListStart;

    DefaultAllocator* defaultAllocator =
        new (PlaceInStaticArea(sizeof(DefaultAllocator))) DefaultAllocator("ALLOC_DEFAULT", true);
    AddAllocator(defaultAllocator);
    for (MemLabel label = 0; label < kMemLabelCount; ++label)
        RouteLabel(label, defaultAllocator, defaultAllocator);
    // The known pointer is null wherever the allocator is not a DefaultAllocator or, as for the
    // fallback heap, not one of this type; such labels are served through the BaseAllocator
    // interface or a branch of their own.
    RouteLabel(kMemTempAlloc, m_TLSAllocatorStorage, nullptr);
    RouteLabel(kMemStaticString, m_FallbackAllocator, nullptr);

    IphoneNewLabelAllocator* newDelete =
        new (PlaceInStaticArea(sizeof(IphoneNewLabelAllocator))) IphoneNewLabelAllocator();
    AddAllocator(newDelete);
    RouteLabel(kMemNewDelete, newDelete, nullptr);
    // Keeps the concrete type at hand for the TryDeallocate call in Deallocate.
    m_NewDeleteAllocator.store(newDelete, std::memory_order_relaxed);

    DefaultAllocator* gameObject =
        new (PlaceInStaticArea(sizeof(DefaultAllocator))) DefaultAllocator("ALLOC_GAMEOBJECT", true);
    DefaultAllocator* gfx = new (PlaceInStaticArea(sizeof(DefaultAllocator))) DefaultAllocator("ALLOC_GFX", true);
    DefaultAllocator* profiler =
        new (PlaceInStaticArea(sizeof(DefaultAllocator))) DefaultAllocator("ALLOC_PROFILER", true);
    AddAllocator(gameObject);
    AddAllocator(gfx);
    AddAllocator(profiler);
    RouteLabel(kMemBaseObject, gameObject, gameObject);
    for (MemLabel label :
         {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry, kMemBatchedGeometry, kMemTexture})
        RouteLabel(label, gfx, gfx);
    for (MemLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        RouteLabel(label, profiler, profiler);

    m_TLSAllocator.store(m_TLSAllocatorStorage, std::memory_order_release);
    m_Initialized = true;
    // Raised after the tables are filled: a thread that reads true through the acquire load in
    // IsActive also sees the relaxed stores made by RouteLabel.
    m_IsActive.store(true, std::memory_order_release);
}

// Keeps both tables in step. known must be the same object as allocator, or null; a differing pair
// would make Allocate use one allocator while GetAllocator names another.
void MemoryManager::RouteLabel(MemLabel label, BaseAllocator* allocator, DefaultAllocator* known)
{
    m_AllocatorMap[label].store(allocator, std::memory_order_relaxed);
    s_DefaultAllocatorMap[label].store(known, std::memory_order_relaxed);
}

BaseAllocator* MemoryManager::GetAllocator(MemLabel label)
{
    if (label >= 0 && label < kMemLabelCount)
        return m_AllocatorMap[label].load(std::memory_order_relaxed);
    return nullptr;
}

// Picks the fallback heap while inactive, the temporary allocator for kMemTempAlloc, and otherwise
// the table entry. RoundAlignment turns 4 into (3 | 15) + 1 = 16 and leaves 32 as it is.
void* MemoryManager::Allocate(size_t size, size_t align, MemLabel label, int options, const char* file, int line)
{
    align = RoundAlignment(align);
    // A failure on this path returns null without a report, whatever the options say.
    if (!IsActive())
        return m_FallbackAllocator->Allocate(size, (int)align);

    if (label == kMemTempAlloc)
    {
        if (TempAllocator* temp = m_TLSAllocator.load(std::memory_order_relaxed))
            if (void* ptr = temp->Allocate(size, (int)align))
                return ptr;
        // Reached when there is no temporary allocator or it returned null. The block then belongs
        // to the default label's allocator although its caller still frees it as kMemTempAlloc, so
        // Deallocate and Reallocate make the same switch.
        label = kMemDefault;
    }

    BaseAllocator* allocator = GetAllocator(label);
    // Only a label outside the table gets here. Returning now also keeps it from indexing
    // s_DefaultAllocatorMap below.
    if (!allocator)
    {
        if (!(options & kAllocateOptionReturnNullIfOutOfMemory))
            NORVO_ERROR(Format("No allocator serves memory label %d", label));
        return nullptr;
    }
    DefaultAllocator* known = s_DefaultAllocatorMap[label].load(std::memory_order_relaxed);
    void* ptr = known ? known->Allocate(size, (int)align) : allocator->Allocate(size, (int)align);
    if (!ptr && !(options & kAllocateOptionReturnNullIfOutOfMemory))
        ReportOutOfMemory(size, align, label, line, file);
    return ptr;
}

// The label only shortens the way to the owner. A block freed under another label, or made by the
// fallback heap before the set-up, fails the ownership test of the label's allocator and ends in
// the search of FreeToOwningAllocator.
void MemoryManager::Deallocate(void* ptr, MemLabel label)
{
    if (!ptr)
        return;
    if (IsActive())
    {
        if (label == kMemTempAlloc)
        {
            TempAllocator* temp = m_TLSAllocator.load(std::memory_order_relaxed);
            if (temp && temp->TryDeallocate(ptr))
                return;
            label = kMemDefault;
        }
        if (label >= 0 && label < kMemLabelCount)
        {
            // One locked ownership test and release where the allocator type is known.
            if (DefaultAllocator* known = s_DefaultAllocatorMap[label].load(std::memory_order_relaxed))
            {
                if (known->TryDeallocate(ptr))
                    return;
            }
            else if (label == kMemNewDelete)
            {
                IphoneNewLabelAllocator* newDelete = m_NewDeleteAllocator.load(std::memory_order_relaxed);
                if (newDelete && newDelete->TryDeallocate(ptr))
                    return;
            }
            else if (BaseAllocator* allocator = GetAllocator(label))
            {
                // Deallocate has no result that would tell of a foreign pointer, so ownership is
                // tested first. kMemStaticString, served by the fallback heap, takes this branch.
                if (allocator->Contains(ptr))
                {
                    allocator->Deallocate(ptr);
                    return;
                }
            }
        }
    }
    FreeToOwningAllocator(ptr);
}

// A pointer without an owner goes to free only while the manager is active. While inactive it is
// left alone: a block that outlives its default allocator has no owner any more, and it starts
// behind a header inside its raw block, so it is no address that free accepts.
void MemoryManager::FreeToOwningAllocator(void* ptr)
{
    if (BaseAllocator* owner = GetAllocatorContainingPtr(ptr))
        owner->Deallocate(ptr);
    else if (IsActive())
        free(ptr);
}

// Resizes within the label's allocator when that owns the block, and otherwise moves it: allocate,
// copy, free. If the move cannot get its new block, the old one stays valid.
void* MemoryManager::Reallocate(void* ptr, size_t size, size_t align, MemLabel label, int options, const char* file,
                                int line)
{
    if (!ptr)
        return Allocate(size, align, label, options, file, line);
    align = RoundAlignment(align);
    // Here ptr has to be a block of the fallback heap.
    if (!IsActive())
        return m_FallbackAllocator->Reallocate(ptr, size, (int)align);

    if (label == kMemTempAlloc)
    {
        if (TempAllocator* temp = m_TLSAllocator.load(std::memory_order_relaxed))
            if (void* moved = temp->Reallocate(ptr, size, (int)align))
                return moved;
        // A block still in the temporary allocator fails the Contains test below, and the move
        // path carries it over to the default allocator.
        label = kMemDefault;
    }

    BaseAllocator* allocator = GetAllocator(label);
    if (allocator && allocator->Contains(ptr))
    {
        void* moved = allocator->Reallocate(ptr, size, (int)align);
        if (!moved && !(options & kAllocateOptionReturnNullIfOutOfMemory))
            ReportOutOfMemory(size, align, label, line, file);
        return moved;
    }

    // Allocate makes any report itself, so a null is passed on without a second one.
    void* moved = Allocate(size, align, label, options, file, line);
    if (!moved)
        return nullptr;
    // A block no allocator owns came from the system heap (it is freed with free as well).
    BaseAllocator* owner = GetAllocatorContainingPtr(ptr);
    size_t oldSize = owner ? owner->GetPtrSize(ptr) : malloc_usable_size(ptr);
    // Copies the smaller of the two sizes: going from 100 bytes to 40 copies 40, and going from 40
    // to 100 also copies 40 and leaves the rest unset. ptr is the source, so it is freed only
    // afterwards.
    memcpy(moved, ptr, oldSize < size ? oldSize : size);
    FreeToOwningAllocator(ptr);
    return moved;
}

// Searches the list, then the fallback heap, then the temporary allocator; null means that none of
// them claims the block. The cost grows with the number of allocators.
BaseAllocator* MemoryManager::GetAllocatorContainingPtr(const void* ptr)
{
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i].load(std::memory_order_acquire);
        // An entry can be null during ThreadCleanup, which empties the entries before it resets
        // the count.
        if (allocator && allocator->IsAssigned() && allocator->Contains(ptr))
            return allocator;
    }
    if (m_FallbackAllocator->Contains(ptr))
        return m_FallbackAllocator;
    TempAllocator* temp = m_TLSAllocator.load(std::memory_order_acquire);
    if (temp && temp->Contains(ptr))
        return temp;
    return nullptr;
}

// Gives the calling thread its temporary stack, after building the allocators if this is the main
// thread and they do not exist. A repeated call finds the current stack and returns, so its
// blockSize has no effect.
void MemoryManager::ThreadInitialize(size_t blockSize)
{
    size_t defaultSize = kThreadTempBlockSize;
    if (IsMainThread())
    {
        if (!m_Initialized)
            InitializeDefaultAllocators();
        defaultSize = kMainThreadTempBlockSize;
    }
    // Before the default allocators exist no thread gets a temporary stack (label 78 uses Default).
    TempAllocator* temp = m_TLSAllocator.load(std::memory_order_acquire);
    if (!temp || temp->GetCurrentAllocator())
        return;
    // The StackAllocator object itself is served under kMemManager, so the routes have to exist by
    // now. If this fails, the thread goes on without a stack.
    void* memory = Allocate(sizeof(StackAllocator), 16, kMemManager, kAllocateOptionNone, "", __LINE__);
    if (!memory)
        return;
    StackAllocator* stack = new (memory) StackAllocator(blockSize ? blockSize : defaultSize, "ALLOC_TEMP_THREAD");
    temp->ThreadInitialize(stack);
}

// Each thread gives back what it holds in the allocators. Only the main thread goes on to
// dismantle them, and nothing here waits for other threads, so those must have finished before.
void MemoryManager::ThreadCleanup()
{
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
        m_Allocators[i].load(std::memory_order_acquire)->ThreadCleanup();
    // The temporary allocator object outlives a clean-up, so threads that end later still release
    // their stacks.
    if (m_TLSAllocatorStorage)
        m_TLSAllocatorStorage->ThreadCleanup();

    if (!IsMainThread() || !m_Initialized)
        return;
    ForgetExternalAllocations();
    m_TLSAllocator.store(nullptr, std::memory_order_release);
    // Routing stops before anything is destroyed: new requests go to the fallback heap, and the
    // tables then drop their pointers to the allocators about to go.
    m_IsActive.store(false, std::memory_order_release);
    for (MemLabel label = 0; label < kMemLabelCount; ++label)
        RouteLabel(label, m_FallbackAllocator, nullptr);
    m_NewDeleteAllocator.store(nullptr, std::memory_order_relaxed);
    // Goes backwards, so ALLOC_DEFAULT is destroyed last. Each entry is nulled before its
    // destructor runs, which keeps an ownership search made meanwhile off the dying object. The
    // destructor call ends the object only; its slot in the static area stays for a rebuild.
    for (int i = count - 1; i >= 0; --i)
    {
        BaseAllocator* allocator = m_Allocators[i].exchange(nullptr, std::memory_order_acq_rel);
        allocator->~BaseAllocator();
    }
    m_NumAllocators.store(0, std::memory_order_release);
    // A later ThreadInitialize on the main thread builds the allocators again.
    m_Initialized = false;
}

// With cleanup set, a default allocator gives back the stored blocks of the calling thread only.
void MemoryManager::FrameMaintenance(bool cleanup)
{
    if (TempAllocator* temp = m_TLSAllocator.load(std::memory_order_acquire))
        temp->FrameMaintenance(cleanup);
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
        m_Allocators[i].load(std::memory_order_acquire)->FrameMaintenance(cleanup);
}

// Has no effect on a thread without a temporary stack.
void MemoryManager::SetTempAllocatorSize(size_t size)
{
    TempAllocator* temp = m_TLSAllocator.load(std::memory_order_acquire);
    if (StackAllocator* stack = temp ? temp->GetCurrentAllocator() : nullptr)
        stack->SetBlockSize(size);
}

size_t MemoryManager::GetTotalAllocatedMemory()
{
    size_t total = 0;
    if (TempAllocator* temp = m_TLSAllocator.load(std::memory_order_acquire))
        total += temp->GetAllocatedMemorySize();
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
        total += m_Allocators[i].load(std::memory_order_acquire)->GetAllocatedMemorySize();
    return total;
}

size_t MemoryManager::GetTotalReservedMemory()
{
    size_t total = 0;
    if (TempAllocator* temp = m_TLSAllocator.load(std::memory_order_acquire))
        total += temp->GetReservedSizeTotal();
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
        total += m_Allocators[i].load(std::memory_order_acquire)->GetReservedSizeTotal();
    return total;
}

// A default allocator reserves 19 bytes more than requested per block, so a live 100-byte block
// counts 100 as allocated and 119 as reserved and adds 19 here. The two sums come from separate
// passes and match exactly only while no thread allocates or frees.
size_t MemoryManager::GetTotalUnusedReservedMemory()
{
    return GetTotalReservedMemory() - GetTotalAllocatedMemory();
}

// Covers the listed allocators in index order, without the temporary and fallback ones. used is a
// copy, so a caller that wants to append more must take the returned value.
size_t MemoryManager::AppendMemoryOverview(char* buffer, size_t used, size_t capacity)
{
    AppendText(buffer, used, capacity, "Memory overview\n\n");
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i].load(std::memory_order_acquire);
        AppendText(buffer, used, capacity, "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                   allocator->GetAllocatedMemorySize(), allocator->GetPeakAllocatedSize(),
                   allocator->GetReservedSizeTotal());
    }
    return used;
}

// Must be called with no allocator lock held, as the default allocators' counters are read under
// their locks. align arrives rounded, and a failed kMemTempAlloc request appears under the default
// label it was switched to.
void MemoryManager::ReportOutOfMemory(size_t size, size_t align, MemLabel label, int line, const char* file)
{
    // On the stack: the heap is what just failed.
    char text[30720];
    size_t used = 0;
    text[0] = 0;
    AppendText(text, used, sizeof(text), "Could not allocate memory: System out of memory!\n");
    AppendText(text, used, sizeof(text), "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size,
               (int)align, GetMemLabelName(label));
    AppendText(text, used, sizeof(text), "Allocation happend at: Line:%d in %s\n", line, file ? file : "");
    AppendMemoryOverview(text, used, sizeof(text));
    // Goes through %s so that percent signs in file or allocator names are not read as formats.
    ConsolePrintf("%s", text);
    ReportLogMessage(text, 0, "", __LINE__, kLogModeOutOfMemory);
}
