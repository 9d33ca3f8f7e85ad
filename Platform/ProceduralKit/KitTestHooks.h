#pragma once
// Faults tests can ask of the kit, process-wide; off by default. Any thread.
namespace ProceduralKit
{
// While set, pkLinkerContextInit refuses (as a kit whose linker cannot start would).
void SetLinkerStartRefused(bool refused);
bool IsLinkerStartRefused();
// How many links pkLinkerHandleLink has made in this process.
unsigned GetLinkCount();
} // namespace ProceduralKit
