using NorvoEngine;

// An ease that samples an animation curve: the curve's key times, up to its last key, span the whole
// tween whatever its length, and values beyond 1 overshoot. The curve belongs to the tweener.
public class CurveEase
{
    readonly AnimationCurve m_Curve;

    public CurveEase(AnimationCurve curve) { m_Curve = curve; }

    // A curve without keys has no last key to scale by: the start value.
    public float Evaluate(float time, float startValue, float changeValue, float duration, float unusedOvershoot,
                          float unusedPeriod)
    {
        if (m_Curve == null)
            return startValue;
        int keyCount = m_Curve.length;
        if (keyCount == 0)
            return startValue;
        float lastKeyTime = m_Curve[keyCount - 1].time;
        float value = m_Curve.Evaluate((float)((double)time / duration * lastKeyTime));
        return (float)((double)changeValue * value + startValue);
    }
}
