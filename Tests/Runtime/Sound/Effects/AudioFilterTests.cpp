/*
 * Checks the audio filter components at three levels: the fields that scripts and streams set, the
 * parameters that reach the kit's DSP units, and the sound that leaves the loopback device. The
 * base fixture wakes the manager before a test makes its first component, and Parameter reads
 * values back from a filter's unit. The source fixture adds a playing clip and pumps frames, so
 * its listening tests compare the loudness of a filtered tone with an unfiltered one. Loose and
 * stream-loaded objects are destroyed by the tests themselves, while game objects are left to the
 * fixture's TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "../Audio/AudioTestFixture.h"
#include "../Audio/AudioTestWav.h"
#include "EffectTestSupport.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/EffectTypes.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Sound/Audio/AudioListener.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/Effects/AudioChorusFilter.h"
#include "Runtime/Sound/Effects/AudioEchoFilter.h"
#include "Runtime/Sound/Effects/AudioHighPassFilter.h"
#include "Runtime/Sound/Effects/AudioLowPassFilter.h"
#include "Runtime/Sound/Effects/AudioReverbFilter.h"

namespace
{
class AudioFilterTest : public AudioTestFixture
{
  protected:
    void SetUp() override
    {
        // The base comes first: Manager() can produce the manager only once the classes are
        // registered, and the kit should find the loopback factory when the manager wakes.
        AudioTestFixture::SetUp();
        Manager().AwakeFromLoad(kDefaultAwakeFromLoad);
    }

    // T and className have to mean the same class, because the object is built from the string but
    // searched by the type.
    template <class T> T* NewFilter(const char* className)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Filtered", "Transform", className, nullptr);
        return gameObject->QueryComponent<T>();
    }

    // Reads a parameter back from the kit unit, not from the filter's field. Without a unit the
    // expectation fails and -1 comes back, so the test reports the failure and goes on instead of
    // calling through null.
    static float Parameter(AudioFilter& filter, int index)
    {
        float value = -1.0f;
        EXPECT_NE(filter.GetExistingDSP(), nullptr);
        if (filter.GetExistingDSP())
            filter.GetExistingDSP()->GetParameter(index, &value);
        return value;
    }
};

// The setter stores -5 as 0, although the valid minimum is 10. Update sends that 0 to the unit as
// it is, and CheckConsistency is the step that raises it to 10. A fraction is cut, not rounded:
// 250.7 gives 250.
TEST_F(AudioFilterTest, EchoDelayFromScriptDropsTheFractionAndTheSignUntilTheCheck)
{
    AudioEchoFilter* echo = NewFilter<AudioEchoFilter>("AudioEchoFilter");
    echo->SetDelayFromScript(-5.0f);
    echo->Update();
    EXPECT_EQ(echo->GetDelayForScript(), 0.0f);
    EXPECT_EQ(Parameter(*echo, SoundKit::kEchoDelay), 0.0f) << "sent as stored";
    echo->CheckConsistency();
    EXPECT_EQ(echo->m_Delay, 10u);
    echo->SetDelayFromScript(250.7f);
    EXPECT_EQ(echo->GetDelayForScript(), 250.0f);
    // C++ leaves the conversion of NaN to an integer undefined, so the setter has to catch it
    // before the cast; 0 is the agreed result.
    echo->SetDelayFromScript(NAN);
    EXPECT_EQ(echo->m_Delay, 0u);
}

TEST_F(AudioFilterTest, EchoStreamHoldsTheWetMixBeforeTheDryMixAndClampsTheDelayAsSigned)
{
    AudioEchoFilter* echo = static_cast<AudioEchoFilter*>(ProduceLoose(ClassID::kAudioEchoFilter));
    // Above the signed 32-bit range: read as signed it is 3000000000 - 4294967296 = -1294967296,
    // so the clamp ends at the lower bound of 10 and not at the upper one.
    echo->m_Delay = 3000000000u;
    echo->m_WetMix = 0.25f;
    echo->m_DryMix = 0.75f;
    std::vector<uint8_t> bytes = WriteStream(*echo);
    ASSERT_GE(bytes.size(), 16u);
    // The behaviour's fields, then delay, decay, wet and dry: the last two 4-byte values.
    float third = 0.0f, fourth = 0.0f;
    // Counting back from the end keeps the test independent of how many bytes the behaviour's own
    // fields take. The two mixes differ, so a swapped order would show as 0.75 here.
    std::memcpy(&third, &bytes[bytes.size() - 8], 4);
    std::memcpy(&fourth, &bytes[bytes.size() - 4], 4);
    EXPECT_EQ(third, 0.25f);
    EXPECT_EQ(fourth, 0.75f);
    AudioEchoFilter* loaded = static_cast<AudioEchoFilter*>(ReadStream(ClassID::kAudioEchoFilter, bytes));
    EXPECT_EQ(loaded->m_Delay, 10u) << "3000000000 is negative as a signed number";
    EXPECT_EQ(loaded->m_WetMix, 0.25f);
    DestroySingleObject(loaded);
    DestroySingleObject(echo);
}

// The filter loses its unit while disabled, and the listener's ApplyFilters has to give it a new
// one. That unit must take over the 700 written while there was none, and must start bypassed, or
// a disabled filter would become audible.
TEST_F(AudioFilterTest, AUnitMadeForADisabledFilterIsBypassedAndCarriesItsSettings)
{
    Norvo::GameObject* gameObject =
        Norvo::CreateGameObjectUnchecked("Muffled", "Transform", "AudioListener", "AudioHighPassFilter", nullptr);
    AudioHighPassFilter* filter = gameObject->QueryComponent<AudioHighPassFilter>();
    filter->SetEnabled(false);
    filter->ReleaseDSP();
    filter->m_CutoffFrequency = 700.0f;
    gameObject->QueryComponent<AudioListener>()->ApplyFilters();
    ASSERT_NE(filter->GetExistingDSP(), nullptr);
    EXPECT_EQ(Parameter(*filter, SoundKit::kFilterCutoff), 700.0f);
    bool bypass = false;
    filter->GetExistingDSP()->GetBypass(&bypass);
    EXPECT_TRUE(bypass);
}

// The test never calls CheckConsistency, so the clamping has to happen on the way through the
// stream: a cutoff of 5 rises to 10, a resonance of 20 falls to 10.
TEST_F(AudioFilterTest, HighPassLoadedOutOfRangeEndsAtItsBounds)
{
    AudioHighPassFilter* filter = static_cast<AudioHighPassFilter*>(ProduceLoose(ClassID::kAudioHighPassFilter));
    filter->m_CutoffFrequency = 5.0f;
    filter->m_HighpassResonanceQ = 20.0f;
    AudioHighPassFilter* loaded =
        static_cast<AudioHighPassFilter*>(ReadStream(ClassID::kAudioHighPassFilter, WriteStream(*filter)));
    EXPECT_EQ(loaded->m_CutoffFrequency, 10.0f);
    EXPECT_EQ(loaded->m_HighpassResonanceQ, 10.0f);
    DestroySingleObject(loaded);
    DestroySingleObject(filter);
}

TEST_F(AudioFilterTest, ChorusSendsItsSevenFieldsAndLeavesTheFeedbackAtTheKitDefault)
{
    AudioChorusFilter* chorus = NewFilter<AudioChorusFilter>("AudioChorusFilter");
    chorus->m_Delay = 12.0f;
    // Comparisons with NaN are false, so a clamp built on them picks neither bound and lets the
    // value through. The checks below use isnan because NaN doesn't equal itself.
    chorus->m_Depth = NAN;
    chorus->Update();
    EXPECT_EQ(Parameter(*chorus, SoundKit::kChorusDelay), 12.0f);
    EXPECT_TRUE(std::isnan(Parameter(*chorus, SoundKit::kChorusDepth))) << "a script's NaN reaches the unit as given";
    EXPECT_EQ(Parameter(*chorus, SoundKit::kChorusFeedback), 0.0f);
    chorus->CheckConsistency();
    EXPECT_TRUE(std::isnan(chorus->m_Depth)) << "the clamp passes NaN";
}

// Preset 5 is a table row, and Update copies the row over the fields before sending them: the room
// written as -500 is back at -1000. The dry level is not taken from the row, so -300 survives and
// reaches the unit.
TEST_F(AudioFilterTest, ATablePresetOverwritesTheRoomOnEveryUpdateButNotTheDryLevel)
{
    AudioReverbFilter* reverb = NewFilter<AudioReverbFilter>("AudioReverbFilter");
    reverb->SetReverbPreset(5);
    reverb->m_Room = -500.0f;
    reverb->m_DryLevel = -300.0f;
    reverb->Update();
    EXPECT_EQ(reverb->m_Room, -1000.0f);
    EXPECT_EQ(reverb->m_DryLevel, -300.0f);
    EXPECT_EQ(reverb->m_RoomHF, -6000.0f);
    EXPECT_EQ(Parameter(*reverb, SoundKit::kSFXReverbRoomHF), -6000.0f);
    EXPECT_EQ(Parameter(*reverb, SoundKit::kSFXReverbDryLevel), -300.0f);

    // 27 is the user preset. Switching to it copies nothing, so the fields start from preset 5's
    // values, and from here on Update sends whatever they hold.
    reverb->SetReverbPreset(27);
    EXPECT_EQ(reverb->m_RoomHF, -6000.0f) << "preset 5's values stay";
    EXPECT_FLOAT_EQ(reverb->m_DecayTime, 0.5f);
    reverb->m_Room = -500.0f;
    reverb->Update();
    EXPECT_EQ(reverb->m_Room, -500.0f) << "now editable";
    EXPECT_EQ(Parameter(*reverb, SoundKit::kSFXReverbRoom), -500.0f);
}

// A new filter starts on the user preset, so no row replaces its fields. CheckConsistency leaves a
// reflections delay of 0.5 alone, while the reverb zone cuts its field of the same name to 0.3.
TEST_F(AudioFilterTest, ADefaultReverbKeepsItsRolloffAndAnUnclampedReflectionsDelay)
{
    AudioReverbFilter* reverb = NewFilter<AudioReverbFilter>("AudioReverbFilter");
    EXPECT_EQ(reverb->m_RoomRolloff, 10.0f);
    reverb->m_ReflectionsDelay = 0.5f;
    reverb->CheckConsistency();
    EXPECT_EQ(reverb->m_RoomRolloff, 10.0f);
    EXPECT_EQ(reverb->m_ReflectionsDelay, 0.5f);
    EXPECT_EQ(reverb->m_ReverbPreset, 27);
}

// The room of -700 tells the outcomes apart: a table preset would overwrite it, the user preset
// leaves it.
TEST_F(AudioFilterTest, ANegativeReverbPresetIsTheUserPresetAtTheSetterAndAtLoad)
{
    AudioReverbFilter* reverb = NewFilter<AudioReverbFilter>("AudioReverbFilter");
    reverb->m_Room = -700.0f;
    reverb->SetReverbPreset(-3);
    EXPECT_EQ(reverb->m_ReverbPreset, 27);
    EXPECT_EQ(reverb->m_Room, -700.0f);
    AudioReverbFilter* loose = static_cast<AudioReverbFilter*>(ProduceLoose(ClassID::kAudioReverbFilter));
    loose->m_Room = -700.0f;
    // Written to the field directly, past the setter, so the change to 27 has to come from the
    // stream or from AwakeFromLoad.
    loose->m_ReverbPreset = -1;
    AudioReverbFilter* loaded =
        static_cast<AudioReverbFilter*>(ReadStream(ClassID::kAudioReverbFilter, WriteStream(*loose)));
    DestroySingleObject(loose);
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(loaded->m_ReverbPreset, 27);
    EXPECT_EQ(loaded->m_Room, -700.0f);
    DestroySingleObject(loaded);
}

TEST_F(AudioFilterTest, AnEmptyLowPassCurveGetsOneKeyFromTheCutoff)
{
    AudioLowPassFilter* filter = static_cast<AudioLowPassFilter*>(ProduceLoose(ClassID::kAudioLowPassFilter));
    ASSERT_EQ(filter->m_LowpassLevelCustomCurve.GetKeyCount(), 1);
    // The level is 1 - cutoff / 22000. This value is 17000 / 22000, the level of a 5000 Hz cutoff;
    // 11000 below gives 0.5.
    EXPECT_NEAR(filter->m_LowpassLevelCustomCurve.GetKey(0).value, 0.772727f, 1e-5f);
    // With an empty curve going into the stream, the key found after loading must have been made
    // from the cutoff.
    filter->m_LowpassLevelCustomCurve = AnimationCurve();
    filter->m_CutoffFrequency = 11000.0f;
    AudioLowPassFilter* loaded =
        static_cast<AudioLowPassFilter*>(ReadStream(ClassID::kAudioLowPassFilter, WriteStream(*filter)));
    ASSERT_EQ(loaded->m_LowpassLevelCustomCurve.GetKeyCount(), 1);
    EXPECT_EQ(loaded->m_LowpassLevelCustomCurve.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(loaded->m_LowpassLevelCustomCurve.GetKey(0).value, 0.5f);
    DestroySingleObject(loaded);
    DestroySingleObject(filter);
}

class AudioSourceFilterTest : public AudioFilterTest
{
  protected:
    // The component list ends at the first nullptr, so a null filterClass closes it early and
    // gives a source without a filter.
    AudioSource* NewSource(AudioClip* clip, const char* filterClass)
    {
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Speaker", "Transform", "AudioSource", filterClass, nullptr);
        AudioSource* source = gameObject->QueryComponent<AudioSource>();
        // Sound is to start at a test's Play(), not when the object wakes.
        source->m_PlayOnAwake = false;
        source->SetClip(clip);
        return source;
    }

    // Returns the RMS of one channel of the interleaved stereo output, skipping the first 2048
    // frames, or 0 if nothing is left after them. The first TakeOutput throws away what was mixed
    // before, so the reading covers this call's frames. Each call moves playback on by at least
    // 8192 frames, about 0.19 s at 44100 Hz, so a one-second clip lasts for a few readings and
    // then runs out.
    double HeardRms()
    {
        Manager().Update();
        SoundKit::LoopbackOutput* loopback = Loopback();
        loopback->TakeOutput();
        loopback->Pump(8192);
        std::vector<float> heard = loopback->TakeOutput();
        double sum = 0.0;
        size_t count = 0;
        // The filter's first block settles; the rest is the steady tone.
        for (size_t i = 2048 * 2; i < heard.size(); i += 2, ++count)
            sum += double(heard[i]) * heard[i];
        return count ? std::sqrt(sum / double(count)) : 0.0;
    }

    // The amplitude is 0.5, which makes an RMS of about 0.354. Keep hertz below half the rate, or
    // the samples describe a different, lower tone.
    static std::vector<float> Sine(double hertz, int rate, double seconds)
    {
        std::vector<float> samples(static_cast<size_t>(rate * seconds));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * float(std::sin(2.0 * 3.14159265358979 * hertz * double(i) / rate));
        return samples;
    }
};

TEST_F(AudioSourceFilterTest, ALowPassOnTheSourceTakes20DecibelsOffATenTimesHigherTone)
{
    // Making the clip at the device's own rate keeps resampling out of the measured level.
    const int rate = Loopback()->GetRate();
    AudioSource* source = NewSource(MakeWavClip(Sine(10000.0, rate, 1.0), rate), "AudioLowPassFilter");
    AudioLowPassFilter* filter = source->GetGameObject()->QueryComponent<AudioLowPassFilter>();
    filter->m_CutoffFrequency = 1000.0f;
    filter->Update();
    source->Play();
    const double filtered = HeardRms();
    filter->SetEnabled(false);
    const double bypassed = HeardRms();
    // A silent output would make the ratio below meaningless, so the unfiltered tone has to be
    // clearly there first. A result of -20 dB means that at most a tenth of its amplitude is left.
    ASSERT_GT(bypassed, 0.2);
    EXPECT_LE(20.0 * std::log10(filtered / bypassed), -20.0);
    // The filter is on again, so a level close to the unfiltered one can come only from the
    // source's bypass flag.
    filter->SetEnabled(true);
    source->SetBypassEffects(true);
    EXPECT_NEAR(HeardRms(), bypassed, bypassed * 0.05) << "a source that bypasses effects skips its filters";
}

TEST_F(AudioSourceFilterTest, AFilterAddedWhileTheSourcePlaysJoinsItsChain)
{
    const int rate = Loopback()->GetRate();
    AudioSource* source = NewSource(MakeWavClip(Sine(10000.0, rate, 1.0), rate), nullptr);
    source->Play();
    // The reference is taken from the same running sound before the filter exists, so the later
    // drop must come from adding it. The sound isn't restarted in between: the filter has to join
    // a chain already in use.
    const double dry = HeardRms();
    ASSERT_GT(dry, 0.2);
    Norvo::Component* added = Norvo::AddComponentUnchecked(*source->GetGameObject(), ClassID::kAudioLowPassFilter);
    ASSERT_NE(added, nullptr);
    AudioLowPassFilter* filter = static_cast<AudioLowPassFilter*>(added);
    filter->m_CutoffFrequency = 1000.0f;
    filter->Update();
    EXPECT_LE(20.0 * std::log10(HeardRms() / dry), -20.0);
}

// The filter leaves the source's chain at each stop and joins it again at each start: a pooled source
// is stopped, switched off and on, and stopped again while silent, and its next sound is filtered.
TEST_F(AudioSourceFilterTest, AFilterStaysInTheChainOfEverySoundAcrossStopsAndSwitches)
{
    const int rate = Loopback()->GetRate();
    AudioSource* source = NewSource(MakeWavClip(Sine(10000.0, rate, 1.0), rate), nullptr);
    source->Play();
    const double dry = HeardRms();
    ASSERT_GT(dry, 0.2);
    source->Stop(true);
    // Added while silent: it joins the chain at once, and the stops below must take it out again.
    Norvo::Component* added = Norvo::AddComponentUnchecked(*source->GetGameObject(), ClassID::kAudioLowPassFilter);
    ASSERT_NE(added, nullptr);
    AudioLowPassFilter* filter = static_cast<AudioLowPassFilter*>(added);
    filter->m_CutoffFrequency = 1000.0f;
    filter->Update();
    Norvo::GameObject* gameObject = source->GetGameObject();
    // The first round begins with a silent source, the second with one that is still playing, so
    // the opening Stop is tried in both states.
    for (int round = 0; round < 2; ++round)
    {
        source->Stop(true);
        gameObject->SetActive(false);
        gameObject->SetActive(true);
        // This second stop finds no sound to end. If it upset the filter's place in the chain, the
        // next Play would be heard unfiltered.
        source->Stop(true);
        source->Play();
        EXPECT_LE(20.0 * std::log10(HeardRms() / dry), -20.0) << "round " << round;
    }
}

// A source that had no filter keeps its routing when switched on again, until a component is added: a
// filter added while the object is off must be switched as the source's bypass flag asks when it wakes.
TEST_F(AudioSourceFilterTest, AFilterAddedWhileTheObjectIsOffFollowsTheBypassFlagWhenItWakes)
{
    AudioSource* source = NewSource(MakeWavClip(std::vector<float>(4410, 0.5f), 44100), nullptr);
    Norvo::GameObject* gameObject = source->GetGameObject();
    source->SetBypassEffects(true);
    // One pass of off and on without a filter lets the source settle its routing, so the filter
    // added next meets a source that already has one.
    gameObject->SetActive(false);
    gameObject->SetActive(true);
    gameObject->SetActive(false);
    Norvo::Component* added = Norvo::AddComponentUnchecked(*gameObject, ClassID::kAudioLowPassFilter);
    ASSERT_NE(added, nullptr);
    SoundKit::DSP* dsp = static_cast<AudioLowPassFilter*>(added)->GetDSP();
    ASSERT_NE(dsp, nullptr);
    // Forces the unit on, so that reading it as inactive later proves that the waking source
    // switched it off. The clip isn't played; the unit's flag is what counts.
    ASSERT_EQ(dsp->SetActive(true), SoundKit::kOK);
    gameObject->SetActive(true);
    bool active = true;
    ASSERT_EQ(dsp->GetActive(&active), SoundKit::kOK);
    EXPECT_FALSE(active) << "the waking source bypasses the new filter";
    source->SetBypassEffects(false);
    ASSERT_EQ(dsp->GetActive(&active), SoundKit::kOK);
    EXPECT_TRUE(active);
}

TEST_F(AudioSourceFilterTest, OnlyALowPassCurveOfTwoKeysDrivesTheCutoffByDistance)
{
    Norvo::GameObject* ears = Norvo::CreateGameObjectUnchecked("Ears", "Transform", "AudioListener", nullptr);
    (void)ears;
    AudioSource* source = NewSource(MakeWavClip(std::vector<float>(44100, 0.5f), 44100), "AudioLowPassFilter");
    source->SetMaxDistance(100.0f);
    // 25 units from the listener with a maximum distance of 100 is read at 0.25 on the curve.
    static_cast<Transform*>(source->GetGameObject()->GetTransform())->SetPosition(Vector3f(25.0f, 0, 0));
    AudioLowPassFilter* filter = source->GetGameObject()->QueryComponent<AudioLowPassFilter>();
    filter->m_CutoffFrequency = 3000.0f;
    source->Play();
    Manager().Update();
    EXPECT_EQ(filter->m_CutoffFrequency, 3000.0f) << "one key never drives the cutoff";

    // Level 0 at the source rising to 1 at the maximum distance, in a straight line.
    Keyframe keys[2] = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)};
    // Slopes of 1 match the line between the two keys. With flat slopes a cubic would ease in and
    // give about 0.156 at 0.25, not 0.25.
    keys[0].inSlope = keys[0].outSlope = keys[1].inSlope = keys[1].outSlope = 1.0f;
    // Drops the key a new filter starts with, so the curve ends up with exactly two.
    filter->m_LowpassLevelCustomCurve = AnimationCurve();
    filter->m_LowpassLevelCustomCurve.AddKey(keys[0]);
    filter->m_LowpassLevelCustomCurve.AddKey(keys[1]);
    Manager().Update();
    // Level 0 stands for 22000 Hz and level 1 for 10 Hz: 22000 - 21990 * 0.25 = 16502.5. The
    // manager's Update writes the result to the filter's field, replacing the 3000 set above, and
    // sends the same value to the unit.
    EXPECT_NEAR(filter->m_CutoffFrequency, 22000.0f - 21990.0f * 0.25f, 0.5f);
    float sent = 0.0f;
    filter->GetExistingDSP()->GetParameter(SoundKit::kFilterCutoff, &sent);
    EXPECT_EQ(sent, filter->m_CutoffFrequency);
}
} // namespace
