// A battle number (damage, critical or heal): rises a little from where the pool placed it and goes
// back to the pool a moment later, so the next blow's number starts fresh. It starts at its first frame
// out: the pool wakes each copy once while preloading and puts it straight back, which is no showing.
using NorvoEngine;
using World;

public class GameFloatingNumber : MonoBehaviour
{
    const string kLocalPositionProperty = "localPosition";
    public Vector3 rise = new Vector3(0f, 36f, 0f);
    public float riseSeconds = 0.6f;
    public float showSeconds = 0.9f;

    LerpworkTweener riseTween;
    bool shown;

    void OnEnable() { shown = false; }

    void Update()
    {
        if (shown)
            return;
        shown = true;
        riseTween = Lerpwork.To(transform, riseSeconds,
                                new LerpworkParams().PropWithMode(kLocalPositionProperty, rise, true).Ease(EaseKind.SineOut));
        ObjectPool.DespawnAfterStatic(gameObject, showSeconds);
    }

    void OnDisable()
    {
        if (riseTween != null)
            riseTween.Kill();
        riseTween = null;
    }
}
