#pragma once
// The kit's private records behind the opaque context and handle of ProceduralKit.h.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "Platform/ProceduralKit/Generators.h"
#include "Platform/ProceduralKit/KitMemory.h"
#include "Platform/ProceduralKit/PackageFormat.h"

namespace ProceduralKit
{
// Runs jobs one at a time on a thread of its own; Run blocks until the job is done.
class ComputeThread
{
  public:
    ComputeThread();
    ~ComputeThread();
    void Run(const std::function<void()>& job);

  private:
    void Loop();
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    const std::function<void()>* m_Job = nullptr;
    bool m_Quit = false;
    std::thread m_Thread;
};

struct HandleInput
{
    uint32_t uid;
    int type;
    std::string name;
};

struct RenderedOutput
{
    std::vector<uint8_t> pixels; // every level, encoded
    int width = 0;
    int height = 0;
    int mipCount = 1; // 0: the full chain
};
} // namespace ProceduralKit

struct PKContext
{
    void* userData = nullptr;
    ProceduralKit::KitMemory memory;
    PKOutputReadyCallback outputReady = nullptr;
    PKBudgetCallback budget = nullptr;
    PKTextureInputCallback textureInput = nullptr;
    void* passThrough = nullptr;
    ProceduralKit::ComputeThread computeThread;
};

struct PKHandle
{
    PKContext* context = nullptr;
    ProceduralKit::Package package;
    std::vector<ProceduralKit::HandleInput> inputs;
    ProceduralKit::InputValues values;
    std::map<uint32_t, PKTextureInput*> imageRecords; // by input UID
    std::set<uint32_t> pending;
    std::map<uint32_t, ProceduralKit::RenderedOutput> results;
    uint32_t memoryBudget = 0;
};
