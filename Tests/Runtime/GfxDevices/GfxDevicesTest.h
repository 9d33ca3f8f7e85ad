#pragma once
// Every graphics-device global starts and ends each test in its reset state.
#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GfxDevicesReset.h"

class GfxDevicesTest : public ::testing::Test
{
  protected:
    void SetUp() override { ResetGfxDevicesGlobals(); }
    void TearDown() override { ResetGfxDevicesGlobals(); }
};
