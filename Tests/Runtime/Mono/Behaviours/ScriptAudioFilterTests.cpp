// A behaviour's "OnAudioFilterRead" as a script filter on the mixer: through the audio module, on the
// sound kit's loopback output with a fake stereo driver.
#ifdef NORVO_MONO_TESTS_HAVE_SOUND
#include <cmath>
#include <thread>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/RecordDevice.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Sound/Audio/AudioCustomFilter.h"
#include "Runtime/Sound/Audio/AudioFilter.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/AudioModule.h"
#include "Runtime/Sound/SoundReset.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"
#include "Tests/Support/LogCapture.h"

// Mono's own export, counting the collections run so far in one generation. The steady-state test
// compares generation 0 before and after a long run, so a single collection in between shows.
extern "C" int mono_gc_collection_count(int generation);

namespace
{
using namespace ScriptBehaviourTesting;

SoundKit::OutputDevice* MakeStereoLoopback()
{
    return new SoundKit::LoopbackOutput({{"Fake stereo", 0, SoundKit::kSpeakerStereo, 0}});
}

// No microphones: the platform's capture devices are never probed.
SoundKit::RecordDevice* MakeNoRecorder()
{
    return new SoundKit::FakeRecordDevice({});
}

struct Measure
{
    double rms = 0.0;
    double frequency = 0.0;
};

// RMS and zero-crossing frequency of the left channel of interleaved stereo at 44.1 kHz.
Measure MeasureLeft(const std::vector<float>& stereo)
{
    Measure measure;
    size_t frames = stereo.size() / 2, crossings = 0;
    for (size_t i = 0; i < frames; ++i)
    {
        measure.rms += double(stereo[2 * i]) * stereo[2 * i];
        // A crossing is a change of sign between neighbouring left samples; zero counts as
        // positive, so a constant signal has none.
        if (i > 0 && (stereo[2 * i - 2] < 0.0f) != (stereo[2 * i] < 0.0f))
            ++crossings;
    }
    if (frames)
    {
        measure.rms = std::sqrt(measure.rms / frames);
        // Two crossings make one cycle. Over 8192 frames, 0.18576 seconds, a 1000 Hz tone crosses
        // about 371 times: 371 / 2 / 0.18576 gives about 999 Hz, and one crossing more or less
        // shifts the result by under 3 Hz.
        measure.frequency = crossings / 2.0 / (frames / 44100.0);
    }
    return measure;
}

class ScriptAudioFilterTest : public ScriptBehaviourFixture
{
  protected:
    // The factories go in before the manager is produced, so that the system it brings up finds
    // the loopback. The manager is not woken here: Start does that, with the test's block length.
    void SetUp() override
    {
        ScriptBehaviourFixture::SetUp();
        SoundKit::SetOutputFactory(&MakeStereoLoopback);
        SoundKit::SetRecordDeviceFactory(&MakeNoRecorder);
        AudioManager::RegisterClassStatic();
        RegisterAudioModule();
        manager = static_cast<AudioManager*>(
            Object::Produce(ClassID::kAudioManager, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
    }
    void TearDown() override
    {
        // Registered after the class tables were built, the manager is not found among all objects:
        // it goes first, and its kit with it.
        SetManagerPtrInContext(ManagerContext::kAudioManager, nullptr);
        DeleteObjectBatch({manager});
        ScriptBehaviourFixture::TearDown();
        // The behaviours, and the filters they hold, live until the base teardown deletes them, so
        // the sound globals and the factories are reset only after it.
        ResetSoundGlobals();
        SoundKit::SetOutputFactory(nullptr);
        SoundKit::SetRecordDeviceFactory(nullptr);
    }
    // Must come before Output, Attach and PlayLevel, which reach through the manager to its system
    // and master group. The block length is set first because waking the manager is what brings
    // the sound system up with it.
    void Start(int blockLength)
    {
        manager->m_DSPBufferSize = blockLength;
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        ASSERT_NE(manager->GetMasterGroup(), nullptr);
    }
    SoundKit::LoopbackOutput& Output()
    {
        // The cast holds because MakeStereoLoopback is the factory installed in SetUp.
        return *static_cast<SoundKit::LoopbackOutput*>(manager->GetSystem()->GetOutputDevice());
    }
    // The behaviour's filter on the master group.
    SoundKit::DSP* Attach(MonoBehaviour* behaviour)
    {
        SoundKit::DSP* dsp = behaviour->GetCustomFilterDSP();
        EXPECT_NE(dsp, nullptr);
        if (dsp)
            manager->GetMasterGroup()->AddDSP(dsp);
        return dsp;
    }
    // A constant-level mono sound, playing.
    void PlayLevel(float level)
    {
        // Kept in a field so that the buffer outlives this call while the sound plays.
        levelSamples.assign(44100, level);
        SoundKit::CreateSoundInfo info;
        // The length is in bytes: 44100 floats of 4 bytes make 176400. Raw data has no header to
        // give the channel count, rate and format.
        info.length = unsigned(levelSamples.size() * sizeof(float));
        info.numChannels = 1;
        info.defaultFrequency = 44100;
        info.format = SoundKit::kFormatPCMFloat;
        manager->GetSystem()->CreateSound(reinterpret_cast<const char*>(levelSamples.data()),
                                          SoundKit::kModeMemory | SoundKit::kModeRaw, &info, &level_sound);
        manager->PlaySound(level_sound, false);
    }

    // Sources, for the tests that play through one.
    static void RegisterSourceClasses() { AudioSource::RegisterClassStatic(); }

    AudioManager* manager = nullptr;
    std::vector<float> levelSamples;
    SoundKit::Sound* level_sound = nullptr;
};

TEST_F(ScriptAudioFilterTest, AToneWrittenByTheScriptReachesTheOutput)
{
    Start(1024);
    MonoBehaviour* tone = AddScript("ToneFilter");
    Attach(tone);
    Output().Pump(1024 * 8);
    Measure heard = MeasureLeft(Output().TakeOutput());
    // The RMS of a sine is its peak over the square root of two, so a peak of 0.5 reads as about
    // 0.354.
    EXPECT_NEAR(heard.rms, 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(heard.frequency, 1000.0, 15.0);

    tone->SetEnabled(false);
    // Nothing else plays, so a bypassed filter has only silence to pass on. The tone heard before
    // was already taken, or it would still count.
    Output().Pump(1024 * 2);
    EXPECT_EQ(MeasureLeft(Output().TakeOutput()).rms, 0.0) << "a disabled behaviour's filter is bypassed";
}

// A source without a clip plays its game object's first filter, when that is a script filter: the
// script's tone reaches the output through the source's own channel, and stops with the source.
TEST_F(ScriptAudioFilterTest, ASourceWithOnlyAScriptFilterPlaysTheFiltersOutput)
{
    RegisterSourceClasses();
    Start(1024);
    MonoBehaviour* tone = AddScript("ToneFilter");
    auto* source =
        static_cast<AudioSource*>(Object::Produce(ClassID::kAudioSource, 0, kMemBaseObject, kCreateObjectDefault));
    host->AddComponentInternal(source);
    source->m_PlayOnAwake = false;
    Output().Pump(1024 * 2);
    EXPECT_EQ(MeasureLeft(Output().TakeOutput()).rms, 0.0) << "silent before Play";

    LogCapture log;
    source->Play(0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(tone->GetAudioCustomFilter()->GetPlayingSource(), source);
    Output().Pump(1024 * 8);
    Measure heard = MeasureLeft(Output().TakeOutput());
    EXPECT_NEAR(heard.rms, 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(heard.frequency, 1000.0, 15.0);

    source->Stop(true);
    EXPECT_EQ(tone->GetAudioCustomFilter()->GetPlayingSource(), nullptr);
    Output().Pump(1024 * 2);
    EXPECT_EQ(MeasureLeft(Output().TakeOutput()).rms, 0.0) << "silent after Stop";

    // The filter's unit going away stops the source that plays it.
    source->Play(0);
    ASSERT_TRUE(source->IsPlaying());
    tone->GetAudioCustomFilter()->ReleaseDSP();
    // Stop is not called here: the source has to learn from the release alone that it no longer
    // plays.
    EXPECT_FALSE(source->IsPlaying());
    Output().Pump(1024 * 2);
    EXPECT_EQ(MeasureLeft(Output().TakeOutput()).rms, 0.0) << "silent after the filter's release";
    EXPECT_EQ(log.Count(), 0u) << log.All();
}

TEST_F(ScriptAudioFilterTest, BehaviourWithoutTheMethodGetsNoFilter)
{
    Start(256);
    MonoBehaviour* plain = AddScript("LifecycleScript");
    EXPECT_EQ(plain->GetCustomFilterDSP(), nullptr);
    EXPECT_EQ(plain->GetAudioCustomFilter(), nullptr);
}

TEST_F(ScriptAudioFilterTest, AThrowingFilterIsLoggedEachBlockAndLeavesTheBlockAsHanded)
{
    Start(256);
    Attach(AddScript("ThrowingFilter"));
    PlayLevel(0.25f);
    LogCapture log;
    Output().Pump(256 * 3);
    std::vector<float> heard = Output().TakeOutput();
    ASSERT_EQ(heard.size(), 256u * 3 * 2);
    // The mono level comes out at 0.25 in both channels, so the exception neither silences the
    // block nor changes it.
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_FLOAT_EQ(heard[i], 0.25f) << "sample " << i;
    EXPECT_EQ(log.CountContaining("filter failed"), 3u);
    // Released before TearDown, which deletes the manager and the kit the sound belongs to.
    level_sound->Release();
}

TEST_F(ScriptAudioFilterTest, GarbageCollectionsStayFlatOver1000Blocks)
{
    Start(64);
    Attach(AddScript("ToneFilter"));
    // The first blocks may allocate, for instance while the callback is compiled, so ten run
    // before the count is taken.
    Output().Pump(64 * 10);
    const int collections = mono_gc_collection_count(0);
    Output().Pump(64 * 1000);
    EXPECT_EQ(mono_gc_collection_count(0), collections);
    // Shows that the filter really ran: a flat collection count would also come from a script that
    // was never called.
    EXPECT_GT(MeasureLeft(Output().TakeOutput()).rms, 0.3);
}

// Run under ThreadSanitizer: the main thread disables, enables and reloads while the mixer thread
// runs the filter.
TEST_F(ScriptAudioFilterTest, ReloadAndDisableWhileTheFilterRuns)
{
    Start(64);
    MonoBehaviour* tone = AddScript("ToneFilter");
    Attach(tone);
    std::thread pump(
        [this]
        {
            for (int i = 0; i < 200; ++i)
                Output().Pump(64);
        });
    for (int i = 0; i < 50; ++i)
    {
        // The last pass has i = 49, which is odd, so the loop leaves the behaviour disabled.
        tone->SetEnabled(i % 2 == 0);
        std::this_thread::yield();
    }
    // Joined before the reload, since Pump goes through the system and output device that the
    // reload replaces.
    pump.join();
    manager->ReloadSoundSystem();
    // The reloaded system has a master group without the filter, so the unit is asked for again
    // and added anew.
    manager->GetMasterGroup()->AddDSP(tone->GetCustomFilterDSP());
    tone->SetEnabled(true);
    std::thread again(
        [this]
        {
            for (int i = 0; i < 50; ++i)
                Output().Pump(64);
        });
    tone->SetEnabled(false);
    tone->SetEnabled(true);
    again.join();
    // Blocks pumped between the two calls may be silent, so the bound is well below the tone's
    // full 0.354.
    EXPECT_GT(MeasureLeft(Output().TakeOutput()).rms, 0.1);
}

TEST_F(ScriptAudioFilterTest, FilterOfTypeNoDSPMakesNoUnit)
{
    Start(256);
    struct PlainFilter : AudioFilter
    {
        explicit PlainFilter(int type) : AudioFilter(kMemBaseObject, type) {}
    };
    PlainFilter none(AudioFilter::kNoDSP);
    EXPECT_EQ(none.GetDSP(), nullptr);
    PlainFilter typed(1);
    ASSERT_NE(typed.GetDSP(), nullptr);
    // Starts as true so that a call that wrote nothing would fail the check.
    bool bypass = true;
    typed.GetDSP()->GetBypass(&bypass);
    EXPECT_FALSE(bypass);
}
} // namespace

// A stand-in for the physics body, under its class id.
class FakeRigidbody : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(FakeRigidbody, ClassID::kRigidbody, Norvo::Component)

  public:
    explicit FakeRigidbody(MemLabel label) : Norvo::Component(label) {}
};
NORVO_IMPLEMENT_OBJECT_CLASS(FakeRigidbody)

namespace
{
class AudioVelocityModeTest : public ScriptBehaviourFixture
{
};

TEST_F(AudioVelocityModeTest, VelocityFollowsTheFixedStepUnderARigidbody)
{
    FakeRigidbody::RegisterClassStatic();
    Norvo::GameObject* root = MakeGameObject("root");
    Norvo::GameObject* child = MakeGameObject("child", root);
    EXPECT_EQ(AudioManager::GetAutomaticVelocityUpdateMode(child), 2);
    Object* body = Object::Produce(ClassID::kRigidbody, 0, kMemBaseObject, kCreateObjectDefault);
    root->AddComponentInternal(static_cast<Norvo::Component*>(body));
    // The body sits on the root but the child is asked, so the search must climb the parents. Mode
    // 2 turns into 1 once a body is found; no object at all gives 2.
    EXPECT_EQ(AudioManager::GetAutomaticVelocityUpdateMode(child), 1);
    EXPECT_EQ(AudioManager::GetAutomaticVelocityUpdateMode(nullptr), 2);
    // Registered after the class tables were built, the body is not found among all objects.
    DeleteObjectBatch({body});
}
} // namespace
#endif
