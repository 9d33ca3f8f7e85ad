using System;
using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // Pops a party member's health widget over the HUD when the member is tapped. The widget slides in,
    // stays while time remains and slides out; a second tap while it is up only renews the time.
    public class GemHealthTap : MonoBehaviour
    {
        public const string kWidgetPrefab = "CharacterHealthWidget";
        public const int kHidden = 0;
        public const int kAppearing = 1;
        public const int kShown = 2;
        public const int kHiding = 3;
        // Local y of the widget: where it starts, where it rests, where it leaves to.
        const float kStartY = 40f;
        const float kShownY = -25f;
        const float kGoneY = 50f;
        const float kSlideSeconds = 0.25f;
        const int kSlideInEase = 26;
        const int kSlideOutEase = 25;

        public PlayerCharacter member;
        public CharacterHealthWidget widget;
        IEnumerator routine;
        public event Action<GemHealthTap> Tapped;
        public float showDuration = 2.0f;
        public float xOffset;
        public bool respondsToTaps = true;
        public bool useClick;
        public int state = kHidden;
        public float remaining;
        sp2dUIItem subscribedItem;

        void Start()
        {
            if (!member)
                member = GetComponent<PlayerCharacter>();
            Subscribe();
        }

        void OnEnable()
        {
            if (member)
                Subscribe();
        }

        void OnDisable() { Unsubscribe(); }

        void Subscribe()
        {
            Unsubscribe();
            subscribedItem = member ? member.touchItem : null;
            if (!subscribedItem)
                return;
            if (useClick)
                subscribedItem.OnClick += OnMemberTapped;
            else
                subscribedItem.OnDown += OnMemberTapped;
        }

        void Unsubscribe()
        {
            if (!subscribedItem)
                return;
            subscribedItem.OnClick -= OnMemberTapped;
            subscribedItem.OnDown -= OnMemberTapped;
            subscribedItem = null;
        }

        public void Show(float duration)
        {
            remaining = duration;
            if (state == kAppearing || state == kShown)
                return;
            if (routine != null)
            {
                StopCoroutine(routine);
                ReturnWidget();
            }
            routine = ShowRoutine();
            StartCoroutine(routine);
        }

        public void ShowUntilHidden() { Show(float.MaxValue); }

        public void Hide() { remaining = 0f; }

        public void OnMemberTapped()
        {
            if (respondsToTaps)
                Show(showDuration);
        }

        public void OnWidgetPressed()
        {
            Action<GemHealthTap> handlers = Tapped;
            if (handlers != null)
                handlers(this);
        }

        public CharacterHealthWidget GetWidget() { return widget; }

        void ReturnWidget()
        {
            if (!widget)
                return;
            widget.SetCharacter(null);
            sp2dUIItem item = widget.GetTouchItem();
            if (item)
                item.OnDown -= OnWidgetPressed;
            ObjectPool.DespawnStatic(widget.gameObject, false);
            widget = null;
        }

        IEnumerator ShowRoutine()
        {
            state = kAppearing;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kWidgetPrefab, false, Vector3.zero, false) : null;
            widget = spawned ? spawned.GetComponent<CharacterHealthWidget>() : null;
            if (!widget)
            {
                Debug.LogError("GemHealthTap " + name + ": the pool has no " + kWidgetPrefab);
                state = kHidden;
                routine = null;
                yield break;
            }
            Transform placed = widget.transform;
            Lerpwork.Kill(placed);
            widget.SetCharacter(member);
            if (HudRoot.Instance && HudRoot.Instance.widgetLayer)
                placed.SetParent(HudRoot.Instance.widgetLayer, false);
            placed.localPosition = new Vector3(xOffset, kStartY, 0f);
            sp2dUIItem item = widget.GetTouchItem();
            if (item)
                item.OnDown += OnWidgetPressed;
            widget.gameObject.SetActive(true);
            LerpworkTweener slide = Slide(placed, kShownY, kSlideInEase);
            while (slide != null && !slide.isComplete)
                yield return null;
            state = kShown;
            while (remaining > 0f)
            {
                yield return null;
                remaining -= Time.deltaTime;
            }
            state = kHiding;
            slide = Slide(placed, kGoneY, kSlideOutEase);
            while (slide != null && !slide.isComplete)
                yield return null;
            ReturnWidget();
            state = kHidden;
            routine = null;
        }

        // Coroutines here do not run nested sequences, so the routine polls the tween.
        LerpworkTweener Slide(Transform placed, float y, int ease)
        {
            var target = new Vector3(xOffset, y, 0f);
            return Lerpwork.To(placed, kSlideSeconds,
                               new LerpworkParams().Prop("localPosition", target).Ease((EaseKind)ease));
        }
    }
}
