/*
 * Checks audio sources mostly by what reaches the mix: tests play generated clips into a loopback
 * output, pump it by hand and compare peaks of the samples. The first part feeds settings straight
 * to the rolloff formula without any source. The later fixtures build on each other: one wakes the
 * manager and makes sources and tones, the next adds listeners for distance tests. Time moves only
 * when the output is pumped, and manager work such as starting delayed plays, reading positions
 * and dropping ended sources happens in its update, so the order of settings, update and pump
 * matters in nearly all of these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestFixture.h"
#include "AudioTestWav.h"
#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioRolloff.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One row of the table below: the rolloff settings, the distance to ask about and the gain
// expected there. The name becomes the test's suffix, so it must be unique and hold only
// characters that are valid in an identifier.
struct RolloffCase
{
    const char* name;
    int mode;
    float minDistance, maxDistance, rolloffScale, distance, gain;
};

class AudioRolloffTest : public ::testing::TestWithParam<RolloffCase>
{
};

TEST_P(AudioRolloffTest, GainAtDistance)
{
    const RolloffCase& c = GetParam();
    AudioRolloffSettings settings;
    settings.mode = c.mode;
    settings.minDistance = c.minDistance;
    settings.maxDistance = c.maxDistance;
    settings.rolloffScale = c.rolloffScale;
    // A straight line from 1 at 0 to 0 at 1.
    Keyframe keys[2] = {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)};
    // A slope of -1 matches the fall of 1 over one unit on both sides of the segment, which keeps
    // it straight. The CustomQuarter row depends on this: position 0.25 must give exactly 0.75.
    for (Keyframe& key : keys)
        key.inSlope = key.outSlope = -1.0f;
    settings.customCurve.AddKey(keys[0]);
    settings.customCurve.AddKey(keys[1]);
    EXPECT_NEAR(ComputeRolloffGain(settings, c.distance), c.gain, 1e-5f);
}

// Logarithmic gain is min / (min + scale * (distance - min)): at distance 4 with min 1, scale 1
// gives 1 / (1 + 3) = 0.25 and scale 2 gives 1 / (1 + 6) = 1/7. The custom curve is read at
// distance / max, so 2.5 of 10 reads position 0.25. The degenerate rows pin results where a
// division by zero threatens: a logarithmic min of 0 is silent at distance 0, while linear with
// min equal to max and custom with max 0 stay at full gain, as does a mode outside the known ones.
INSTANTIATE_TEST_SUITE_P(Modes, AudioRolloffTest,
                         ::testing::Values(RolloffCase{"LogBelowMin", kRolloffLogarithmic, 1, 500, 1, 0.5f, 1.0f},
                                           RolloffCase{"LogAt4", kRolloffLogarithmic, 1, 500, 1, 4.0f, 0.25f},
                                           RolloffCase{"LogScale2At4", kRolloffLogarithmic, 1, 500, 2, 4.0f,
                                                       1.0f / 7.0f},
                                           RolloffCase{"LogMinZero", kRolloffLogarithmic, 0, 500, 1, 0.0f, 0.0f},
                                           RolloffCase{"LinearMinEqualsMax", kRolloffLinear, 2, 2, 1, 10.0f, 1.0f},
                                           RolloffCase{"LinearHalfway", kRolloffLinear, 0, 10, 1, 5.0f, 0.5f},
                                           RolloffCase{"LinearPastMax", kRolloffLinear, 0, 10, 1, 50.0f, 0.0f},
                                           RolloffCase{"CustomQuarter", kRolloffCustom, 0, 10, 1, 2.5f, 0.75f},
                                           RolloffCase{"CustomNoMax", kRolloffCustom, 0, 0, 1, 2.5f, 1.0f},
                                           RolloffCase{"UnknownMode", 7, 1, 10, 1, 5.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<RolloffCase>& info)
                         { return std::string(info.param.name); });

class AudioSourceTest : public AudioTestFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture goes first, since the manager is used right after it.
        AudioTestFixture::SetUp();
        Manager().AwakeFromLoad(kDefaultAwakeFromLoad);
    }

    // Makes a game object with a transform and a source, ready but silent. Passing null is allowed
    // and gives a source without a clip. The game object stays reachable through the source, which
    // is how tests move, deactivate or destroy it.
    AudioSource* NewSource(AudioClip* clip)
    {
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Speaker", "Transform", "AudioSource", nullptr);
        AudioSource* source = gameObject->QueryComponent<AudioSource>();
        // Cleared so that a later activation or enabling does not start the sound unless the test
        // asks for it.
        source->m_PlayOnAwake = false;
        source->SetClip(clip);
        return source;
    }

    // Mixes `seconds` after an audio update and answers the peak of the first output channel.
    std::vector<float> Hear(float seconds)
    {
        // The update comes before the mixing so that plays, positions and settings waiting for the
        // manager are in force for the samples pumped below. Whatever happens during the pump,
        // such as a clip ending, is therefore seen by the manager only at the next update.
        Manager().Update();
        SoundKit::LoopbackOutput* loopback = Loopback();
        // Throws away what was mixed earlier, so the result holds this call's samples alone.
        loopback->TakeOutput();
        loopback->Pump(int(seconds * loopback->GetRate()));
        std::vector<float> heard = loopback->TakeOutput();
        std::vector<float> left;
        // The output is interleaved, so stepping by the channel count picks channel 0. The result
        // has one sample per frame, and index seconds * rate finds a moment in it.
        for (size_t i = 0; i < heard.size(); i += size_t(loopback->GetChannels()))
            left.push_back(heard[i]);
        return left;
    }

    // Largest absolute sample in [begin, end). The default end is the largest size_t, which the
    // min cuts down to the sample count; an empty range gives 0.
    static float Peak(const std::vector<float>& samples, size_t begin = 0, size_t end = size_t(-1))
    {
        float peak = 0.0f;
        for (size_t i = begin; i < std::min(end, samples.size()); ++i)
            peak = std::max(peak, std::fabs(samples[i]));
        return peak;
    }

    // A constant level of 0.5 rather than a wave: any stretch of it has the same peak, so the
    // ratio of two peaks is directly the ratio of two gains, whatever part of the clip was mixed.
    // The default 2 seconds make 44100 samples.
    AudioClip* Tone(float seconds = 2.0f)
    {
        return MakeWavClip(std::vector<float>(size_t(seconds * 22050), 0.5f), 22050);
    }
};

TEST_F(AudioSourceTest, VolumeAndMuteShowInTheMix)
{
    AudioSource* source = NewSource(Tone());
    source->Play();
    // Levels are compared with this measured peak, not with the clip's 0.5, so the tests do not
    // depend on what the rest of the mix does to the level.
    float full = Peak(Hear(0.1f));
    ASSERT_GT(full, 0.1f);
    source->SetVolume(0.5f);
    EXPECT_NEAR(Peak(Hear(0.1f)), full * 0.5f, full * 0.02f);
    source->SetMute(true);
    EXPECT_LT(Peak(Hear(0.1f)), 1e-4f);
}

// Each setter sends only its own setting to the playing channels: the others must stay as they were.
TEST_F(AudioSourceTest, ASettingChangedWhilePlayingKeepsTheOthers)
{
    AudioClip* clip = Tone();
    AudioSource* source = NewSource(clip);
    source->Play();
    float full = Peak(Hear(0.1f));
    ASSERT_GT(full, 0.1f);
    source->SetVolume(0.5f);
    source->SetMute(true);
    // The priority is sent while the source is muted, and the mute is lifted last. The peak must
    // come back at half: a setter that sent a default volume along with its own setting would give
    // another level.
    source->SetPriority(10);
    source->SetMute(false);
    EXPECT_NEAR(Peak(Hear(0.1f)), full * 0.5f, full * 0.02f);
    // Ends the main channel, so that the one-shot below is the only thing heard.
    source->Stop(true);
    source->SetVolume(1.0f);
    source->PlayOneShot(clip, 0.5f);
    // The one-shot keeps its own scale of 0.5 under the new source volume of 0.5, hence 0.5 * 0.5
    // = 0.25 of the full level. Overwriting the scale instead of multiplying would give 0.5.
    source->SetVolume(0.5f);
    EXPECT_NEAR(Peak(Hear(0.1f)), full * 0.25f, full * 0.02f);
    source->SetMute(true);
    EXPECT_LT(Peak(Hear(0.1f)), 1e-4f);
}

// A pooled source is woken with no clip, then given one: the play routes it to the mix.
TEST_F(AudioSourceTest, ASourceWokenWithoutAClipPlaysTheClipItIsGivenLater)
{
    AudioClip* clip = Tone();
    AudioSource* source = NewSource(nullptr);
    source->m_PlayOnAwake = true;
    // Off and on again wakes the source a second time, now with play on awake set but still
    // nothing to play.
    source->GetGameObject()->SetActive(false);
    source->GetGameObject()->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(clip);
    source->Play();
    EXPECT_GT(Peak(Hear(0.1f)), 0.1f);
}

TEST_F(AudioSourceTest, PanMovesTheSoundBetweenTheSpeakers)
{
    AudioSource* source = NewSource(Tone());
    source->SetPan(-1.0f);
    source->Play();
    Manager().Update();
    // Pumps by hand because Hear keeps just the first channel and both sides are needed here. The
    // loop below reads the samples as left and right pairs, so it relies on a stereo output.
    SoundKit::LoopbackOutput* loopback = Loopback();
    loopback->TakeOutput();
    loopback->Pump(2048);
    std::vector<float> heard = loopback->TakeOutput();
    float left = 0, right = 0;
    for (size_t i = 0; i + 1 < heard.size(); i += 2)
        left = std::max(left, std::fabs(heard[i])), right = std::max(right, std::fabs(heard[i + 1]));
    EXPECT_GT(left, 0.1f);
    EXPECT_LT(right, left * 0.1f);
}

TEST_F(AudioSourceTest, PlayAfterPauseResumesWherePlayOnAPlayingSourceRestarts)
{
    AudioSource* source = NewSource(Tone());
    source->Play();
    Hear(0.5f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // About 0.5 seconds have been mixed; the bound of 0.3 leaves room for buffering. This position
    // is what the resume is measured against.
    float pausedAt = source->GetTime();
    EXPECT_GT(pausedAt, 0.3f);
    EXPECT_LT(Peak(Hear(0.1f)), 1e-4f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), pausedAt, 0.01f) << "resumed, not restarted";
    // Moves the position well past the start again, so that a restart can be told from a play that
    // just carries on.
    Hear(0.1f);
    source->Play();
    EXPECT_LT(source->GetTime(), 0.05f) << "a second Play restarts at the sample position";
}

TEST_F(AudioSourceTest, IsPlayingEndsWithTheClip)
{
    AudioSource* source = NewSource(Tone(0.2f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Hear(0.5f);
    // The update inside Hear ran before the 0.2 second clip had ended. This second one lets the
    // manager notice the finished channel and take the source off its active list.
    Manager().Update();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(Manager().IsSourceActive(source));
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastTheEnd)
{
    AudioSource* source = NewSource(Tone(0.2f));
    source->SetLoop(true);
    source->Play();
    std::vector<float> heard = Hear(0.5f);
    // The last 100 samples lie near 0.5 seconds, some 0.3 seconds after a clip of 0.2 seconds
    // would have fallen silent without the loop.
    EXPECT_GT(Peak(heard, heard.size() - 100), 0.1f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipRuns)
{
    AudioSource* source = NewSource(Tone());
    source->SetPitch(2.0f);
    source->Play();
    Hear(0.5f);
    // Half a second of output at double pitch consumes 0.5 * 2 = 1 second of the clip. GetTime
    // counts in clip time, not output time.
    EXPECT_NEAR(source->GetTime(), 1.0f, 0.1f);
    LogCapture log;
    // NaN must be refused with a message and must leave the earlier pitch of 2 in place.
    source->SetPitch(std::nanf(""));
    EXPECT_TRUE(log.Contains("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"));
    EXPECT_FLOAT_EQ(source->GetPitch(), 2.0f);
}

TEST_F(AudioSourceTest, PlayDelayedStartsAfterTheNextUpdate)
{
    AudioSource* source = NewSource(Tone());
    // A negative argument is a delay in seconds, here half a second, while a positive one is a
    // point in DSP time. The delay is counted from the update in Hear, so the sound is due at 0.5
    // seconds of what is heard; the checks leave 0.05 seconds free on each side.
    source->Play(-0.5);
    std::vector<float> heard = Hear(0.8f);
    const size_t rate = size_t(Loopback()->GetRate());
    EXPECT_LT(Peak(heard, 0, rate * 45 / 100), 1e-4f) << "silent for the delay";
    EXPECT_GT(Peak(heard, rate * 55 / 100), 0.1f);
}

// A source leaves every list of the manager (playing, paused, waiting to start) however it stops, and a
// stop of a silent source finds nothing to take out; the manager must never keep a destroyed source.
TEST_F(AudioSourceTest, AStoppedSourceLeavesTheManagersListsWhateverItWasWaitingFor)
{
    AudioSource* source = NewSource(Tone());
    source->Play(-0.5);
    // Stops the source while it is still waiting for the update that would start it. The second
    // stop has nothing left to remove and must do no harm.
    source->Stop(true);
    source->Stop(true);
    EXPECT_LT(Peak(Hear(0.8f)), 1e-4f) << "a delayed start stopped before the update sounded";
    EXPECT_FALSE(Manager().IsSourceActive(source));
    source->Play();
    source->Pause();
    // The update here settles the source as paused before a delayed play is asked for on top, so
    // the destruction below meets a source with more than one kind of state behind it.
    Hear(0.05f);
    source->Play(-0.5);
    // Makes sure the manager really holds the source at this point; otherwise the destruction
    // would prove nothing.
    ASSERT_TRUE(Manager().IsSourceActive(source) || Manager().IsSourcePaused(source));
    Norvo::DestroyGameObjectHierarchy(*source->GetGameObject());
    // 0.8 seconds outlast the delay of 0.5, so a start that survived the destruction would be
    // heard. The source pointer is dead from here on and must not be used.
    EXPECT_LT(Peak(Hear(0.8f)), 1e-4f) << "the update reached a destroyed source";
}

TEST_F(AudioSourceTest, PlayScheduledWaitsOutAGlobalPause)
{
    AudioSource* source = NewSource(Tone());
    // An absolute start, 0.3 seconds from now on the DSP clock.
    double start = Manager().GetDSPTime() + 0.3;
    source->Play(start);
    // Gives the scheduled play its update before the pause begins.
    Manager().Update();
    Manager().SetPause(true);
    Hear(0.2f);
    Manager().SetPause(false);
    std::vector<float> heard = Hear(0.5f);
    const size_t rate = size_t(Loopback()->GetRate());
    // The 0.2 seconds mixed during the pause do not count, so the full 0.3 seconds of waiting
    // remain. Without that shift the sound would begin 0.1 seconds in and break the silence
    // checked up to 0.25.
    EXPECT_LT(Peak(heard, 0, rate * 25 / 100), 1e-4f) << "the pause moved the start";
    EXPECT_GT(Peak(heard, rate * 40 / 100), 0.1f);
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlay)
{
    AudioSource* source = NewSource(Tone());
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    // A null main channel shows that the play was refused outright, not started and then silenced.
    EXPECT_TRUE(source->GetMainChannel().IsNull());
}

// Without a clip only a script filter can be played in the clip's place; an effect filter first in the
// chain is told, and nothing starts.
TEST_F(AudioSourceTest, ASourceWithoutAClipWhoseFirstFilterIsAnEffectSaysSo)
{
    AudioSource* source = NewSource(nullptr);
    // The filter goes on the source's own game object, whose name "Speaker" from NewSource appears
    // in the expected message.
    Norvo::AddComponentUnchecked(*source->GetGameObject(), ClassID::kAudioLowPassFilter);
    LogCapture log;
    source->Play();
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_TRUE(log.Contains("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                             "audiosource (Speaker)."))
        << log.All();
    // Drops the message of the first source, so the count at the end concerns the plain one alone.
    log.Clear();
    // Without any filter nothing plays, quietly.
    AudioSource* plain = NewSource(nullptr);
    plain->Play();
    EXPECT_TRUE(plain->GetMainChannel().IsNull());
    EXPECT_EQ(log.Count(), 0u) << log.All();
}

// Times from scripts never reach an integer conversion out of its range: NaN and negatives are the
// start, times past the range its end.
TEST_F(AudioSourceTest, BadTimesBecomeTheStartOrTheEndOfTheRange)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInfinity = std::numeric_limits<float>::infinity();
    const unsigned kEnd = std::numeric_limits<unsigned>::max();
    struct Case
    {
        float seconds;
        unsigned samples; // at 22050 Hz
    };
    // 1e10 seconds at 22050 Hz is about 2.2e14 samples, far over the 4294967295 an unsigned can
    // hold, so it ends at the limit. The position is not cut to the clip's 44100 samples: the
    // expected value is the limit of the type.
    const Case cases[] = {{1.0f, 22050}, {kNaN, 0}, {-3.0f, 0}, {-kInfinity, 0}, {1e10f, kEnd}, {kInfinity, kEnd}};
    AudioSource* source = NewSource(Tone());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        source->SetTime(c.seconds);
        EXPECT_EQ(source->GetTimeSamples(), c.samples);
    }

    // The scheduled times are read back from the main channel, which exists only once the source
    // plays.
    source->Play();
    const uint64_t offset = Manager().GetDSPClockOffset();
    const uint64_t rate = uint64_t(Manager().GetOutputSampleRate());
    struct ClockCase
    {
        double seconds;
        uint64_t clock;
    };
    // A time becomes seconds * output rate + clock offset: at a rate of 48000, 2 seconds give
    // 96000 plus the offset. The start of the range is therefore the offset and not 0, and times
    // that are too large stop at the maximum instead of wrapping round when the offset is added.
    const ClockCase clocks[] = {{2.0, 2 * rate + offset},
                                {std::nan(""), offset},
                                {-1.0, offset},
                                {1e300, std::numeric_limits<uint64_t>::max()},
                                {double(kInfinity), std::numeric_limits<uint64_t>::max()}};
    for (const ClockCase& c : clocks)
    {
        SCOPED_TRACE(c.seconds);
        uint64_t start = 0, end = 0;
        source->SetScheduledStartTime(c.seconds);
        source->SetScheduledEndTime(c.seconds);
        source->GetMainChannel().GetDelay(SoundKit::kDelayDSPClockStart, &start);
        source->GetMainChannel().GetDelay(SoundKit::kDelayDSPClockEnd, &end);
        EXPECT_EQ(start, c.clock);
        EXPECT_EQ(end, c.clock);
    }
}

TEST_F(AudioSourceTest, DistancesAreKeptInOrder)
{
    AudioSource* source = NewSource(nullptr);
    // A negative min distance is raised to 0. Further down, a max of 2 under a min of 5 is raised
    // to 5, which keeps min <= max.
    source->SetMinDistance(-1.0f);
    EXPECT_FLOAT_EQ(source->GetMinDistance(), 0.0f);
    source->SetMinDistance(5.0f);
    source->SetMaxDistance(2.0f);
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 5.0f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsEveryChannel)
{
    AudioClip* clip = Tone();
    AudioSource* source = NewSource(clip);
    source->Play();
    // The one-shot runs on a channel of its own beside the main one, so changing the clip has two
    // kinds of channel to stop.
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(source->GetOneShotCount(), 1u);
    source->SetClip(Tone(1.0f));
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_LT(Peak(Hear(0.1f)), 1e-4f);
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesTheMixerSilent)
{
    AudioClip* clip = MakeWavClip(std::vector<float>(44100, 0.5f), 22050, 0, 20, true);
    AudioSource* source = NewSource(clip);
    source->Play();
    // Gets the channel running in the mixer before the source is destroyed under it.
    Hear(0.05f);
    Norvo::DestroyGameObjectHierarchy(*source->GetGameObject());
    EXPECT_LT(Peak(Hear(0.1f)), 1e-4f);
}
} // namespace

namespace
{
class AudioSource3DTest : public AudioSourceTest
{
  protected:
    // Listeners are found in the order they were made, which the test with two of them depends on.
    Norvo::GameObject* NewListenerAt(const Vector3f& position)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Ears", "Transform", "AudioListener", nullptr);
        static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
        return gameObject;
    }

    static float PanLevel(AudioSource* source)
    {
        // Starts at -1, outside the range of a pan level, so a read that sets nothing cannot pass
        // for a real value.
        float level = -1.0f;
        source->GetMainChannel().Get3DPanLevel(&level);
        return level;
    }
};

TEST_F(AudioSource3DTest, OnePanLevelKeyHoldsAtEveryDistance)
{
    NewListenerAt(Vector3f(0, 0, 0));
    AudioSource* source = NewSource(MakeWavClip(std::vector<float>(44100, 0.5f), 22050, 0, 20, true));
    source->SetPanLevel(0.3f);
    const float distances[] = {0.0f, 10.0f, 400.0f, 5000.0f};
    source->Play();
    for (float distance : distances)
    {
        static_cast<Transform*>(source->GetGameObject()->GetTransform())->SetPosition(Vector3f(distance, 0, 0));
        // The new position takes effect at the update; without it each pass would read the level
        // of the distance before.
        Manager().Update();
        EXPECT_FLOAT_EQ(PanLevel(source), 0.3f) << "at " << distance;
    }
}

TEST_F(AudioSource3DTest, DistanceCurvesUseTheFirstListener)
{
    NewListenerAt(Vector3f(0, 0, 0));
    NewListenerAt(Vector3f(100, 0, 0));
    // The source is left where it was created, at the first listener. The curve is read at
    // distance / max distance, so the first listener gives 0 / 100 and level 1, while the second,
    // 100 away, would give 100 / 100 and level 0.
    AudioSource* source = NewSource(MakeWavClip(std::vector<float>(44100, 0.5f), 22050, 0, 20, true));
    // Full pan level at the first listener, none at max distance.
    Keyframe keys[2] = {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)};
    keys[0].inSlope = keys[0].outSlope = keys[1].inSlope = keys[1].outSlope = -1.0f;
    // Emptied first, so that the two keys below are the whole curve.
    source->m_PanLevelCustomCurve = AnimationCurve();
    source->m_PanLevelCustomCurve.AddKey(keys[0]);
    source->m_PanLevelCustomCurve.AddKey(keys[1]);
    source->SetMaxDistance(100.0f);
    source->Play();
    Manager().Update();
    EXPECT_NEAR(PanLevel(source), 1.0f, 1e-4f);
}

TEST_F(AudioSource3DTest, SourcesDestroyedWhileTheMixerRunsTheirRolloff)
{
    NewListenerAt(Vector3f(0, 0, 0));
    AudioClip* clip = MakeWavClip(std::vector<float>(44100, 0.5f), 22050, 0, 20, true);
    SoundKit::LoopbackOutput* loopback = Loopback();
    std::atomic<bool> done{false};
    // Mixes small blocks without pause on a second thread, so that rolloff reads fall at different
    // moments of a source's life in the 50 rounds. The lambda holds references to locals, and a
    // std::thread destroyed before its join ends the process, so nothing between here and the join
    // may leave the test early; that rules out fatal assertions in the loop.
    std::thread mixer(
        [&]
        {
            while (!done)
                loopback->Pump(256);
        });
    for (int round = 0; round < 50; ++round)
    {
        AudioSource* source = NewSource(clip);
        // The custom mode makes the mixer read the curve, the part of the rolloff that owns
        // memory.
        source->SetRolloffMode(kRolloffCustom);
        static_cast<Transform*>(source->GetGameObject()->GetTransform())->SetPosition(Vector3f(2, 0, 0));
        source->Play();
        Manager().Update();
        // Changes the rolloff while the mixer may be reading it, and the destruction follows at
        // once.
        source->SetMaxDistance(10.0f + round);
        Norvo::DestroyGameObjectHierarchy(*source->GetGameObject());
    }
    done = true;
    // After the join the loopback is used from this thread alone, so the leftovers can be dropped
    // and the silence measured.
    mixer.join();
    loopback->TakeOutput();
    EXPECT_LT(Peak(Hear(0.05f)), 1e-4f);
}
} // namespace

namespace
{
TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceIsEnabled)
{
    AudioSource* source = NewSource(Tone());
    // Disabled before the flag is set, so that the enabling below is the only event that can start
    // the sound.
    source->SetEnabled(false);
    source->m_PlayOnAwake = true;
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsScaleTheVolumeAndAreFreedWhenTheyEnd)
{
    AudioClip* clip = Tone(0.2f);
    AudioSource* source = NewSource(clip);
    source->PlayOneShot(clip, 1.0f);
    float full = Peak(Hear(0.05f));
    source->Stop(true);
    source->PlayOneShot(clip, 0.5f);
    EXPECT_NEAR(Peak(Hear(0.05f)), full * 0.5f, full * 0.02f);
    // Runs past the 0.2 seconds of the clip; the update after it frees the ended one-shot and
    // takes the source off the active list.
    Hear(0.4f);
    Manager().Update();
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_FALSE(Manager().IsSourceActive(source));
}

// Switched off, a source gives its dry and wet groups back to the kit; switched on, it makes a new pair,
// linked where the flags ask now, and plays through it with what was set meanwhile. Destroyed while off,
// it has nothing left to release.
TEST_F(AudioSourceTest, ASourceSwitchedOffReleasesItsGroupsAndSwitchedOnMakesThemAgain)
{
    AudioSource* source = NewSource(Tone());
    Norvo::GameObject* gameObject = source->GetGameObject();
    source->Play();
    const float full = Peak(Hear(0.1f));
    ASSERT_GT(full, 0.1f);
    // The groups are reached from the channel: it plays into the dry group, whose parent is the
    // wet one. Both pointers are kept past the deactivation to ask the kit whether the groups
    // still exist.
    SoundKit::ChannelGroup* dry = nullptr;
    ASSERT_EQ(source->GetMainChannel().GetChannelGroup(&dry), SoundKit::kOK);
    SoundKit::ChannelGroup* wet = dry->GetParent();
    ASSERT_NE(wet, nullptr);

    gameObject->SetActive(false);
    float volume = 0.0f;
    EXPECT_EQ(dry->GetVolume(&volume), SoundKit::kErrInvalidParam) << "the dry group outlived the deactivation";
    EXPECT_EQ(wet->GetVolume(&volume), SoundKit::kErrInvalidParam) << "the wet group outlived the deactivation";
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_LT(Peak(Hear(0.1f)), 1e-4f);
    // Set while the source has no groups, so these values have to be remembered and applied to the
    // new pair: the volume shows in the peak, the bypass in the parent of the wet group.
    source->SetVolume(0.5f);
    source->SetBypassListenerEffects(true);

    gameObject->SetActive(true);
    source->Play();
    EXPECT_NEAR(Peak(Hear(0.1f)), full * 0.5f, full * 0.02f);
    SoundKit::ChannelGroup* now = nullptr;
    ASSERT_EQ(source->GetMainChannel().GetChannelGroup(&now), SoundKit::kOK);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetVolume(&volume), SoundKit::kOK);
    EXPECT_EQ(now->GetName(), "Dry Group");
    ASSERT_NE(now->GetParent(), nullptr);
    EXPECT_EQ(now->GetParent()->GetName(), "Wet Group");
    EXPECT_EQ(now->GetParent()->GetParent(), Manager().GetNoFXUseVolumeGroup());

    gameObject->SetActive(false);
    // Listens only to the destruction: releasing the groups a second time would show up as a
    // message.
    LogCapture log;
    Norvo::DestroyGameObjectHierarchy(*gameObject);
    EXPECT_EQ(log.Count(), 0u) << log.All();
    EXPECT_LT(Peak(Hear(0.1f)), 1e-4f);
}

TEST_F(AudioSourceTest, RoutingPicksTheOutputGroupFromTheBypassAndVolumeFlags)
{
    AudioSource* source = NewSource(Tone());
    source->Play();
    SoundKit::ChannelGroup* dry = nullptr;
    ASSERT_EQ(source->GetMainChannel().GetChannelGroup(&dry), SoundKit::kOK);
    ASSERT_NE(dry, nullptr);
    EXPECT_EQ(dry->GetName(), "Dry Group");
    EXPECT_EQ(dry->GetParent()->GetName(), "Wet Group");
    EXPECT_EQ(dry->GetParent()->GetParent(), Manager().GetFXUseVolumeGroup());

    source->SetBypassListenerEffects(true);
    source->SetIgnoreListenerVolume(true);
    // The same dry group is asked again without a new play, so a flag relinks the existing groups
    // of a playing source at once.
    EXPECT_EQ(dry->GetParent()->GetParent(), Manager().GetNoFXIgnoreVolumeGroup());
    source->SetBypassEffects(true);
    EXPECT_EQ(dry->GetParent(), Manager().GetNoFXIgnoreVolumeGroup()) << "bypassing effects skips the wet group";
}
} // namespace

namespace
{
TEST_F(AudioSource3DTest, TheMixerTakesTheSourcesRolloff)
{
    NewListenerAt(Vector3f(0, 0, 0));
    AudioSource* source = NewSource(MakeWavClip(std::vector<float>(44100, 0.5f), 22050, 0, 20, true));
    source->SetRolloffMode(kRolloffLinear);
    source->SetMinDistance(0.0f);
    source->SetMaxDistance(8.0f);
    Transform* transform = static_cast<Transform*>(source->GetGameObject()->GetTransform());
    transform->SetPosition(Vector3f(0, 0, 0.5f));
    source->Play();
    // Linear gain from 0 to 8 is 1 - 0.5 / 8 = 0.9375 here and 1 - 4 / 8 = 0.5 at the second
    // position. Both lie on the z axis, so the direction from the listener stays the same and the
    // ratio of the peaks depends on distance alone.
    float near = Peak(Hear(0.05f));
    transform->SetPosition(Vector3f(0, 0, 4.0f));
    float far = Peak(Hear(0.05f));
    ASSERT_GT(near, 0.05f);
    EXPECT_NEAR(far / near, 0.5f / 0.9375f, 0.02f) << "linear rolloff from 0 to 8";
}
} // namespace

// The mixer reads the rolloff from the source's snapshot, which a settings call copies again only when
// the rolloff changed: every kind of change must still reach it, and other settings leave it as it was.
TEST_F(AudioSourceTest, TheMixersRolloffFollowsEveryRolloffChange)
{
    AudioSource* source = NewSource(Tone());
    source->Play();
    SoundKit::Channel channel = source->GetMainChannel();
    const float kDistance = 4.0f;
    // With a min distance and scale of 1, the logarithmic gain at 4 is 1 / (1 + 3) = 0.25, the
    // starting point for the changes.
    ASSERT_NEAR(AudioRolloffCallback(&channel, kDistance), 0.25f, 1e-5f);

    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up, so their order matters: a min of 2 gives 2 / (2 + 2) = 0.5, and a scale
    // of 2 on top gives 2 / (2 + 4) = 1/3. The scale and the curve key are written straight into
    // fields, which tells the source nothing; the unrelated setter after each is the settings call
    // that has to notice the difference.
    const Change changes[] = {
        {"min distance", [&] { source->SetMinDistance(2.0f); }},
        {"the manager's rolloff scale, at the next settings call",
         [&]
         {
             Manager().m_RolloffScale = 2.0f;
             source->SetVolume(0.5f);
         }},
        {"max distance",
         [&]
         {
             source->SetRolloffMode(kRolloffLinear);
             source->SetMaxDistance(8.0f);
         }},
        {"mode", [&] { source->SetRolloffMode(kRolloffCustom); }},
        {"a key of the custom curve, at the next settings call",
         [&]
         {
             source->m_RolloffCustomCurve.GetKey(0).value = 0.5f;
             source->SetPriority(10);
         }},
    };
    for (const Change& change : changes)
    {
        const float before = AudioRolloffCallback(&channel, kDistance);
        change.apply();
        const float after = AudioRolloffCallback(&channel, kDistance);
        // The gain must differ from the one before, or a stale snapshot could go unnoticed; the
        // next check then compares it with the gain the source computes from its current settings.
        EXPECT_NE(after, before) << change.what;
        EXPECT_NEAR(after, source->GetRolloffGain(kDistance), 1e-6f) << change.what;
    }
    const float held = AudioRolloffCallback(&channel, kDistance);
    source->SetVolume(1.0f);
    source->SetMute(true);
    // Compared exactly, since settings outside the rolloff must leave the snapshot's values
    // untouched. The gain stays the same even when muted, because volume and mute are no part of
    // it.
    EXPECT_EQ(AudioRolloffCallback(&channel, kDistance), held) << "settings outside the rolloff";
}
