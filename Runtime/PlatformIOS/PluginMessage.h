#pragma once
// A message from native plug-in code to a game object: the object's name or "/"-separated path, a
// method of its scripts and one argument. Copies are deep (the texts are owned strings).
#include <cstdint>
#include <string>
#include <vector>

struct PluginMessageArgument
{
    enum Kind : int32_t
    {
        kNone = 1,
        kInteger = 2,
        kFloat = 3,
        kString = 4,
        kArray = 5,
    };
    int32_t kind = kNone;
    int32_t integerValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    std::vector<PluginMessageArgument> arrayValue;
};

struct PluginMessage
{
    std::string objectName;
    std::string methodName;
    PluginMessageArgument argument;
    // When set, the drain hands the argument's text to this function instead of a game object.
    void (*nativeReceiver)(const char* text) = nullptr;
};
