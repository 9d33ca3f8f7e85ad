// The value between start and start + change after time of duration seconds. The fifth argument is the
// back eases' overshoot and the elastic eases' amplitude, the sixth the elastic eases' period; the other
// eases ignore both. Eases compute in double precision and round each step to single precision.
public delegate float EaseFunction(float time, float startValue, float changeValue, float duration,
                                   float overshootOrAmplitude, float period);
