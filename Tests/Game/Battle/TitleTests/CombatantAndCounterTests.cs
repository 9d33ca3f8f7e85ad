using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Social;
using SpriteToolkit;

namespace NorvoTests
{
    // A sprite-drawn combatant: its sprite 10 units right of the character, a strike point at local x 3.
    [TestFixture]
    public class SpriteBattleCharacterTests : TitleFixture
    {
        SpriteBattleCharacter combatant;

        [SetUp]
        public void MakeCombatant()
        {
            Make("Battle").AddComponent<BattleController>();
            GameObject root = Make("Sprite fighter");
            root.SetActive(false);
            root.transform.position = new Vector3(100f, 50f, 0f);
            sp2dSprite sprite = MakeSprite("Sprite fighter look", root.transform);
            sprite.transform.localPosition = new Vector3(10f, 0f, 0f);
            SpriteRig rig = sprite.gameObject.AddComponent<SpriteRig>();
            rig.sprite = sprite;
            rig.displayColor = new Color(0.2f, 0.3f, 0.4f, 1f);
            root.AddComponent<CharacterStats>();
            CharacterFacing facing = root.AddComponent<CharacterFacing>();
            combatant = root.AddComponent<SpriteBattleCharacter>();
            combatant.spriteRig = rig;
            combatant.facingSource = facing;
            combatant.strikePoint = Make("Strike point", root.transform).transform;
            combatant.strikePoint.localPosition = new Vector3(3f, -4f, 0f);
            root.SetActive(true);
            root.SendMessage("InitSprite");
        }

        [TestCase(typeof(PoisonEffect))]
        [TestCase(typeof(StunEffect))]
        [TestCase(typeof(StatusEffect))]
        public void AddingAStatusEffectChangesAndRaisesNothing(Type effectClass)
        {
            var raised = new List<StatusEffect>();
            combatant.StatusEffectAdded += raised.Add;
            combatant.AddKindResistance(StatusEffectType.Poison, 100);
            combatant.AddStatusEffect(effectClass, 3, "icon");
            Assert.AreEqual(0, combatant.GetStatusEffectClassCount());
            CollectionAssert.IsEmpty(raised);
            Assert.IsNull(combatant.GetComponent<StatusEffect>());
        }

        [TestCase(Direction.Right, 3f)]
        [TestCase(Direction.Left, -3f)]
        [TestCase(Direction.Up, 3f)]
        [TestCase(Direction.Down, 3f)]
        public void TheStrikePointStaysOnTheSideFaced(Direction turn, float x)
        {
            combatant.facingSource.SetFacing(Direction.Down);
            combatant.facingSource.SetFacing(turn);
            Assert.AreEqual(new Vector3(x, -4f, 0f), combatant.strikePoint.localPosition);
            if (turn != Direction.Left)
                return;
            combatant.facingSource.SetFacing(Direction.Right);
            Assert.AreEqual(3f, combatant.strikePoint.localPosition.x, "and back when turned right again");
        }

        [Test]
        public void TheCentreIsTheTransformEvenWithTheSpriteOffset()
        {
            Assert.AreEqual(new Vector3(100f, 50f, 0f), combatant.GetCenter());
            Assert.AreEqual(16f, combatant.GetBounds().size.x, 1e-3f, "the bounds are the sprite's");
            Assert.AreEqual(new Vector3(100f, 50f, 0f), combatant.headOffset, "the position at waking");
        }

        [Test]
        public void TheHurtReactionFinishesInItsFirstFrameAndTheDefeatTakesASecondAndAHalf()
        {
            combatant.PlayHurtReaction();
            Assert.IsFalse(combatant.IsSequenceRunning());
            int removed = 0;
            combatant.Removed += c => ++removed;
            combatant.PlayDefeat();
            Step(Mathf.FloorToInt(1.4f / kFrame));
            Assert.AreEqual(0, removed);
            Step(Mathf.CeilToInt(0.2f / kFrame));
            Assert.AreEqual(1, removed);
        }

        [Test]
        public void AFlashWhitensTheDisplayColourAndGivesItBack()
        {
            combatant.Flash(0.5f);
            Assert.AreEqual(Color.white, combatant.spriteRig.displayColor);
            Assert.IsTrue(combatant.IsFlashing());
            Step(Mathf.CeilToInt(0.6f / kFrame));
            Assert.AreEqual(new Color(0.2f, 0.3f, 0.4f, 1f), combatant.spriteRig.displayColor);
            Assert.IsFalse(combatant.IsFlashing());
        }

        // What the flash does to the rig must reach the screen: the sprite is drawn in the rig's base colour
        // times its display colour.
        [Test]
        public void TheSpriteIsDrawnInTheRigsColoursSoTheFlashShows()
        {
            sp2dBaseSprite sprite = combatant.spriteRig.sprite;
            combatant.spriteRig.baseColor = new Color(0.5f, 1f, 1f, 1f);
            Step(1);
            Assert.AreEqual(new Color(0.1f, 0.3f, 0.4f, 1f), sprite.GetColor(), "at rest");
            combatant.Flash(0.5f);
            Step(1);
            Assert.AreEqual(new Color(0.5f, 1f, 1f, 1f), sprite.GetColor(), "whitened: the base colour alone");
            Step(Mathf.CeilToInt(0.6f / kFrame));
            Assert.AreEqual(new Color(0.1f, 0.3f, 0.4f, 1f), sprite.GetColor(), "and back after the flash");
        }
    }

    [TestFixture]
    public class DefeatedEnemyCounterTests : TitleFixture
    {
        [Test]
        public void ACountSetIsSavedAtOnceAndLoadedBack()
        {
            LogCapture.Start();
            DefeatedEnemyCounter.SetCount(5);
            StringAssert.Contains("SaveUtility: saving", LogCapture.Stop());
            DefeatedEnemyCounter.ResetForTests(); // the class-wide count forgotten, the save kept
            DefeatedEnemyCounter.Load();
            Assert.AreEqual(5, DefeatedEnemyCounter.GetCount());
        }

        [Test]
        public void TheHundredthEnemyRemovedUnlocksTheAchievementReportedOnce()
        {
            social.signedIn = true;
            BattleController controller = Make("Battle").AddComponent<BattleController>();
            DefeatedEnemyCounter.SetCount(98);
            controller.OnEnemyRemoved(BuildCharacter<LayeredBC>("Boss part", true, 10));
            Assert.AreEqual(98, DefeatedEnemyCounter.GetCount(), "boss parts do not count");
            controller.OnEnemyRemoved(BuildCharacter<BattleCharacter>("Enemy 99", true, 10));
            Assert.IsFalse(SocialSystem.IsAchievementUnlocked(DefeatedEnemyCounter.kAchievementId));
            controller.OnEnemyRemoved(BuildCharacter<BattleCharacter>("Enemy 100", true, 10));
            controller.OnEnemyRemoved(BuildCharacter<BattleCharacter>("Enemy 101", true, 10));
            Assert.AreEqual(101, DefeatedEnemyCounter.GetCount());
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(DefeatedEnemyCounter.kAchievementId));
            CollectionAssert.AreEqual(new[] { "Report " + DefeatedEnemyCounter.kAchievementId }, social.calls);
        }
    }
}
