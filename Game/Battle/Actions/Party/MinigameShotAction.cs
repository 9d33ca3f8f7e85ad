using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's freezing shot: the power dial runs first, and its score (1 to 3) freezes the
    // target for score + 1 turns once the projectile has passed it. A status-immune target gets the
    // immune line instead; it flinches either way. Opens no tap window; the sequence runs on the battle
    // controller.
    public class MinigameShotAction : BattleAction
    {
        public const string kMinigamePrefab = "PowerMinigame";
        public const string kProjectilePrefab = "FreezeShot";
        public const string kThrowClip = "ShotThrow";
        public const int kThrowBackFrame = 15;
        public const int kFlightFrame = 73; // the projectile's frame from which it flies
        const float kPanelAboveBottom = 100f;
        const float kPanelDelay = 0.2f;
        const float kFlinchSeconds = 0.15f;
        const int kFlightEase = 1;

        public AudioClip attackSound;
        public BattleCharacter target;
        public PowerMinigame minigame;
        public CharacterAnimation projectile;
        public float projectileSpeed = 750f;
        public float attackSoundDelay; // seconds
        public int score;
        public bool passed;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            minigame = SpawnPooled<PowerMinigame>(kMinigamePrefab);
            projectile = SpawnPooled<CharacterAnimation>(kProjectilePrefab);
            score = 0;
            passed = false;
        }

        protected override void OnFinish()
        {
            Sortable sortable = projectile ? projectile.GetComponent<Sortable>() : null;
            BattleHud hud = controller ? controller.Hud : null;
            if (sortable && hud)
                hud.registeredSortables.Remove(sortable);
            GiveBack(ref minigame);
            GiveBack(ref projectile);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && controller && minigame && projectile,
                           "with clips, a power dial and a projectile"))
                yield break;
            TintableAnimationController animation = user.animation;
            animation.SetRepeat(false);
            Camera view = Camera.main;
            if (view)
            {
                Vector3 at = view.transform.position;
                minigame.transform.position = new Vector3(at.x, at.y - view.orthographicSize + kPanelAboveBottom, at.z);
            }
            minigame.SetLevel(user.GetAbilityLevel(sourceAction));
            minigame.Begin();
            yield return new WaitForSeconds(kPanelDelay);
            yield return StartCoroutine(minigame.Run());
            score = minigame.GetScore();
            minigame.gameObject.SetActive(false);

            CompositeAnimation throwClip = null;
            if (animation.HasClip(kThrowClip))
            {
                animation.Play(kThrowClip, true, false, false);
                throwClip = animation.GetActiveAnimation();
            }
            // The drawing's own offset within the pooled object is taken off, so the shot starts at the user.
            Transform root = projectile.transform.root;
            Vector3 inner = root == projectile.transform ? Vector3.zero : projectile.transform.localPosition;
            root.position = user.transform.position - inner;
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            Sortable sortable = projectile.GetComponent<Sortable>();
            if (sortable && controller.Hud)
                controller.Hud.registeredSortables.Add(sortable);
            PlaySoundAfter(attackSound, attackSoundDelay);

            yield return StartCoroutine(WaitWhilePlaying(throwClip));
            if (throwClip && ClipFrames(throwClip) > kThrowBackFrame)
            {
                throwClip.reverse = true;
                animation.PlayAtFrame(kThrowClip, kThrowBackFrame, true);
            }
            animation.SetRepeat(true);

            yield return StartCoroutine(WaitForFrame(projectile, kFlightFrame));
            Vector3 towards = target.transform.position - projectile.transform.position;
            towards.z = 0f;
            Vector3 flight = towards.normalized * projectileSpeed;
            float seconds = Mathf.Max(0, ClipFrames(projectile) - 1 - projectile.currentFrame) * projectile.FrameDuration;
            LerpworkTweener tween = Lerpwork.To(projectile.transform, seconds,
                                                new LerpworkParams().PropWithMode("position", flight, true).Ease((EaseKind)kFlightEase));
            float nearest = Distance(target, projectile);
            // A flight that ends short of the target counts as passing it at its end.
            for (float d = nearest; d <= nearest && !tween.isComplete && !tween.isDestroyed; d = Distance(target, projectile))
            {
                nearest = d;
                yield return null;
            }
            passed = true;
            target.Flash(kFlinchSeconds);
            if (IsStatusImmune(target))
                ShowImmuneLine(target);
            else
                target.AddStatusEffect(typeof(FrozenEffect), score + 1, "");
            while (!tween.isComplete && !tween.isDestroyed)
                yield return null;
            if (throwClip)
                throwClip.reverse = false;
        }

        static float Distance(BattleCharacter c, Component projectile)
        {
            Vector3 a = c.transform.position, b = projectile.transform.position;
            return Vector2.Distance(new Vector2(a.x, a.y), new Vector2(b.x, b.y));
        }
    }
}
