#pragma once
// A recorded block of device commands that can be replayed any number of times. Reference counted:
// the recorder hands its reference to the caller, and each replay in flight holds one more.
#include "Runtime/GfxDevices/ThreadSharedObject.h"

class GfxDisplayList : public ThreadSharedObject
{
  public:
    // Replays the list on the device that recorded it.
    virtual void Call() = 0;

  protected:
    ~GfxDisplayList() override = default;
};
