// Replaces clips of a controller by others, by clip or by name.
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class AnimatorOverrideController : RuntimeAnimatorController
    {
        public AnimatorOverrideController() { Internal_CreateAnimationSet(this); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_CreateAnimationSet(AnimatorOverrideController self);

        public extern RuntimeAnimatorController runtimeAnimatorController { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public AnimationClip this[string name]
        {
            get { return Internal_GetClipByName(name, true); }
            set { Internal_SetClipByName(name, value); }
        }
        public AnimationClip this[AnimationClip clip]
        {
            get { return Internal_GetClip(clip, true); }
            set { Internal_SetClip(clip, value); }
        }

        // Each original clip once, with its override (null when it has none).
        public AnimationClipPair[] clips
        {
            get
            {
                AnimationClip[] originals = GetOriginalClips();
                if (ShouldHideDuplicateOriginalClips())
                {
                    var seen = new Dictionary<AnimationClip, bool>(originals.Length);
                    foreach (AnimationClip clip in originals)
                        seen[clip] = true;
                    originals = new AnimationClip[seen.Count];
                    seen.Keys.CopyTo(originals, 0);
                }
                var pairs = new AnimationClipPair[originals.Length];
                for (int i = 0; i < originals.Length; i++)
                {
                    pairs[i] = new AnimationClipPair();
                    pairs[i].originalClip = originals[i];
                    pairs[i].overrideClip = Internal_GetClip(originals[i], false);
                }
                return pairs;
            }
            set
            {
                for (int i = 0; i < value.Length; i++)
                    Internal_SetClip(value[i].originalClip, value[i].overrideClip);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool ShouldHideDuplicateOriginalClips();

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern AnimationClip Internal_GetClipByName(string name, bool returnEffectiveClip);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetClipByName(string name, AnimationClip clip);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern AnimationClip Internal_GetClip(AnimationClip originalClip, bool returnEffectiveClip);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetClip(AnimationClip originalClip, AnimationClip overrideClip);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern AnimationClip[] GetOriginalClips();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern AnimationClip[] GetOverrideClips();
    }
}
