/*
 * Answers which orientations the view controller may take, from the player's requested orientation
 * and its enabled flags, read afresh on each call.
 */
#include "Classes/Norvo/Display/EngineAutorotation.h"

#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/UI/OrientationSupport.h"

unsigned EngineSupportedInterfaceOrientations()
{
    const int requested = NorvoRequestedOrientation();
    // Each enabled flag maps to the mask bit of twice its value. With flags 1 and 4 enabled the
    // mask is 2 + 8 = 10.
    if (requested == 5)
        return (NorvoIsOrientationEnabled(1) ? 2u : 0u) + (NorvoIsOrientationEnabled(2) ? 4u : 0u) +
               (NorvoIsOrientationEnabled(4) ? 8u : 0u) + (NorvoIsOrientationEnabled(8) ? 16u : 0u);
    // The mask bit is the orientation's own number, so a request of 3 gives 1 << 3 = 8.
    if (requested >= 1 && requested <= 4)
        return 1u << requested;
    return 2u;
}

bool EngineShouldAutorotateToInterfaceOrientation(int interfaceOrientation)
{
    int bit = 0;
    const int orientation = FromUIInterfaceOrientation(interfaceOrientation, &bit);
    const int requested = NorvoRequestedOrientation();
    return requested == 5 ? NorvoIsOrientationEnabled(bit) : orientation == requested;
}
