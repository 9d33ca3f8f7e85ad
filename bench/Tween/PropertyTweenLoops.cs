// The property-tween benchmark's frames over 1,000 objects: the manager's pass over localPosition
// tweens, a script loop that eases the same positions and sets them itself, the same as a plain float lerp,
// and the pass over tweens of a member that only reflection reaches.
using NorvoEngine;

namespace NorvoBench
{
    public static class PropertyTweenLoops
    {
        const float kFrame = 1f / 60f;
        // Seconds per loop; the tweens loop endlessly so every frame moves every object.
        const float kDuration = 2f;
        static readonly Vector3 kEnd = new Vector3(4f, 2f, 1f);

        // A member the tweener reaches by reflection.
        public class Placed
        {
            public Vector3 place { get; set; }
        }

        static Transform[] s_Moved;
        static Transform[] s_Scripted;
        // Per scripted object, as a script keeps them: seconds into the loop, start and change.
        static float[] s_ScriptElapsed;
        static Vector3[] s_ScriptStart;
        static Vector3[] s_ScriptChange;

        static Transform[] MakeObjects(string name, int count)
        {
            Transform[] transforms = new Transform[count];
            for (int i = 0; i < count; ++i)
                transforms[i] = new GameObject(name + i).transform;
            return transforms;
        }

        // Registers count localPosition tweens and count reflective ones, and makes count objects for the
        // script loop; returns the registry's count.
        public static int Prepare(int count)
        {
            Lerpwork.Init();
            s_Moved = MakeObjects("tweened", count);
            for (int i = 0; i < count; ++i)
                Lerpwork.To(s_Moved[i], kDuration, new LerpworkParams().Prop("localPosition", kEnd).Loops(-1));
            for (int i = 0; i < count; ++i)
                Lerpwork.To(new Placed(), kDuration, new LerpworkParams().Prop("place", kEnd).Loops(-1).UpdateType(LerpworkUpdateKind.LateUpdate));
            s_Scripted = MakeObjects("scripted", count);
            s_ScriptElapsed = new float[count];
            s_ScriptStart = new Vector3[count];
            s_ScriptChange = new Vector3[count];
            for (int i = 0; i < count; ++i)
            {
                s_ScriptStart[i] = s_Scripted[i].localPosition;
                s_ScriptChange[i] = kEnd - s_ScriptStart[i];
            }
            s_Bare = new System.Collections.Generic.List<BareTween>(count);
            for (int i = 0; i < count; ++i)
                s_Bare.Add(new BareLocalPositionTween(s_Scripted[i], s_ScriptStart[i], s_ScriptChange[i], kDuration,
                                                      kBareQuadOut));
            return Lerpwork.Count;
        }

        public static void TweenFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
                Lerpwork.StepAll(LerpworkUpdateKind.Update, kFrame);
        }

        public static void ReflectiveTweenFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
                Lerpwork.StepAll(LerpworkUpdateKind.LateUpdate, kFrame);
        }

        // The barest tween library the runtime allows, written apart from Lerpwork: tween objects in a list,
        // each stepped through a virtual call for its value type, with its ease chosen when it was made (a kind
        // the step switches on, the quadratic ease-out written out) and its own clock, all in float as the
        // plain lerp loop; no states, loop counts, callbacks or update kinds.
        abstract class BareTween
        {
            public abstract void Step(float elapsed);
        }

        const int kBareQuadOut = 0, kBareLinear = 1;

        sealed class BareLocalPositionTween : BareTween
        {
            readonly Transform m_Target;
            readonly Vector3 m_Start, m_Change;
            readonly float m_Duration;
            readonly int m_Ease;
            float m_Elapsed;

            public BareLocalPositionTween(Transform target, Vector3 start, Vector3 change, float duration, int ease)
            {
                m_Target = target;
                m_Start = start;
                m_Change = change;
                m_Duration = duration;
                m_Ease = ease;
            }

            public override void Step(float elapsed)
            {
                m_Elapsed = (m_Elapsed + elapsed) % m_Duration;
                float t = m_Elapsed / m_Duration;
                float e = m_Ease == kBareQuadOut ? -t * (t - 2f) : t;
                m_Target.localPosition = new Vector3(m_Start.x + m_Change.x * e, m_Start.y + m_Change.y * e,
                                                     m_Start.z + m_Change.z * e);
            }
        }
        static System.Collections.Generic.List<BareTween> s_Bare;

        public static void BareTweenFrames(int frames)
        {
            System.Collections.Generic.List<BareTween> tweens = s_Bare;
            for (int f = 0; f < frames; ++f)
                for (int i = 0; i < tweens.Count; ++i)
                    tweens[i].Step(kFrame);
        }

        // The plainest form of the same work: each position's clock, the same quadratic ease-out and the set, all
        // in float, with no ease function to call.
        public static void PlainLerpFrames(int frames)
        {
            Transform[] transforms = s_Scripted;
            for (int f = 0; f < frames; ++f)
            {
                for (int i = 0; i < transforms.Length; ++i)
                {
                    float elapsed = (s_ScriptElapsed[i] + kFrame) % kDuration;
                    s_ScriptElapsed[i] = elapsed;
                    float t = elapsed / kDuration;
                    float e = -t * (t - 2f);
                    Vector3 start = s_ScriptStart[i], change = s_ScriptChange[i];
                    transforms[i].localPosition = new Vector3(start.x + change.x * e, start.y + change.y * e,
                                                              start.z + change.z * e);
                }
            }
        }

        // What a script would write without the library: the default ease between the same start and end.
        public static void ScriptFrames(int frames)
        {
            Transform[] transforms = s_Scripted;
            for (int f = 0; f < frames; ++f)
            {
                for (int i = 0; i < transforms.Length; ++i)
                {
                    float elapsed = (float)(((double)s_ScriptElapsed[i] + kFrame) % kDuration);
                    s_ScriptElapsed[i] = elapsed;
                    double e = LerpworkEases.Quad.Out(elapsed, 0f, 1f, kDuration, 0f, 0f);
                    Vector3 start = s_ScriptStart[i], change = s_ScriptChange[i];
                    transforms[i].localPosition = new Vector3((float)(start.x + change.x * e), (float)(start.y + change.y * e),
                                                              (float)(start.z + change.z * e));
                }
            }
        }
    }
}
