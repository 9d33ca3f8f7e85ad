/*
 * Gives controls the same ids from one pass to the next by matching hints in call order, and notes
 * the tab neighbours of the focused control; BeginOnGUI must start each pass.
 */
#include "Runtime/IMGUI/GUIControlIDList.h"

void GUIControlIDList::BeginOnGUI()
{
    cursor = 0;
    tabState = kTabSearching;
    firstID = lastID = previousID = nextID = -1;
    hasKeyboardControl = false;
}

GUIControlIDList::Entry& GUIControlIDList::GetID(int hint, bool focusable, int& nextControlID)
{
    // The search starts past the last match, so repeated hints get separate entries. A miss moves
    // the cursor to the end, so later calls in the pass append too.
    for (size_t i = static_cast<size_t>(cursor); i < entries.size(); ++i)
    {
        if (entries[i].hint != hint)
            continue;
        cursor = static_cast<int>(i) + 1;
        if (entries[i].id != 0)
            return entries[i];
        break;
    }
    entries.push_back(Entry{hint, nextControlID++, focusable, GUIRect(-1.0f, -1.0f, -1.0f, -1.0f)});
    cursor = static_cast<int>(entries.size());
    return entries.back();
}

// Ids 5, 6 and 7 with 6 focused give previousID 5 and nextID 7; a neighbour that does not exist
// stays -1.
void GUIControlIDList::RecordTabID(int id, int keyboardControl)
{
    if (tabState == kTabKeyboardControlSeen)
    {
        nextID = id;
        tabState = kTabNextRecorded;
    }
    else if (tabState == kTabSearching)
    {
        if (firstID == -1)
            firstID = id;
        if (id == keyboardControl)
        {
            tabState = kTabKeyboardControlSeen;
            hasKeyboardControl = true;
        }
        else
            previousID = id;
    }
    lastID = id;
}
