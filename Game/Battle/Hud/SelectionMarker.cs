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
        LerpworkTweener bobTween;

        void Awake()
        {
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
        }

        public bool IsActive() { return isActive; }
        public bool IsBobbing() { return bobTween != null; }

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
            bobTween = Lerpwork.To(sprite.transform, bobDuration,
                                   new LerpworkParams()
                                       .Prop(kLocalPositionProperty, bobOffset)
                                       .Loops(-1, LerpworkLoopKind.PingPong)
                                       .Ease(EaseKind.SineOut));
        }

        void StopBob()
        {
            if (bobTween != null)
                bobTween.Kill();
            bobTween = null;
            if (sprite)
                sprite.transform.localPosition = Vector3.zero;
        }

        void OnDestroy()
        {
            if (bobTween != null)
                bobTween.Kill();
            bobTween = null;
        }
    }
}
