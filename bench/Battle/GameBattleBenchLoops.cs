// The game's battle for the frame benchmark, played by a player's touches, one change of one finger a
// frame at most, placed where the camera shows what they aim at. The first level is loaded on a fresh
// save; in the entrance the player drags east (a first start's lesson waits for a drag too), the way
// east opened as its key's lock opens it, and the guard hall's battle starts on arrival. Then a tap on
// the hero opens his ring, a tap on its attack chooses it, a tap on the first enemy aims it, a tap in
// every tap star's window answers it (the hero's combo chains its blows, a block star halves the enemy's
// blow), and once the hero has acted the HUD's end-turn button passes the turn to the enemies, who
// strike. At every party turn's start everyone's health is put back, and the enemies carry more of it
// than the content gives them (the hero's chained blows would fell either in one turn), so nobody is
// knocked out and the battle goes on for as long as the benchmark runs. Every whole block of frames is
// tallied (party turns, attacks, blows each way, stars answered, frames with the battle off or someone
// down), so the benchmark can show that what it timed was the battle itself.
using System;
using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static partial class GameBattleBenchLoops
    {
        // By its scene's name, which stays when scenes are added before it in the data's level list.
        const string kLevel = "level1";
        const int kCaptureFramerate = 60;
        // The least health an enemy has at a party turn's start: more than the hero's whole chain of blows.
        const int kEnemyHealth = 60;
        // Frames the entrance waits for each drag east.
        const int kDragWaitFrames = 60;
        // A star is answered this many frames after it shows, well inside its window.
        const int kStarReactionFrames = 2;
        // A tap on empty floor, in screen pixels from the bottom left: it answers a star and hits no item.
        const int kFloorX = 100;
        const int kFloorY = 40;

        static int framesPerBlock;
        static Camera view;
        static BattleController battle;
        static PooledStars stars;
        static BattleCharacter[] enemies;
        static sp2dUIItem[] enemyItems;
        static int waitedFrames;
        static TapStar seenStar;
        static int starSeenFrames;
        static bool answered;
        static bool waiting;

        // The level comes straight in, without the boot scene; the process-wide settings its bootstrap
        // makes, which the level's sprites and touches depend on, are made as the bootstrap makes them.
        public static void Prepare(int blockFrames)
        {
            framesPerBlock = blockFrames;
            Time.captureFramerate = kCaptureFramerate;
            Flow.GameBootstrap.ResolutionTier = Flow.GameBootstrap.ComputeResolutionTier();
            sp2dSystemSettings.SetCurrentPlatform(Flow.GameBootstrap.PlatformNameForTier(Flow.GameBootstrap.ResolutionTier));
            Input.multiTouchEnabled = false;
            Application.LoadLevel(kLevel);
        }

        // 1 once the hall's battle runs and its party's turn has come. Until then, once the level has
        // started, the entrance's east door is opened as its key's lock opens it (the puzzle that frees
        // the key is not the benchmark's business), and the player's drag carries the party east.
        public static int InBattle()
        {
            BattleController running = BattleController.GetInstance();
            if (running && running.InBattle)
            {
                if (running.CurrentState != BattleState.PlayerCommand)
                    return 0;
                if (battle != running)
                    Watch(running);
                return 1;
            }
            ExplorationManager manager = ExplorationManager.Instance;
            World.Room entrance = manager && manager.IsReady() ? manager.currentRoom : null;
            if (entrance && entrance == manager.GetLayout().startRoom)
                entrance.data.blocked2 = false;
            return 0;
        }

        // The battle's events, heard once (their handlers are made here, not per frame), and the pooled tap
        // stars, found once while the battle's pieces are all in the pool.
        static void Watch(BattleController running)
        {
            battle = running;
            stars = new PooledStars();
            battle.PartyTurnStarted += OnPartyTurn;
            battle.StateEntered += state => {
                if (state == BattleState.ActionRun)
                    ++tally.attacks;
            };
            enemies = battle.Enemies.ToArray();
            enemyItems = new sp2dUIItem[enemies.Length];
            for (int i = 0; i < enemies.Length; ++i)
            {
                enemyItems[i] = enemies[i].GetComponentInChildren<sp2dUIItem>();
                enemies[i].DamageTaken += (amount, critical) => ++tally.blowsOnEnemies;
            }
            foreach (BattleCharacter member in battle.PartyCombatants)
                member.DamageTaken += (amount, critical) => ++tally.blowsOnParty;
            foreach (BattleCharacter enemy in battle.Enemies)
                if (enemy && enemy.stats && enemy.stats.GetMaxHP() < kEnemyHealth)
                    enemy.stats.AddToStatValue(CharacterStatsType.MaxHP, kEnemyHealth - enemy.stats.GetMaxHP());
            KeepHealthUp();
        }

        static void OnPartyTurn()
        {
            ++tally.partyTurns;
            KeepHealthUp();
        }

        static void KeepHealthUp()
        {
            foreach (BattleCharacter member in battle.PartyCombatants)
                if (member && member.stats)
                    member.stats.SetHP(member.stats.GetMaxHP());
            foreach (BattleCharacter enemy in battle.Enemies)
                if (enemy && enemy.stats)
                    enemy.stats.SetHP(enemy.stats.GetMaxHP());
        }

        // Drawn or not: the camera renders, or the frame does everything else. False without a camera. A
        // block of frames counts from here; a part block before it is dropped.
        public static bool SetDrawn(bool drawn)
        {
            // Camera.main finds enabled cameras only, so once switched off it could not be found again to
            // be switched back on: the first one found is kept.
            if (!view)
                view = Camera.main;
            if (!view)
                return false;
            view.enabled = drawn;
            StartBlock();
            return true;
        }

        // The player's hands off the screen once the gesture under way ends: the battle runs to the party's
        // next turn and waits there. Frames meanwhile are not tallied.
        public static void SetWaiting(bool handsOff) { waiting = handsOff; }

        // 1 while the party's turn waits for the player: its command or target choice, with no finger down
        // and the ring's camera tween over.
        public static int PartyTurnWaits()
        {
            if (!battle || gestureNext < gestureLength || BattleMenuTrigger.IsCameraTweenRunning())
                return 0;
            BattleState state = battle.CurrentState;
            return state == BattleState.PlayerCommand || state == BattleState.TargetSelect ? 1 : 0;
        }

        // Once before every frame: the finger's next change, or kNoTouch. Allocates nothing.
        public static int NextTouch()
        {
            CountFloorObjects();
            if (waiting)
                return gestureNext < gestureLength ? NextStep() : kNoTouch;
            CountFrame();
            if (gestureNext < gestureLength)
                return NextStep();
            if (!view)
                view = Camera.main;
            if (!view)
                return kNoTouch;
            if (!battle)
                return ExplorationTouch();
            if (!battle.InBattle)
                return kNoTouch;
            // A star counts as new from the frame its window is seen open until it is answered.
            TapStar star = stars.Open();
            if (star != seenStar)
            {
                seenStar = star;
                starSeenFrames = 0;
                answered = false;
            }
            if (star && !answered && ++starSeenFrames >= kStarReactionFrames)
            {
                answered = true;
                ++tally.starsAnswered;
                return Tap(kFloorX, kFloorY);
            }
            if (settleFrames > 0)
            {
                --settleFrames;
                return kNoTouch;
            }
            if (battle.CurrentState == BattleState.PlayerCommand)
                return PartyTurnTouch();
            if (battle.CurrentState == BattleState.TargetSelect)
                return TapOn(FirstEnemyItem());
            return kNoTouch;
        }

        // In the entrance, the drag to the east the player makes (a first start's lesson waits for a drag
        // too): once the level has started and waited, and again whenever the party still stands there a
        // while later.
        static int ExplorationTouch()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (!manager || !manager.IsReady() || manager.currentRoom != manager.GetLayout().startRoom)
                return kNoTouch;
            if (++waitedFrames < kDragWaitFrames)
                return kNoTouch;
            waitedFrames = 0;
            return Swipe(Screen.width * 4 / 5, Screen.width * 19 / 30, Screen.height / 2);
        }

        // The hero's ring, its attack, or once he has acted the end-turn button.
        static int PartyTurnTouch()
        {
            var commands = battle.GetActivePhase(BattleState.PlayerCommand) as PlayerCommandState;
            PlayerCharacter hero = battle.Party.Count > 0 ? battle.Party[0] : null;
            if (commands == null || !hero)
                return kNoTouch;
            if (!commands.CanAct(hero))
                return TapOn(EndTurnItem());
            BattleMenuTrigger trigger = BattleMenuTrigger.CurrentTrigger;
            if (!trigger)
                return TapOn(hero.touchItem);
            if (trigger.character != hero || BattleMenuTrigger.IsCameraTweenRunning())
                return kNoTouch;
            return TapOn(AttackItem(hero));
        }

        static Component EndTurnItem()
        {
            GameObject button = battle.Hud ? battle.Hud.endTurnButton : null;
            return button && button.activeInHierarchy ? button.transform : null;
        }

        // The ring's button of the hero's first ability (his attack).
        static Component AttackItem(PlayerCharacter hero)
        {
            BattleCharacter combatant = hero.GetCombatant();
            IAction attack = combatant && combatant.abilities.Count > 0 ? combatant.abilities[0] : null;
            BattleMenu menu = BattleMenuTrigger.GetMenu();
            if (!menu || attack == null)
                return null;
            foreach (ActionButton button in menu.GetButtons())
                if (button && button.GetAction() == attack && button.gameObject.activeInHierarchy)
                    return button.uiItem ? (Component)button.uiItem : button.transform;
            return null;
        }

        // The touch target of the first enemy on the field, as the target choice listens to it.
        static Component FirstEnemyItem()
        {
            for (int i = 0; i < enemies.Length; ++i)
                if (enemies[i] && enemies[i].combatFlags.active)
                    return enemyItems[i];
            return null;
        }

        // The pooled stars, kept from one search (the pool reuses them); the one whose window is open.
        class PooledStars
        {
            readonly TapStar[] all;

            public PooledStars()
            {
                NorvoEngine.Object[] found = Resources.FindObjectsOfTypeAll(typeof(TapStar));
                all = new TapStar[found.Length];
                for (int i = 0; i < found.Length; ++i)
                    all[i] = found[i] as TapStar;
            }

            public TapStar Open()
            {
                foreach (TapStar star in all)
                    if (star && star.gameObject.activeInHierarchy && star.GetAction() && star.GetAction().IsWindowOpen())
                        return star;
                return null;
            }
        }
    }
}
