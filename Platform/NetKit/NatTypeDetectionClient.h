#pragma once
// Plug-in that asks a detection server, which this peer is connected to, what kind of address
// translation lies between them. The server compares the address this peer reports with the one it
// sees and answers 108 with the type in byte 1 (NetNatType), which reaches the caller as it is.
// Main thread.
#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetPlugin.h"

class NatTypeDetectionClient : public NetPlugin
{
  public:
    // False when not attached or not connected to the server.
    bool DetectNATType(const NetAddress& server);
};
