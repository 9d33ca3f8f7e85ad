#pragma once
// The control ids of one OnGUI call (a behaviour's or a window's), kept from event to event so that the
// same sequence of hints gets the same ids every time, with the Tab bookkeeping of key-down passes.
#include <vector>

#include "Runtime/IMGUI/GUIRect.h"

class GUIControlIDList
{
  public:
    enum TabState
    {
        kTabSearching = 1,
        kTabKeyboardControlSeen = 2,
        kTabNextRecorded = 3,
    };
    struct Entry
    {
        int hint;
        int id;
        bool focusable;
        GUIRect rect;
    };

    // Start of a call: cursor 0, searching, no ids recorded.
    void BeginOnGUI();
    // The id of the next control with `hint` from the cursor on; a new id (from `nextControlID`, which is
    // then incremented) when none matches. The list only grows.
    Entry& GetID(int hint, bool focusable, int& nextControlID);
    // Key-down bookkeeping of a focusable id against the keyboard control.
    void RecordTabID(int id, int keyboardControl);

    int tabState = kTabSearching;
    int firstID = -1;
    int lastID = -1;
    int previousID = -1;
    int nextID = -1;
    bool hasKeyboardControl = false;
    std::vector<Entry> entries;
    int cursor = 0;
};

// What the GUI keeps per behaviour (or window): its control-id list.
struct GUIScriptState
{
    GUIControlIDList controlIDs;
};
