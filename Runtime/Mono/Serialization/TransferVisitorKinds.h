#pragma once
// Which transfer visitor an executor is instantiated for, and the temporary vectors that elements pass
// through (per-thread temporary memory). Private to this folder.
#include <type_traits>
#include <vector>

#include "Runtime/Objects/Serialize/LabelAllocator.h"

class StreamedBinaryRead;
class StreamedBinaryWrite;
class TypeTreeTransfer;
class RemapPPtrTransfer;

template <class V> constexpr bool kIsRead = std::is_same<V, StreamedBinaryRead>::value;
template <class V> constexpr bool kIsWrite = std::is_same<V, StreamedBinaryWrite>::value;
template <class V> constexpr bool kIsTypeTree = std::is_same<V, TypeTreeTransfer>::value;
template <class V> constexpr bool kIsRemap = std::is_same<V, RemapPPtrTransfer>::value;

template <class T> using TempVector = std::vector<T, LabelAllocator<T, kMemTempAlloc>>;
