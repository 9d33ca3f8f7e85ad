using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The overlay colour: the low-health pulse has priority over the stack of pulses status effects
    // request (those stay stacked but hidden while it runs); the flash overrides both for its time.
    public partial class BattleCharacter
    {
        // The animation controller's overlay colour, as a tween property.
        public const string kOverlayProperty = "overlayColor";
        const float kLowHealthPulseSeconds = 0.75f;

        static LerpworkTweener StartPulse(TintableAnimationController target, float period, Color to, bool paused)
        {
            LerpworkParams parameters = new LerpworkParams()
                                            .Prop(kOverlayProperty, to)
                                            .Ease(EaseKind.SineInOut)
                                            .Loops(-1, LerpworkLoopKind.PingPong);
            if (paused)
                parameters.StartPaused();
            return Lerpwork.To(target, period, parameters);
        }

        public TintRequest PushTint(Color fromColor, Color toColor, float period)
        {
            var request = new TintRequest(fromColor, toColor, period);
            PushTintRequest(request);
            return request;
        }

        public void PushTintRequest(TintRequest request)
        {
            if (request == null)
                return;
            tintRequests.Add(request);
            if (currentTint != null && currentTint.tween != null)
                currentTint.tween.Pause();
            currentTint = request;
            bool pulsing = lowHealthPulse != null;
            if (!animation)
                return;
            if (!pulsing)
                animation.SetOverlayColor(request.fromColor);
            request.tween = StartPulse(animation, request.period, request.toColor, pulsing);
        }

        public void PopTintRequest(TintRequest request)
        {
            if (request == null || !tintRequests.Contains(request))
                return;
            if (request == currentTint)
            {
                if (currentTint.tween != null)
                    currentTint.tween.Kill();
                currentTint = null;
            }
            tintRequests.Remove(request);
            if (tintRequests.Count == 0 || lowHealthPulse != null)
            {
                if (lowHealthPulse == null && animation)
                    animation.RestoreOverlayColor();
                return;
            }
            currentTint = tintRequests[tintRequests.Count - 1];
            if (animation)
                animation.SetOverlayColor(currentTint.fromColor);
            if (currentTint.tween != null)
                currentTint.tween.Play();
        }

        public bool IsLowHealthPulseRunning() { return lowHealthPulse != null; }
        public TintRequest GetCurrentTint() { return currentTint; }

        // After every HP change and on ResetForBattle: the idle clip and the low-health pulse.
        public virtual void RefreshIdle()
        {
            if (!stats || !animation)
                return;
            float f = stats.GetHealthFraction();
            string idle = clipNames.idle;
            if (inBattleStance)
                idle = combatFlags.impaired       ? clipNames.impairedIdle
                       : f <= kLowHealthFraction ? clipNames.lowHealthIdle
                                                 : clipNames.stanceIdle;
            SetDefaultClipByName(idle);
            RefreshPulse(f);
        }

        // The low-health pulse for that health fraction, handing the overlay back to the tint stack above it.
        protected void RefreshPulse(float f)
        {
            if (!animation)
                return;
            if (f <= kLowHealthFraction)
            {
                if (lowHealthPulse == null)
                {
                    // The shown request stops while the pulse runs: two endless tweens of one colour
                    // would fight over it.
                    if (currentTint != null && currentTint.tween != null)
                        currentTint.tween.Pause();
                    animation.SetOverlayColor(Color.clear);
                    lowHealthPulse = StartPulse(animation, kLowHealthPulseSeconds, lowHealthColor, false);
                }
                return;
            }
            StopLowHealthPulse();
            if (currentTint != null && currentTint.tween != null && currentTint.tween.isPaused)
            {
                animation.SetOverlayColor(currentTint.fromColor);
                currentTint.tween.Play();
            }
            else
                animation.RestoreOverlayColor();
        }

        void StopLowHealthPulse()
        {
            if (lowHealthPulse == null)
                return;
            lowHealthPulse.Kill();
            lowHealthPulse = null;
        }

        // A clip the controller does not have changes nothing.
        void SetDefaultClipByName(string clipName)
        {
            CompClipEntry clip = animation.GetClip(clipName);
            if (clip != null)
                animation.SetDefaultClip(clip);
        }
    }
}
