/*
 * Instantiates the template once for the extern declaration in the header.
 */
#include "Runtime/Foundation/Memory/DynamicHeapAllocatorImpl.h"
#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

template class DynamicHeapAllocator<LowLevelAllocator>;
