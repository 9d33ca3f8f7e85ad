using System.Collections;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // State 1 of an ambush: the hidden enemies fade in one after another (half a second apart, each over
    // a second) before the party walks in; then the HUD, the entrances and the first round as in the
    // default intro.
    public class ScriptedIntroState : IntroState
    {
        public const string kAmbushBanner = "AmbushBanner";
        public const string kAppearEffect = "EnemyAppear";
        // Seconds, as the routine waits them.
        const float kBannerHold = 1.0f;
        const float kFirstAppear = 0.5f;
        const float kAppearStep = 0.5f;
        const float kFadeIn = 1.0f;

        public override void Enter(BattleController controller, object[] args)
        {
            this.controller = controller;
            PlayStartSting(controller);
            foreach (BattleCharacter enemy in controller.Enemies)
                if (enemy)
                    controller.SubscribeEnemy(enemy);
            Run(ScriptedRoutine());
        }

        IEnumerator ScriptedRoutine()
        {
            CompositeAnimation banner = ShowBanner(kAmbushBanner, kAmbushBanner, BannerHolder());
            yield return new WaitForSeconds(kBannerHold);
            StartMusic(controller);
            if (banner)
                ObjectPool.DespawnStatic(banner.gameObject, false);
            var fades = new Persistence.CoroutineGroup {host = controller};
            float start = kFirstAppear;
            foreach (BattleCharacter enemy in controller.Enemies)
            {
                if (!enemy)
                    continue;
                fades.AddAndStart(Appear(enemy, start), true, controller);
                start += kAppearStep;
            }
            yield return new WaitForSeconds(kBannerHold);
            yield return controller.StartCoroutine(WalkIn(controller));
            yield return controller.StartCoroutine(fades.WaitAll());
            if (controller.Hud)
            {
                controller.Hud.SetParty(controller.Party);
                if (controller.Hud.pointCounter)
                    controller.Hud.pointCounter.SetPoints(controller.PartyPointsPerRound);
                controller.Hud.SlideIn();
            }
            yield return controller.StartCoroutine(Entrances(controller));
            controller.SetState(BattleState.RoundStart, null);
        }

        static IEnumerator Appear(BattleCharacter enemy, float delay)
        {
            yield return new WaitForSeconds(delay);
            if (!enemy)
                yield break;
            enemy.gameObject.SetActive(true);
            World.BattleEvent.RestartAtRandomFrame(enemy);
            ObjectPool pool = ObjectPool.GetInstance();
            if (pool && pool.HasPrefab(kAppearEffect))
                pool.Spawn(kAppearEffect, false, enemy.GetCenter(), true);
            TintableAnimationController look = enemy.animation;
            if (!look)
                yield break;
            for (float t = 0f; t < kFadeIn; t += Time.deltaTime)
            {
                look.SetTintColor(new Color(1f, 1f, 1f, t / kFadeIn));
                yield return null;
            }
            look.SetTintColor(Color.white);
        }
    }
}
