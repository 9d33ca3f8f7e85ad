// Plays one tween value at a time as a coroutine on a host behaviour, so a widget's fades run frame by
// frame without an update method of their own. Starting a tween stops the one before where it stands;
// a host that is not active in the hierarchy gets the end value at once. Main thread only.
//
//     m_Fades.SetHost(this);
//     m_Fades.StartTween(fade);   // fade: a ColorFadeValue with its listener added
using System;
using System.Collections;

namespace NorvoEngine.UI
{
    public class TweenPlayer<T> where T : struct, ITweenableValue
    {
        const string kNoHost = "Tween player: no host behaviour to run the tween on; call SetHost first.";

        MonoBehaviour m_Host;
        IEnumerator m_ActiveTween;

        public void SetHost(MonoBehaviour host) { m_Host = host; }

        public void StartTween(T tween)
        {
            if (m_Host == null)
            {
                Debug.LogWarning(kNoHost);
                return;
            }
            if (m_ActiveTween != null)
            {
                m_Host.StopCoroutine(m_ActiveTween);
                m_ActiveTween = null;
            }
            if (!m_Host.gameObject.activeInHierarchy)
            {
                tween.SetProgress(1.0f);
                return;
            }
            m_ActiveTween = RunTween(tween);
            m_Host.StartCoroutine(m_ActiveTween);
        }

        // Does nothing until the coroutine scheduler steps it.
        public static IEnumerator RunTween(T tween) { return new TweenRoutine(tween); }

        // The coroutine: its own copy of the value, the seconds gone, and whether it has begun.
        sealed class TweenRoutine : IEnumerator
        {
            T m_Tween;
            float m_Elapsed;
            bool m_Started;
            bool m_Finished;

            public TweenRoutine(T tween) { m_Tween = tween; }

            public object Current { get { return null; } }

            public bool MoveNext()
            {
                if (m_Finished)
                    return false;
                if (!m_Started)
                {
                    m_Started = true;
                    if (!m_Tween.HasTarget())
                        return Finish();
                    m_Elapsed = 0;
                }
                if (m_Elapsed < m_Tween.duration)
                {
                    m_Elapsed += m_Tween.useUnscaledTime ? Time.unscaledDeltaTime : Time.deltaTime;
                    m_Tween.SetProgress(Mathf.Clamp01(m_Elapsed / m_Tween.duration));
                    return true;
                }
                m_Tween.SetProgress(1.0f);
                return Finish();
            }

            public void Reset() { throw new NotSupportedException(); }

            bool Finish()
            {
                m_Finished = true;
                return false;
            }
        }
    }
}
