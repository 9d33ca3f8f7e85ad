// A managed loop over AnimationState.time, and the same loop shape over a bare internal call the
// benchmark registers itself (no tracked-pointer lookup, the same native state work).
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace NorvoBench
{
    public static class BareState
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetTime(AnimationState self, float value);
    }

    public static class AnimationBindingLoops
    {
        // A playing state of a one-second clip on a new game object.
        public static AnimationState MakeState()
        {
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0f, 0f, 1f, 1f));
            Animation animation = new GameObject("Animated").AddComponent<Animation>();
            animation.AddClip(clip, "walk");
            animation.Play("walk");
            return animation["walk"];
        }

        public static float EngineSetTimes(AnimationState state, int count)
        {
            for (int i = 0; i < count; ++i)
                state.time = i * 0.001f;
            return 0f;
        }

        public static float BareSetTimes(AnimationState state, int count)
        {
            for (int i = 0; i < count; ++i)
                BareState.SetTime(state, i * 0.001f);
            return 0f;
        }
    }
}
