using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's slashing spree: after running in, the player has totalTime seconds to swipe
    // across the enemies. A swipe counts once the finger has moved minSwipeLength from its press; the
    // slash then reaches slashLength beyond the press point and strikes each enemy on it once. The next
    // swipe needs the finger lifted and swipeCooldown passed. Killing every target ends the spree.
    public class SwipeSlashAction : BattleAction
    {
        public const string kReadyClip = "SlashReady";
        public const string kSlashClip = "Slash";
        public const int kSlashFromFrame = 19;
        public const string kTrailPrefab = "SlashTrail";
        public const string kTrailSprite = "slash_trail";
        public const string kEnemyLayer = CharacterOverlap.kLayerName;
        public const int kOverlayKind = 3;
        public const float kOverlaySpeed = 2.0f;
        const float kRayLeadIn = 50f; // the ray starts this far behind the press point
        const float kDegreesPerRadian = 57.29578f;
        static readonly Color kFlashColor = new Color(1f, 1f, 1f, 0.75f);
        const float kFlashSeconds = 0.05f;
        const float kTrailGrowSeconds = 0.1f, kTrailFadeSeconds = 0.1f;

        public List<AudioClip> slashSounds = new List<AudioClip>();
        public List<AudioClip> startSounds = new List<AudioClip>();
        public ScreenFlash flash;
        public string savedDefaultClip;
        public sp2dBaseSprite timerBar;
        public sp2dBaseSprite cooldownBar;
        public float runDistance = 50f;
        public float minSwipeLength = 50f;
        public float totalTime = 3.0f;     // seconds
        public float swipeCooldown = 0.25f; // seconds
        public float slashLength = 100f;
        public float overlayDelay = 0.25f;  // seconds
        public Vector3 barOffset = new Vector3(60f, 20f, 0f);
        public float power = 0.75f;
        public Vector3 homePosition;

        public bool armed;
        public bool inputActive;
        public bool pressed;
        public float timeLeft;
        public float cooldownLeft;
        public bool newSegment;
        public int swipeCount;
        public Vector3 swipeStart, swipeEnd;
        public float overlayDelayLeft;
        public int kills;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            homePosition = user ? user.transform.position : Vector3.zero;
            timeLeft = totalTime;
            kills = 0;
            swipeCount = 0;
            armed = inputActive = pressed = newSegment = false;
            cooldownLeft = overlayDelayLeft = 0f;
            CameraRig rig = CameraRig.GetInstance();
            if (rig && !flash)
                flash = rig.componentA;
        }

        Vector3 TargetsCentre()
        {
            Vector3 sum = Vector3.zero;
            int count = 0;
            if (targets != null)
                foreach (BattleCharacter target in targets)
                    if (target)
                    {
                        sum += target.transform.position;
                        ++count;
                    }
            return count > 0 ? sum / count : Vector3.zero;
        }

        void ShowOverlay()
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowEffectB(kOverlayKind, TargetsCentre() + barOffset, null, 0, kOverlaySpeed, "");
        }

        static void HideOverlay()
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.HideEffectB();
        }

        static void Show(sp2dBaseSprite sprite, bool shown)
        {
            if (sprite)
                sprite.gameObject.SetActive(shown);
        }

        static Vector3 FingerInWorld()
        {
            Camera main = Camera.main;
            return main ? main.ScreenToWorldPoint(Input.mousePosition) : Input.mousePosition;
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (!inputActive)
                return;
            float dt = Time.deltaTime;
            if (cooldownLeft > 0f)
            {
                cooldownLeft -= dt;
                if (cooldownLeft > 0f)
                {
                    if (cooldownBar)
                    {
                        Vector3 scale = cooldownBar.transform.localScale;
                        cooldownBar.transform.localScale = new Vector3(cooldownLeft / swipeCooldown * 100f, scale.y, scale.z);
                    }
                }
                else
                    Show(cooldownBar, false);
            }
            if (armed && cooldownLeft <= 0f)
            {
                if (overlayDelayLeft > 0f)
                {
                    overlayDelayLeft -= dt;
                    if (overlayDelayLeft < 0f)
                    {
                        overlayDelayLeft = 0f;
                        ShowOverlay();
                    }
                }
                if (PointerWentDown())
                {
                    pressed = true;
                    swipeStart = FingerInWorld();
                }
                else if (pressed)
                {
                    Vector3 finger = FingerInWorld();
                    if (Distance2D(finger, swipeStart) >= minSwipeLength)
                    {
                        newSegment = true;
                        ++swipeCount;
                        armed = false;
                        swipeEnd = finger;
                        cooldownLeft = swipeCooldown;
                        Show(cooldownBar, true);
                    }
                    if (Input.GetMouseButtonUp(0))
                        pressed = false;
                }
            }
            else if (Input.GetMouseButtonUp(0))
            {
                pressed = false;
                armed = true;
            }
        }

        public override IEnumerator Perform()
        {
            if (!user || !user.animation || targets == null || targets.Count == 0)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs a user with clips and a target");
                yield break;
            }
            PlayRandom(startSounds);
            if (user.movement && controller)
                yield return controller.StartCoroutine(
                    user.movement.DashInDirection(user.facingSource ? user.facingSource.direction : Flow.Direction.Right,
                                                  runDistance, true));
            CompAnimationController animation = user.animation;
            CompClipEntry saved = animation.DefaultClip;
            savedDefaultClip = saved != null ? saved.name : null;
            CompClipEntry ready = animation.GetClip(kReadyClip);
            if (ready != null)
                animation.SetDefaultClip(ready);
            animation.PlayDefault(true);
            // The runner spawns the move anywhere; its bars are authored about it, so it stands at the
            // targets' centre while they show.
            Vector3 centre = TargetsCentre();
            transform.position = new Vector3(centre.x, centre.y, transform.position.z);
            Show(timerBar, true);
            ShowOverlay();
            inputActive = armed = true;
            while (timeLeft > 0f)
            {
                timeLeft -= Time.deltaTime;
                if (timerBar && timerBar.gameObject.activeSelf)
                    timerBar.transform.localScale = new Vector3(Mathf.Max(0f, timeLeft) / totalTime * 100f, 4f, 1f);
                if (newSegment)
                    ResolveSegment();
                yield return null;
            }
            Show(timerBar, false);
            HideOverlay();
            inputActive = false;
            Show(cooldownBar, false);
            while (animation.IsPlayingClip(kSlashClip))
                yield return null;
            if (user.movement && controller)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, true, 1f));
            if (saved != null)
                animation.SetDefaultClip(saved);
            animation.PlayDefault(true);
        }

        // Strikes along the registered swipe: from the press point, slashLength in the swipe's direction
        // (the ray starts kRayLeadIn behind it so an enemy under the press point is met too).
        public void ResolveSegment()
        {
            HideOverlay();
            overlayDelayLeft = overlayDelay;
            swipeStart.z = swipeEnd.z = 0f;
            Vector3 d = (swipeEnd - swipeStart).normalized;
            Vector3 origin = swipeStart - kRayLeadIn * d;
            int layer = LayerMask.NameToLayer(kEnemyLayer);
            int mask = layer >= 0 ? 1 << layer : Physics2D.DefaultRaycastLayers;
            RaycastHit2D[] hits = Physics2D.RaycastAll(new Vector2(origin.x, origin.y), new Vector2(d.x, d.y),
                                                       slashLength + kRayLeadIn, mask);
            var struck = new List<BattleCharacter>();
            bool lastIsCharacter = false;
            int targetCount = targets != null ? targets.Count : 0;
            foreach (RaycastHit2D hit in hits)
            {
                BattleCharacter character = CharacterOverlap.CharacterOf(hit.collider);
                lastIsCharacter = character;
                if (!character || !character.stats || character.stats.values.currentHP <= 0 || struck.Contains(character))
                    continue;
                struck.Add(character);
                Attack(user, character, power, false, false);
                if (character.stats.values.currentHP <= 0)
                {
                    ++kills;
                    if (kills >= targetCount)
                    {
                        timeLeft = 0f;
                        inputActive = pressed = false;
                        Show(cooldownBar, false);
                    }
                }
            }
            if (lastIsCharacter)
            {
                PlayRandom(slashSounds);
                if (user && user.animation && user.animation.HasClip(kSlashClip))
                    user.animation.PlayAtFrame(kSlashClip, kSlashFromFrame, true);
            }
            if (flash)
                flash.FlashColor(kFlashSeconds, kFlashColor, false);
            float angle = Mathf.Atan2(swipeStart.y - swipeEnd.y, swipeStart.x - swipeEnd.x) * kDegreesPerRadian + 180f;
            if (controller)
                controller.StartCoroutine(SpawnTrail(swipeStart + d * slashLength * 0.5f, angle));
            newSegment = false;
        }

        public IEnumerator SpawnTrail(Vector3 position, float angle)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kTrailPrefab, false, position, true) : null;
            sp2dBaseSprite trail = spawned ? spawned.GetComponent<sp2dBaseSprite>() : null;
            if (!trail)
                yield break;
            trail.SetSpriteByName(kTrailSprite);
            trail.transform.localScale = new Vector3(0f, 0.1f, 1f);
            trail.transform.rotation = Quaternion.Euler(0f, 0f, angle);
            LerpworkTweener grow = Lerpwork.To(trail.transform, kTrailGrowSeconds,
                                               new LerpworkParams().Prop("localScale", new Vector3(1f, 0.1f, 1f)));
            while (!grow.isComplete && !grow.isDestroyed)
                yield return null;
            var fade = new LerpworkSequence();
            fade.Insert(0f, Lerpwork.To(trail, kTrailFadeSeconds,
                                        new LerpworkParams()
                                            .Prop("color", new Color(1f, 1f, 1f, 0f))
                                            .Ease((EaseKind)0)
                                            .OnUpdate(trail.ApplyColor)));
            fade.Insert(0f, Lerpwork.To(trail.transform, kTrailFadeSeconds,
                                        new LerpworkParams().Prop("localScale", new Vector3(3f, 3f, 1f)).Ease((EaseKind)0)));
            fade.Play();
            while (!fade.isComplete && !fade.isDestroyed)
                yield return null;
            if (!trail)
                yield break;
            trail.transform.localScale = Vector3.one;
            trail.SetColor(Color.white);
            trail.transform.rotation = Quaternion.identity;
            ObjectPool.DespawnStatic(trail.gameObject, false);
        }

        static float Distance2D(Vector3 a, Vector3 b) { return Vector2.Distance(new Vector2(a.x, a.y), new Vector2(b.x, b.y)); }
    }
}
