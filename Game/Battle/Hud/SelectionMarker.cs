using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The bobbing marker the command and target phases put over characters: active (bobbing) or inactive
    // (the other look, still). A new marker starts active but still; the bob starts on a switch from
    // inactive to active. Pooled: its user sets it active again before it goes back.
    public class SelectionMarker : MonoBehaviour
    {
        public const string activeSpriteName = "MarkerActive";
        public const string inactiveSpriteName = "MarkerInactive";
        public const string kLocalPositionProperty = "localPosition";

        public sp2dBaseSprite sprite;
        public Vector3 bobOffset = new Vector3(0f, 6f, 0f);
        public float bobDuration = 0.3f; // seconds one way
        bool isActive = true;
        // One bob played again on every switch to active. The parameters are every marker's, set again for
        // each bob (a tween copies what it needs of them), and the end is boxed again only when an offset
        // other than the last boxed one bobs: markers are made as the pool runs short.
        LerpworkTweener bobTween;
        static LerpworkParams s_BobParameters;
        static object s_BobEnd;
        static Vector3 s_BobEndOffset;
        bool bobbing;

        void Awake()
        {
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
        }

        public bool IsActive() { return isActive; }
        public bool IsBobbing() { return bobbing; }

        public void SetActive(bool active)
        {
            if (active == isActive)
                return;
            isActive = active;
            if (sprite)
                sprite.SetSpriteByName(active ? activeSpriteName : inactiveSpriteName);
            if (active)
                StartBob();
            else
                StopBob();
        }

        void StartBob()
        {
            if (!isActive || !sprite)
                return;
            StopBob();
            if (s_BobParameters == null)
                s_BobParameters = new LerpworkParams().Loops(-1, LerpworkLoopKind.PingPong);
            if (s_BobEnd == null || s_BobEndOffset.x != bobOffset.x || s_BobEndOffset.y != bobOffset.y ||
                s_BobEndOffset.z != bobOffset.z)
            {
                s_BobEndOffset = bobOffset;
                s_BobEnd = bobOffset;
            }
            bobTween = Lerpwork.ToKept(
                bobTween, sprite.transform, bobDuration,
                s_BobParameters.ReplaceProps(kLocalPositionProperty, s_BobEnd).Ease(EaseKind.SineOut));
            bobbing = bobTween != null;
        }

        void StopBob()
        {
            Lerpwork.StopKept(bobTween);
            bobbing = false;
            if (sprite)
                sprite.transform.localPosition = Vector3.zero;
        }

        void OnDestroy()
        {
            if (bobbing)
                bobTween.Kill();
            else
                Lerpwork.DropKept(bobTween);
            bobTween = null;
            bobbing = false;
        }
    }
}
