#pragma once
// Every GLES test runs on the binary's headless context with the capabilities freshly detected from
// it, and leaves the globals reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"

#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GLESGlobalsReset.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/GpuProgramParameters.h"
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
        char folder[] = "/tmp/norvo_gles_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        m_Folder = folder;
        SetApplicationFolder(m_Folder);
        LogCapture quiet; // the detection prints the driver strings
        InitGLES20Caps(GetGraphicsCaps());
    }
    void TearDown() override
    {
        Reset();
        if (!m_Folder.empty())
            DeleteFileOrDirectoryRecursive(m_Folder);
    }

    std::string m_Folder; // the application folder of this test

  private:
    static void Reset()
    {
        ResetGraphicsCaps();
        ResetGLESGlobals();
    }
};

// What building a program needs: the device state, the parameter list and the channel bindings.
class GLESProgramTest : public GLESTest
{
  protected:
    DeviceStateGLES20 state;
    GpuProgramParameters params;
    VertexChannelBindings bindings;
};
