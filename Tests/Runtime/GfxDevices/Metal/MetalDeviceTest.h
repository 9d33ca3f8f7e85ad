#pragma once
// A Metal device over the layer's memory device, made the current device, with one 64x32 colour
// target (BGRA) and a depth target with stencil set and the call log emptied.
#include "MetalContextTest.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalProgram.h"

class MetalDeviceTest : public MetalContextTest
{
  protected:
    void SetUp() override
    {
        MetalCallLog::Reset();
        ClearFFPrograms();
        device = CreateGfxDeviceMetalOn(MTLCreateMemoryDevice("test GPU"));
        ASSERT_NE(nullptr, device);
        SetGfxDevice(device);
        color = device->CreateRenderColorSurface(0, 64, 32, 1, 0, 2, 0, 0);
        depth = device->CreateRenderDepthSurface(0, 64, 32, 1, 2, 2, 0);
        device->SetRenderTargets(1, &color, depth, 0, 0);
        MetalCallLog::Reset();
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        NORVO_DELETE(device, kMemGfxDevice);
        ClearFFPrograms();
        MetalContextTest::TearDown();
    }
    size_t Count(const std::string& part) { return MetalCallLog::LinesContaining(part).size(); }
    GfxDeviceMetal* device = nullptr;
    RenderSurfaceHandle color = nullptr;
    RenderSurfaceHandle depth = nullptr;
};
