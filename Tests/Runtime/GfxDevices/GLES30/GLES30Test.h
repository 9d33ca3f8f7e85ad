#pragma once
// GLES 3 tests run on the binary's headless 3.0 context with the 3.0 capabilities detected from
// it; every pooled buffer is deleted and the globals reset afterwards.
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevices/GLES30/GLES30GlobalsReset.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GLES30/InitGLES30Caps.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

inline void ResetGLES30ForTests()
{
    if (HeadlessGLContext::Get().Valid())
        DataBufferPoolGLES30::GetPool().DeleteAll();
    ResetGLES30Globals();
}

class GLES30Test : public GLESTest
{
  protected:
    void SetUp() override
    {
        GLESTest::SetUp();
        if (IsSkipped())
            return;
        ResetGLES30ForTests();
        LogCapture quiet; // the detection prints the driver strings
        InitGLES30Caps(GetGraphicsCaps());
    }
    void TearDown() override
    {
        ResetGLES30ForTests();
        GLESTest::TearDown();
    }

    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::GetPool();
};
