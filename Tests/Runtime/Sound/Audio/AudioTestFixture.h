#pragma once
// An object registry with the audio classes, the sound kit on OpenAL's loopback device with fake
// drivers, and a fresh audio manager bound to its context slot. The output is pumped by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/RecordDevice.h"

class AudioManager;

class AudioTestFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // The manager (made on first use) with the fixture's drivers; AwakeFromLoad is the test's call.
    AudioManager& Manager();
    // The loopback device of the running kit, or null when it runs on another output.
    SoundKit::LoopbackOutput* Loopback();
    // Mixes at least `frames` frames.
    void Pump(int frames);
    void GrantMicrophone();

  public:
    // The drivers the next kit system finds.
    static std::vector<SoundKit::OutputDriverInfo> s_OutputDrivers;
    static std::vector<SoundKit::RecordDriverInfo> s_RecordDrivers;

  private:
    AudioManager* m_Manager = nullptr;
};
