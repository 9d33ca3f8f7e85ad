using System.Collections;
using Flow;
using NorvoEngine;

namespace Battle
{
    // State 11: the HUD slides out and the screen fades to black over fadeTime; the standing members are
    // reset so their entrance plays again next battle (knocked-out ones are left as they are); the
    // controller's clean-up returns the party to the world while the screen fades back in.
    public class EscapeState : BattlePhase
    {
        public float fadeTime;

        public EscapeState() { fadeTime = 1.5f; }

        public override BattleState GetState() { return BattleState.Escape; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            Run(EscapeRoutine());
        }

        public virtual IEnumerator EscapeRoutine()
        {
            if (controller.Hud)
                controller.Hud.SlideOut();
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeOutKeyed(BattleController.kBattleMusicKey, fadeTime);
            SpriteToolkit.sp2dBaseSprite fader = controller.screenFader;
            if (fader)
            {
                fader.SetColor(new Color(0f, 0f, 0f, 0f));
                fader.gameObject.SetActive(true);
            }
            yield return controller.StartCoroutine(Fade(fader, new Color(0f, 0f, 0f, 1f)));
            foreach (PlayerCharacter member in controller.Party)
            {
                BattleCharacter combatant = member ? member.GetCombatant() : null;
                if (!combatant || combatant.combatFlags.knockedOut)
                    continue;
                combatant.inPlace = false;
                if (combatant.animation && combatant.animation.HasClip(BattleController.kDefaultClip))
                    combatant.animation.Play(BattleController.kDefaultClip, true, true, false);
                combatant.inBattleStance = false;
            }
            controller.StartCoroutine(controller.CleanUpBattle());
            yield return controller.StartCoroutine(Fade(fader, new Color(0f, 0f, 0f, 0f)));
            if (fader)
                fader.gameObject.SetActive(false);
        }

        // Linear over fadeTime; without a fader the time still passes.
        IEnumerator Fade(SpriteToolkit.sp2dBaseSprite fader, Color to)
        {
            Color from = fader ? fader.color : to;
            for (float t = 0f; t < fadeTime; t += Time.deltaTime)
            {
                if (fader)
                    fader.SetColor(Color.Lerp(from, to, t / fadeTime));
                yield return null;
            }
            if (fader)
                fader.SetColor(to);
        }
    }
}
