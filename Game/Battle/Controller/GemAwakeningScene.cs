using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;
using TimelineAnimation;
using World;

namespace Battle
{
    // The victory scene of the gem boss: the boss glows and shakes the screen, a tap star waits over the
    // Hero, and the tap lets the boss strike the allied gems down to 1 HP. Three story scenes follow (the
    // gems are revived, healed and learn the new ability); a menu lesson makes the player open a gem's menu
    // and choose that ability, which is performed against the boss; the boss is absorbed at the end.
    // Allies are the controller's party characters: index 0 is the leader's, the gems follow. The scene
    // waits without a time limit for the tap and for the menu choice.
    public class GemAwakeningScene : VictoryScene
    {
        public const string kGemBossName = "GemBoss";
        public const string kGlowClip = "Glow";
        public const string kRisingClip = "Rising";
        public const string kTapStarPrefab = "TapStar";
        public const string kMenuHintPrefab = "MenuHint";
        public const string kNewAbility = "Awakening";
        public const string kLessonTable = "Tutorial";
        public const string kFirstLessonKey = "GemLesson1";
        public const string kSecondLessonKey = "GemLesson2";
        public const string kLessonTextKey = "GemLesson";
        public const string kNoAllyError = "GemAwakeningScene: no ally after the leader; straight to the absorption";
        public const string kSpawnError = "GemAwakeningScene: the chosen action has no BattleAction in the pool";
        public const int kRisingFromFrame = 130;
        public const int kQuakeFrame = 200;
        public const int kRaisedFrame = 18;
        public const float kStarSeconds = 3.0f; // the star's shrink, and the tap window it shows, each time
        public const float kAbsorbTimeout = 6.0f;
        const int kLessonTextType = 7;
        static readonly Vector3 kLessonTextPosition = new Vector3(0f, 10f, 0f);
        static readonly Vector3 kPointerOffset = new Vector3(70f, 0f, 0f);
        static readonly Color kGlowTint = new Color(1f, 0f, 0f, 0.25f);

        public Conversation firstScene;
        public Conversation secondScene;
        public Conversation thirdScene;
        public AudioClip awakeningSound;
        public BattleController controller;
        public PlayerCharacter leader;
        public GemBC gem;
        public PlayerCharacter menuCharacter;
        public IAction chosenAction;
        public bool starTapped;

        public static GemBC FindGem(List<BattleCharacter> roster)
        {
            foreach (BattleCharacter enemy in roster)
                if (enemy && enemy.name == kGemBossName && enemy is GemBC)
                    return (GemBC)enemy;
            return null;
        }

        List<BattleCharacter> Allies() { return controller.PartyCombatants; }

        BattleCharacter LeaderCharacter()
        {
            BattleCharacter own = leader ? leader.GetCombatant() : null;
            return own ? own : (Allies().Count > 0 ? Allies()[0] : null);
        }

        public override IEnumerator Play(BattleController battle)
        {
            controller = battle;
            gem = FindGem(battle.StartingEnemies);
            ExplorationManager explorer = ExplorationManager.Instance;
            leader = explorer && explorer.party.Count > 0 ? explorer.party[0]
                     : battle.Party != null && battle.Party.Count > 0 ? battle.Party[0] : null;
            if (!gem)
            {
                Debug.LogWarning("GemAwakeningScene: no " + kGemBossName + " in the battle's roster; nothing to absorb");
                yield break;
            }
            yield return new WaitForSeconds(2.0f);
            if (Allies().Count < 2)
            {
                Debug.LogError(kNoAllyError);
                yield return battle.StartCoroutine(AbsorbGem());
                yield break;
            }
            yield return battle.StartCoroutine(Awaken());
            yield return battle.StartCoroutine(TapLesson());
            yield return battle.StartCoroutine(PlayScene(firstScene));
            yield return battle.StartCoroutine(RaiseAndWait());
            var revives = new CoroutineGroup {host = battle};
            for (int i = 1; i < Allies().Count; ++i)
                if (Allies()[i] is GemBC)
                    revives.AddAndStart(ReviveGem((GemBC)Allies()[i]), true, battle);
            yield return battle.StartCoroutine(revives.WaitAll());
            yield return battle.StartCoroutine(AbsorbScene.WaitWhilePlaying(LeaderCharacter()));
            yield return battle.StartCoroutine(PlayScene(secondScene));
            yield return battle.StartCoroutine(RaiseAndWait());
            for (int i = 1; i < Allies().Count; ++i)
                Allies()[i].Heal(-1);
            yield return battle.StartCoroutine(AbsorbScene.WaitWhilePlaying(LeaderCharacter()));
            yield return battle.StartCoroutine(PlayScene(thirdScene));
            for (int i = 1; i < Allies().Count; ++i)
                LearnNewAbility(Allies()[i]);
            yield return battle.StartCoroutine(MenuLesson());
            BattleAction action = SpawnChosenAction();
            if (action)
                yield return battle.StartCoroutine(RunAction(action, Allies()[1], new List<BattleCharacter> {gem},
                                                             chosenAction));
            yield return battle.StartCoroutine(AbsorbGem());
        }

        // The gem boss glows red and rises until the quake frame, which shakes the screen.
        IEnumerator Awaken()
        {
            CompAnimationController clips = gem.animation;
            if (clips)
            {
                clips.SetRepeat(false);
                PlayIfPresent(clips, kGlowClip);
                CharacterAnimation glow = gem.animation.GetActiveAnimation();
                if (glow)
                    glow.SetSpeed(2.0f);
                Lerpwork.Kill(clips);
                gem.animation.SetOverlayColor(Color.clear);
                Lerpwork.To(clips, 0.5f, new LerpworkParams()
                                              .Prop(BattleCharacter.kOverlayProperty, kGlowTint)
                                              .Ease((EaseKind)3)
                                              .Loops(-1, LerpworkLoopKind.PingPong));
            }
            yield return new WaitForSeconds(0.5f);
            if (clips && clips.HasClip(kRisingClip))
                clips.PlayAtFrame(kRisingClip, kRisingFromFrame, true);
            CharacterAnimation rising = clips ? gem.animation.GetActiveAnimation() : null;
            yield return controller.StartCoroutine(BossEntranceEvent.WaitForFrame(rising, kQuakeFrame));
            CameraShaker shaker = Shaker();
            if (shaker)
            {
                shaker.StartShake(new Vector3(10f, 10f, 0f), true);
                shaker.damping = 0.98f;
            }
            yield return controller.StartCoroutine(AbsorbScene.WaitWhilePlaying(gem));
        }

        // The star over the Hero shows one tap window after another until a tap lands in one. The star is
        // only the cue: the window (and its Tapped event) belongs to a plain action on this object.
        IEnumerator TapLesson()
        {
            PlayIfPresent(gem.animation, kGlowClip);
            starTapped = false;
            PlayerCharacter hero = controller.FindPartyMember(Character.Hero);
            BattleCharacter target = hero ? hero.GetCombatant() : Allies()[0];
            ObjectPool pool = ObjectPool.GetInstance();
            TapStar star = pool && pool.HasPrefab(kTapStarPrefab) ? pool.SpawnAs<TapStar>(kTapStarPrefab, false) : null;
            if (!star)
                Debug.LogWarning("GemAwakeningScene: no " + kTapStarPrefab + " in the pool; the tap still counts");
            BattleAction window = GetComponent<BattleAction>();
            bool added = !window;
            if (added)
                window = gameObject.AddComponent<BattleAction>();
            window.lenientTaps = true;
            window.Tapped += OnStarTapped;
            while (!starTapped)
            {
                if (!window.IsWindowOpen())
                {
                    if (star)
                        star.Show(target, kStarSeconds, window, TapStarType.Attack);
                    window.OpenTapWindow(kStarSeconds, false);
                }
                yield return null;
            }
            window.Tapped -= OnStarTapped;
            if (added)
                Destroy(window);
            yield return new WaitForSeconds(2.5f);
        }

        // The boss's blow: every standing gem keeps exactly 1 HP and goes down; one at 0 stays as it is.
        public void OnStarTapped()
        {
            CameraRig rig = CameraRig.GetInstance();
            if (rig && rig.componentA)
                rig.componentA.Flash(2.0f, true);
            CameraShaker shaker = Shaker();
            if (shaker)
            {
                shaker.StartShake(new Vector3(8f, 8f, 0f), true);
                shaker.damping = 0.95f;
            }
            for (int i = 1; i < Allies().Count; ++i)
            {
                BattleCharacter ally = Allies()[i];
                if (!ally || !ally.stats || ally.stats.values.currentHP <= 0)
                    continue;
                ally.TakeDamage(new DamageResult(ally.stats.values.currentHP - 1, false), false);
                ally.EnterBattleStance();
                ally.ClearStatusEffects();
            }
            starTapped = true;
        }

        IEnumerator RaiseAndWait()
        {
            BattleCharacter raising = LeaderCharacter();
            CompAnimationController hands = raising ? raising.animation : null;
            PlayIfPresent(hands, AbsorbScene.kRaiseClip);
            CharacterAnimation raise = hands ? raising.animation.GetActiveAnimation() : null;
            yield return controller.StartCoroutine(BossEntranceEvent.WaitForFrame(raise, kRaisedFrame));
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && awakeningSound)
                sounds.PlayClip(awakeningSound, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        // A knocked-out gem is restored first (its Restored event is its revive's end); every gem then gets
        // half its maximum HP.
        public IEnumerator ReviveGem(GemBC ally)
        {
            if (!ally)
                yield break;
            if (ally.combatFlags.knockedOut)
            {
                bool restored = false;
                System.Action<GemBC> onRestored = null;
                onRestored = g => {
                    restored = true;
                    g.ClearRestored();
                };
                ally.Restored += onRestored;
                ally.StartRestore();
                while (!restored)
                    yield return null;
                ally.combatFlags.knockedOut = false;
                ally.combatFlags.active = true;
            }
            if (ally.stats)
                ally.Heal(Mathf.FloorToInt(ally.stats.GetMaxHP() * 0.5f));
            ally.PlayIdle(true);
        }

        // The ability the member's level table holds under the new ability's name, unless it is known. It is
        // looked for among the extra rewards too, where a table keeps what no level-up gives.
        static void LearnNewAbility(BattleCharacter ally)
        {
            if (!ally || ally.FindAbility(kNewAbility))
                return;
            PlayerCharacter member = ally.GetComponent<PlayerCharacter>();
            LevelTable table = member && member.characterLevel ? member.characterLevel.table : null;
            if (table)
                foreach (LevelUpReward reward in table.CollectRewards(LevelUpRewardType.LearnAbility, true))
                    if (reward.ability && reward.ability.title == kNewAbility)
                    {
                        ally.LearnAbility(reward.ability);
                        return;
                    }
            Debug.LogWarning("GemAwakeningScene: " + ally.name + " has no " + kNewAbility + " to learn");
        }

        BattleAction SpawnChosenAction()
        {
            Object prefab = chosenAction != null ? chosenAction.ActionPrefab : null;
            ObjectPool pool = ObjectPool.GetInstance();
            BattleAction action = prefab && pool && pool.HasPrefab(prefab.name) ? pool.SpawnAs<BattleAction>(prefab.name, false)
                                                                                 : null;
            if (!action)
            {
                Debug.LogError(kSpawnError + " (" + (prefab ? prefab.name : "no prefab") + ")");
                return null;
            }
            action.gameObject.SetActive(true);
            return action;
        }

        // The action outside the battle's phases, without critical hits.
        public virtual IEnumerator RunAction(BattleAction action, BattleCharacter user, List<BattleCharacter> targets,
                                             IAction ability)
        {
            action.Begin(user, targets, controller, ability);
            DamageCalculator.criticalsEnabled = false;
            yield return controller.StartCoroutine(action.Perform());
            DamageCalculator.criticalsEnabled = true;
            action.Finish();
            ObjectPool.DespawnStatic(action.gameObject, false);
        }

        public IEnumerator MenuLesson()
        {
            CameraRig rig = CameraRig.GetInstance();
            CameraPan input = rig ? rig.GetPan() : null;
            if (input)
                input.enabled = false;
            BattleMenuTrigger.SetMenuClosable(false);
            BattleMenu.SetIgnoreCost(true);
            SetGemDisplayShown(false);
            BattleCharacter own = LeaderCharacter();
            if (own)
                own.SetTargetable(false);
            ShowLessonText(kFirstLessonKey);
            var markers = new List<GameObject>();
            ObjectPool pool = ObjectPool.GetInstance();
            for (int i = 1; i < Allies().Count; ++i)
            {
                BattleCharacter ally = Allies()[i];
                GameObject marker = pool && pool.HasPrefab(kMenuHintPrefab)
                                        ? pool.Spawn(kMenuHintPrefab, false, ally.GetStrikePosition(), true)
                                        : null;
                if (!marker)
                    continue;
                marker.transform.SetParent(ally.transform, true);
                markers.Add(marker);
            }
            menuCharacter = null;
            chosenAction = null;
            BattleMenuTrigger.MenuChoiceMade += OnMenuChoiceMade;
            BattleMenuTrigger.MenuOpened += OnMenuOpened;
            BattleMenuTrigger.SetMenusEnabled(true);
            while (!menuCharacter)
                yield return null;
            foreach (GameObject marker in markers)
                ObjectPool.DespawnStatic(marker, false);
            markers.Clear();
            ShowLessonText(kSecondLessonKey);
            ActionButton button = BattleMenuTrigger.FindButtonByActionName(kNewAbility);
            if (button)
            {
                TutorialHints.Point(kPointerOffset, button.transform);
                if (button.GetAction() != null)
                    controller.ActionUses[button.GetAction()] = 0;
            }
            else
            {
                Debug.LogWarning("GemAwakeningScene: no " + kNewAbility + " button in the menu to point at");
            }
            while (chosenAction == null)
                yield return null;
            BattleMenuTrigger.SetMenuClosable(true);
            BattleMenuTrigger.CloseCurrentMenu();
            BattleMenuTrigger.SetMenusEnabled(false);
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.HideText(kLessonTextKey);
            TutorialHints.Unpoint();
            if (input)
                input.enabled = true;
            BattleMenu.SetIgnoreCost(false);
        }

        // The leader learns nothing and its ring has no new ability to choose: its menu, which a tap can
        // still open, closes again and the lesson keeps waiting for an ally's.
        public void OnMenuOpened(PlayerCharacter opened)
        {
            BattleCharacter own = LeaderCharacter();
            if (opened && own && opened.GetCombatant() == own)
            {
                BattleMenuTrigger.SetMenuClosable(true);
                BattleMenuTrigger.CloseCurrentMenu();
                BattleMenuTrigger.SetMenuClosable(false);
                return;
            }
            BattleMenuTrigger.MenuOpened -= OnMenuOpened;
            menuCharacter = opened;
            foreach (BattleCharacter ally in Allies())
                if (ally)
                    ally.SetTargetable(false);
        }

        // Only the new ability ends the lesson; any other entry keeps it waiting.
        public void OnMenuChoiceMade(PlayerCharacter chooser, IAction chosen)
        {
            if (chosen == null || chosen.ActionName != kNewAbility)
                return;
            BattleMenuTrigger.MenuChoiceMade -= OnMenuChoiceMade;
            chosenAction = chosen;
        }

        public IEnumerator AbsorbGem()
        {
            yield return controller.StartCoroutine(AbsorbScene.Absorb(controller, gem, LeaderCharacter(), kAbsorbTimeout,
                                                                      "GemAwakeningScene", () => SetGemDisplayShown(true)));
            foreach (BattleCharacter ally in Allies())
                if (ally)
                    ally.SetTargetable(true);
        }

        // The gem boss's status display: its marker's shown flag.
        void SetGemDisplayShown(bool shown)
        {
            CharacterMarker marker = gem ? gem.GetDisplayHelper() : null;
            if (marker)
                marker.flagA = shown;
        }

        static void ShowLessonText(string key)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (!presenter)
                return;
            presenter.HideText(kLessonTextKey);
            presenter.ShowText(kLessonTextType, Language.GetText(key, kLessonTable), kLessonTextPosition, -1f,
                               kLessonTextKey);
        }

        IEnumerator PlayScene(Conversation scene)
        {
            if (BossEntranceEvent.HasScene(scene))
                yield return controller.StartCoroutine(ConversationPlayer.Play(scene));
        }

        static CameraShaker Shaker()
        {
            CameraRig rig = CameraRig.GetInstance();
            return rig ? rig.componentB : null;
        }

        static void PlayIfPresent(CompAnimationController clips, string clip)
        {
            if (clips && clips.HasClip(clip))
                clips.Play(clip, false, true, false);
        }
    }
}
