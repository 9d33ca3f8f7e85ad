using NorvoEngine;

namespace Battle
{
    // Bobs its object up and down while it is active: one endless back-and-forth tween of the local
    // position by bobHeight, each half bobDuration seconds long.
    public class BobbingMotion : MonoBehaviour
    {
        const string kPositionProperty = "localPosition";

        public float bobHeight;
        public float bobDuration;
        public bool smoothEase;
        Vector3 bobOffset;
        bool started;

        void Start()
        {
            bobOffset = new Vector3(0f, bobHeight, 0f);
            started = true;
            StartBob();
        }

        void OnEnable()
        {
            if (started)
                StartBob();
        }

        void OnDisable()
        {
            Lerpwork.Kill(transform);
            transform.localPosition = Vector3.zero;
        }

        void StartBob()
        {
            Lerpwork.To(transform, bobDuration,
                        new LerpworkParams()
                            .Prop(kPositionProperty, transform.localPosition + bobOffset)
                            .Loops(-1, LerpworkLoopKind.PingPong)
                            .Ease(smoothEase ? EaseKind.SineIn : EaseKind.SineOut));
        }
    }
}
