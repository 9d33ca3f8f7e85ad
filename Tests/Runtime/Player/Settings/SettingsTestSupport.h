#pragma once
// A registry with the settings classes, an empty manager context, the preferences in a fresh folder and
// recording hooks, per test.
#include <cstdint>
#include <string>
#include <vector>

#include "Tests/Runtime/Player/Prefs/PrefsTestFolder.h"

class Object;

// Little-endian byte builder for expected streams.
struct SettingsBytes
{
    std::vector<uint8_t> data;
    void Int(int32_t value) { Raw(&value, 4); }
    void Float(float value) { Raw(&value, 4); }
    void Bool(bool value) { data.push_back(value ? 1 : 0); }
    void String(const std::string& text)
    {
        Int(static_cast<int32_t>(text.size()));
        Raw(text.data(), text.size());
        Align();
    }
    void Align()
    {
        while (data.size() % 4)
            data.push_back(0);
    }
    void Raw(const void* source, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(source);
        data.insert(data.end(), bytes, bytes + size);
    }
};

// What the hooks saw, in order, as "name(args)" texts.
std::vector<std::string>& SettingsHookCalls();

class SettingsTest : public PrefsTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Screen state answered by the resolution hook.
    static void SetScreenState(int requestedWidth, int requestedHeight, int requestedFullScreen, int requestedRate,
                               int width, int height, bool fullScreen, int rate);
    static bool s_GfxDevice;
    static bool s_LinearSupported;
};
