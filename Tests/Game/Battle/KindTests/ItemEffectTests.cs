using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // Item actions that wait on the world around them: the icon's flight to the HUD's meter, the cleanse
    // clips, a gem's restore and a puzzle door. The icon comes from the pool.
    [TestFixture]
    public class ItemEffectTests : KindFixture
    {
        [SetUp]
        public void MakeIcon()
        {
            GameObject icon = Make(ItemAction.kIconPrefab);
            icon.SetActive(false);
            icon.AddComponent<MeshFilter>();
            icon.AddComponent("MeshRenderer");
            icon.AddComponent<sp2dSprite>();
            pool.Preload(icon, 1);
        }

        [TearDown]
        public void ResetProgress() { GameProgress.ResetForTests(); }

        IEnumerator Begin<T>(T action, BattleCharacter user, BattleCharacter target, BattleController battle)
            where T : ItemAction
        {
            var targets = new List<BattleCharacter>();
            if (target)
                targets.Add(target);
            action.Begin(user, targets, battle, null);
            IEnumerator run = action.Perform();
            controller.StartCoroutine(run);
            return run;
        }

        // The HUD's party-point meter at (300, 200), drawn at order 40.
        void MakeMeter()
        {
            HudRoot hud = Make("Hud").AddComponent<HudRoot>();
            GameObject meter = Make("Meter");
            meter.transform.position = new Vector3(300f, 200f, 0f);
            meter.AddComponent<MeshFilter>();
            ((Renderer)meter.AddComponent("MeshRenderer")).sortingOrder = 40;
            hud.battleHud = meter.AddComponent<BattleHud>();
        }

        [Test]
        public void PartyPointsArriveOnlyWhenTheIconHasReachedTheMeterDrawnAboveIt()
        {
            MakeMeter();
            PartyPointItemAction item = Make("Berry").AddComponent<PartyPointItemAction>();
            LogCapture.Start();
            Begin(item, MakeCharacter<BattleCharacter>("Hero"), null, controller);
            Step(2);
            Assert.IsTrue(item.icon && item.icon.gameObject.activeSelf, "on its way");
            Assert.AreEqual(41, item.icon.GetComponent<Renderer>().sortingOrder);
            Assert.AreEqual(0, controller.PartyPoints);
            Step(6);
            LogCapture.Stop();
            Assert.AreEqual(new Vector3(300f, 200f, 0f), item.icon.transform.position);
            Assert.AreEqual(2, controller.PartyPoints);
            item.Finish();
        }

        [Test]
        public void APointsPickupFliesToTheMeterWithoutTheUsersGesture()
        {
            MakeMeter();
            PointsPickupAction pickup = Make("Spark").AddComponent<PointsPickupAction>();
            pickup.transform.position = new Vector3(-50f, 0f, 0f);
            LogCapture.Start();
            bool ended = false;
            pickup.Begin(MakeCharacter<BattleCharacter>("Hero"), new List<BattleCharacter>(), controller, null);
            controller.StartCoroutine(RunThen(pickup.Perform(), () => ended = true));
            Step(1);
            Assert.AreEqual(9, pickup.icon.gameObject.layer);
            Step(12);
            string log = LogCapture.Stop();
            Assert.IsTrue(ended);
            Assert.AreEqual(1, controller.PartyPoints);
            StringAssert.DoesNotContain(ItemAction.kUseClip, log, "the user raises nothing");
            StringAssert.DoesNotContain(ItemAction.kCloseClip, log);
            pickup.Finish();
        }

        // The summoned ally sets off from beside the leader and joins the party and the enemies' targets at
        // once; the item ends when it stands at the thing the party faces.
        [Test]
        public void ASummonedAllyJoinsAndDrawsTheEnemiesBlowsBeforeItArrives()
        {
            GameObject prefab = Make(SummonItemAction.kSummonedPrefab);
            prefab.SetActive(false);
            prefab.AddComponent<CharacterFacing>();
            prefab.AddComponent<BattleCharacter>().facingSource = prefab.GetComponent<CharacterFacing>();
            pool.Preload(prefab, 1);
            GemBC leader = MakeCharacter<GemBC>("Hero");
            leader.transform.position = new Vector3(100f, 0f, 0f);
            leader.facingSource.SetFacing(Direction.Left);
            PlayerCharacter member = leader.gameObject.AddComponent<PlayerCharacter>();
            member.combatant = leader;
            BattleCharacter watcher = MakeCharacter<BattleCharacter>("Watcher", true);
            watcher.targetWeights = watcher.gameObject.AddComponent<TargetWeights>();
            BattleCharacter plain = MakeCharacter<BattleCharacter>("Plain", true);
            controller.StartBattle(new List<PlayerCharacter> {member},
                                   new BattleSetup {enemies = new List<BattleCharacter> {watcher, plain}}, null, null,
                                   false);
            GameObject door = Make("Door");
            door.transform.position = new Vector3(0f, 50f, 0f);
            InputBlocker blocker = Make("Explorer").AddComponent<InputBlocker>();
            blocker.focusObject = door;
            SummonItemAction summon = Make("Bell").AddComponent<SummonItemAction>();
            summon.arrivalOffset = new Vector3(0f, -10f, 0f);
            bool ended = false;
            LogCapture.Start();
            summon.Begin(leader, new List<BattleCharacter>(), controller, null);
            controller.StartCoroutine(RunThen(summon.Perform(), () => ended = true));
            BattleCharacter summoned = null;
            for (int i = 0; i < 20 && !summoned; ++i)
            {
                Step(1);
                summoned = controller.SummonedAllies.Count > 0 ? controller.SummonedAllies[0] : null;
            }
            Assert.IsNotNull(summoned, "it joins as it sets off");
            Assert.IsFalse(ended);
            Assert.AreEqual(80f, summoned.transform.position.x, 25f, "out beside the leader, on the side it faces");
            Assert.AreEqual(Direction.Left, summoned.facingSource.direction);
            Assert.AreEqual(1000, watcher.targetWeights.GetWeight(summoned));
            Assert.IsTrue(controller.PartyCombatants.Contains(summoned));
            Step(Mathf.CeilToInt(1.383f / kFrame) + 4);
            LogCapture.Stop();
            Assert.IsTrue(ended);
            Assert.AreEqual(new Vector3(0f, 40f, 0f), summoned.transform.position, "at the door, offset");
            summoned.ClearStatusEffects();
            Assert.AreEqual(0, watcher.targetWeights.GetWeight(summoned), "its threat goes with its effects");
            summon.Finish();
        }

        // The effect is given once the icon's half-second flight has reached the target; a name that is no
        // status effect (a class of another kind included) gives nothing and says so.
        [TestCase("PoisonEffect", 3, "icon_poison", true, "")]
        [TestCase("RegenerationEffect", -1, "", true, "")]
        [TestCase("NoSuchEffect", 3, "", false, "no status effect named NoSuchEffect")]
        [TestCase("BattleCharacter", 3, "", false, "no status effect named BattleCharacter")]
        public void AStatusItemGivesTheEffectNamedByItsClassAfterTheIconFlight(string effectName, int turns, string text,
                                                                                bool given, string error)
        {
            BattleCharacter hero = MakeCharacter<BattleCharacter>("Hero");
            BattleCharacter target = MakeCharacter<BattleCharacter>("Target");
            StatusItemAction item = Make("Tonic").AddComponent<StatusItemAction>();
            item.statusTypeName = effectName;
            item.statusTurns = turns;
            item.statusText = text;
            LogCapture.Start();
            Begin(item, hero, target, controller);
            Assert.AreSame(target, item.mainTarget);
            Step(Mathf.FloorToInt(0.5f / kFrame) - 2);
            Assert.AreEqual(0, target.GetStatusEffectClassCount(), "the icon is still on its way");
            Step(6);
            string log = LogCapture.Stop();
            System.Type effect = typeof(StatusEffect).Assembly.GetType("Battle." + effectName, false);
            if (given)
            {
                List<StatusEffect> effects = target.GetStatusEffects(effect);
                Assert.AreEqual(1, effects.Count);
                Assert.AreEqual(turns, effects[0].GetTurns());
                Assert.AreEqual(text, effects[0].GetIconName());
                Assert.AreEqual(0, hero.GetStatusEffectClassCount(), "the target has it, not the user");
            }
            else
            {
                Assert.AreEqual(0, target.GetStatusEffectClassCount());
                StringAssert.Contains(error, log);
            }
            item.Finish();
        }

        [Test]
        public void ACleanseWaitsAsLongAsTheLongestCleanseClip()
        {
            BattleCharacter hero = MakeCharacter<BattleCharacter>("Hero");
            BattleCharacter sage = MakeCharacter<BattleCharacter>("Sage");
            AddClip(hero.animation, CleanseItemAction.kCleanseClip, 4);
            AddClip(sage.animation, CleanseItemAction.kCleanseClip, 12);
            CleanseItemAction cleanse = Make("Salt").AddComponent<CleanseItemAction>();
            cleanse.Begin(hero, new List<BattleCharacter> { hero, sage }, controller, null);
            LogCapture.Start();
            bool ended = false;
            controller.StartCoroutine(RunThen(cleanse.Perform(), () => ended = true));
            Step(10);
            Assert.IsFalse(ended, "12 frames of the longer clip are not over");
            Step(6);
            LogCapture.Stop();
            Assert.IsTrue(ended);
            cleanse.Finish();
        }

        static IEnumerator RunThen(IEnumerator run, System.Action then)
        {
            while (run.MoveNext())
                yield return run.Current;
            then();
        }

        [Test]
        public void ARevivedGemIsHealedOnlyOnceItsRestoreHasEnded()
        {
            GameObject breakPrefab = Make(KindClips.kGemBreakEffectPrefab);
            breakPrefab.SetActive(false);
            breakPrefab.AddComponent<GemBreakEffect>();
            pool.Preload(breakPrefab, 1);
            GemBC gem = MakeCharacter<GemBC>("Gem");
            Make("Gem Sprite", gem.animation.transform).AddComponent<sp2dSprite>();
            gem.stats.SetHP(0);
            gem.PlayDefeat();
            Step(Mathf.CeilToInt(GemBC.kBreakSeconds / kFrame) + 2);
            Assert.IsTrue(gem.IsBroken());

            ReviveItemAction revive = Make("Feather").AddComponent<ReviveItemAction>();
            LogCapture.Start();
            Begin(revive, MakeCharacter<BattleCharacter>("Hero"), gem, controller);
            Step(14);
            Assert.IsFalse(gem.IsBroken(), "the restore has begun");
            Assert.AreEqual(0, gem.stats.values.currentHP, "not healed while restoring");
            Step(Mathf.CeilToInt((GemBC.kRestoreFlashSeconds + GemBC.kRestoreFadeSeconds) / kFrame) + 4);
            LogCapture.Stop();
            Assert.AreEqual(gem.stats.GetMaxHP(), gem.stats.values.currentHP);
            revive.Finish();
        }

        // A door of two East arms, the first of them tapped and already solved, as the party's focus.
        PuzzleDoor MakeKeyDoor(out ItemDescriptor key)
        {
            var level = ScriptableObject.CreateInstance<Level>();
            level.levelKey = "tower";
            keptAssets.Add(level);
            GameProgress.GetInstance().AddLevel(level, false);
            GameProgress.GetInstance().SetCurrentLevel(level);
            key = ScriptableObject.CreateInstance<ItemDescriptor>();
            key.name = "KeyEast";
            keptAssets.Add(key);
            GameObject holder = Make("Door");
            holder.SetActive(false);
            PuzzleDoor door = holder.AddComponent<PuzzleDoor>();
            door.doorKey = "tower-door";
            door.arm2 = Make("Arm2", holder.transform).AddComponent<PuzzleDoor1Arm>();
            door.arm4 = Make("Arm4", holder.transform).AddComponent<PuzzleDoor1Arm>();
            door.arm2.armKey = "arm2";
            door.arm4.armKey = "arm4";
            door.arm2.m_armType = door.arm4.m_armType = PuzzleDoor1ArmType.East;
            door.m_armCount = 2;
            holder.SetActive(true);
            Step(1);
            Make("Blocker").AddComponent<InputBlocker>().focusObject = holder;
            return door;
        }

        readonly List<Object> keptAssets = new List<Object>();

        [TearDown]
        public void DropAssets()
        {
            foreach (Object asset in keptAssets)
                if (asset)
                    Object.DestroyImmediate(asset);
            keptAssets.Clear();
        }

        [Test]
        public void AKeyOnASolvedArmSolvesAnotherOfItsKindAndTheLastArmSavesTheDoorBeforeTheGesture()
        {
            ItemDescriptor key;
            PuzzleDoor door = MakeKeyDoor(out key);
            door.arm2.MarkSolved();
            door.m_currentArm = door.arm2;
            KeyItemAction use = Make("Key").AddComponent<KeyItemAction>();
            use.Begin(MakeCharacter<BattleCharacter>("Hero"), new List<BattleCharacter>(), null, key);
            LogCapture.Start();
            IEnumerator run = use.Perform();
            run.MoveNext();
            Assert.IsTrue(door.arm4.solved);
            Assert.IsTrue(GameProgress.GetInstance().IsOpenedDoor("tower-door"), "saved before the gesture");
            Assert.IsFalse(door.IsOpen);
            controller.StartCoroutine(run);
            Step(60);
            LogCapture.Stop();
            Assert.IsTrue(door.IsOpen, "opened after the gesture");
            use.Finish();
        }

        [Test]
        public void AKeyThatFitsNoArmGoesBackToTheInventoryAndNothingIsSaved()
        {
            ItemDescriptor key;
            PuzzleDoor door = MakeKeyDoor(out key);
            door.arm2.MarkSolved();
            door.arm4.MarkSolved();
            GameProgress.GetInstance().GetCurrentRecord().openedDoors.Clear();
            KeyItemAction use = Make("Key").AddComponent<KeyItemAction>();
            use.Begin(MakeCharacter<BattleCharacter>("Hero"), new List<BattleCharacter>(), null, key);
            LogCapture.Start();
            IEnumerator run = use.Perform();
            while (run.MoveNext()) {}
            LogCapture.Stop();
            Assert.AreEqual(1, InventoryState.GetActive().GetItemCount(key));
            Assert.IsFalse(GameProgress.GetInstance().IsOpenedDoor("tower-door"));
            Assert.IsNull(use.icon, "no gesture");
            use.Finish();
        }
    }
}
