#pragma once
// The one owner of the procedural kit's context. Its worker thread "NorvoSubstanceThread" links the
// materials waiting for a kit handle in one batch and computes queued materials; the finished outputs
// are uploaded into their textures by Integrate at the start of the next frame (main thread).
//
//     system->QueueSubstance(material);  // any time, main thread
//     system->Integrate(0);              // frame start: wakes the worker, uploads finished work
//
// Each list has its own mutex; the linking lock is held for a whole link batch, so removals wait for a
// batch to end. Lock order: staging then queue; animated then linking lock then linking list.
// Created and destroyed by SubstanceArchive's class hooks; GetSubstanceSystem may answer null.
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Foundation/Threads/Semaphore.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/ProceduralMaterials/SubstanceInput.h"

class ProceduralMaterial;
class ProceduralTexture;
class SubstanceArchive;

// One piece of work for one material; owned by the list that holds it.
struct SubstanceRequest
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue> inputChanges;
    std::map<ProceduralTexture*, PKOutputRecord> outputs;
};

// What WaitForLoading reports into: *progress = done x weight / total.
struct SubstanceLoadingProgress
{
    float* progress = nullptr;
    float weight = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
};

class SubstanceSystem
{
  public:
    // Requests per worker wake-up; Integrate uploads one more than this per call.
    static const int kBatchSize = 40;

    SubstanceSystem();
    ~SubstanceSystem();

    void QueueSubstance(ProceduralMaterial* material);
    void QueueForLinking(ProceduralMaterial* material);
    void QueueInputChange(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value);
    void ReleaseAfterGeneration(ProceduralMaterial* material);
    void AddAnimated(ProceduralMaterial* material);
    void ClearQueue();
    void RemoveMaterial(ProceduralMaterial* material);
    void RemovePackage(SubstanceArchive* archive);

    bool IsProcessing(const ProceduralMaterial* material);
    bool IsIdle();
    bool IsLoadingFinished();
    void WaitForMaterial(ProceduralMaterial* material);
    void WaitForLoading(SubstanceLoadingProgress* progress);
    void Integrate(int discardQueue);

    void ActivateMaterial();
    void ApplyMemoryBudget(ProceduralMaterial* material, bool asCurrent, bool stepUp);
    void SetProcessorUsage(int usage);
    int GetProcessorUsage() const { return m_ProcessorUsage.load(); }

    uint32_t GetLevelLoadStamp() const { return m_LevelLoadStamp.load(); }
    void IncrementLevelLoadStamp() { m_LevelLoadStamp.fetch_add(1); }
    PKContext* GetContext() const { return m_Context; }
    // The outputs of the computation now running, by current output UID (worker and kit thread).
    void ClearOutputRegistry() { m_OutputRegistry.clear(); }
    void RegisterOutput(uint32_t uid, ProceduralTexture* texture) { m_OutputRegistry[uid] = texture; }
    // The current request takes these outputs (and their pixels); without one the pixels are freed.
    void SetCurrentOutputs(const std::map<ProceduralTexture*, PKOutputRecord>& outputs);
    // The material being computed, or null (any thread).
    ProceduralMaterial* GetCurrentMaterial();
    // How many times Integrate woke the worker.
    unsigned GetWakeUpCount() const { return m_WakeUpCount.load(); }

    // The kit's resource record: processor entries for the usage on `processors` processors, and the
    // budget in bytes.
    static void BuildHardwareResources(int usage, int processors, uint32_t budget, PKHardwareResources& out);
    // Budget in bytes for a budget step (as the active material) or a cache size (otherwise).
    static uint32_t MemoryBudget(int index, bool asCurrent);

    // Memory the kit's allocation callbacks hand out (procedural label); null on failure, after a report.
    static void* AllocateKitMemory(size_t size, size_t alignment) { return OnMalloc(size, alignment); }
    static void FreeKitMemory(void* pointer) { OnFree(pointer); }

  private:
    static void* WorkerEntry(void* system);
    void WorkerLoop();
    void ProcessNext();
    void LinkPending();
    SubstanceRequest* FindQueued(const ProceduralMaterial* material);
    SubstanceRequest* FindStaged(const ProceduralMaterial* material);
    void DeleteRequest(SubstanceRequest* request);
    template <class Matches> void Remove(Matches matches);

    static void OnOutput(PKHandle* handle, unsigned outputIndex);
    static void OnBudget(PKHandle* handle);
    static void* OnMalloc(size_t size, size_t alignment);
    static void OnFree(void* pointer);
    static void OnTextureInput(void* userData, PKHandle* handle, unsigned inputIndex, void* reserved,
                               PKTextureInput* record);
    static uint64_t OnPassThrough(uint32_t low, uint32_t high);

    PKContext* m_Context = nullptr;
    std::map<uint32_t, ProceduralTexture*> m_OutputRegistry;
    std::atomic<uint32_t> m_LevelLoadStamp{0};
    std::list<SubstanceRequest*> m_Staging;
    std::list<SubstanceRequest*> m_Queue;
    std::list<SubstanceRequest*> m_Finished;
    std::vector<ProceduralMaterial*> m_Linking;
    SubstanceRequest* m_Current = nullptr;
    ProceduralMaterial* m_Active = nullptr;
    std::vector<ProceduralMaterial*> m_Animated;
    std::atomic<int> m_ProcessorUsage{1};
    std::atomic<bool> m_Waiting{false};
    std::atomic<bool> m_Quit{false};
    std::atomic<uint32_t> m_Signalled{0};
    std::atomic<unsigned> m_WakeUpCount{0};
    Semaphore m_Semaphore;
    Thread m_Thread;

    Mutex m_QueueMutex;
    Mutex m_FinishedMutex;
    Mutex m_CurrentMutex;
    Mutex m_LinkingListMutex;
    Mutex m_StagingMutex;
    Mutex m_ActiveMutex;
    Mutex m_AnimatedMutex;
    Mutex m_LinkingLock;
};

SubstanceSystem* GetSubstanceSystem();
// The class hooks of SubstanceArchive; creating twice keeps the first.
void CreateSubstanceSystem();
void DestroySubstanceSystem();
