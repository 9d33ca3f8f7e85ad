using System;
using System.Runtime.CompilerServices;

// The loop bookkeeping both kinds of tween run after moving the full elapsed time.
public abstract partial class LerpworkTween
{
    // A full elapsed time this close below a loop boundary (in loops) counts as having reached it.
    internal const double kLoopBoundaryTolerance = 1e-7;
    // Below this a float's truncation to int is exact.
    internal const float kTruncationLimit = 2147483520f;

    internal void SetFullDuration()
    {
        m_FullDuration = m_Loops < 0 ? float.PositiveInfinity : (float)((double)m_Duration * m_Loops);
    }

    // Completed loops, whether the current loop runs mirrored and the position inside it, from the full
    // elapsed time. Both halves take the same quotient of full elapsed by duration: it is divided once.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void SetLoopsAndElapsed()
    {
        double quotient = (double)m_FullElapsed / m_Duration;
        SetLoops(quotient);
        SetElapsed(quotient);
    }

    // Each half on its own.
    internal void SetLoops() { SetLoops((double)m_FullElapsed / m_Duration); }
    internal void SetElapsed() { SetElapsed((double)m_FullElapsed / m_Duration); }

    // quotient: the full elapsed time over the duration, in double. The rare branches are calls of their
    // own: the runtime stores zero into every local of an inlined body at each use, taken or not.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void SetLoops(double quotient)
    {
        if (m_Duration == 0f)
        {
            m_CompletedLoops = 1;
        }
        else
        {
            float ratio = (float)quotient;
            if (ratio >= 0f && ratio < kTruncationLimit)
            {
                // The ceiling test by truncation, which is exact here: a float ratio of 1 or more that is not
                // whole lies at least 2^-23 below its ceiling, beyond the tolerance, so it counts its whole
                // loops; only a ratio just below 1 reaches the first boundary. (Math.Ceiling is a real call
                // on this runtime, once per tween and update.)
                int whole = (int)ratio;
                m_CompletedLoops = whole == 0 && 1.0 - ratio < kLoopBoundaryTolerance ? 1 : whole;
            }
            else
            {
                m_CompletedLoops = CompletedLoopsByCeiling(ratio);
            }
        }

        if (m_LoopKind == LerpworkLoopKind.Restart || m_LoopKind == LerpworkLoopKind.Incremental)
            m_IsLoopingBack = false;
        else
            SetPingPongLoopingBack();
    }

    [MethodImpl(MethodImplOptions.NoInlining)]
    internal static int CompletedLoopsByCeiling(float ratio)
    {
        double ceiling = Math.Ceiling(ratio);
        return (int)(ceiling - ratio < kLoopBoundaryTolerance ? ceiling : ceiling - 1.0);
    }

    // A ping-pong loop runs mirrored on every odd loop; a finite tween's end counts as its last loop.
    [MethodImpl(MethodImplOptions.NoInlining)]
    internal void SetPingPongLoopingBack()
    {
        bool odd = (m_CompletedLoops & 1) != 0;
        int loops = m_Loops;
        if (loops > 0)
            m_IsLoopingBack = m_CompletedLoops < loops ? odd : !odd;
        else
            m_IsLoopingBack = loops < 0 && odd;
    }

    // The position inside the current loop: the floating-point remainder of full elapsed by duration, as
    // the % operator gives it. The runtime's remainder reduces bit by bit through the quotient's exponent,
    // so an endless tween paid more with every loop. For float times below 2^29 loops it is exact in
    // double: a float time off a loop boundary lies at least 2^-24 loops from it, so the double quotient
    // truncates to the whole loops; their product with the float duration fits 53 bits, and the difference
    // (under one duration, on the duration's own grid) is exact too.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void SetElapsed(double quotient)
    {
        if (m_Duration == 0f || (m_Loops >= 0 && m_CompletedLoops >= m_Loops))
            m_Elapsed = m_Duration;
        else if (m_FullElapsed < m_Duration)
            m_Elapsed = m_FullElapsed;
        else if (m_Duration > 0f && m_FullElapsed >= 0f && quotient < kExactRemainderLoops)
            m_Elapsed = (float)((double)m_FullElapsed - (int)quotient * (double)m_Duration);
        else
            m_Elapsed = (float)((double)m_FullElapsed % m_Duration);
    }

    // Below this many loops the remainder's product of loops and duration is exact in double.
    internal const double kExactRemainderLoops = 536870912.0;

}
