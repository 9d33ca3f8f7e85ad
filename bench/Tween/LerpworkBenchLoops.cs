// The registered tweens of the tween benchmark and its two loops: the manager's update pass over them,
// and the same advances called directly.
using NorvoEngine;

namespace NorvoBench
{
    // An endless tween of nothing whose advance does the base bookkeeping every tween does.
    class BenchTween : LerpworkTween
    {
        public BenchTween()
        {
            m_Duration = 1f;
            m_Loops = -1;
            m_IsEmpty = false;
            SetFullDuration();
        }

        internal override bool Advance(float elapsed, bool force, bool startup, bool ignoreCallbacks)
        {
            if (m_IsDestroyed)
                return true;
            if (!m_Enabled || m_IsPaused)
                return false;
            if (!m_StartupDone)
                Startup();
            m_FullElapsed = (float)((double)m_FullElapsed + elapsed);
            SetLoops();
            SetElapsed();
            RaiseUpdate();
            return false;
        }

        internal override void CompleteWith(bool autoRemove) { }
        internal override bool GoToWith(float time, bool play, bool force, bool ignoreCallbacks) { return false; }
        public override void Rewind() { }
        public override void Restart() { }
        internal override void SetIncremental(int loopCount) { }
        internal override void CollectPlugins(System.Collections.Generic.List<LerpworkPlugin> plugins) { }
        internal override System.Collections.Generic.List<LerpworkTween> GetTweensByIntId(int intId) { return null; }
        internal override System.Collections.Generic.List<LerpworkTween> GetTweensById(string id) { return null; }
        internal override System.Collections.Generic.List<object> GetTargets() { return null; }
        internal override bool IsTweeningIntId(int intId) { return false; }
        internal override bool IsTweeningId(string id) { return false; }
        public override bool IsTweening(object target) { return false; }
        public override bool IsLinkedTo(object target) { return false; }
    }

    public static class LerpworkBenchLoops
    {
        const float kFrame = 1f / 60f;
        static BenchTween[] s_Tweens;

        // Registers count tweens; returns the registry's count.
        public static int Prepare(int count)
        {
            Lerpwork.Init();
            s_Tweens = new BenchTween[count];
            for (int i = 0; i < count; ++i)
            {
                s_Tweens[i] = new BenchTween();
                Lerpwork.Register(s_Tweens[i]);
            }
            return Lerpwork.Count;
        }

        public static void Passes(int passes)
        {
            for (int p = 0; p < passes; ++p)
                Lerpwork.StepAll(LerpworkUpdateKind.Update, kFrame);
        }

        // What the pass does for each tween, without the registry walk around it.
        public static void DirectAdvances(int passes)
        {
            BenchTween[] tweens = s_Tweens;
            for (int p = 0; p < passes; ++p)
                for (int i = 0; i < tweens.Length; ++i)
                {
                    BenchTween tween = tweens[i];
                    tween.Advance((float)((double)kFrame * tween.m_TimeScale), false, false, false);
                }
        }
    }
}
