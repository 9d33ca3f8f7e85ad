#pragma once
// The evaluation core's view of a clip's runtime blob: a ClipMuscleConstant in the core's layout whose
// Clip shares the key stream, dense samples, constants and value binding of the clip's own blob, so only
// the small header records are copied. Validated once here; a refused clip is not offered.
#include "Runtime/AnimationCore/Memory/Allocator.h"

struct ClipMuscleConstant;
namespace kinemo
{
struct ClipMuscleConstant;
}

// Null when the blob is unsound (logged, naming `clipName`) or the allocator fails. The result reads
// the clip's blob: it must not outlive the clip's runtime data.
kinemo::ClipMuscleConstant* CreateCoreClipConstant(const ClipMuscleConstant& clip, const char* clipName,
                                                   kinemo::memory::Allocator& allocator);
// Accepts null.
void DestroyCoreClipConstant(kinemo::ClipMuscleConstant* constant, kinemo::memory::Allocator& allocator);
