#pragma once
// Shared between the registry and the instance-id map sources of this folder only.
class Object;

void CreateInstanceIDMap();
void DestroyInstanceIDMap();
void ResetRunTimeInstanceIDCounter();
// Caller holds the object-map lock.
int TakeNextRunTimeInstanceIDNoLock();
void CreateClassRegistry();
void DestroyClassRegistry();
