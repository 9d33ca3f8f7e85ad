// Feeds arbitrary bytes to the streamed read of an animation clip, then its consistency check, its
// range, its statistics and a write. Whatever the data, nothing may crash and the type must end legacy
// or an Animator type.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"

namespace
{
int Quiet(int, const char*, va_list)
{
    return 0;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsolePrintHook(&Quiet);
    Object::StaticInitialize();
    RegisterAnimationClasses();
    Object::InitializeAllClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimationClip* clip =
        static_cast<AnimationClip*>(Object::Produce(ClassID::kAnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromVector(*clip, std::vector<uint8_t>(data, data + size));
    clip->CheckConsistency();
    Require(clip->GetAnimationType() >= kLegacyClip && clip->GetAnimationType() <= kHumanoidClip);
    clip->AwakeFromLoad(kDidLoadFromDisk);
    clip->GetRange();
    clip->GetLength();
    AnimationClipStats stats;
    clip->GetStatistics(stats);
    std::vector<uint8_t> written;
    WriteObjectToVector(*clip, written);
    DestroySingleObject(clip);
    return 0;
}
