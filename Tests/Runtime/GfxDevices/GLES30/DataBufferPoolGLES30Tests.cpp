/*
 * Takes buffers from the pool, uses them, releases them and ends frames, checking where each
 * buffer is at every step. A released buffer goes to the free list of its kind, or waits on the
 * pending list while the GPU may still read it; OnFrameEnd moves pending buffers on and collects
 * those idle too long. The frame counter decides both, so tests first advance it to a known frame.
 * Buffers belong to the pool, and a test gives back what it acquired.
 */
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"

#include <cstring>

#include "Tests/Runtime/GfxDevices/GLES30/GLES30Test.h"

using DataBufferPoolGLES30_ = GLES30Test;

namespace
{
// Goes frame by frame because the pending and collection work happens inside OnFrameEnd.
void EndFrames(DataBufferPoolGLES30& pool, int count)
{
    for (int i = 0; i < count; ++i)
        pool.OnFrameEnd();
}
} // namespace

TEST_F(DataBufferPoolGLES30_, KindsPickTheirTargetAndUsage)
{
    struct Case
    {
        uint32_t kind;
        GLenum target, usage;
    };
    const Case cases[] = {{0, GL_ARRAY_BUFFER, GL_STATIC_DRAW},
                          {1, GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
                          {2, GL_TRANSFORM_FEEDBACK_BUFFER, GL_STREAM_COPY},
                          {3, GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
                          {4, GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
                          {5, GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
                          {6, GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW}};
    for (const Case& c : cases)
    {
        DataBufferGLES30* buffer = pool.Acquire(64, c.kind);
        EXPECT_EQ(c.target, buffer->GetTarget()) << c.kind;
        EXPECT_EQ(c.usage, buffer->GetUsage()) << c.kind;
        EXPECT_NE(0u, buffer->GetName());
        // A new buffer has a GL name but no storage until data or a size is given to it.
        EXPECT_FALSE(buffer->IsAllocated());
        pool.Release(buffer);
    }

    LogCapture log;
    // Kind 7 is one past the last. Target and usage are each reported, and the caller still gets a
    // buffer, on a fallback target, rather than null.
    DataBufferGLES30* invalid = pool.Acquire(16, 7);
    EXPECT_TRUE(log.Contains("ERROR: Invalid DataBufferGLES30 binding: 7"));
    EXPECT_TRUE(log.Contains("ERROR: Invalid DataBufferGLES30 usage: 7"));
    EXPECT_EQ(unsigned(GL_COPY_WRITE_BUFFER), invalid->GetTarget());
    pool.Release(invalid);
}

TEST_F(DataBufferPoolGLES30_, AcquireReusesTheSmallestFitUnlessItIsTwiceTheSize)
{
    // Two frame ends put frame 0 far enough back that a buffer released undrawn goes straight to
    // the free list.
    EndFrames(pool, 2); // new buffers count as drawn in frame 0
    DataBufferGLES30* big = pool.Acquire(1500, kBufferDynamicVertices);
    pool.Release(big);
    ASSERT_EQ(1u, pool.GetFreeCount(kBufferDynamicVertices));
    // 1500 is less than twice 1000, so the buffer fits. The 2000 bytes below are exactly twice the
    // request and are already refused.
    EXPECT_EQ(big, pool.Acquire(1000, kBufferDynamicVertices));
    EXPECT_EQ(1500, big->GetSize()) << "handed out as it is";

    DataBufferGLES30* twice = pool.Acquire(2000, kBufferDynamicVertices);
    pool.Release(twice);
    DataBufferGLES30* fresh = pool.Acquire(1000, kBufferDynamicVertices);
    EXPECT_NE(twice, fresh);
    EXPECT_EQ(1000, fresh->GetSize());
    EXPECT_EQ(1u, pool.GetFreeCount(kBufferDynamicVertices)) << "the 2000-byte buffer stays free";
    DataBufferGLES30* otherKind = pool.Acquire(100, kBufferStaticVertices);
    EXPECT_NE(twice, otherKind) << "other kinds never share";
    pool.Release(big);
    pool.Release(fresh);
    pool.Release(otherKind);
}

TEST_F(DataBufferPoolGLES30_, ABufferDrawnFromWaitsTwoFrameEndsBeforeReuse)
{
    // Moves well past frame 0, so that only MarkUsed can make the buffer count as in use.
    EndFrames(pool, 5);
    DataBufferGLES30* buffer = pool.Acquire(256, kBufferStaticIndices);
    buffer->MarkUsed();
    EXPECT_TRUE(buffer->IsInUseByGPU());
    pool.Release(buffer);
    EXPECT_EQ(1u, pool.GetPendingCount());
    EXPECT_EQ(0u, pool.GetFreeCount(kBufferStaticIndices));
    DataBufferGLES30* another = pool.Acquire(256, kBufferStaticIndices);
    EXPECT_NE(buffer, another) << "still pending";
    // Drawn in frame 5, the buffer is still pending in frame 6 and becomes free in frame 7.
    pool.OnFrameEnd();
    EXPECT_EQ(1u, pool.GetPendingCount()) << "the GPU may still read it in the next frame";
    pool.OnFrameEnd();
    EXPECT_EQ(0u, pool.GetPendingCount());
    EXPECT_EQ(buffer, pool.Acquire(256, kBufferStaticIndices));
    pool.Release(buffer);
    pool.Release(another);
}

TEST_F(DataBufferPoolGLES30_, CollectionScoresIdleFramesAndSize)
{
    // Drawn in frame 560, collected at 600: 40 idle frames plus size × 1/6000, capped at 50.
    EndFrames(pool, 560);
    struct Case
    {
        int32_t size;
        bool survives;
    };
    // 111000 bytes score 18.5: 58.5 in all, just under the threshold of 59.
    const Case cases[] = {{60000, true}, {120000, false}, {300000, false}, {16, true}, {111000, true}};
    // None is released before all are acquired, so each case has a buffer of its own size.
    std::vector<DataBufferGLES30*> buffers;
    for (const Case& c : cases)
    {
        DataBufferGLES30* buffer = pool.Acquire(c.size, kBufferStaticVertices);
        buffer->MarkUsed();
        buffers.push_back(buffer);
    }
    for (DataBufferGLES30* buffer : buffers)
        pool.Release(buffer);
    // The scores at frame 600 are 40 + 10 = 50 for 60000 bytes, 40 + 20 = 60 for 120000, 40 + 50 =
    // 90 for 300000 (at the cap) and just over 40 for 16.
    EndFrames(pool, 40);
    ASSERT_EQ(600u, pool.GetFrame());
    EXPECT_EQ(3u, pool.GetFreeCount(kBufferStaticVertices));
    // A survivor comes off the free list; the others are made anew (perhaps at a collected buffer's
    // address, so the free count tells, not the pointer).
    std::vector<DataBufferGLES30*> acquired;
    for (const Case& c : cases)
    {
        // A request takes the smallest free buffer that fits, so 60000 takes its own and leaves
        // 111000 for the last case. The buffers stay held until the loop ends, or a later case
        // could be given an earlier one.
        const size_t freeBefore = pool.GetFreeCount(kBufferStaticVertices);
        acquired.push_back(pool.Acquire(c.size, kBufferStaticVertices));
        const bool reused = pool.GetFreeCount(kBufferStaticVertices) < freeBefore;
        EXPECT_EQ(c.survives, reused) << c.size;
    }
    for (DataBufferGLES30* buffer : acquired)
        pool.Release(buffer);
}

TEST_F(DataBufferPoolGLES30_, ALargeIdleBufferGoesAtTheFirstCollectionAfterNineFrames)
{
    // 300000 / 6000 is 50, exactly the cap, so no larger buffer would be collected sooner.
    DataBufferGLES30* buffer = pool.Acquire(300000, kBufferStaticVertices);
    buffer->MarkUsed(); // frame 0
    pool.Release(buffer);
    EndFrames(pool, 9);
    // Nine idle frames give 9 + 50 = 59, and the buffer is still there.
    EXPECT_EQ(1u, pool.GetFreeCount(kBufferStaticVertices));
    pool.OnFrameEnd(); // frame 10: score 10 + 50
    EXPECT_EQ(0u, pool.GetFreeCount(kBufferStaticVertices));
}

TEST_F(DataBufferPoolGLES30_, UploadsSpecifyStorageOnceAndMapsWrite)
{
    DataBufferGLES30* buffer = pool.Acquire(16, kBufferDynamicVertices);
    const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    buffer->Upload(4, 4, bytes); // partial first upload: storage for the whole buffer first
    EXPECT_TRUE(buffer->IsAllocated());
    EXPECT_EQ(16, buffer->GetSize());
    // Invalidating drops the earlier contents, so all 16 bytes have to be written again, not just
    // the part that changed.
    void* mapped = buffer->MapRange(0, 16, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    ASSERT_NE(nullptr, mapped);
    std::memcpy(mapped, bytes, sizeof(bytes));
    buffer->Unmap();

    // Reads back through plain GL calls, so the check does not rest on the class under test.
    glBindBuffer(GL_ARRAY_BUFFER, buffer->GetName());
    const void* read = glMapBufferRange(GL_ARRAY_BUFFER, 0, 16, GL_MAP_READ_BIT);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0, std::memcmp(read, bytes, sizeof(bytes)));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Storage only grows: 8 fits into 16 and changes nothing, while 32 replaces it.
    buffer->EnsureStorage(8);
    EXPECT_EQ(16, buffer->GetSize()) << "enough storage is kept";
    buffer->EnsureStorage(32);
    EXPECT_EQ(32, buffer->GetSize());
    pool.Release(buffer);
}

TEST_F(DataBufferPoolGLES30_, ForgetAllDeletesNoGLName)
{
    DataBufferGLES30* buffer = pool.Acquire(64, kBufferStaticVertices);
    // glIsBuffer is false for a name that was generated but never bound, so the buffer gets
    // storage first.
    buffer->SetData(64, nullptr);
    // Copied now, as the record must not be touched after ForgetAll.
    const GLuint name = buffer->GetName();
    pool.Release(buffer);
    pool.ForgetAll();
    EXPECT_EQ(0u, pool.GetFreeCount(kBufferStaticVertices));
    EXPECT_TRUE(glIsBuffer(name)) << "the name belongs to a context that is gone; it is not deleted";
    // The context is in fact still alive here and the pool no longer knows the name, so the test
    // deletes it.
    glDeleteBuffers(1, &name);
}
