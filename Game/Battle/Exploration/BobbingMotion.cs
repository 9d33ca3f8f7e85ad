using NorvoEngine;
using World;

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

        // The bob stops and waits for the next activation, which plays it again from the new place; any
        // other tween of the object ends with it.
        void OnDisable()
        {
            Lerpwork.StopKept(bob);
            Lerpwork.Kill(transform);
            transform.localPosition = Vector3.zero;
        }

        void OnDestroy()
        {
            Lerpwork.DropKept(bob);
            bob = null;
        }

        // Every bobbing object's bob parameters, the end and ease set again for each bob: a tween copies
        // what it needs of them (the pool makes numbers as it runs short), and the object bobs anew on every
        // activation, its one tweener played again.
        static LerpworkParams s_BobParameters;
        LerpworkTweener bob;

        void StartBob()
        {
            if (s_BobParameters == null)
                s_BobParameters = new LerpworkParams().Loops(-1, LerpworkLoopKind.PingPong);
            // The end's box is shared with every bob that ends there: a marker bobs from the few places it
            // rests at.
            object end = VectorBoxes.Of(transform.localPosition + bobOffset);
            bob = Lerpwork.ToKept(bob, transform, bobDuration,
                                  s_BobParameters.ReplaceProps(kPositionProperty, end)
                                      .Ease(smoothEase ? EaseKind.SineIn : EaseKind.SineOut));
        }
    }
}
