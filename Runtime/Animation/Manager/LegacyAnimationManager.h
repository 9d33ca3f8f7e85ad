#pragma once
// Updates every legacy Animation component from the player loop: those that animate physics in each
// fixed step, the others in the frame's animation step. One global instance, made and destroyed by the
// legacy animation module's start-up and clean-up; components enter, move between and leave the lists
// themselves through their nodes. Main thread only.
#include "Runtime/Animation/Manager/LegacyAnimationList.h"

class LegacyAnimationManager
{
  public:
    LegacyAnimationList& GetFrameList() { return m_FrameList; }
    LegacyAnimationList& GetPhysicsList() { return m_PhysicsList; }

    // Runs the time update of each component of the list the time manager's step calls for, with the
    // step's time. A component that joins during the walk is updated from the next call on; the order is
    // kept from call to call.
    void Update();

  private:
    LegacyAnimationList m_FrameList;
    LegacyAnimationList m_PhysicsList;
};

// Null before the module starts and after it stops.
LegacyAnimationManager* GetLegacyAnimationManager();
// Makes the global manager and fills the player loop's legacy animation slot; a second call keeps it.
void CreateLegacyAnimationManager();
// Unlinks every node, frees the manager and clears the slot.
void DestroyLegacyAnimationManager();
