using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's single slash: after a dash, the player has timeLimit seconds to swipe. A drag
    // counts once it reaches minSwipe world units from its press; the slash then runs along the drag from
    // 50 units behind its start over slashLength + 50 and strikes each enemy it meets once. Running out
    // of time slashes nothing. Input is read each frame after the tap timing.
    public class SwipeSlashAbility : BattleAction
    {
        public const string kReadyClip = "SlashReady";
        public const string kSlashClip = "Slash";
        public const string kSlashLayer = CharacterOverlap.kLayerName;
        public const int kHintKind = 3;
        const float kHintSeconds = 2f;
        const float kLeadIn = 50f; // the cast starts this far behind the press point
        const float kFlashSeconds = 0.05f;
        const float kDegreesPerRadian = 57.29578f;
        static readonly Vector3 kBarFull = new Vector3(100f, 4f, 1f);
        static readonly Vector3 kBarOverHint = new Vector3(0f, 60f, 0f); // the bar stands this far above the hint

        public List<AudioClip> voiceSounds = new List<AudioClip>();
        public List<AudioClip> slashSounds = new List<AudioClip>();
        public float dashDistance = 50f;
        public float minSwipe = 50f;
        public float timeLimit = 3f; // seconds
        public float markTime = 0.25f; // seconds
        public float slashLength = 100f;
        public float effectDelay = 0.25f;
        public Vector3 hintOffset = new Vector3(60f, 20f, 0f);
        public float power = 0.75f;
        public Color flashColor = Color.white;
        public sp2dBaseSprite timeBar;
        public sp2dBaseSprite slashMark;
        public Transform slashEffect;
        public ScreenFlash screenFlash;
        public CompClipEntry savedDefaultClip;
        public Vector3 homePosition;

        public float timeRemaining;
        public float markRemaining;
        public bool takingTouches;
        public bool dragging;
        public bool swiped;
        public Vector3 dragStart, dragEnd;
        public readonly List<BattleCharacter> struck = new List<BattleCharacter>();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            ResetInput();
            markRemaining = 0f;
            swiped = false;
            struck.Clear();
            savedDefaultClip = null;
            homePosition = user ? user.transform.position : Vector3.zero;
            CameraRig rig = CameraRig.GetInstance();
            if (rig && !screenFlash)
                screenFlash = rig.componentA;
        }

        void ResetInput()
        {
            timeRemaining = 0f;
            takingTouches = dragging = false;
        }

        static void Show(Component part, bool shown)
        {
            if (part)
                part.gameObject.SetActive(shown);
        }

        static Vector3 PointerInWorld()
        {
            Camera main = Camera.main;
            Vector3 p = main ? main.ScreenToWorldPoint(Input.mousePosition) : Input.mousePosition;
            p.z = 0f;
            return p;
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (markRemaining > 0f)
            {
                markRemaining -= Time.deltaTime;
                if (markRemaining <= 0f)
                    Show(slashMark, false);
                else if (slashMark)
                    slashMark.transform.localScale = new Vector3(100f * markRemaining / markTime, 1f, 1f);
            }
            if (!takingTouches)
                return;
            if (!dragging)
            {
                if (PointerWentDown())
                {
                    dragging = true;
                    dragStart = PointerInWorld();
                }
                return;
            }
            Vector3 here = PointerInWorld();
            if (Vector3.Distance(here, dragStart) >= minSwipe)
            {
                dragEnd = here;
                swiped = true;
                takingTouches = false;
                markRemaining = markTime;
                Show(slashMark, true);
            }
            else if (Input.GetMouseButtonUp(0))
                dragging = false;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a first target"))
                yield break;
            PlayRandom(voiceSounds);
            if (user.movement && controller)
                yield return controller.StartCoroutine(user.movement.DashInDirection(
                    user.facingSource ? user.facingSource.direction : Flow.Direction.Right, dashDistance, true));
            TintableAnimationController animation = user.animation;
            if (animation)
            {
                savedDefaultClip = animation.DefaultClip;
                CompClipEntry ready = animation.GetClip(kReadyClip);
                if (ready != null)
                    animation.SetDefaultClip(ready);
                animation.PlayDefault(true);
            }
            // The move's own object stays where the pool put it: the bar is brought over the targets.
            Vector3 hintPoint = DamageCalculator.AveragePosition(targets) + hintOffset;
            if (timeBar)
                timeBar.transform.position = hintPoint + kBarOverHint;
            Show(timeBar, true);
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowEffectB(kHintKind, hintPoint, null, 0, kHintSeconds, "");
            timeRemaining = timeLimit;
            takingTouches = true;
            while (!swiped && timeRemaining > 0f)
            {
                yield return null;
                timeRemaining -= Time.deltaTime;
                if (timeBar)
                    timeBar.transform.localScale =
                        new Vector3(100f * Mathf.Max(0f, timeRemaining) / timeLimit, kBarFull.y, kBarFull.z);
            }
            if (presenter)
                presenter.HideEffectB();
            bool slash = swiped;
            ResetInput();
            Show(timeBar, false);
            if (slash)
            {
                Vector3 dir = (dragEnd - dragStart).normalized;
                Slash(dragStart, dir);
                PlayRandom(slashSounds);
                if (animation && animation.HasClip(kSlashClip))
                    animation.Play(kSlashClip, true, false, false);
                if (screenFlash)
                    screenFlash.FlashColor(kFlashSeconds, flashColor, false);
                if (slashEffect)
                    slashEffect.position = new Vector3(dragStart.x, dragStart.y, slashEffect.position.z);
                if (slashEffect)
                    slashEffect.rotation = Quaternion.Euler(0f, 0f, Mathf.Atan2(dir.y, dir.x) * kDegreesPerRadian);
                if (animation)
                    yield return StartCoroutine(WaitWhilePlaying(animation.GetActiveAnimation()));
            }
            // Back to where the dash began, in the user's own stance.
            if (user.movement && controller)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, true, 1f));
            if (animation)
            {
                if (savedDefaultClip != null)
                    animation.SetDefaultClip(savedDefaultClip);
                animation.PlayDefault(true);
            }
        }

        // Strikes every enemy on the slash once, however many of its colliders the cast meets.
        public void Slash(Vector3 start, Vector3 dir)
        {
            Vector3 origin = start - dir * kLeadIn;
            int layer = LayerMask.NameToLayer(kSlashLayer);
            int mask = layer >= 0 ? 1 << layer : Physics2D.DefaultRaycastLayers;
            RaycastHit2D[] hits = Physics2D.RaycastAll(new Vector2(origin.x, origin.y), new Vector2(dir.x, dir.y),
                                                       slashLength + kLeadIn, mask);
            foreach (RaycastHit2D hit in hits)
            {
                BattleCharacter character = CharacterOverlap.CharacterOf(hit.collider);
                if (!character || struck.Contains(character))
                    continue;
                struck.Add(character);
                Attack(user, character, power, false, false);
                if (Fallen(character))
                    character.Defeat();
            }
        }
    }
}
