#include "Classes/ReplayClock.h"

#include "Libraries/Nimbex/NimbexCloud.h"
#include "Runtime/Bindings/Rand.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
ReplayClock* s_Installed = nullptr;
// How long a frame waits at most for the loading thread: longer than any step of the game's loads on a
// machine busy with other work.
const double kLoadingWaitSeconds = 5.0;
} // namespace

ReplayClock::ReplayClock() = default;

ReplayClock::~ReplayClock()
{
    if (s_Installed == this)
    {
        SetTimeSinceStartupFunction(nullptr);
        PreloadManager::SetRepeatableIntegration(false);
        s_Installed = nullptr;
    }
}

void ReplayClock::SleepUntil(double deadline)
{
    if (PreloadManager* loading = GetPreloadManagerPtr())
        loading->WaitForLoadingThreadToSettle(kLoadingWaitSeconds);
    DrainNimbexCloud();
    if (deadline > m_Now)
        m_Now = deadline;
}

void ReplayClock::Install()
{
    GetScriptingRand().SetSeed(kRandomSeed);
    PreloadManager::SetRepeatableIntegration(true);
    s_Installed = this;
    SetTimeSinceStartupFunction(&ReplayClock::EngineSeconds);
}

double ReplayClock::EngineSeconds()
{
    return s_Installed ? s_Installed->m_Now : 0.0;
}
