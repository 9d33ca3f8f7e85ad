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

        // The floor's state per object: what the tween step reads and keeps between frames, as a script
        // would keep it in one object per moved transform, walked by index like the manager's registry
        // (which holds the other update kind's entries too, skipped by their kind).
        class TimedMove
        {
            public Transform target;
            public LerpworkUpdateKind updateKind;
            public bool destroyed = false, enabled = true, complete, reversed = false, paused, started = true;
            public float timeScale = 1f, delay = 0f, delayCount;
            public float duration, fullDuration, fullElapsed, elapsed, prevFullElapsed;
            public int loops, completedLoops;
            public bool loopingBack, easeFlipped;
            public Vector3 start, change;
            public EaseFunction ease;
            public float overshoot, period;
            // The callbacks the step may raise; none is set, as on the tweens.
            public System.Action onUpdate = null, onPluginUpdated = null, onStepComplete = null, onComplete = null;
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
            s_Floor = new System.Collections.Generic.List<TimedMove>(2 * count);
            for (int i = 0; i < count; ++i)
            {
                s_Floor.Add(new TimedMove {
                    target = s_Scripted[i], updateKind = LerpworkUpdateKind.Update, duration = kDuration,
                    fullDuration = float.PositiveInfinity, loops = -1, start = s_ScriptStart[i], change = s_ScriptChange[i],
                    ease = EaseEntry.For(EaseKind.QuadOut).ease, overshoot = Lerpwork.DefaultEaseOvershoot,
                    period = Lerpwork.DefaultEasePeriod});
            }
            // The other update kind's entries, as the registry holds them.
            for (int i = 0; i < count; ++i)
                s_Floor.Add(new TimedMove {updateKind = LerpworkUpdateKind.LateUpdate});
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

        // The like-for-like floor: the step the tween must take each frame, written out in one loop: the
        // entry's update kind and time scale; the tests before it moves (ended, target gone, disabled,
        // complete, rewound backwards, paused, in its delay, not started); both clocks moved and the full time
        // clamped; the step-complete and complete tests; the completed loops with the boundary tolerance and the
        // position in the loop (the same exact remainder the library takes); the mirrored position and ease
        // flip tests; the default ease through the same delegate with the tween's ease parameters, clamped to
        // the duration; the write; and the tests for the callbacks the step may raise.
        public static void FloorFrames(int frames)
        {
            System.Collections.Generic.List<TimedMove> moves = s_Floor;
            for (int f = 0; f < frames; ++f)
            {
                for (int i = 0; i < moves.Count; ++i)
                {
                    TimedMove m = moves[i];
                    if (m.updateKind != LerpworkUpdateKind.Update)
                        continue;
                    float step = (float)((double)kFrame * m.timeScale);
                    if (m.destroyed || (object)m.target == null || m.target.Equals(null))
                        continue;
                    if (!m.enabled || (m.complete && !m.reversed) || (m.fullElapsed == 0f && m.reversed) || m.paused)
                        continue;
                    if (m.delay != 0f)
                    {
                        m.delayCount = (float)(m.delayCount + (double)step / m.timeScale);
                        continue;
                    }
                    if (!m.started)
                        continue;
                    double full = m.reversed ? (double)m.fullElapsed - step : (double)m.fullElapsed + step;
                    m.elapsed = (float)(m.reversed ? (double)m.elapsed - step : (double)m.elapsed + step);
                    m.fullElapsed = full > m.fullDuration ? m.fullDuration : full < 0.0 ? 0f : (float)full;
                    bool wasComplete = m.complete;
                    bool stepComplete = !m.reversed && !wasComplete && m.elapsed >= m.duration;
                    double quotient = (double)m.fullElapsed / m.duration;
                    float ratio = (float)quotient;
                    int completed = (int)ratio;
                    m.completedLoops = completed == 0 && 1.0 - ratio < 1e-7 ? 1 : completed;
                    // Restart loops never run mirrored.
                    m.loopingBack = false;
                    if (m.loops >= 0 && m.completedLoops >= m.loops)
                        m.elapsed = m.duration;
                    else if (m.fullElapsed < m.duration)
                        m.elapsed = m.fullElapsed;
                    else
                        m.elapsed = (float)((double)m.fullElapsed - (int)quotient * (double)m.duration);
                    m.complete = !m.reversed && m.loops >= 0 && m.completedLoops >= m.loops;
                    bool completeNow = !wasComplete && m.complete;
                    float position = m.loopingBack ? (float)((double)m.duration - m.elapsed) : m.elapsed;
                    if (m.easeFlipped != m.loopingBack)
                        m.easeFlipped = m.loopingBack;
                    if (position > m.duration)
                        position = m.duration;
                    double e = m.ease(position, 0f, 1f, m.duration, m.overshoot, m.period);
                    Vector3 start = m.start, change = m.change;
                    m.target.localPosition = new Vector3((float)(start.x + change.x * e), (float)(start.y + change.y * e),
                                                         (float)(start.z + change.z * e));
                    if (m.onPluginUpdated != null)
                        m.onPluginUpdated();
                    if (m.fullElapsed != m.prevFullElapsed && m.onUpdate != null)
                        m.onUpdate();
                    if (completeNow)
                    {
                        m.paused = true;
                        if (m.onComplete != null)
                            m.onComplete();
                    }
                    else if (stepComplete && m.onStepComplete != null)
                    {
                        m.onStepComplete();
                    }
                    m.prevFullElapsed = m.fullElapsed;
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
