using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // The victory scene of the last boss: the music fades, the screen turns white while the boss leaves,
    // the ending movie plays (pausing forbidden around it), and the game records the ending and loads its
    // first level.
    public class EndingScene : VictoryScene
    {
        public const string kLastBossName = "LastBoss";
        public const string kMoviePath = "Movies/Ending.mp4";
        public const string kTopLayer = "Overlay";
        public const int kFirstLevel = 1;

        public List<string> levelsToAdd = new List<string>();
        public BattleController controller;
        public PlayerCharacter leader;
        public BattleCharacter boss;
        static System.Predicate<BattleCharacter> isLastBoss;

        public static BattleCharacter FindLastBoss(List<BattleCharacter> roster)
        {
            if (isLastBoss == null)
                isLastBoss = c => c && c.name == kLastBossName;
            return roster.Find(isLastBoss);
        }

        public override IEnumerator Play(BattleController battle)
        {
            controller = battle;
            ExplorationManager explorer = ExplorationManager.Instance;
            leader = explorer && explorer.party.Count > 0 ? explorer.party[0] : null;
            boss = FindLastBoss(battle.StartingEnemies);
            CharacterAnimation active = boss && boss.animation ? boss.animation.GetActiveAnimation() : null;
            if (active)
                active.Stop(false);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeOutKeyed(BattleController.kBattleMusicKey, 1.5f);
            yield return new WaitForSeconds(1.0f);
            CameraRig rig = CameraRig.GetInstance();
            ScreenFlash flash = rig ? rig.componentA : null;
            if (flash)
                flash.FlashColor(0.25f, Color.white, true);
            yield return new WaitForSeconds(0.25f);
            if (flash)
                flash.FlashColor(0.25f, Color.white, true);
            yield return new WaitForSeconds(0.5f);
            if (boss)
                boss.PlayExit();
            else
                Debug.LogWarning("EndingScene: no " + kLastBossName + " in the battle's roster");
            active = boss && boss.animation ? boss.animation.GetActiveAnimation() : null;
            sp2dBaseSprite screen = flash ? flash.overlay : null;
            float whiten = active ? Mathf.Max(0, active.FrameCount - 1) * active.FrameDuration : 0f;
            if (screen)
            {
                screen.SetColor(new Color(1f, 1f, 1f, 0f));
                screen.gameObject.SetActive(true);
                Renderer shown = screen.GetComponent<Renderer>();
                if (shown)
                    shown.sortingLayerName = kTopLayer;
            }
            if (sounds)
                sounds.FadeOutGroup(SoundManager.MusicGroup, Mathf.Max(0f, whiten - 0.05f));
            float elapsed = 0f;
            while (active && active.currentFrame < active.FrameCount - 1 && active.IsPlaying)
            {
                elapsed += Time.deltaTime;
                if (screen && whiten > 0f)
                    screen.SetColor(new Color(1f, 1f, 1f, Mathf.Clamp01(elapsed / whiten)));
                yield return null;
            }
            PauseState pause = PauseState.GetInstance();
            pause.SetPauseAllowed(false);
            PlayMovie();
            if (screen)
                screen.SetColor(Color.black);
            yield return new WaitForSeconds(0.3f);
            pause.SetPauseAllowed(true);
            if (sounds)
                sounds.SetGroupVolume(SoundManager.MusicGroup, 1.0f);
            GameProgress progress = GameProgress.GetInstance();
            Level current = progress.GetCurrentLevel();
            if (current)
                progress.MarkLevelCompleted(current, true);
            foreach (string id in levelsToAdd)
                progress.AddLevel(id, true);
            GameProgress.endingSeen = true;
            LoadFirstLevel();
        }

        protected virtual void PlayMovie()
        {
            Handheld.PlayFullScreenMovie(kMoviePath, Color.white, FullScreenMovieControlMode.Hidden,
                                         FullScreenMovieScalingMode.AspectFill);
        }

        protected virtual void LoadFirstLevel() { Application.LoadLevel(kFirstLevel); }
    }
}
