#pragma once
// Texture objects for the tests of code above the texture layer: a registry with the object core and
// the texture classes, a recording device, every texture format supported, clean texture globals
// and the sprite mesh generator installed.
#include <gtest/gtest.h>

#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

class Texture2D;

class TextureObjectTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    Texture2D* MakeTexture(int width, int height, TextureFormat format, bool mipmap = false);
    template <class T> T* Make() { return static_cast<T*>(MakeObject(T::kClassID)); }

    RecordingGfxDevice m_Device;

  private:
    class Object* MakeObject(int classID);
};
