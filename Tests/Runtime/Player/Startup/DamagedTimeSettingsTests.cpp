// A "mainData" whose time settings are out of range (zero, negative, NaN, tiny or huge) must be held to
// the manager's range when it is loaded, so the first frame's fixed-step loop ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Player/Loop/RecordingHooks.h"
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"

namespace
{
// Written through the manager's clamping setters, then swapped for the damaged bytes in the file.
const float kMarkerFixedDelta = 0.0123f;
const float kMarkerTimeScale = 0.625f;

struct DamagedTimeCase
{
    const char* name;
    float fixedDelta;
    float timeScale;
    float expectedFixedDelta;
    float expectedTimeScale;
};

// Keeps the case's name, not its bytes, in test listings.
void PrintTo(const DamagedTimeCase& damage, std::ostream* out)
{
    *out << damage.name;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const DamagedTimeCase kCases[] = {
    {"ZeroFixedStep", 0.0f, 1.0f, 0.0001f, 1.0f},   {"NegativeFixedStep", -1.0f, 1.0f, 0.0001f, 1.0f},
    {"NaNFixedStep", kNaN, 1.0f, 0.0001f, 1.0f},    {"TinyFixedStep", 1e-30f, 1.0f, 0.0001f, 1.0f},
    {"HugeFixedStep", 1e30f, 1.0f, 10.0f, 1.0f},    {"NaNTimeScale", 0.02f, kNaN, 0.02f, 1.0f},
    {"HugeTimeScale", 0.02f, 1e30f, 0.02f, 100.0f}, {"NegativeTimeScale", 0.02f, -3.0f, 0.02f, 0.0f},
};

void PrepareMarkers(Object* manager)
{
    if (manager->GetClassID() != TimeManager::kClassID)
        return;
    TimeManager* time = static_cast<TimeManager*>(manager);
    time->SetFixedDeltaTime(kMarkerFixedDelta);
    time->SetTimeScale(kMarkerTimeScale);
}

// Replaces the one occurrence of `marker` in the bytes; false when it is not there exactly once.
bool ReplaceFloat(std::string& bytes, float marker, float value)
{
    char from[4];
    char to[4];
    std::memcpy(from, &marker, 4);
    std::memcpy(to, &value, 4);
    const size_t at = bytes.find(std::string(from, 4));
    if (at == std::string::npos || bytes.find(std::string(from, 4), at + 1) != std::string::npos)
        return false;
    bytes.replace(at, 4, to, 4);
    return true;
}

class DamagedTimeSettingsTest : public PlayerEngineTest, public ::testing::WithParamInterface<DamagedTimeCase>
{
};

TEST_P(DamagedTimeSettingsTest, SettingsAreHeldToRangeAndFramesEnd)
{
    const DamagedTimeCase& damage = GetParam();
    SampleMainDataOptions options;
    options.prepareManager = &PrepareMarkers;
    ASSERT_TRUE(WriteMainData(options));

    const std::string path = AppendPathName(m_DataFolder, "mainData");
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_TRUE(ReplaceFloat(bytes, kMarkerFixedDelta, damage.fixedDelta));
    ASSERT_TRUE(ReplaceFloat(bytes, kMarkerTimeScale, damage.timeScale));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    ASSERT_TRUE(StartEngine());
    TimeManager& time = GetTimeManager();
    EXPECT_FLOAT_EQ(time.GetFixedDeltaTime(), damage.expectedFixedDelta);
    EXPECT_FLOAT_EQ(time.GetTimeScale(), damage.expectedTimeScale);
    EXPECT_GE(time.GetMaximumDeltaTime(), time.GetFixedDeltaTime());

    // A frame that took a whole second: the fixed steps it runs are bounded by the maximum timestep.
    PlayerTestBehaviour* behaviour = MakeBehaviour();
    behaviour->JoinManagers();
    const double bound = time.GetMaximumDeltaTime() * time.GetTimeScale() / time.GetFixedDeltaTime() + 2.0;
    for (int frame = 0; frame < 4; ++frame)
    {
        SetClock(Clock() + 1.0);
        RecordingHooks::Events().clear();
        ASSERT_EQ(PlayerRunFrameUntilQuit(), kPlayerFrameRan);
        const std::vector<std::string>& events = RecordingHooks::Events();
        EXPECT_LE(static_cast<double>(std::count(events.begin(), events.end(), std::string("FixedUpdate"))), bound)
            << "frame " << frame;
    }
    RecordingHooks::Events().clear();
}

INSTANTIATE_TEST_SUITE_P(MainData, DamagedTimeSettingsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamagedTimeCase>& info) { return info.param.name; });
} // namespace
