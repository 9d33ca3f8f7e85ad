#pragma once
// A render context over the layer's memory device, with the call log emptied first so object names
// start at #1, and every Metal global cleared afterwards.
#include <gtest/gtest.h>

#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalCompletionThread.h"
#include "Runtime/GfxDevices/Metal/MetalBufferFunctions.h"
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"

class MetalContextTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MetalCallLog::Reset();
        GetMetalRenderContext().device = MTLCreateMemoryDevice("test GPU");
        MetalCallLog::Reset();
    }
    void TearDown() override
    {
        MetalCompletionThread::Release();
        MetalCompletionThread::Drain();
        ReleaseScratchIndices();
        ClearMetalTextures();
        ResetMetalRenderContext();
    }
    MTLDevice& Device() { return *GetMetalRenderContext().device; }
};
