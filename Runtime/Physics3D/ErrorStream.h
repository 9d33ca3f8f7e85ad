#pragma once
// The kit's output stream into the engine log: errors (but the kit's chatter, code 206) as errors with
// the kit's file and line, assertions as assertions, prints as plain log lines. One static instance;
// any thread.
#include "Platform/PhysicsKit/KitCallbacks.h"

class ErrorStream : public PhysicsKit::OutputStream
{
  public:
    void ReportError(int code, const char* message, const char* file, int line) override;
    int ReportAssertViolation(const char* message, const char* file, int line) override;
    void Print(const char* message) override;
};

ErrorStream& GetErrorStream();
