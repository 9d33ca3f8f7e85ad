#pragma once
// Each test starts and ends with the shader property globals and the device globals reset, and
// with a recording device current, whose built-in values the lookups read.
#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShadingReset.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

class ShadingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetShadingGlobals();
        ResetGfxDevicesGlobals();
        m_Device = &MakeRecordingGfxDeviceCurrent();
    }
    void TearDown() override
    {
        ResetShadingGlobals();
        ResetGfxDevicesGlobals();
    }
    BuiltinShaderParamValues& Builtins() { return m_Device->GetBuiltinParamValues(); }

    RecordingGfxDevice* m_Device = nullptr;
};

// A sheet held for one test; release it before the fixture's reset.
class SheetRef
{
  public:
    SheetRef() : m_Sheet(new ShaderKit::PropertySheet()) {}
    explicit SheetRef(const ShaderKit::PropertySheet& other) : m_Sheet(new ShaderKit::PropertySheet(other)) {}
    ~SheetRef() { m_Sheet->Release(); }
    SheetRef(const SheetRef&) = delete;
    SheetRef& operator=(const SheetRef&) = delete;
    ShaderKit::PropertySheet* operator->() const { return m_Sheet; }
    ShaderKit::PropertySheet& operator*() const { return *m_Sheet; }

  private:
    ShaderKit::PropertySheet* m_Sheet;
};
