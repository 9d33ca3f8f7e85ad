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
        // One bob played again on every switch to active; its parameters made with the first, its end
        // boxed again only when the offset changed.
        LerpworkTweener bobTween;
        LerpworkParams bobParameters;
        object bobEnd;
        Vector3 bobEndOffset;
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
            if (bobParameters == null)
                bobParameters = new LerpworkParams().Loops(-1, LerpworkLoopKind.PingPong).Ease(EaseKind.SineOut);
            if (bobEnd == null || bobEndOffset.x != bobOffset.x || bobEndOffset.y != bobOffset.y ||
                bobEndOffset.z != bobOffset.z)
            {
                bobEndOffset = bobOffset;
                bobEnd = bobOffset;
            }
            bobTween = Lerpwork.ToKept(bobTween, sprite.transform, bobDuration,
                                       bobParameters.ReplaceProps(kLocalPositionProperty, bobEnd));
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
