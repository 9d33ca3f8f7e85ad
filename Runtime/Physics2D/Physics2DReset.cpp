/*
 * Takes the module down, then restores the two tuning statics.
 */
#include "Runtime/Physics2D/Physics2DReset.h"

#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

void ResetPhysics2DGlobals()
{
    CleanupPhysics2DModule();
    ResetPhysics2DTuningValues();
}
