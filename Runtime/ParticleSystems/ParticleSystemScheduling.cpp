// The per-frame particle step: the list of systems that need updates, one job per system in two
// groups (systems that cast world-collision rays, which the main thread waits for at once, and the
// rest, joined after LateUpdate or by the first script call), and the ray budget shared among
// budgeted systems. The list, the pending flag and the group handles are touched by the main thread
// only; while jobs run each system belongs to its job.
#include <algorithm>
#include <vector>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/Player/Settings/QualitySetting.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
const float kMinFrameDeltaTime = 0.0001f;
const int kQualitySkipFrames = 2;
const int kSkippedFramesAtQuality2 = 4;

struct ParticleFrame
{
    std::vector<ParticleSystem*> systems;
    bool jobsPending = false;
    int rayGroup = -1;   // systems with a ray budget; waited for at once
    int otherGroup = -1; // everything else; joined by SyncJobs
};

ParticleFrame& Frame()
{
    static ParticleFrame frame;
    return frame;
}

float FrameDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetDeltaTime() : 0.0f;
}

int ParticleRaycastBudget()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? quality->GetCurrent().particleRaycastBudget : 0;
}

void WaitForGroup(int& group)
{
    if (group >= 0)
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(group);
    group = -1;
}

// A group of `count` jobs, or -1: the jobs then run on this thread as they are submitted.
int BeginGroup(int count)
{
    JobScheduler* scheduler = GetJobScheduler();
    return scheduler && count > 0 ? scheduler->BeginGroup(count) : -1;
}

void Submit(int group, ParticleSystem* system)
{
    JobScheduler* scheduler = GetJobScheduler();
    if (group >= 0 && scheduler && scheduler->SubmitJob(group, &ParticleSystem::UpdateJob, system, nullptr))
        return;
    ParticleSystem::UpdateJob(system);
}
} // namespace

void ParticleSystem::AddToManager()
{
    if (m_ManagerIndex >= 0)
        return;
    std::vector<ParticleSystem*>& systems = Frame().systems;
    if (systems.capacity() == 0)
        systems.reserve(32);
    m_ManagerIndex = static_cast<int>(systems.size());
    systems.push_back(this);
}

void ParticleSystem::RemoveFromManager()
{
    if (m_ManagerIndex < 0)
        return;
    std::vector<ParticleSystem*>& systems = Frame().systems;
    ParticleSystem* last = systems.back();
    systems[static_cast<size_t>(m_ManagerIndex)] = last;
    last->m_ManagerIndex = m_ManagerIndex;
    systems.pop_back();
    m_ManagerIndex = -1;
}

int ParticleSystem::GetListedCount()
{
    return static_cast<int>(Frame().systems.size());
}

ParticleSystem* ParticleSystem::GetListed(int index)
{
    return Frame().systems[static_cast<size_t>(index)];
}

void ParticleSystem::ResetManager()
{
    ParticleFrame& frame = Frame();
    for (ParticleSystem* system : frame.systems)
        system->m_ManagerIndex = -1;
    frame.systems.clear();
    frame.jobsPending = false;
    frame.rayGroup = frame.otherGroup = -1;
}

int32_t ParticleSystem::UpdateJob(void* data)
{
    ParticleSystem* system = static_cast<ParticleSystem*>(data);
    system->Update(system->m_Particles, system->m_JobDeltaTime, false, false, system->m_RayBudget);
    return 0;
}

void ParticleSystem::StartFrameUpdates()
{
    const float dt = FrameDeltaTime();
    if (!(dt >= kMinFrameDeltaTime))
        return;
    ParticleFrame& frame = Frame();
    for (size_t i = 0; i < frame.systems.size();)
    {
        ParticleSystem* system = frame.systems[i];
        if (system->IsGameObjectActive())
        {
            system->m_State.recordSubEmits = true;
            system->PrepareUpdate(dt, false);
            ++i;
        }
        else
        {
            // The last system moves into this place and is examined next.
            system->RemoveFromManager();
        }
    }
    frame.jobsPending = true;
    AssignRayBudgets();

    int budgeted = 0;
    for (ParticleSystem* system : frame.systems)
        budgeted += system->m_RayBudget > 0 ? 1 : 0;
    const int others = static_cast<int>(frame.systems.size()) - budgeted;
    frame.rayGroup = BeginGroup(budgeted);
    frame.otherGroup = BeginGroup(others);
    for (ParticleSystem* system : frame.systems)
    {
        system->m_JobDeltaTime = dt;
        Submit(system->m_RayBudget > 0 ? frame.rayGroup : frame.otherGroup, system);
    }
    // World-collision traces must not overlap the rest of the frame.
    WaitForGroup(frame.rayGroup);
}

void ParticleSystem::SyncJobs()
{
    ParticleFrame& frame = Frame();
    if (!frame.jobsPending)
        return;
    WaitForGroup(frame.otherGroup);
    if (!(FrameDeltaTime() >= kMinFrameDeltaTime))
        return;
    // Finishing may unlist nothing, but index so that a change could not skip a system.
    for (size_t i = 0; i < frame.systems.size(); ++i)
        frame.systems[i]->FinishUpdate();
    frame.jobsPending = false;
}

void ParticleSystem::SendCollisionMessages()
{
    // By instance id: a script answering a message may destroy any system, this one included.
    std::vector<int32_t> senders;
    for (ParticleSystem* system : Frame().systems)
        if (system->IsGameObjectActive() && system->m_CollisionModule->collisionMessages)
            senders.push_back(system->GetInstanceID());
    for (int32_t id : senders)
    {
        ParticleSystem* system = dynamic_cast<ParticleSystem*>(Object::IDToPointer(id));
        Norvo::GameObject* gameObject = system ? system->GetGameObject() : nullptr;
        if (!gameObject)
            continue;
        system->m_Particles.collisionEvents.Swap();
        system->m_Particles.collisionEvents.SendMessages(*gameObject);
    }
}

void ParticleSystem::FinishFrameUpdates()
{
    SyncJobs();
    SendCollisionMessages();
    ParticleFrame& frame = Frame();
    for (size_t i = 0; i < frame.systems.size();)
    {
        ParticleSystem* system = frame.systems[i];
        const ParticleRunState& state = system->m_State;
        if (system->m_Particles.Count() == 0 && state.playing && state.stopEmitting)
        {
            system->m_State.playing = false;
            system->RemoveFromManager();
        }
        else
        {
            ++i;
        }
    }
}

bool ParticleSystem::UsesRaycastBudget() const
{
    return IsGameObjectActive() && m_CollisionModule->enabled && m_CollisionModule->type == CollisionModule::kWorld &&
           m_CollisionSkipCounter == 0;
}

void ParticleSystem::AssignRayBudgets()
{
    std::vector<ParticleSystem*>& systems = Frame().systems;
    int budgeted = 0;
    for (ParticleSystem* system : systems)
    {
        const int quality = system->m_CollisionModule->quality;
        if (quality != system->m_SeenCollisionQuality)
        {
            system->m_CollisionSkipFrames = system->m_CollisionSkipCounter =
                quality == kQualitySkipFrames ? kSkippedFramesAtQuality2 : 0;
            system->m_SeenCollisionQuality = quality;
        }
        system->m_RayBudget = 0;
        if (system->UsesRaycastBudget())
        {
            if (quality <= 0)
                system->m_RayBudget = static_cast<int>(std::min<size_t>(system->m_Particles.Count(), INT32_MAX));
            else
                ++budgeted;
        }
    }

    auto isBudgeted = [](const ParticleSystem* system)
    { return system->m_CollisionModule->quality > 0 && system->UsesRaycastBudget(); };
    if (budgeted > 0)
    {
        int total = ParticleRaycastBudget();
        const int share = std::max(total / budgeted, 0);
        for (ParticleSystem* system : systems)
        {
            if (!isBudgeted(system))
                continue;
            const int count = static_cast<int>(std::min<size_t>(system->m_Particles.Count(), INT32_MAX));
            system->m_RayBudget = std::min(share, count);
            total = std::max(total - system->m_RayBudget, 0);
        }
        for (ParticleSystem* system : systems)
        {
            if (!isBudgeted(system))
                continue;
            const int count = static_cast<int>(std::min<size_t>(system->m_Particles.Count(), INT32_MAX));
            const int more = std::min(count - system->m_RayBudget, total);
            system->m_RayBudget += more;
            total -= more;
        }
    }
    // Every frame, not only in budgeted ones: a quality-2 system alone would otherwise keep its counter
    // and never be budgeted again.
    for (ParticleSystem* system : systems)
    {
        if (system->m_CollisionSkipCounter != 0)
            --system->m_CollisionSkipCounter;
        else
            system->m_CollisionSkipCounter = system->m_CollisionSkipFrames;
    }
}
