// The creation calls: each returns the new tweener, registered and playing unless its parameters paused
// it, or null when none of its members could be tweened (the parameters logged why).
public partial class Lerpwork
{
    // Kind 23: amplitude and period shape it.
    const EaseKind kElasticEase = EaseKind.ElasticOut;

    public static LerpworkTweener To(object target, float duration, LerpworkParams parameters)
    {
        if (!s_Initialized)
            Init();
        if (parameters == null)
            parameters = new LerpworkParams();
        LerpworkTweener tweener = new LerpworkTweener(target, duration, parameters);
        if (tweener.isEmpty)
            return null;
        Register(tweener);
        return tweener;
    }

    public static LerpworkTweener To(object target, float duration, string propertyName, object endValue)
    {
        return To(target, duration, new LerpworkParams().Prop(propertyName, endValue));
    }

    public static LerpworkTweener To(object target, float duration, string propertyName, object endValue, bool isRelative)
    {
        return To(target, duration, new LerpworkParams().PropWithMode(propertyName, endValue, isRelative));
    }

    public static LerpworkTweener To(object target, float duration, string propertyName, object endValue, bool isRelative,
                                     EaseKind easeKind, float delay)
    {
        return To(target, duration, Single(propertyName, endValue, isRelative).Delay(delay).Ease(easeKind));
    }

    // The target shows the From values at once: a silent start-up advance right after registering.
    public static LerpworkTweener From(object target, float duration, LerpworkParams parameters)
    {
        LerpworkTweener tweener = To(target, duration, OrEmpty(parameters).AsFrom());
        if (tweener != null && !tweener.isPaused)
            tweener.Advance(0f, true, true, false, true);
        return tweener;
    }

    public static LerpworkTweener From(object target, float duration, string propertyName, object startValue)
    {
        return From(target, duration, new LerpworkParams().Prop(propertyName, startValue));
    }

    public static LerpworkTweener From(object target, float duration, string propertyName, object startValue,
                                       bool isRelative)
    {
        return From(target, duration, Single(propertyName, startValue, isRelative));
    }

    public static LerpworkTweener From(object target, float duration, string propertyName, object startValue,
                                       bool isRelative, EaseKind easeKind, float delay)
    {
        return From(target, duration, Single(propertyName, startValue, isRelative).Delay(delay).Ease(easeKind));
    }

    public static LerpworkTweener ToElastic(object target, float duration, string propertyName, object endValue,
                                            float amplitude, float period)
    {
        return ToElastic(target, duration, propertyName, endValue, false, amplitude, period);
    }

    public static LerpworkTweener ToElastic(object target, float duration, string propertyName, object endValue,
                                            bool isRelative, float amplitude, float period)
    {
        return To(target, duration, Single(propertyName, endValue, isRelative).EaseWith(kElasticEase, amplitude, period));
    }

    public static LerpworkTweener ToElastic(object target, float duration, LerpworkParams parameters, float amplitude,
                                            float period)
    {
        return To(target, duration, OrEmpty(parameters).EaseWith(kElasticEase, amplitude, period));
    }

    public static LerpworkTweener FromElastic(object target, float duration, string propertyName, object startValue,
                                              float amplitude, float period)
    {
        return FromElastic(target, duration, propertyName, startValue, false, amplitude, period);
    }

    public static LerpworkTweener FromElastic(object target, float duration, string propertyName, object startValue,
                                              bool isRelative, float amplitude, float period)
    {
        return From(target, duration, Single(propertyName, startValue, isRelative).EaseWith(kElasticEase, amplitude, period));
    }

    // Unlike the other From forms, the From values show only at the first update pass.
    public static LerpworkTweener FromElastic(object target, float duration, LerpworkParams parameters, float amplitude,
                                              float period)
    {
        return To(target, duration, OrEmpty(parameters).AsFrom().EaseWith(kElasticEase, amplitude, period));
    }

    // No set at all is taken as an empty one, as To takes it: no tween, no exception.
    static LerpworkParams OrEmpty(LerpworkParams parameters) { return parameters ?? new LerpworkParams(); }

    static LerpworkParams Single(string propertyName, object value, bool isRelative)
    {
        return new LerpworkParams().PropWithMode(propertyName, value, isRelative);
    }
}
