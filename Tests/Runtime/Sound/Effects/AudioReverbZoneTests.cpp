/*
 * Checks the reverb zone component against the kit reverb it drives. Tests write a zone's fields,
 * call SetFromScript or SetReverbPreset, and compare the fields with the properties, distances and
 * active flag read back from the kit. A table runs the clamp cases as separate tests, and the
 * loopback tests play a short tone and measure what still sounds after it. Zones are made after
 * the manager has woken, so they find a running kit; one test closes it first to see a zone do
 * without.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../Audio/AudioTestFixture.h"
#include "../Audio/AudioTestWav.h"
#include "EffectTestSupport.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/Reverb.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/Effects/AudioReverbZone.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class AudioReverbZoneTest : public AudioTestFixture
{
  protected:
    void SetUp() override
    {
        AudioTestFixture::SetUp();
        Manager().AwakeFromLoad(kDefaultAwakeFromLoad);
    }

    // The position is set once the component exists, so the kit learns of it at the next
    // Manager().Update().
    AudioReverbZone* NewZone(const Vector3f& position = Vector3f())
    {
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Cave", "Transform", "AudioReverbZone", nullptr);
        static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
        return gameObject->QueryComponent<AudioReverbZone>();
    }

    // Without a kit reverb the expectation fails and default-built properties come back, so later
    // checks in the test may fail too.
    static SoundKit::ReverbProperties KitProperties(AudioReverbZone& zone)
    {
        SoundKit::ReverbProperties properties;
        EXPECT_NE(zone.GetKitReverb(), nullptr);
        if (zone.GetKitReverb())
            zone.GetKitReverb()->GetProperties(&properties);
        return properties;
    }

    // False can mean no kit reverb, a failed call or an inactive one. A test that needs to know
    // which has to check GetKitReverb() as well.
    static bool KitActive(AudioReverbZone& zone)
    {
        bool active = false;
        return zone.GetKitReverb() && zone.GetKitReverb()->GetActive(&active) == SoundKit::kOK && active;
    }

    bool Listed(AudioReverbZone* zone)
    {
        for (AudioReverbZone* listed : Manager().GetAudioReverbZones())
            if (listed == zone)
                return true;
        return false;
    }
};

TEST_F(AudioReverbZoneTest, ANewZoneIsTheGenericRoomAndSendsIt)
{
    AudioReverbZone* zone = NewZone();
    EXPECT_EQ(zone->m_MinDistance, 10.0f);
    EXPECT_EQ(zone->m_MaxDistance, 15.0f);
    EXPECT_EQ(zone->m_ReverbPreset, 1);
    EXPECT_EQ(zone->m_Room, -1000);
    EXPECT_EQ(zone->m_RoomHF, -100);
    EXPECT_FLOAT_EQ(zone->m_DecayTime, 1.49f);
    EXPECT_EQ(zone->m_Reflections, -2602);
    EXPECT_EQ(zone->m_Reverb, 200);
    EXPECT_TRUE(Listed(zone));
    EXPECT_TRUE(KitActive(*zone));
    // Preset 1 goes out as environment 0; the user preset sends -1, as a test below checks.
    EXPECT_EQ(KitProperties(*zone).environment, 0);
    float minDistance = 0, maxDistance = 0;
    zone->GetKitReverb()->Get3DAttributes(nullptr, &minDistance, &maxDistance);
    EXPECT_EQ(minDistance, 10.0f);
    EXPECT_EQ(maxDistance, 15.0f);
}

// One clamp case: set writes a raw value straight into a field, and check looks at the result once
// the zone has clamped it. Both are plain function pointers, so their lambdas can't capture. The
// name becomes part of the test's name and has to be unique and made of letters and digits.
struct ZoneClampCase
{
    const char* name;
    void (*set)(AudioReverbZone&);
    void (*check)(const AudioReverbZone&);
};

// Each case gets a new zone with distances 10 and 15, which the first two rely on. The maximum
// gives way to the minimum: a maximum of 4 is raised to 10, and a minimum of 20 pushes the maximum
// from 15 to 20.
const ZoneClampCase kZoneClampCases[] = {
    {"MaxBelowMinBecomesMin", [](AudioReverbZone& z) { z.m_MaxDistance = 4.0f; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_MaxDistance, 10.0f); }},
    {"MinAboveMaxRaisesMax", [](AudioReverbZone& z) { z.m_MinDistance = 20.0f; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_MaxDistance, 20.0f); }},
    {"NegativeMinBecomesZero", [](AudioReverbZone& z) { z.m_MinDistance = -3.0f; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_MinDistance, 0.0f); }},
    {"RoomBelowTheFloor", [](AudioReverbZone& z) { z.m_Room = -20000; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_Room, -10000); }},
    {"ReflectionsAboveTheCeiling", [](AudioReverbZone& z) { z.m_Reflections = 5000; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_Reflections, 1000); }},
    {"DelaysInRangeStayAsWritten", [](AudioReverbZone& z) { z.m_ReflectionsDelay = z.m_ReverbDelay = 0.05f; },
     [](const AudioReverbZone& z)
     {
         // 0.05 lies under both ceilings, 0.3 for the reflections and 0.1 for the reverb, so it
         // must come back exactly, hence EXPECT_EQ.
         EXPECT_EQ(z.m_ReflectionsDelay, 0.05f);
         EXPECT_EQ(z.m_ReverbDelay, 0.05f);
     }},
    {"ReverbDelayAboveTheCeiling", [](AudioReverbZone& z) { z.m_ReverbDelay = 0.9f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_ReverbDelay, 0.1f); }},
    {"RoomHFAboveZero", [](AudioReverbZone& z) { z.m_RoomHF = 500; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_RoomHF, 0); }},
    {"RoomLFBelowTheFloor", [](AudioReverbZone& z) { z.m_RoomLF = -12000; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_RoomLF, -10000); }},
    {"DecayTimeBelowTheFloor", [](AudioReverbZone& z) { z.m_DecayTime = 0.01f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_DecayTime, 0.1f); }},
    {"DecayTimeAboveTheCeiling", [](AudioReverbZone& z) { z.m_DecayTime = 50.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_DecayTime, 20.0f); }},
    {"DecayHFRatioBelowTheFloor", [](AudioReverbZone& z) { z.m_DecayHFRatio = 0.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_DecayHFRatio, 0.1f); }},
    {"DecayHFRatioAboveTheCeiling", [](AudioReverbZone& z) { z.m_DecayHFRatio = 5.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_DecayHFRatio, 2.0f); }},
    {"ReflectionsBelowTheFloor", [](AudioReverbZone& z) { z.m_Reflections = -10001; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_Reflections, -10000); }},
    {"ReflectionsDelayBelowZero", [](AudioReverbZone& z) { z.m_ReflectionsDelay = -1.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_ReflectionsDelay, 0.0f); }},
    {"ReflectionsDelayAboveTheCeiling", [](AudioReverbZone& z) { z.m_ReflectionsDelay = 1.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_ReflectionsDelay, 0.3f); }},
    {"ReverbAboveTheCeiling", [](AudioReverbZone& z) { z.m_Reverb = 3000; },
     [](const AudioReverbZone& z) { EXPECT_EQ(z.m_Reverb, 2000); }},
    {"HFReferenceBelowTheFloor", [](AudioReverbZone& z) { z.m_HFReference = 10.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_HFReference, 1000.0f); }},
    {"HFReferenceAboveTheCeiling", [](AudioReverbZone& z) { z.m_HFReference = 100000.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_HFReference, 20000.0f); }},
    {"LFReferenceBelowTheFloor", [](AudioReverbZone& z) { z.m_LFReference = 1.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_LFReference, 20.0f); }},
    {"LFReferenceAboveTheCeiling", [](AudioReverbZone& z) { z.m_LFReference = 5000.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_LFReference, 1000.0f); }},
    {"RolloffFactorBelowZero", [](AudioReverbZone& z) { z.m_RoomRolloffFactor = -1.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_RoomRolloffFactor, 0.0f); }},
    {"RolloffFactorAboveTheCeiling", [](AudioReverbZone& z) { z.m_RoomRolloffFactor = 20.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_RoomRolloffFactor, 10.0f); }},
    {"DiffusionAboveTheCeiling", [](AudioReverbZone& z) { z.m_Diffusion = 150.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_Diffusion, 100.0f); }},
    {"DensityBelowZero", [](AudioReverbZone& z) { z.m_Density = -5.0f; },
     [](const AudioReverbZone& z) { EXPECT_FLOAT_EQ(z.m_Density, 0.0f); }},
};

class AudioReverbZoneClampTest : public AudioReverbZoneTest, public ::testing::WithParamInterface<ZoneClampCase>
{
};

// The case writes its field without going through a setter, so the value stays out of range until
// SetFromScript runs; check has to come after it.
TEST_P(AudioReverbZoneClampTest, AScriptSetterClampsEveryField)
{
    AudioReverbZone* zone = NewZone();
    GetParam().set(*zone);
    zone->SetFromScript();
    GetParam().check(*zone);
}

// The lambda names a test after its case, so a failure reads
// AScriptSetterClampsEveryField/RoomHFAboveZero and not a bare index.
INSTANTIATE_TEST_SUITE_P(Setters, AudioReverbZoneClampTest, ::testing::ValuesIn(kZoneClampCases),
                         [](const ::testing::TestParamInfo<ZoneClampCase>& info) { return info.param.name; });

// Choosing a table preset copies its row into the fields and the kit once. Later edits stay in the
// fields: the room reads -500 there while the kit keeps -1000. The reverb filter differs, as its
// Update copies the row back over the fields.
TEST_F(AudioReverbZoneTest, UnderATablePresetTheKitKeepsTheRowUntilTheUserPresetSendsTheFields)
{
    AudioReverbZone* zone = NewZone();
    zone->SetReverbPreset(5);
    EXPECT_EQ(zone->m_RoomHF, -6000) << "the row's values overwrite the fields";
    EXPECT_EQ(KitProperties(*zone).roomHF, -6000) << "and reach the kit at once";
    zone->m_Room = -500;
    zone->SetFromScript();
    EXPECT_EQ(zone->m_Room, -500);
    EXPECT_EQ(KitProperties(*zone).room, -1000);
    // Choosing the preset already set must not copy the row again, or the edited room would return
    // to -1000.
    zone->SetReverbPreset(5);
    EXPECT_EQ(zone->m_Room, -500) << "the same preset does nothing";
    zone->SetReverbPreset(27);
    EXPECT_EQ(zone->m_Room, -500);
    // What is sent mixes the edit with the row: the room is the -500 written above, while roomHF
    // is still preset 5's -6000.
    SoundKit::ReverbProperties sent = KitProperties(*zone);
    EXPECT_EQ(sent.room, -500);
    EXPECT_EQ(sent.roomHF, -6000);
    EXPECT_EQ(sent.environment, -1);
    EXPECT_EQ(sent.flags, 0x33fu);
}

TEST_F(AudioReverbZoneTest, ANegativePresetIsTheUserPresetAtTheSetterAndAtLoad)
{
    AudioReverbZone* zone = NewZone();
    // Differs from the generic room's -1000, so a table row copied by mistake would show.
    zone->m_Room = -400;
    zone->SetReverbPreset(-2);
    EXPECT_EQ(zone->m_ReverbPreset, 27);
    EXPECT_EQ(zone->m_Room, -400);
    AudioReverbZone* loose = static_cast<AudioReverbZone*>(ProduceLoose(ClassID::kAudioReverbZone));
    loose->m_ReverbPreset = 27;
    loose->m_Room = -400;
    // Written past the setter, so a negative preset meets the loading code. It has to be 27 once
    // AwakeFromLoad is done, with the room untouched.
    loose->m_ReverbPreset = -9;
    AudioReverbZone* loaded = static_cast<AudioReverbZone*>(ReadStream(ClassID::kAudioReverbZone, WriteStream(*loose)));
    DestroySingleObject(loose);
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(loaded->m_ReverbPreset, 27);
    EXPECT_EQ(loaded->m_Room, -400);
    DestroySingleObject(loaded);
}

// A stored rolloff survives reading but not waking: 7 is there after ReadStream and 0 after
// AwakeFromLoad. Code that wants a rolloff on a loaded zone has to set it after the wake, as the 3
// shows.
TEST_F(AudioReverbZoneTest, TheRolloffReadsZeroAfterLoadAndAsSetAfterwards)
{
    AudioReverbZone* zone = static_cast<AudioReverbZone*>(ProduceLoose(ClassID::kAudioReverbZone));
    zone->m_RoomRolloffFactor = 7.0f;
    AudioReverbZone* loaded = static_cast<AudioReverbZone*>(ReadStream(ClassID::kAudioReverbZone, WriteStream(*zone)));
    DestroySingleObject(zone);
    EXPECT_EQ(loaded->m_RoomRolloffFactor, 7.0f) << "read as stored";
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(loaded->m_RoomRolloffFactor, 0.0f);
    loaded->m_RoomRolloffFactor = 3.0f;
    loaded->SetFromScript();
    EXPECT_EQ(loaded->m_RoomRolloffFactor, 3.0f);
    DestroySingleObject(loaded);
}

TEST_F(AudioReverbZoneTest, DisablingKeepsTheKitReverbAndARestartMakesANewOne)
{
    AudioReverbZone* zone = NewZone();
    SoundKit::Reverb* first = zone->GetKitReverb();
    ASSERT_NE(first, nullptr);
    zone->SetEnabled(false);
    EXPECT_FALSE(Listed(zone));
    // Disabling takes the zone off the manager's list and makes its reverb inactive, but the
    // object stays. The same pointer after enabling shows that it is reused.
    EXPECT_EQ(zone->GetKitReverb(), first);
    EXPECT_FALSE(KitActive(*zone));
    zone->SetEnabled(true);
    EXPECT_EQ(zone->GetKitReverb(), first);
    EXPECT_TRUE(KitActive(*zone));

    zone->m_Room = -321;
    // Needed before the restart: under table preset 1 the kit would be given the row's room, and
    // the -321 would stay in the field.
    zone->SetReverbPreset(27);
    Manager().ReloadSoundSystem();
    // The zone is asked for its reverb again because `first` came from the system before the
    // restart and must not be used after it.
    ASSERT_NE(zone->GetKitReverb(), nullptr);
    EXPECT_TRUE(KitActive(*zone));
    EXPECT_EQ(KitProperties(*zone).room, -321);
}

TEST_F(AudioReverbZoneTest, AFailedCreationLogsTheKitTextAndTheZoneStaysListed)
{
    // With the system closed before the zone is made, creating the kit reverb fails with the
    // uninitialized error. The log capture starts in between, so it covers the creation.
    Manager().GetSystem()->Close();
    LogCapture log;
    AudioReverbZone* zone = NewZone();
    EXPECT_TRUE(log.Contains(SoundKit::ErrorString(SoundKit::kErrUninitialized))) << log.All();
    EXPECT_EQ(zone->GetKitReverb(), nullptr);
    EXPECT_TRUE(Listed(zone));
    zone->m_Room = -200;
    zone->SetFromScript();
    // The zone is still on the manager's list with a null kit reverb, so this update has to get
    // past it without using the reverb.
    Manager().Update();
    EXPECT_EQ(zone->m_Room, -200) << "a zone without a kit reverb still keeps its fields";
}

TEST_F(AudioReverbZoneTest, TheReverbFollowsTheGameObjectEveryUpdate)
{
    AudioReverbZone* zone = NewZone(Vector3f(1, 2, 3));
    // Moved after creation and before the only update. Both x and y change, from 1 to 7 and from 2
    // to 0, so a position kept from NewZone would fail either check.
    static_cast<Transform*>(zone->GetGameObject()->GetTransform())->SetPosition(Vector3f(7, 0, 0));
    Manager().Update();
    SoundKit::Vector3 position;
    zone->GetKitReverb()->Get3DAttributes(&position, nullptr, nullptr);
    EXPECT_EQ(position.x, 7.0f);
    EXPECT_EQ(position.y, 0.0f);
}

// A source near the listener plays a short tone; what follows the tone is the zone's tail.
class ReverbZoneLoopbackTest : public AudioReverbZoneTest
{
  protected:
    // Returns the RMS of both channels from 0.2 s to the end of the pumped output, or 0 if there
    // is none. The zone keeps its default distances of 10 and 15, so its position alone decides
    // whether the listener is inside. Call it once per test, since it makes a listener, a zone and
    // a speaker that stay until TearDown.
    double TailWithZoneAt(const Vector3f& zonePosition, bool bypassZones = false)
    {
        Norvo::CreateGameObjectUnchecked("Ears", "Transform", "AudioListener", nullptr);
        AudioReverbZone* zone = NewZone(zonePosition);
        zone->SetReverbPreset(6); // a hall with a 2.31 s decay
        Norvo::GameObject* speaker = Norvo::CreateGameObjectUnchecked("Speaker", "Transform", "AudioSource", nullptr);
        AudioSource* source = speaker->QueryComponent<AudioSource>();
        source->m_PlayOnAwake = false;
        source->m_BypassReverbZones = bypassZones;
        const int rate = Loopback()->GetRate();
        // A tenth of a second of tone. Measuring from 0.2 s leaves another tenth for the end of
        // the tone to clear the output.
        std::vector<float> burst(static_cast<size_t>(rate / 10));
        for (size_t i = 0; i < burst.size(); ++i)
            burst[i] = 0.5f * float(std::sin(2.0 * 3.14159265358979 * 440.0 * double(i) / rate));
        source->SetClip(MakeWavClip(burst, rate));
        source->Play();
        Manager().Update();
        // Empties the output first, so that index 0 of `heard` is the start of the tone and the
        // 0.2 s offset holds.
        Loopback()->TakeOutput();
        Loopback()->Pump(rate);
        std::vector<float> heard = Loopback()->TakeOutput();
        // The samples are interleaved stereo, so the start frame is doubled: at 48000 Hz frame
        // 9600 is index 19200.
        double sum = 0.0;
        size_t count = 0;
        // From 0.2 s on the tone is over.
        for (size_t i = size_t(rate / 5) * 2; i < heard.size(); ++i, ++count)
            sum += double(heard[i]) * heard[i];
        return count ? std::sqrt(sum / double(count)) : 0.0;
    }
};

TEST_F(ReverbZoneLoopbackTest, TheListenerInsideTheZoneHearsATail)
{
    EXPECT_GT(TailWithZoneAt(Vector3f()), 1e-3);
}

TEST_F(ReverbZoneLoopbackTest, TheListenerOutsideTheZoneHearsNone)
{
    // Exactly zero: at 100 units, far past the maximum distance of 15, the zone must add nothing
    // at all, not just little.
    EXPECT_EQ(TailWithZoneAt(Vector3f(100, 0, 0)), 0.0);
}

TEST_F(ReverbZoneLoopbackTest, ASourceThatBypassesReverbZonesLeavesNoTail)
{
    // The zone sits where it does in the first test, so the source's flag is the sole difference
    // and has to account for the silence.
    EXPECT_EQ(TailWithZoneAt(Vector3f(), true), 0.0);
}
} // namespace
