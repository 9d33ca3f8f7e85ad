using System;
using System.Collections.Generic;

namespace NorvoTests
{
    // A tween of nothing, registered as the creation calls register a tweener. Its advance runs the
    // base bookkeeping the way the library's tweens do and records what it was given and where it is.
    class TestTween : LerpworkTween
    {
        public readonly string name;
        public readonly List<float> given = new List<float>();
        // The position it would apply: mirrored on looping-back loops.
        public float applied;
        // Runs at the start of every advance, as a callback inside the pass would.
        public Action onAdvance;

        public TestTween(string name, float duration)
        {
            this.name = name;
            m_Duration = duration;
            m_IsEmpty = false;
            SetFullDuration();
        }

        public static TestTween Registered(string name, float duration, LerpworkUpdateKind kind)
        {
            TestTween tween = new TestTween(name, duration);
            tween.m_UpdateKind = kind;
            Lerpwork.Register(tween);
            return tween;
        }

        public static TestTween Registered(string name, float duration)
        {
            return Registered(name, duration, LerpworkUpdateKind.Update);
        }

        internal override bool Advance(float elapsed, bool force, bool startup, bool ignoreCallbacks)
        {
            if (m_IsDestroyed)
                return true;
            given.Add(elapsed);
            if (onAdvance != null)
                onAdvance();
            if (m_IsDestroyed)
                return true;
            if (!m_Enabled)
                return false;
            if (m_IsComplete && !m_IsReversed && !force)
                return true;
            if (m_IsPaused && !force)
                return false;
            if (!m_StartupDone)
                Startup();
            if (!m_HasStarted)
                OnStartHook();
            m_FullElapsed = (float)((double)m_FullElapsed + (m_IsReversed ? -elapsed : elapsed));
            if (m_FullElapsed > m_FullDuration)
                m_FullElapsed = m_FullDuration;
            else if (m_FullElapsed < 0f)
                m_FullElapsed = 0f;
            SetLoops();
            SetElapsed();
            applied = m_IsLoopingBack ? m_Duration - m_Elapsed : m_Elapsed;
            bool complete = !m_IsReversed && m_Loops >= 0 && m_CompletedLoops >= m_Loops;
            if (complete)
            {
                m_IsPaused = true;
                RaisePause();
                RaiseCompletion();
            }
            else if (m_IsReversed && m_FullElapsed <= 0f)
            {
                m_IsPaused = true;
                RaisePause();
                RaiseRewound();
            }
            else
            {
                RaiseUpdate();
            }
            return complete;
        }

        internal override void CompleteWith(bool autoRemove)
        {
            if (m_Loops < 0 || m_IsComplete)
                return;
            m_FullElapsed = m_FullDuration;
            Advance(0f, true, false, false);
            if (m_AutoKill)
                KillWith(autoRemove);
        }

        internal override bool GoToWith(float time, bool play, bool force, bool ignoreCallbacks)
        {
            m_FullElapsed = time;
            m_IsComplete = false;
            m_IsPaused = !play;
            return Advance(0f, true, false, ignoreCallbacks);
        }

        public override void Rewind()
        {
            m_FullElapsed = m_Elapsed = 0f;
            m_CompletedLoops = 0;
            m_IsComplete = false;
            m_IsPaused = true;
        }

        public override void Restart()
        {
            Rewind();
            Play();
        }

        internal override void SetIncremental(int loopCount) { }
        internal override void CollectPlugins(List<LerpworkPlugin> plugins) { }

        internal override List<LerpworkTween> GetTweensByIntId(int intId)
        {
            return m_IntId == intId ? new List<LerpworkTween> {this} : new List<LerpworkTween>();
        }

        internal override List<LerpworkTween> GetTweensById(string id)
        {
            return m_Id == id ? new List<LerpworkTween> {this} : new List<LerpworkTween>();
        }

        internal override List<object> GetTargets() { return new List<object> {name}; }
        internal override bool IsTweeningIntId(int intId) { return m_Enabled && !m_IsPaused && m_IntId == intId; }
        internal override bool IsTweeningId(string id) { return m_Enabled && !m_IsPaused && m_Id == id; }
        public override bool IsTweening(object target) { return m_Enabled && !m_IsPaused && (object)name == target; }
        public override bool IsLinkedTo(object target) { return (object)name == target; }
    }
}
