#pragma once
// The textures the loading thread read and the main thread still has to upload. The loading thread
// pushes (under the queue's mutex); the main thread takes them all at level integration.
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"

class Texture2D;

class TextureIntegrationQueue
{
  public:
    static TextureIntegrationQueue& Get();

    // Loading thread: queues the texture, then sleeps 1 ms so uploads do not flood the main thread.
    void Push(Texture2D* texture);
    // A texture destroyed before integration leaves the queue.
    void Remove(Texture2D* texture);
    // The caller holds the mutex.
    std::vector<Texture2D*> TakeAllLocked();
    Mutex& GetMutex() { return m_Mutex; }
    void Clear();

  private:
    Mutex m_Mutex;
    std::vector<Texture2D*> m_Textures;
};
