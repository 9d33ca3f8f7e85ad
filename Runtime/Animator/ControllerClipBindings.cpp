/*
 * Forwards a controller's constant and clip list to the animation set bindings, which do the
 * building and the freeing; the caller supplies the allocator both times, since none is kept here.
 */
#include "Runtime/Animator/ControllerClipBindings.h"

#include "Runtime/Animation/Generic/AnimationSetBindings.h"

ControllerClipBindings* BuildControllerClipBindings(const kinemo::ControllerConstant& controller,
                                                    const AnimationClipVector& clips,
                                                    kinemo::memory::Allocator& allocator)
{
    return BuildAnimationSetBindings(&controller, clips, allocator);
}

void DestroyControllerClipBindings(ControllerClipBindings* bindings, kinemo::memory::Allocator& allocator)
{
    DestroyAnimationSetBindings(bindings, allocator);
}
