/*
 * Recycles GL buffers by kind and size. A released buffer waits in the pending list while the GPU
 * may still read it, then moves to its kind's size-ordered free map, where requests look first.
 * The end-of-frame call drives all aging: without it pending buffers never become free and idle
 * ones are never deleted.
 */
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"

#include <algorithm>

DataBufferPoolGLES30& DataBufferPoolGLES30::GetPool()
{
    // Never destroyed, so no GL call is made from a static destructor at exit.
    static DataBufferPoolGLES30* const pool = new DataBufferPoolGLES30;
    return *pool;
}

DataBufferGLES30* DataBufferPoolGLES30::Acquire(int32_t size, uint32_t kind)
{
    if (kind < kBufferKindCountGLES30)
    {
        std::multimap<int32_t, DataBufferGLES30*>& free = m_Free[kind];
        auto it = free.lower_bound(size);
        // Takes the smallest buffer that fits, unless it wastes too much: a request for 1000
        // accepts 1000 to 1999 bytes. The 64-bit product cannot overflow for large sizes. The
        // buffer keeps its own size and old contents.
        if (it != free.end() && it->first < 2 * int64_t(size))
        {
            DataBufferGLES30* buffer = it->second;
            free.erase(it);
            return buffer;
        }
    }
    return new DataBufferGLES30(*this, size, kind);
}

void DataBufferPoolGLES30::InsertFree(DataBufferGLES30* buffer)
{
    if (buffer->GetKind() < kBufferKindCountGLES30)
        m_Free[buffer->GetKind()].insert({buffer->GetSize(), buffer});
    else
        delete buffer; // an invalid kind is never handed out again
}

void DataBufferPoolGLES30::Release(DataBufferGLES30* buffer)
{
    if (buffer == nullptr)
        return;
    if (buffer->IsInUseByGPU())
        m_Pending.push_back(buffer);
    else
        InsertFree(buffer);
}

void DataBufferPoolGLES30::OnFrameEnd()
{
    m_Frame += 1;
    for (size_t i = 0; i < m_Pending.size();)
    {
        DataBufferGLES30* buffer = m_Pending[i];
        if (m_Frame - buffer->GetUsedFrame() > 1u)
        {
            // The last entry fills the gap and the index stays put, so the moved entry is examined
            // too.
            m_Pending[i] = m_Pending.back();
            m_Pending.pop_back();
            InsertFree(buffer);
        }
        else
            ++i;
    }
    if (m_Frame % 10 == 0)
        CollectGarbage();
}

void DataBufferPoolGLES30::CollectGarbage()
{
    for (std::multimap<int32_t, DataBufferGLES30*>& free : m_Free)
    {
        for (auto it = free.begin(); it != free.end();)
        {
            DataBufferGLES30* buffer = it->second;
            const float idle = float(m_Frame - buffer->GetUsedFrame());
            // Large buffers go sooner. One of 600000 bytes scores the capped 50 and is deleted
            // after 9 idle frames; one of 6000 scores about 1 and lasts about 58. Collection runs
            // every tenth frame, so deletion can come a little later.
            const float sizeScore = std::min(float(buffer->GetSize()) * 0.00016666666f, 50.0f);
            if (idle + sizeScore >= 59.0f)
            {
                it = free.erase(it);
                delete buffer;
            }
            else
                ++it;
        }
    }
}

void DataBufferPoolGLES30::FreeAll(bool deleteNames)
{
    for (DataBufferGLES30* buffer : m_Pending)
    {
        // Forgetting must come before the delete, whose destructor would otherwise pass the name
        // to GL.
        if (!deleteNames)
            buffer->ForgetName();
        delete buffer;
    }
    m_Pending.clear();
    for (std::multimap<int32_t, DataBufferGLES30*>& free : m_Free)
    {
        for (auto& entry : free)
        {
            if (!deleteNames)
                entry.second->ForgetName();
            delete entry.second;
        }
        free.clear();
    }
}

void DataBufferPoolGLES30::ForgetAll()
{
    FreeAll(false);
}

void DataBufferPoolGLES30::DeleteAll()
{
    FreeAll(true);
}

void DataBufferPoolGLES30::Reset()
{
    FreeAll(false);
    m_Frame = 0;
}

size_t DataBufferPoolGLES30::GetFreeCount(uint32_t kind) const
{
    return kind < kBufferKindCountGLES30 ? m_Free[kind].size() : 0;
}
