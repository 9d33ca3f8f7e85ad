#pragma once
// A hook set that records every player-loop and subsystem slot it fills, by slot name, into one list
// shared with the test doubles (behaviours and delayed calls record there too). The graphics queries
// answer from the switches below.
#include <string>
#include <vector>

struct RecordingHooks
{
    static std::vector<std::string>& Events();
    // Fills every module slot and every frame, pause and quit slot of the subsystem record; the
    // message broadcast records "<message>(<bool>)" or "<message>".
    static void Install();
    // How many recorded events equal the text.
    static int Count(const std::string& event);
    // The recorded events without the given ones (noise such as the graphics queries).
    static std::vector<std::string> Without(const std::vector<std::string>& names);

    static bool deviceValid;
    static bool deviceRecovers;
    static bool guiUsedMouse;
};
