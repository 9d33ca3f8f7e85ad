using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy walks up to the front of its first target and plays its attack clip once, landing a blow at
    // each of hitFrames, each behind its own window and star; a cue sounds ahead of every blow. An unblocked
    // last blow drains the target at drainChance. Then it walks back and faces as before.
    public class ComboRushAction : StrikeAction
    {
        public List<int> hitFrames = new List<int>(); // of the attack clip, in order
        public float drainChance = 0.5f;
        public int drainTurns = 3;
        int blowsLanded;

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with an attack clip"))
                yield break;
            CompositeAnimation clip = UserClip(kAttackClip);
            if (!clip)
            {
                Debug.LogError("ComboRushAction " + name + ": the user has no " + kAttackClip + " clip");
                yield break;
            }
            blowsLanded = 0;
            float f = clip.FrameDuration;
            user.animation.SetRepeat(false);
            Vector3 strikePosition = StrikePosition();
            float travel = user.movement ? user.movement.GetTravelTime(strikePosition) : 0f;
            foreach (int hit in hitFrames)
                StartCue(travel + hit * f);
            if (user.movement)
                yield return StartCoroutine(user.movement.MoveTo(strikePosition));
            else
                user.transform.position = strikePosition;
            PlaySound(swingSound);
            user.animation.Play(kAttackClip, false, true, false);
            attackAnimation = user.animation.GetActiveAnimation();
            if (attackAnimation)
            {
                foreach (int hit in hitFrames)
                {
                    if (tapStar)
                        tapStar.gameObject.SetActive(false); // so that the star starts over for this blow
                    IEnumerator window = ClipWindow(attackAnimation, hit * f, target, tapStar);
                    while (window.MoveNext())
                        yield return window.Current;
                    while (attackAnimation.IsPlaying && attackAnimation.currentFrame < hit)
                        yield return null;
                    Attack(user, target, power, true, true);
                    ExpireTapWindow();
                    ++blowsLanded;
                }
            }
            // Without a blow there is nothing unblocked to drain after.
            if (blowsLanded > 0 && !hitBlocked && NorvoEngine.Random.value <= drainChance)
                target.AddStatusEffect(typeof(GreenDrainEffect), drainTurns, "");
            while (attackAnimation && attackAnimation.IsPlaying)
                yield return null;
            if (user.movement)
                yield return StartCoroutine(user.movement.MoveToAndFace(homePosition, (Direction)savedDirection));
            else
            {
                user.transform.position = homePosition;
                if (user.facingSource)
                    user.facingSource.SetFacing((Direction)savedDirection);
            }
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        // The blows come from the clip's time here, not from its frame event.
        protected override void OnAttackFrame(int frame) {}

        public int GetBlowsLanded() { return blowsLanded; }
    }
}
