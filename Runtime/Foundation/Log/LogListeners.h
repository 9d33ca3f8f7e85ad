#pragma once
// Log listeners: callbacks told of every emitted record, in registration order. Registration happens
// at start-up; CleanupLogListeners frees the list at engine shutdown.
#include <cstdarg>

#include "Runtime/Foundation/Log/LogAssert.h"

typedef void (*LogListener)(LogType type, const char* format, va_list args);

void RegisterLogListener(LogListener listener);
void NotifyLogListeners(LogType type, const char* format, ...) __attribute__((format(printf, 2, 3)));
void CleanupLogListeners();
