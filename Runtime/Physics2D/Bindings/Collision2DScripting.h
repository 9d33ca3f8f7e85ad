#pragma once
// The managed Collision2D that a script's "OnCollisionEnter2D", "OnCollisionStay2D" or
// "OnCollisionExit2D" receives, made from the listener's queued record for the side being told. Installed
// as the scripting bridge's hook by the assembly point. Main thread, during the report pass.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct Collision2DRecord;

// The receiver is side A while the record's sent-to-A flag is set, else side B; the other side's body
// and collider, and the normal and relative velocity as the receiver sees them (into the receiver and
// relative to the other side). Null when the engine assembly lacks the class.
ScriptingObject* Collision2DToScripting(const Collision2DRecord& record);

// Fills the scripting bridge's Collision2D hook; the reset empties it and forgets the class layout read
// from the runtime.
void InstallPhysics2DScripting();
void ResetPhysics2DScripting();
