#pragma once
// A Metal function with what the device needs to draw with it: its constant block's size and where
// each built-in value goes in it. The generated fixed-function programs are of this kind; they
// live for the process in the two fixed-function caches.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Metal/MetalResources.h"

struct FFUniformMember;

struct MetalProgram
{
    MTLFunctionRef function; // null when the source failed to compile
    std::string label;
    uint32_t constantSize = 0;
    const std::vector<FFUniformMember>* members = nullptr; // the built-ins the block holds
};

struct FFProgramKey;
class MTLDevice;

// The fixed-function programs for a key, compiled on first use (both from one library when both
// are missing). A program that failed is kept and not rebuilt.
void GetFFPrograms(MTLDevice& device, const FFProgramKey& key, const MetalProgram** outVertex,
                   const MetalProgram** outFragment);
// How many libraries the fixed-function caches compiled (tests check sharing with it).
int GetFFLibraryCompileCount();
// Empties both caches (engine reset).
void ClearFFPrograms();
