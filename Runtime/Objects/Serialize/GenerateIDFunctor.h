#pragma once
// Sees (and may replace) every object reference that a RemapPPtrTransfer walks.
#include "Runtime/Objects/Serialize/TransferFlags.h"

class GenerateIDFunctor
{
  public:
    // Returns the instance id to store in place of `instanceID`; metaFlags are the reference's
    // accumulated field flags.
    virtual int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) = 0;
    virtual ~GenerateIDFunctor() {}
};
