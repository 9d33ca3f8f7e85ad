// The property-tween benchmark's frames over 1,000 objects: the manager's pass over localPosition
// tweens, a script loop that eases the same positions and sets them itself, the same script loop taking
// the tween's own step (the like-for-like floor), and the pass over tweens of a member that only
// reflection reaches.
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

        // The floor's state per object: what the tween step needs kept between frames, as a script would
        // keep it in one object per moved transform, walked by index like the manager's registry.
        class TimedMove
        {
            public Transform target;
            public float duration, fullDuration, fullElapsed, elapsed;
            public int loops, completedLoops;
            public bool loopingBack;
            public Vector3 start, change;
            public EaseFunction ease;
            public float overshoot, period;
        }
        static System.Collections.Generic.List<TimedMove> s_Floor;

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
            s_Floor = new System.Collections.Generic.List<TimedMove>(count);
            for (int i = 0; i < count; ++i)
            {
                s_Floor.Add(new TimedMove {
                    target = s_Scripted[i], duration = kDuration, fullDuration = float.PositiveInfinity, loops = -1,
                    start = s_ScriptStart[i], change = s_ScriptChange[i], ease = EaseEntry.For(EaseKind.QuadOut).ease,
                    overshoot = Lerpwork.DefaultEaseOvershoot, period = Lerpwork.DefaultEasePeriod});
            }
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

        // The like-for-like floor: the step the tween must take, written out in one loop: the target's
        // null test, the full time over all loops clamped to the full duration, the completed loops with
        // the boundary tolerance, the position in the loop (the same exact remainder the library takes), the
        // default ease through the same delegate with the tween's ease parameters, and the write.
        public static void FloorFrames(int frames)
        {
            System.Collections.Generic.List<TimedMove> moves = s_Floor;
            for (int f = 0; f < frames; ++f)
            {
                for (int i = 0; i < moves.Count; ++i)
                {
                    TimedMove m = moves[i];
                    if ((object)m.target == null || m.target.Equals(null))
                        continue;
                    double full = (double)m.fullElapsed + kFrame;
                    m.fullElapsed = full > m.fullDuration ? m.fullDuration : (float)full;
                    float ratio = (float)((double)m.fullElapsed / m.duration);
                    int completed = (int)ratio;
                    m.completedLoops = completed == 0 && 1.0 - ratio < 1e-7 ? 1 : completed;
                    // Restart loops never run mirrored.
                    m.loopingBack = false;
                    if (m.fullElapsed < m.duration)
                    {
                        m.elapsed = m.fullElapsed;
                    }
                    else
                    {
                        double x = m.fullElapsed, y = m.duration;
                        double r = x - (int)(x / y) * y;
                        if (r < 0.0)
                            r += y;
                        else if (r >= y)
                            r -= y;
                        m.elapsed = (float)r;
                    }
                    double e = m.ease(m.elapsed, 0f, 1f, m.duration, m.overshoot, m.period);
                    Vector3 start = m.start, change = m.change;
                    m.target.localPosition = new Vector3((float)(start.x + change.x * e), (float)(start.y + change.y * e),
                                                         (float)(start.z + change.z * e));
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
