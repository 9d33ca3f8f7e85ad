// The sequence benchmark's two loops over 20 localPosition tweens: in one endless sequence (all
// inserted at 0, no callback items), and the same tweens registered on their own.
using NorvoEngine;

namespace NorvoBench
{
    public static class SequenceTweenLoops
    {
        const float kFrame = 1f / 60f;
        // Seconds per loop; both loop endlessly so every pass moves every object.
        const float kDuration = 2f;
        static readonly Vector3 kEnd = new Vector3(4f, 2f, 1f);

        static LerpworkTweener Tween(int loops, LerpworkUpdateKind kind)
        {
            Transform transform = new GameObject("tweened").transform;
            return Lerpwork.To(transform, kDuration,
                               new LerpworkParams().Prop("localPosition", kEnd).Loops(loops).UpdateType(kind));
        }

        // The sequence runs in the Update pass, the lone tweens in the LateUpdate pass; returns the
        // registry's count (1 + count).
        public static int Prepare(int count)
        {
            Lerpwork.Init();
            LerpworkSequence sequence = new LerpworkSequence(new LerpworkSequenceParams().Loops(-1));
            for (int i = 0; i < count; ++i)
                sequence.Insert(0f, Tween(1, LerpworkUpdateKind.Update));
            sequence.Play();
            for (int i = 0; i < count; ++i)
                Tween(-1, LerpworkUpdateKind.LateUpdate);
            return Lerpwork.Count;
        }

        public static void SequencePasses(int passes)
        {
            for (int p = 0; p < passes; ++p)
                Lerpwork.StepAll(LerpworkUpdateKind.Update, kFrame);
        }

        public static void LoneTweenPasses(int passes)
        {
            for (int p = 0; p < passes; ++p)
                Lerpwork.StepAll(LerpworkUpdateKind.LateUpdate, kFrame);
        }
    }
}
