#pragma once
// Every GLES test runs on the binary's headless context with the capabilities freshly detected from
// it, and leaves the globals reset.
#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

class GLESTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!HeadlessGLContext::Get().Valid())
            GTEST_SKIP() << "no headless GLES context: " << HeadlessGLContext::Get().Error();
        Reset();
        LogCapture quiet; // the detection prints the driver strings
        InitGLES20Caps(GetGraphicsCaps());
    }
    void TearDown() override { Reset(); }

  private:
    static void Reset()
    {
        ResetGraphicsCaps();
        ResetGraphicsCapsGLES();
        ResetGlesEntryPoints();
        ResetShaderBinaryCache();
    }
};
