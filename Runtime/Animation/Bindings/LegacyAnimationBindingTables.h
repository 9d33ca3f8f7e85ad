#pragma once
// Each binding file's table of (internal-call name, function); private to this library.
#include <cstddef>

struct InternalCall;

struct BindingTable
{
    const InternalCall* calls;
    size_t count;
};

BindingTable GetAnimationBindingTable();
BindingTable GetAnimationStateBindingTable();
BindingTable GetAnimationEventBindingTable();
BindingTable GetAnimationClipBindingTable();
BindingTable GetSampleAnimationBindingTable();
