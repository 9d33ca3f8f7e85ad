#pragma once
// What the machine offers: processors online (at least 1) and physical memory in megabytes (0 when the
// system does not say).
int GetProcessorCount();
int GetPhysicalMemoryMB();
