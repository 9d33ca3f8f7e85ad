using System;

// The loop bookkeeping both kinds of tween run after moving the full elapsed time.
public abstract partial class LerpworkTween
{
    // A full elapsed time this close below a loop boundary (in loops) counts as having reached it.
    const double kLoopBoundaryTolerance = 1e-7;
    // Below this a float's truncation to int is exact.
    const float kTruncationLimit = 2147483520f;

    internal void SetFullDuration()
    {
        m_FullDuration = m_Loops < 0 ? float.PositiveInfinity : (float)((double)m_Duration * m_Loops);
    }

    // Completed loops and whether the current loop runs mirrored, from the full elapsed time.
    internal void SetLoops()
    {
        if (m_Duration == 0f)
        {
            m_CompletedLoops = 1;
        }
        else
        {
            float ratio = (float)((double)m_FullElapsed / m_Duration);
            // The ceiling by truncation where that is exact (the ratio is not negative here): the call is a
            // real one on this runtime, once per tween and update.
            double ceiling;
            if (ratio >= 0f && ratio < kTruncationLimit)
            {
                int whole = (int)ratio;
                ceiling = whole < ratio ? whole + 1 : whole;
            }
            else
            {
                ceiling = Math.Ceiling(ratio);
            }
            m_CompletedLoops = (int)(ceiling - ratio < kLoopBoundaryTolerance ? ceiling : ceiling - 1.0);
        }

        bool odd = (m_CompletedLoops & 1) != 0;
        if (m_LoopKind == LerpworkLoopKind.Restart || m_LoopKind == LerpworkLoopKind.Incremental)
            m_IsLoopingBack = false;
        else if (m_Loops > 0)
            m_IsLoopingBack = m_CompletedLoops < m_Loops ? odd : !odd;
        else if (m_Loops < 0)
            m_IsLoopingBack = odd;
        else
            m_IsLoopingBack = false;
    }

    // The position inside the current loop.
    internal void SetElapsed()
    {
        if (m_Duration == 0f || (m_Loops >= 0 && m_CompletedLoops >= m_Loops))
            m_Elapsed = m_Duration;
        else if (m_FullElapsed < m_Duration)
            m_Elapsed = m_FullElapsed;
        else
            m_Elapsed = (float)((double)m_FullElapsed % m_Duration);
    }
}
