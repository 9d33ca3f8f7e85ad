/*
 * Hands textures from the loading thread to the main thread through a list guarded by one mutex.
 * Push adds a texture, and IntegrateLoadedTextures swaps the whole list out and uploads what it
 * took.
 */
#include "Runtime/TexturesText/Texture/TextureIntegrationQueue.h"

#include <algorithm>

#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

TextureIntegrationQueue& TextureIntegrationQueue::Get()
{
    static TextureIntegrationQueue queue;
    return queue;
}

void TextureIntegrationQueue::Push(Texture2D* texture)
{
    {
        Mutex::AutoLock lock(m_Mutex);
        m_Textures.push_back(texture);
    }
    // The inner scope has already released the mutex, so the main thread can take the queue during
    // the sleep.
    Thread::Sleep(0.001);
}

void TextureIntegrationQueue::Remove(Texture2D* texture)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Textures.erase(std::remove(m_Textures.begin(), m_Textures.end(), texture), m_Textures.end());
}

std::vector<Texture2D*> TextureIntegrationQueue::TakeAllLocked()
{
    std::vector<Texture2D*> taken;
    taken.swap(m_Textures);
    return taken;
}

void TextureIntegrationQueue::Clear()
{
    Mutex::AutoLock lock(m_Mutex);
    m_Textures.clear();
}

void Texture2D::IntegrateLoadedTextures()
{
    TextureIntegrationQueue& queue = TextureIntegrationQueue::Get();
    // The mutex is locked by hand because it is released at one of two places, depending on the
    // number of pending bytes.
    queue.GetMutex().Lock();
    const std::vector<Texture2D*> textures = queue.TakeAllLocked();
    int64_t pendingBytes = 0;
    for (const Texture2D* texture : textures)
        pendingBytes += texture->GetCompleteImageSize();
    // Above the threshold the loading thread stays blocked until the uploads are done.
    const bool holdLock = pendingBytes > kTextureIntegrationUnlockBytes;
    if (!holdLock)
        queue.GetMutex().Unlock();
    // Textures without data in memory are passed over, since UploadTexture would log an error for
    // them.
    for (Texture2D* texture : textures)
        if (texture->GetRawImageData())
            texture->UploadTexture(false);
    if (holdLock)
        queue.GetMutex().Unlock();
}

void Texture2D::ClearIntegrationQueue()
{
    TextureIntegrationQueue::Get().Clear();
}
