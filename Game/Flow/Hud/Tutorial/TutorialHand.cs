using System.Collections;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Flow
{
    // A pooled animated hand that mimes a gesture in one of four orientations on any sorting layer, and
    // fades back into the pool when its tutorial step is done:
    //   TutorialHand hand = pool.SpawnAs<TutorialHand>("TutorialHand", false);
    //   hand.HandType = TutorialHandType.Tap; hand.Direction = TutorialHandDirection.Mirrored;
    //   ... hand.FadeOut(0.3f);
    // Every reuse from the pool restores opaque sprites and a running animator.
    public class TutorialHand : MonoBehaviour
    {
        public const string kDefaultSortingLayer = "Tutorial";
        // Animator states by hand type 0-3.
        public static readonly string[] kGestureStates = { "HandTap", "HandHold", "HandPoint", "HandSwipe" };
        static readonly Color kFaded = new Color(1f, 1f, 1f, 0f);
        const string kColorProperty = "color";

        public Animator animator;
        public Renderer glow;
        public SortingLayerSetter layerSetter;
        public sp2dBaseSprite hand;
        public sp2dBaseSprite finger;
        public sp2dBaseSprite shadow;
        public string sortingLayerName = kDefaultSortingLayer;
        public TutorialHandType handType = TutorialHandType.Point;
        public TutorialHandDirection direction = TutorialHandDirection.Authored;
        Coroutine fadeRoutine;
        LerpworkSequence fade;

        public TutorialHandType HandType
        {
            get { return handType; }
            set
            {
                if (value == handType)
                    return;
                handType = value;
                Refresh();
            }
        }

        public TutorialHandDirection Direction
        {
            get { return direction; }
            set
            {
                if (value == direction)
                    return;
                direction = value;
                Refresh();
            }
        }

        public string SortingLayerName
        {
            get { return sortingLayerName; }
            set
            {
                if (value == sortingLayerName)
                    return;
                sortingLayerName = value;
                ApplySortingLayer();
            }
        }

        public bool IsFading() { return fadeRoutine != null; }

        sp2dBaseSprite[] Sprites() { return new[] { hand, finger, shadow }; }

        void OnEnable() { ResetLook(); }

        void Start()
        {
            Refresh();
            ApplySortingLayer();
        }

        public void ResetLook()
        {
            if (fadeRoutine != null)
                StopCoroutine(fadeRoutine);
            fadeRoutine = null;
            if (fade != null)
                fade.Kill();
            fade = null;
            foreach (sp2dBaseSprite sprite in Sprites())
                if (sprite)
                    sprite.SetColor(Color.white);
            if (animator)
                animator.enabled = true;
        }

        public void Refresh()
        {
            int type = (int)handType;
            if (type >= 0 && type < kGestureStates.Length)
            {
                bool glowShown = handType == TutorialHandType.Tap || handType == TutorialHandType.Swipe;
                if (glow)
                {
                    glow.enabled = glowShown;
                    if (handType == TutorialHandType.Tap && glow.material)
                        glow.material.color = Color.white;
                }
                if (animator)
                    animator.Play(kGestureStates[type]);
            }
            transform.localRotation = Quaternion.identity;
            transform.localScale = Vector3.one;
            switch (direction)
            {
            case TutorialHandDirection.Mirrored:
                transform.localScale = new Vector3(-1, 1, 1);
                break;
            case TutorialHandDirection.TurnedRight:
                transform.localRotation = Quaternion.Euler(new Vector3(0, 0, -90));
                break;
            case TutorialHandDirection.TurnedLeft:
                transform.localRotation = Quaternion.Euler(new Vector3(0, 0, 90));
                break;
            }
        }

        public void ApplySortingLayer()
        {
            if (layerSetter)
                layerSetter.SortingLayerName = sortingLayerName;
            foreach (sp2dBaseSprite sprite in Sprites())
            {
                Renderer spriteRenderer = sprite ? sprite.GetComponent<Renderer>() : null;
                if (spriteRenderer)
                    spriteRenderer.sortingLayerName = sortingLayerName;
            }
        }

        // Freezes the pose and fades the hand out over `duration` seconds of game time, then returns it to
        // the pool. Ignored on an inactive hand or while a fade runs.
        public void FadeOut(float duration)
        {
            if (!gameObject.activeInHierarchy || fadeRoutine != null)
                return;
            fadeRoutine = StartCoroutine(FadeRoutine(duration));
        }

        IEnumerator FadeRoutine(float duration)
        {
            if (animator)
                animator.enabled = false;
            fade = new LerpworkSequence();
            foreach (sp2dBaseSprite sprite in Sprites())
                if (sprite)
                    fade.Insert(0f, Lerpwork.To(sprite, duration, new LerpworkParams()
                                                                     .Prop(kColorProperty, kFaded)
                                                                     .Ease((EaseKind)0)
                                                                     .OnUpdate(sprite.ApplyColor)));
            if (glow && glow.material)
                fade.Insert(0f, Lerpwork.To(glow.material, duration,
                                            new LerpworkParams().Prop(kColorProperty, kFaded).Ease((EaseKind)0)));
            fade.Play();
            yield return StartCoroutine(fade.WaitForCompletion());
            fade = null;
            fadeRoutine = null;
            ObjectPool.DespawnStatic(gameObject, true);
            if (!ObjectPool.GetInstance())
                gameObject.SetActive(false);
        }
    }
}
