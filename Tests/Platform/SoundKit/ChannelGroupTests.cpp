// The mix tree's groups: the order children mix in, what a released group leaves behind, and that a
// released group is refused while a new one starts fresh.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/RecordDevice.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"

using namespace SoundKit;

namespace
{
// The device the factory made last, kept so that MixedNow can pump it. Tests never delete it;
// TearDown only forgets the pointer.
LoopbackOutput* s_Loopback = nullptr;
// The factory takes no arguments, so the driver list reaches it through this variable and has to
// be filled before a system is created.
std::vector<OutputDriverInfo> s_Drivers;

OutputDevice* MakeLoopback()
{
    s_Loopback = new LoopbackOutput(s_Drivers);
    return s_Loopback;
}

RecordDevice* MakeNoRecorder()
{
    return new FakeRecordDevice({});
}

// Counts the calls of CountingUnit. That unit passes its samples through unchanged, so the counter
// is the only sign that it ran.
int s_UnitCalls = 0;
Result CountingUnit(DSP*, float* in, float* out, unsigned int length, int inChannels, int)
{
    ++s_UnitCalls;
    // length counts frames, so the buffer holds length times inChannels samples: 256 stereo frames
    // are 512 samples.
    for (unsigned int i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i];
    return kOK;
}

// A unit that sounds without input (as an echo's tail does): it adds 0.125 to every sample.
Result RingingUnit(DSP*, float* in, float* out, unsigned int length, int inChannels, int)
{
    for (unsigned int i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] + 0.125f;
    return kOK;
}

class ChannelGroupTest : public ::testing::Test
{
  protected:
    // The factories are set before the system exists, so that it gets the loopback and the empty
    // recorder and not real devices. The buffer size comes before Init; its 256 frames match what
    // MixedNow pumps, so one call mixes one block.
    void SetUp() override
    {
        s_Drivers = {{"Fake stereo", kCapsOutputFormatPCM16, kSpeakerStereo, 0}};
        SetOutputFactory(&MakeLoopback);
        SetRecordDeviceFactory(&MakeNoRecorder);
        ASSERT_EQ(System::Create(&m_System), kOK);
        ASSERT_EQ(m_System->SetDSPBufferSize(256, 4), kOK);
        ASSERT_EQ(m_System->Init(100, 0, PlatformRecord()), kOK);
        ASSERT_EQ(m_System->GetMasterChannelGroup(&m_Master), kOK);
    }
    // Sounds are released while their system still exists. The factories are then reset so that
    // later tests do not pick up these ones.
    void TearDown() override
    {
        for (Sound* sound : m_Sounds)
            sound->Release();
        m_System->Release();
        SetOutputFactory(nullptr);
        SetRecordDeviceFactory(nullptr);
        s_Loopback = nullptr;
    }
    ChannelGroup* Group(const char* name)
    {
        ChannelGroup* group = nullptr;
        EXPECT_EQ(m_System->CreateChannelGroup(name, &group), kOK);
        return group;
    }
    // A long mono float sound holding `value` throughout, started on `group`.
    Channel PlayConstant(float value, ChannelGroup* group)
    {
        // The 44100 frames far outlast the few blocks of 256 that a test pumps, so no channel runs
        // out while its level is being checked. A raw sound has no header, which is why its
        // length, channels, rate and format are all given below.
        std::vector<float> samples(44100, value);
        CreateSoundInfo info;
        info.length = unsigned(samples.size() * sizeof(float));
        info.numChannels = 1;
        info.defaultFrequency = 44100;
        info.format = kFormatPCMFloat;
        Sound* sound = nullptr;
        EXPECT_EQ(m_System->CreateSound(reinterpret_cast<const char*>(samples.data()),
                                        kModeMemory | kModeRaw | kModeSoftware | kMode2D, &info, &sound),
                  kOK);
        // Kept for TearDown to release, and so that a test can play the latest sound again.
        m_Sounds.push_back(sound);
        Channel channel;
        EXPECT_EQ(m_System->PlaySound(sound, group, false, &channel), kOK);
        return channel;
    }
    // The last left sample of the master mix after one more block, as the mixer summed it.
    float MixedNow()
    {
        s_Loopback->Pump(256);
        s_Loopback->TakeOutput();
        // No mix in these tests comes to -2, so a value that was never written cannot pass for a
        // result.
        float last = -2.0f;
        // The read comes from the master group in floating point and not from the device's 16-bit
        // output, where a value as small as 2^-24 would be lost. This is what allows the tests to
        // compare levels exactly.
        EXPECT_EQ(m_Master->GetWaveData(&last, 1, 0), kOK);
        return last;
    }

    System* m_System = nullptr;
    ChannelGroup* m_Master = nullptr;
    std::vector<Sound*> m_Sounds;
};

TEST_F(ChannelGroupTest, ChildrenMixInTheOrderTheyWereLinked)
{
    // 1 + 2^-24 rounds back to 1 while -1 + 2^-24 is exact, so the sum tells the order apart.
    const float tiny = std::ldexp(1.0f, -24);
    ChannelGroup* one = Group("one");
    ChannelGroup* small = Group("small");
    ChannelGroup* minusOne = Group("minus one");
    PlayConstant(1.0f, one);
    PlayConstant(tiny, small);
    PlayConstant(-1.0f, minusOne);
    // 1 + 2^-24 rounds to 1, and 1 - 1 is 0: the small value is lost because it meets the 1 first.
    EXPECT_EQ(MixedNow(), 0.0f) << "one, small, minus one";
    ASSERT_EQ(m_Master->AddGroup(one), kOK);
    // Now 2^-24 - 1 is held exactly, and adding 1 gives back 2^-24.
    EXPECT_EQ(MixedNow(), tiny) << "linking again moves a child to the end: small, minus one, one";
    ASSERT_EQ(m_Master->AddGroup(one), kOK);
    EXPECT_EQ(MixedNow(), tiny) << "the last child stays where it is";
    ASSERT_EQ(m_Master->AddGroup(minusOne), kOK);
    EXPECT_EQ(MixedNow(), 0.0f) << "one, small, minus one again";
}

// Groups with nothing playing beneath them are skipped by the mixer: what sounds below them must still
// get their volume, and a unit on a group without input must still run.
TEST_F(ChannelGroupTest, IdleGroupsAddNothingWhileWhatSoundsBelowThemKeepsTheirVolumeAndUnits)
{
    ChannelGroup* outer = Group("outer");
    ChannelGroup* inner = Group("inner");
    ChannelGroup* idle = Group("idle");
    ASSERT_EQ(outer->AddGroup(inner), kOK);
    // The chain is now idle in inner in outer in the master, with no channel on any of the three
    // groups.
    ASSERT_EQ(inner->AddGroup(idle), kOK);
    ASSERT_EQ(outer->SetVolume(0.5f), kOK);
    PlayConstant(0.25f, nullptr);
    EXPECT_EQ(MixedNow(), 0.25f) << "an idle subtree changed the master's mix";
    Channel deep = PlayConstant(0.5f, idle);
    // The master's own 0.25 plus 0.5 at the outer volume of 0.5 gives 0.25 + 0.25 = 0.5.
    EXPECT_EQ(MixedNow(), 0.5f) << "a channel three groups down is heard through the outer group's volume";
    ASSERT_EQ(deep.Stop(), kOK);
    EXPECT_EQ(MixedNow(), 0.25f) << "the subtree is silent again once its channel stops";
    DSPDescription description;
    description.read = &RingingUnit;
    DSP* unit = nullptr;
    ASSERT_EQ(m_System->CreateDSP(description, &unit), kOK);
    ASSERT_EQ(inner->AddDSP(unit), kOK);
    // The unit gets silence and adds 0.125, which the outer volume halves: 0.25 + 0.0625 = 0.3125.
    EXPECT_EQ(MixedNow(), 0.3125f) << "a unit on a group without channels rings through the outer volume";
}

TEST_F(ChannelGroupTest, AReleasedGroupHandsItsChildrenAndChannelsToTheMaster)
{
    ChannelGroup* parent = Group("parent");
    ChannelGroup* child = Group("child");
    ASSERT_EQ(parent->AddGroup(child), kOK);
    ASSERT_EQ(parent->SetVolume(0.5f), kOK);
    PlayConstant(0.25f, child);
    Channel onParent = PlayConstant(0.125f, parent);
    // Both channels pass through the parent's volume: (0.25 + 0.125) * 0.5 = 0.1875.
    EXPECT_EQ(MixedNow(), 0.1875f);
    ASSERT_EQ(parent->Release(), kOK);
    // The child moves up whole and keeps its own channel; only the released group's volume drops
    // out of the path.
    EXPECT_EQ(child->GetParent(), m_Master);
    ChannelGroup* now = nullptr;
    ASSERT_EQ(onParent.GetChannelGroup(&now), kOK);
    EXPECT_EQ(now, m_Master);
    EXPECT_EQ(MixedNow(), 0.375f) << "both channels heard without the parent's volume";
}

TEST_F(ChannelGroupTest, AChannelMovedToAnotherGroupGoesWithThatGroupsRelease)
{
    ChannelGroup* first = Group("first");
    ChannelGroup* second = Group("second");
    // A silent second group makes the channel's place audible: 0 while it is in this group, 0.25
    // once it is in the master.
    ASSERT_EQ(second->SetVolume(0.0f), kOK);
    Channel channel = PlayConstant(0.25f, first);
    ASSERT_EQ(channel.SetChannelGroup(second), kOK);
    ASSERT_EQ(first->Release(), kOK);
    ChannelGroup* now = nullptr;
    ASSERT_EQ(channel.GetChannelGroup(&now), kOK);
    EXPECT_EQ(now, second) << "the first group's release leaves a channel it no longer holds";
    EXPECT_EQ(MixedNow(), 0.0f);
    ASSERT_EQ(second->Release(), kOK);
    ASSERT_EQ(channel.GetChannelGroup(&now), kOK);
    EXPECT_EQ(now, m_Master);
    EXPECT_EQ(MixedNow(), 0.25f);
    // A stopped channel leaves its group, so the next release has nothing to hand over.
    ChannelGroup* third = Group("third");
    Channel stopped = PlayConstant(0.5f, third);
    ASSERT_EQ(stopped.Stop(), kOK);
    ASSERT_EQ(third->Release(), kOK);
    // Had the release handed the stopped channel to the master and started it again, the mix would
    // be 0.75.
    EXPECT_EQ(MixedNow(), 0.25f);
}

// Calls on a released group answer with an error, whether the group is the one called, the child
// to be linked or the target of a channel. Afterwards a new group must show none of the old one's
// volume, units or channels.
TEST_F(ChannelGroupTest, AReleasedGroupIsRefusedAndANewGroupStartsFresh)
{
    ChannelGroup* old = Group("old");
    ChannelGroup* other = Group("other");
    DSPDescription description;
    description.read = &CountingUnit;
    DSP* unit = nullptr;
    ASSERT_EQ(m_System->CreateDSP(description, &unit), kOK);
    ASSERT_EQ(old->AddDSP(unit), kOK);
    ASSERT_EQ(old->SetVolume(0.5f), kOK);
    float wave[4];
    // The old group now has a unit, a changed volume and a wave data request, so anything carried
    // over to the new group could show.
    ASSERT_EQ(old->GetWaveData(wave, 4, 0), kOK);
    Channel channel = PlayConstant(0.25f, nullptr);
    ASSERT_EQ(old->Release(), kOK);

    float volume = 0.0f;
    EXPECT_EQ(old->Release(), kErrInvalidParam);
    EXPECT_EQ(old->SetVolume(1.0f), kErrInvalidParam);
    EXPECT_EQ(old->GetVolume(&volume), kErrInvalidParam);
    EXPECT_EQ(old->AddGroup(other), kErrInvalidParam);
    EXPECT_EQ(m_Master->AddGroup(old), kErrInvalidParam);
    EXPECT_EQ(old->AddDSP(unit), kErrInvalidParam);
    EXPECT_EQ(channel.SetChannelGroup(old), kErrInvalidParam);
    Channel refused;
    // This sound has just played without trouble, so only the released group can be the reason for
    // the refusal.
    EXPECT_EQ(m_System->PlaySound(m_Sounds.back(), old, false, &refused), kErrInvalidParam);
    EXPECT_TRUE(refused.IsNull());

    ChannelGroup* fresh = Group("fresh");
    EXPECT_EQ(fresh->GetName(), "fresh");
    EXPECT_EQ(fresh->GetParent(), m_Master);
    ASSERT_EQ(fresh->GetVolume(&volume), kOK);
    EXPECT_EQ(volume, 1.0f);
    ASSERT_EQ(channel.SetChannelGroup(fresh), kOK);
    // Reset just before the block is mixed, so the count covers the new group alone.
    s_UnitCalls = 0;
    // The old volume of 0.5 would have made this 0.125.
    EXPECT_EQ(MixedNow(), 0.25f);
    EXPECT_EQ(s_UnitCalls, 0) << "the released group's unit ran on the new group";
    ASSERT_EQ(fresh->AddDSP(unit), kOK) << "the unit is free to join another chain";
    EXPECT_EQ(MixedNow(), 0.25f);
    // One pumped block means exactly one call of the unit.
    EXPECT_EQ(s_UnitCalls, 1);
    EXPECT_EQ(unit->Release(), kOK);
}
} // namespace
