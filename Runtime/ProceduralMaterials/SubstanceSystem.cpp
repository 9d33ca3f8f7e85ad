/*
 * Carries procedural materials from a change request to uploaded textures, split between the main
 * thread and one worker. Input changes wait in m_Staging until QueueSubstance moves their request
 * to m_Queue; a material with no kit handle goes through m_Linking first. The worker links,
 * computes the front request as m_Current and puts it in m_Finished; Integrate uploads from there
 * and wakes the worker again. Whoever takes a request out of a list hands it on or deletes it
 * together with its pixels. Kit callbacks that need a material find it through the global system
 * and m_Current.
 */
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "Runtime/ProceduralMaterials/SubstanceLinker.h"

namespace
{
SubstanceSystem* s_SubstanceSystem = nullptr;
const char kWorkerName[] = "NorvoSubstanceThread";

// A removed material may hold textures that are gone: it takes no new work.
bool IsRetired(const ProceduralMaterial* material)
{
    return !material || material->HasFlag(kProceduralUnusable) || material->HasFlag(kProceduralRemoved);
}

// Outside play mode a freshly linked material is computed whatever its behavior. In play mode
// behaviors 0 and 5 need kProceduralGenerateAfterLinking, which QueueSubstance sets when it is
// called before the handle exists; behavior 2, say, needs no flag.
bool ShouldQueueAfterLinking(const ProceduralMaterial& material)
{
    const int behavior = material.GetLoadingBehavior();
    return material.HasFlag(kProceduralGenerateAfterLinking) || !IsPlayModeActive() || (behavior != 0 && behavior != 5);
}

void FreeOutputs(SubstanceRequest& request)
{
    for (auto& output : request.outputs)
        NORVO_FREE(kMemSubstance, output.second.pixels);
    request.outputs.clear();
}
} // namespace

SubstanceSystem* GetSubstanceSystem()
{
    return s_SubstanceSystem;
}

void CreateSubstanceSystem()
{
    if (!s_SubstanceSystem)
        s_SubstanceSystem = new SubstanceSystem();
}

// The pointer is cleared after the delete, because the destructor waits for the worker, which may
// still be inside a kit callback that looks the system up.
void DestroySubstanceSystem()
{
    delete s_SubstanceSystem;
    s_SubstanceSystem = nullptr;
}

SubstanceSystem::SubstanceSystem()
{
    if (pkContextInit(&m_Context, this, 0x10003, 0) != 0)
        NORVO_ERROR("Failed to initialize the substance context");
    pkContextSetCallback(m_Context, kPKCallbackMalloc, reinterpret_cast<void*>(&OnMalloc));
    pkContextSetCallback(m_Context, kPKCallbackFree, reinterpret_cast<void*>(&OnFree));
    pkContextSetCallback(m_Context, kPKCallbackTextureInput, reinterpret_cast<void*>(&OnTextureInput));
    pkContextSetCallback(m_Context, kPKCallbackPassThrough, reinterpret_cast<void*>(&OnPassThrough));
    pkContextSetCallback(m_Context, kPKCallbackBudget, reinterpret_cast<void*>(&OnBudget));
    pkContextSetCallback(m_Context, kPKCallbackOutputReady, reinterpret_cast<void*>(&OnOutput));
    m_Thread.SetName(kWorkerName);
    m_Thread.Run(&WorkerEntry, this, 0, -1);
    SetProcessorUsage(1);
}

SubstanceSystem::~SubstanceSystem()
{
    // The flag goes up before the signal; the other way round the worker could miss it and wait
    // for good. It is read only around the wait, so a batch already under way runs to its end
    // first.
    m_Quit.store(true);
    m_Semaphore.Signal();
    m_Thread.WaitForExit(true);
    pkContextRelease(m_Context);
    m_Context = nullptr;
    for (std::list<SubstanceRequest*>* list : {&m_Staging, &m_Queue, &m_Finished})
    {
        for (SubstanceRequest* request : *list)
            DeleteRequest(request);
        list->clear();
    }
    m_OutputRegistry.clear();
}

void* SubstanceSystem::WorkerEntry(void* system)
{
    static_cast<SubstanceSystem*>(system)->WorkerLoop();
    return nullptr;
}

// One signal pays for up to 40 requests. m_Signalled returns to 0 only after the batch, so
// Integrate raises at most one signal per batch; what is left in the queue waits for the next
// Integrate, which signals again.
void SubstanceSystem::WorkerLoop()
{
    while (!m_Quit.load())
    {
        m_Semaphore.WaitForSignal();
        if (m_Quit.load())
            break;
        for (int i = 0; i < kBatchSize; ++i)
            ProcessNext();
        uint32_t expected = m_Signalled.load();
        while (!m_Signalled.compare_exchange_weak(expected, 0))
        {
        }
    }
}

void SubstanceSystem::DeleteRequest(SubstanceRequest* request)
{
    if (!request)
        return;
    FreeOutputs(*request);
    delete request;
}

ProceduralMaterial* SubstanceSystem::GetCurrentMaterial()
{
    Mutex::AutoLock lock(m_CurrentMutex);
    return m_Current ? m_Current->material : nullptr;
}

void SubstanceSystem::ProcessNext()
{
    LinkPending();
    SubstanceRequest* request = nullptr;
    {
        Mutex::AutoLock queueLock(m_QueueMutex);
        if (m_Queue.empty())
            return;
        // Both locks are held while the request moves from the queue to m_Current, so
        // IsProcessing, which looks at the queue first, cannot miss it in between.
        Mutex::AutoLock currentLock(m_CurrentMutex);
        request = m_Current = m_Queue.front();
        m_Queue.pop_front();
    }
    ProceduralMaterial* material = request->material;
    for (const auto& change : request->inputChanges)
        material->ApplyInputValue(change.first, change.second);
    if (!material->GetSubstanceHandle())
    {
        // A change unfixed a link-time input: the material waits for its new link, which queues it.
        Mutex::AutoLock lock(m_CurrentMutex);
        DeleteRequest(request);
        m_Current = nullptr;
        return;
    }
    ClearOutputRegistry();
    const bool produced = material->GenerateOutputs(request->outputs);
    if (material->HasFlag(kProceduralReleaseAfterGeneration))
    {
        // The budget falls back to the cache size setting and the texture inputs go. The flag is
        // then cleared, so it holds for one computation.
        ApplyMemoryBudget(material, false, false);
        material->FreeTextureInputs();
        material->ClearFlags(kProceduralReleaseAfterGeneration);
    }
    if (produced)
    {
        Mutex::AutoLock lock(m_FinishedMutex);
        m_Finished.push_back(request);
    }
    else
    {
        Mutex::AutoLock lock(m_CurrentMutex);
        DeleteRequest(request);
    }
    Mutex::AutoLock lock(m_CurrentMutex);
    m_Current = nullptr;
}

void SubstanceSystem::LinkPending()
{
    {
        Mutex::AutoLock lock(m_LinkingListMutex);
        if (m_Linking.empty())
            return;
    }
    // Held to the end of the batch. Remove takes the same lock, so it cannot return while the
    // linker still works on a material.
    Mutex::AutoLock linkingLock(m_LinkingLock);
    std::vector<ProceduralMaterial*> batch;
    {
        Mutex::AutoLock lock(m_LinkingListMutex);
        batch = m_Linking;
    }
    PackSubstances(batch);
    for (ProceduralMaterial* material : batch)
    {
        // Queued before it leaves m_Linking, so a material about to be computed stays visible to
        // IsProcessing.
        if (!material->HasFlag(kProceduralUnusable) && ShouldQueueAfterLinking(*material))
            QueueSubstance(material);
        Mutex::AutoLock lock(m_LinkingListMutex);
        m_Linking.erase(std::remove(m_Linking.begin(), m_Linking.end(), material), m_Linking.end());
    }
    if (!batch.empty())
        batch.back()->SetFlags(kProceduralReleaseAfterGeneration);
}

// The caller holds m_QueueMutex, also while it uses the result: the worker could take the request
// otherwise.
SubstanceRequest* SubstanceSystem::FindQueued(const ProceduralMaterial* material)
{
    for (SubstanceRequest* request : m_Queue)
        if (request->material == material)
            return request;
    return nullptr;
}

SubstanceRequest* SubstanceSystem::FindStaged(const ProceduralMaterial* material)
{
    for (SubstanceRequest* request : m_Staging)
        if (request->material == material)
            return request;
    return nullptr;
}

// Asks for a computation. Without a handle the material goes to linking first, and LinkPending
// queues it later. One already queued is left alone, since its request collects further changes.
// Otherwise its staged request, with the changes gathered so far, moves to the back of the queue,
// or an empty one is made.
void SubstanceSystem::QueueSubstance(ProceduralMaterial* material)
{
    if (IsRetired(material))
        return;
    if (!material->GetSubstanceHandle())
    {
        const int behavior = material->GetLoadingBehavior();
        if (IsPlayModeActive() && (behavior == 0 || behavior == 5))
            material->SetFlags(kProceduralGenerateAfterLinking);
        QueueForLinking(material);
        return;
    }
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (FindQueued(material))
            return;
    }
    Mutex::AutoLock stagingLock(m_StagingMutex);
    SubstanceRequest* staged = FindStaged(material);
    if (staged)
        m_Staging.remove(staged);
    else
    {
        staged = new SubstanceRequest();
        staged->material = material;
    }
    Mutex::AutoLock queueLock(m_QueueMutex);
    m_Queue.push_back(staged);
}

// A material with a handle needs no link and is ignored. Staged changes are applied at once, so
// that the coming link works with them, and their request ends here.
void SubstanceSystem::QueueForLinking(ProceduralMaterial* material)
{
    if (IsRetired(material) || material->GetSubstanceHandle())
        return;
    {
        Mutex::AutoLock lock(m_StagingMutex);
        if (SubstanceRequest* staged = FindStaged(material))
        {
            // Out of the list first: applying a change may come back here on this thread.
            m_Staging.remove(staged);
            for (const auto& change : staged->inputChanges)
                material->ApplyInputValue(change.first, change.second);
            DeleteRequest(staged);
        }
    }
    Mutex::AutoLock lock(m_LinkingListMutex);
    if (std::find(m_Linking.begin(), m_Linking.end(), material) == m_Linking.end())
        m_Linking.push_back(material);
}

// Where a change goes depends on where the material is. Without a handle, or while listed for
// linking, it is applied directly; a queued or staged request takes it in, the last value per name
// winning; otherwise it opens a new staged request. That one is computed only if QueueSubstance
// comes before the next Integrate, which deletes what is still staged.
void SubstanceSystem::QueueInputChange(ProceduralMaterial* material, const std::string& name,
                                       const SubstanceValue& value)
{
    if (IsRetired(material))
        return;
    if (!material->GetSubstanceHandle())
    {
        material->ApplyInputValue(name, value);
        return;
    }
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (SubstanceRequest* queued = FindQueued(material))
        {
            queued->inputChanges[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_StagingMutex);
        if (SubstanceRequest* staged = FindStaged(material))
        {
            staged->inputChanges[name] = value;
            return;
        }
    }
    Mutex::AutoLock linkingLock(m_LinkingListMutex);
    if (std::find(m_Linking.begin(), m_Linking.end(), material) != m_Linking.end())
    {
        material->ApplyInputValue(name, value);
        return;
    }
    SubstanceRequest* staged = new SubstanceRequest();
    staged->material = material;
    staged->inputChanges[name] = value;
    Mutex::AutoLock lock(m_StagingMutex);
    m_Staging.push_back(staged);
}

// The flag is set first, since the worker may take the request the moment it is queued.
void SubstanceSystem::ReleaseAfterGeneration(ProceduralMaterial* material)
{
    if (!material)
        return;
    material->SetFlags(kProceduralReleaseAfterGeneration);
    QueueSubstance(material);
}

void SubstanceSystem::AddAnimated(ProceduralMaterial* material)
{
    if (material && material->HasFlag(kProceduralAnimated) &&
        std::find(m_Animated.begin(), m_Animated.end(), material) == m_Animated.end())
        m_Animated.push_back(material);
}

void SubstanceSystem::ClearQueue()
{
    Mutex::AutoLock lock(m_QueueMutex);
    for (SubstanceRequest* request : m_Queue)
        DeleteRequest(request);
    m_Queue.clear();
}

// Takes the pending work of the matching materials out of the system. The order matters: a link
// batch that is ending can still fill the queue, and a running computation can still fill
// m_Finished, so each is waited for before the list behind it is emptied. Must not run on the
// worker for the material being computed, or the wait would never end.
template <class Matches> void SubstanceSystem::Remove(Matches matches)
{
    {
        Mutex::AutoLock animatedLock(m_AnimatedMutex);
        Mutex::AutoLock linkingLock(m_LinkingLock);
        Mutex::AutoLock lock(m_LinkingListMutex);
        m_Linking.erase(std::remove_if(m_Linking.begin(), m_Linking.end(), matches), m_Linking.end());
    }
    auto deleteMatching = [&](std::list<SubstanceRequest*>& list, Mutex& mutex)
    {
        Mutex::AutoLock lock(mutex);
        for (auto it = list.begin(); it != list.end();)
            if (matches((*it)->material))
            {
                DeleteRequest(*it);
                it = list.erase(it);
            }
            else
                ++it;
    };
    deleteMatching(m_Queue, m_QueueMutex);
    // Staged changes would otherwise keep pointing at the material until the next Integrate.
    deleteMatching(m_Staging, m_StagingMutex);
    for (;;)
    {
        m_CurrentMutex.Lock();
        const bool running = m_Current && matches(m_Current->material);
        m_CurrentMutex.Unlock();
        if (!running)
            break;
        Thread::Sleep(0.001);
    }
    deleteMatching(m_Finished, m_FinishedMutex);
    Mutex::AutoLock lock(m_ActiveMutex);
    if (m_Active && matches(m_Active))
        m_Active = nullptr;
}

// Siblings sharing the linked data record lose their pending work too, but only this material gets
// kProceduralRemoved, so they can be queued again. The null check keeps materials without a record
// from matching each other.
void SubstanceSystem::RemoveMaterial(ProceduralMaterial* material)
{
    if (!material || material->HasFlag(kProceduralRemoved))
        return;
    if (material->HasFlag(kProceduralAnimated))
    {
        Mutex::AutoLock lock(m_AnimatedMutex);
        m_Animated.erase(std::remove(m_Animated.begin(), m_Animated.end(), material), m_Animated.end());
    }
    SubstanceLinkedData* record = material->GetLinkedData();
    Remove([material, record](ProceduralMaterial* other)
           { return other == material || (record && other->GetLinkedData() == record); });
    material->SetFlags(kProceduralRemoved);
}

void SubstanceSystem::RemovePackage(SubstanceArchive* archive)
{
    // By pointer: an archive being destroyed has already given up its instance id.
    Remove([archive](ProceduralMaterial* material) { return material->GetPackage() == archive; });
}

// The places are checked in the order work moves through them. The worker enters the next place
// before it leaves the last, so a material passing from linking towards finished is met on the
// way. Staged changes do not count.
bool SubstanceSystem::IsProcessing(const ProceduralMaterial* material)
{
    {
        Mutex::AutoLock lock(m_LinkingListMutex);
        if (std::find(m_Linking.begin(), m_Linking.end(), material) != m_Linking.end())
            return true;
    }
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (FindQueued(material))
            return true;
    }
    {
        Mutex::AutoLock lock(m_CurrentMutex);
        if (m_Current && m_Current->material == material)
            return true;
    }
    Mutex::AutoLock lock(m_FinishedMutex);
    for (SubstanceRequest* request : m_Finished)
        if (request->material == material)
            return true;
    return false;
}

bool SubstanceSystem::IsIdle()
{
    {
        Mutex::AutoLock lock(m_LinkingListMutex);
        if (!m_Linking.empty())
            return false;
    }
    {
        Mutex::AutoLock lock(m_StagingMutex);
        if (!m_Staging.empty())
            return false;
    }
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (!m_Queue.empty())
            return false;
    }
    {
        Mutex::AutoLock lock(m_FinishedMutex);
        if (!m_Finished.empty())
            return false;
    }
    Mutex::AutoLock lock(m_CurrentMutex);
    return m_Current == nullptr;
}

// Only materials stamped with the current level load count: at stamp 3, one stamped 2 may still be
// queued and loading is finished all the same.
bool SubstanceSystem::IsLoadingFinished()
{
    const uint32_t stamp = GetLevelLoadStamp();
    auto current = [stamp](const ProceduralMaterial* material) { return material->GetLevelLoadStamp() == stamp; };
    auto anyRequest = [&](std::list<SubstanceRequest*>& list, Mutex& mutex)
    {
        Mutex::AutoLock lock(mutex);
        return std::any_of(list.begin(), list.end(), [&](SubstanceRequest* r) { return current(r->material); });
    };
    {
        Mutex::AutoLock lock(m_LinkingListMutex);
        if (std::any_of(m_Linking.begin(), m_Linking.end(), current))
            return false;
    }
    if (anyRequest(m_Staging, m_StagingMutex) || anyRequest(m_Queue, m_QueueMutex))
        return false;
    {
        Mutex::AutoLock lock(m_CurrentMutex);
        if (m_Current && current(m_Current->material))
            return false;
    }
    return !anyRequest(m_Finished, m_FinishedMutex);
}

// On the main thread the loop has to call Integrate itself, as that wakes the worker and empties
// m_Finished; on another thread it depends on the main thread doing so. m_Waiting holds back
// animation updates meanwhile.
void SubstanceSystem::WaitForMaterial(ProceduralMaterial* material)
{
    m_Waiting.store(true);
    while (IsProcessing(material))
    {
        if (IsMainThread())
            Integrate(0);
        Thread::Sleep(0.001);
    }
    m_Waiting.store(false);
}

void SubstanceSystem::WaitForLoading(SubstanceLoadingProgress* progress)
{
    m_Waiting.store(true);
    size_t remembered;
    {
        Mutex::AutoLock lock(m_LinkingListMutex);
        remembered = m_Linking.size();
    }
    if (progress)
        progress->total += static_cast<float>(remembered);
    while (!IsLoadingFinished())
    {
        if (IsMainThread())
            Integrate(0);
        size_t size;
        {
            Mutex::AutoLock lock(m_LinkingListMutex);
            size = m_Linking.size();
        }
        if (progress)
        {
            // With 10 remembered and 7 left, 3 were linked; a list that grew counts as 0, where
            // the unsigned subtraction would wrap. At done 3, total 10 and weight 0.5 the caller
            // sees 0.15. A total of 0 reports 1 instead of dividing by it.
            const float linked = remembered > size ? static_cast<float>(remembered - size) : 0.0f;
            progress->done = std::min(progress->done + linked, progress->total);
            if (progress->progress)
                *progress->progress =
                    progress->total == 0.0f ? 1.0f : progress->done * progress->weight / progress->total;
        }
        remembered = size;
        Thread::Sleep(0.001);
    }
    m_Waiting.store(false);
}

void SubstanceSystem::Integrate(int discardQueue)
{
    uint32_t idle = 0;
    // IsIdle has to come first: claiming m_Signalled with nothing to do would leave it at 1 with
    // no signal sent, and the worker, which resets it, would not be woken again.
    if (!IsIdle() && m_Signalled.compare_exchange_strong(idle, 1))
    {
        m_WakeUpCount.fetch_add(1);
        m_Semaphore.Signal();
    }
    {
        Mutex::AutoLock lock(m_StagingMutex);
        for (SubstanceRequest* request : m_Staging)
            DeleteRequest(request);
        m_Staging.clear();
    }
    if (!m_Waiting.load() && discardQueue == 0)
        if (TimeManager* time = GetTimeManagerPtr())
        {
            Mutex::AutoLock lock(m_AnimatedMutex);
            for (ProceduralMaterial* material : m_Animated)
                material->UpdateAnimation(static_cast<float>(time->GetCurTime()));
        }
    // Up to 41 uploads against 40 computations per wake-up, so one batch per frame cannot build a
    // backlog.
    for (int uploaded = 0; uploaded < kBatchSize + 1; ++uploaded)
    {
        SubstanceRequest* request;
        {
            Mutex::AutoLock lock(m_FinishedMutex);
            if (m_Finished.empty())
                break;
            request = m_Finished.front();
            m_Finished.pop_front();
        }
        for (auto& output : request->outputs)
            output.first->UploadGeneratedOutput(output.second);
        DeleteRequest(request);
    }
    if (discardQueue == 1)
        ClearQueue();
}

// The previous active material drops to its cache size budget, unless both share a handle, which
// the last call sets anyway.
void SubstanceSystem::ActivateMaterial()
{
    ProceduralMaterial* material = GetCurrentMaterial();
    if (!material)
        return;
    Mutex::AutoLock lock(m_ActiveMutex);
    if (m_Active && m_Active->GetSubstanceHandle() != material->GetSubstanceHandle())
        ApplyMemoryBudget(m_Active, false, false);
    m_Active = material;
    ApplyMemoryBudget(material, true, false);
}

// Bytes 4 to 35 are processor entries, 68 to 71 the budget. Usage 1 writes one 9, usage 2 one for
// half the processors, other values all 32: 8 processors at usage 2 give four 9s and 28 1s. A
// processor count of 0 or 1 still gives one 9.
void SubstanceSystem::BuildHardwareResources(int usage, int processors, uint32_t budget, PKHardwareResources& out)
{
    std::memset(out.bytes, 0, sizeof(out.bytes));
    uint8_t* entries = out.bytes + 4;
    const int used = usage == 1 ? 1 : usage == 2 ? std::max(1, std::max(0, processors) / 2) : 32;
    for (int i = 0; i < 32; ++i)
        entries[i] = i < used ? 9 : 1;
    std::memcpy(out.bytes + 68, &budget, 4);
}

// Indexes 0 to 3 give 64 MB, 128 MB, 256 MB and 0. Index 7 gives 1 byte as a cache size, but 64 MB
// as the active material's step.
uint32_t SubstanceSystem::MemoryBudget(int index, bool asCurrent)
{
    static const uint32_t kBudgets[4] = {0x4000000u, 0x8000000u, 0x10000000u, 0u};
    const uint32_t budget = index >= 0 && index <= 3 ? kBudgets[index] : 1u;
    // The active material never works within a single byte.
    return asCurrent && budget == 1u ? kBudgets[0] : budget;
}

// A step up is stored before the budget is looked up, so going from step 0 to 1 takes the handle
// from 64 MB to 128 MB. Without a handle nothing changes, the step included.
void SubstanceSystem::ApplyMemoryBudget(ProceduralMaterial* material, bool asCurrent, bool stepUp)
{
    PKHandle* handle = material ? material->GetSubstanceHandle() : nullptr;
    if (!handle)
        return;
    if (stepUp)
        material->SetBudgetStep(material->GetBudgetStep() + 1);
    const uint32_t budget =
        MemoryBudget(asCurrent ? material->GetBudgetStep() : material->GetCacheSizeSetting(), asCurrent);
    PKHardwareResources resources;
    BuildHardwareResources(GetProcessorUsage(), static_cast<int>(std::thread::hardware_concurrency()), budget,
                           resources);
    if (pkHandleSetHardwareResources(handle, 0, &resources, nullptr, nullptr) != 0)
        NORVO_ERROR_OBJECT("Failed to set substance memory budget", material->GetInstanceID());
    // A step up comes from OnBudget, inside a kit call already under way, so no start is issued
    // for it.
    if (!stepUp && pkHandleStart(handle, 0) != 0)
        NORVO_ERROR_OBJECT("Failed to update substance memory budget", material->GetInstanceID());
}

void SubstanceSystem::SetProcessorUsage(int usage)
{
    m_ProcessorUsage.store(usage);
    m_Thread.SetPriority(usage == 2 || usage == 3 ? kNormalPriority : kLowPriority);
}

void* SubstanceSystem::OnMalloc(size_t size, size_t alignment)
{
    void* block = MallocWithLabel(size, std::max<size_t>(alignment, 16), kMemSubstance,
                                  kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (!block)
        NORVO_ERROR("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return block;
}

void SubstanceSystem::OnFree(void* pointer)
{
    NORVO_FREE(kMemSubstance, pointer);
}

void SubstanceSystem::OnTextureInput(void*, PKHandle*, unsigned inputIndex, void*, PKTextureInput* record)
{
    SubstanceSystem* system = GetSubstanceSystem();
    if (ProceduralMaterial* material = system ? system->GetCurrentMaterial() : nullptr)
        material->ApplyTextureInput(inputIndex, record);
}

void SubstanceSystem::SetCurrentOutputs(const std::map<ProceduralTexture*, PKOutputRecord>& outputs)
{
    Mutex::AutoLock lock(m_CurrentMutex);
    if (!m_Current)
    {
        for (const auto& output : outputs)
            NORVO_FREE(kMemSubstance, output.second.pixels);
        return;
    }
    for (const auto& output : outputs)
    {
        PKOutputRecord& record = m_Current->outputs[output.first];
        // Replaced pixels are freed, but not when the same pointer comes in again, since the
        // record goes on using it.
        if (record.pixels && record.pixels != output.second.pixels)
            NORVO_FREE(kMemSubstance, record.pixels);
        record = output.second;
    }
}

// Low 2 and high 1 give 0x100000002. The cast precedes the shift because shifting a 32-bit value
// by 32 is undefined.
uint64_t SubstanceSystem::OnPassThrough(uint32_t low, uint32_t high)
{
    return static_cast<uint64_t>(high) << 32 | low;
}

// Moves the current material one budget step up and stops at 3, the table's last entry; step 4
// would fall back to 64 MB.
void SubstanceSystem::OnBudget(PKHandle*)
{
    SubstanceSystem* system = GetSubstanceSystem();
    ProceduralMaterial* material = system ? system->GetCurrentMaterial() : nullptr;
    if (material && material->GetBudgetStep() != 3)
        system->ApplyMemoryBudget(material, true, true);
}

// Fetches one output into the current request. It is matched by UID through the registry, and an
// unregistered UID is ignored. The texture must still carry that UID, or the output is reported
// and dropped.
void SubstanceSystem::OnOutput(PKHandle* handle, unsigned outputIndex)
{
    SubstanceSystem* system = GetSubstanceSystem();
    PKOutputDesc desc;
    if (!system || pkHandleGetOutputDesc(handle, outputIndex, &desc) != 0)
        return;
    auto found = system->m_OutputRegistry.find(desc.uid);
    if (found == system->m_OutputRegistry.end())
        return;
    ProceduralTexture* texture = found->second;
    if (texture->GetCurrentUID() != desc.uid)
    {
        char message[96];
        std::snprintf(message, sizeof(message), "Received Substance output %08x with no associated texture", desc.uid);
        NORVO_WARNING(message);
        return;
    }
    // The worker waits in the kit's start call while this runs, so the current request stays put.
    SubstanceRequest* request = system->m_Current;
    if (!request)
        return;
    PKOutputRecord& record = request->outputs[texture];
    // An output delivered twice replaces the first. The record is cleared after the free, so the
    // old pointer does not stay behind.
    if (record.pixels)
        NORVO_FREE(kMemSubstance, record.pixels);
    std::memset(&record, 0, sizeof(record));
    if (pkHandleRetrieveOutput(handle, 2, desc.uid, 1, &record) != 0)
        NORVO_ERROR_OBJECT("Failed to retrieve substance texture data", request->material->GetInstanceID());
}
