using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The spear and the cursor over characters whose 40 x 60 body boxes are centred on their positions.
    [TestFixture]
    public class SpearAndCursorTests : SkillFixture
    {
        readonly List<string> reports = new List<string>();
        int finishedCount;

        [SetUp]
        public void Clear()
        {
            reports.Clear();
            finishedCount = 0;
        }

        BattleCharacter Enemy(string name, float x, int hp = 50)
        {
            BattleCharacter enemy = BuildCharacter<BattleCharacter>(name, true, 50);
            enemy.stats.values.currentHP = hp;
            enemy.transform.position = new Vector3(x, 0, 0);
            return enemy;
        }

        VessaSpear Spear(float speed, float range, float angle = 0f)
        {
            GameObject holder = Make("Spear");
            holder.SetActive(false);
            VessaSpear spear = holder.AddComponent<VessaSpear>();
            spear.speed = speed;
            spear.range = range;
            spear.angle = angle;
            spear.CharacterHit += c => reports.Add("character " + c.name);
            spear.Hit += (c, s) => reports.Add("hit " + c.name + (s == spear ? "" : " by another"));
            spear.Finished += s => ++finishedCount;
            holder.SetActive(true);
            spear.SetFlying(true);
            return spear;
        }

        [Test]
        public void TestASpearFliesItsRangeThenStopsAndFinishes()
        {
            VessaSpear spear = Spear(100f, 250f, (float)System.Math.PI / 2f);
            Assert.AreEqual(2.5f, spear.lifetime, 1e-5f);
            Step(48);
            Assert.IsTrue(spear.gameObject.activeSelf);
            Assert.AreEqual(240f, spear.transform.position.y, 1e-2f, "upwards at 100 units a second");
            Assert.AreEqual(0f, spear.transform.position.x, 1e-3f);
            Step(3);
            Assert.IsFalse(spear.gameObject.activeSelf);
            Assert.IsFalse(spear.IsFlying());
            Assert.AreEqual(1, finishedCount);
            Assert.AreEqual(0f, spear.speed);
        }

        [Test]
        public void TestAStillSpearStaysAndHitsWhatComesWithinItsRadius()
        {
            VessaSpear spear = Spear(0f, 250f);
            Assert.AreEqual(-1f, spear.lifetime);
            BattleCharacter enemy = Enemy("Far", 25f); // box edge 5 units away
            Step(20);
            CollectionAssert.IsEmpty(reports);
            enemy.transform.position = new Vector3(23.5f, 0, 0); // 3.5 units away
            Step(20);
            CollectionAssert.AreEqual(new[] { "character Far", "hit Far" }, reports, "once, though it stays");
            Assert.IsTrue(spear.gameObject.activeSelf);
            Assert.AreEqual(Vector3.zero, spear.transform.position);

            spear.gameObject.SetActive(false);
            spear.gameObject.SetActive(true);
            spear.SetFlying(true);
            Step(1);
            Assert.AreEqual(4, reports.Count, "a new flight reports it again");
        }

        [Test]
        public void TestKnockedOutAndUntaggedCharactersAreNeverReported()
        {
            Spear(0f, 10f);
            Enemy("Down", 0f, 0);
            BattleCharacter hero = BuildCharacter<BattleCharacter>("Hero", false, 50);
            hero.transform.position = Vector3.zero;
            Step(5);
            CollectionAssert.IsEmpty(reports);
        }

        [Test]
        public void TestACharacterRevivedUnderTheSpearIsReportedAndAStruckOneOnlyOnceAFlight()
        {
            BattleCharacter down = Enemy("Down", 0f, 0);
            VessaSpear spear = Spear(0f, 10f);
            Step(3);
            CollectionAssert.IsEmpty(reports);
            down.stats.values.currentHP = 20;
            Step(3);
            CollectionAssert.AreEqual(new[] { "character Down", "hit Down" }, reports);
            spear.gameObject.SetActive(false);
            spear.gameObject.SetActive(true);
            spear.SetFlying(true);
            Step(2);
            Assert.AreEqual(4, reports.Count, "a new flight reports it again");
        }

        [Test]
        public void TestTwoCharactersUnderTheSpearAreReportedOneAFrame()
        {
            Enemy("A", 0f);
            Enemy("B", 0f);
            Step(1);
            VessaSpear spear = Spear(0f, 10f);
            Step(1);
            Assert.AreEqual(2, reports.Count);
            Step(1);
            Assert.AreEqual(4, reports.Count);
            CollectionAssert.AreEquivalent(new[] { "A", "B" }, spear.hitList.ConvertAll(c => c.name));
            Step(3);
            Assert.AreEqual(4, reports.Count);
        }

        TargetCursor Cursor()
        {
            var collection = MakeCollection(TargetCursor.kIdleSprite, TargetCursor.kLockedSprite);
            GameObject holder = Make("Cursor");
            holder.SetActive(false);
            TargetCursor cursor = holder.AddComponent<TargetCursor>();
            cursor.sprite = MakeSprite("Sprite", holder.transform, collection);
            cursor.amplitudeX = cursor.amplitudeY = 0f; // parked at its own origin
            holder.SetActive(true);
            return cursor;
        }

        [Test]
        public void TestTheCursorKeepsItsTargetWhileOverItAndClearsItOnLeaving()
        {
            TargetCursor cursor = Cursor();
            BattleCharacter enemy = Enemy("Enemy", 0f);
            Step(3);
            Assert.IsNull(cursor.GetTarget(), "nothing is looked for before Run");
            cursor.Run();
            Step(1);
            Assert.AreSame(enemy, cursor.GetTarget());
            Assert.AreEqual(TargetCursor.kLockedSprite, SpriteName(cursor.sprite));
            Step(5);
            Assert.AreSame(enemy, cursor.GetTarget());

            enemy.transform.position = new Vector3(200, 0, 0);
            Step(1);
            Assert.IsNull(cursor.GetTarget());
            Assert.AreEqual(TargetCursor.kIdleSprite, SpriteName(cursor.sprite));
        }

        [Test]
        public void TestTheCursorSkipsUntargetableCharactersAndStopsWhereItIs()
        {
            TargetCursor cursor = Cursor();
            BattleCharacter enemy = Enemy("Enemy", 0f);
            enemy.SetTargetable(false);
            cursor.Run();
            Step(2);
            Assert.IsNull(cursor.GetTarget());
            enemy.SetTargetable(true);
            Step(1);
            cursor.Stop();
            enemy.transform.position = new Vector3(200, 0, 0);
            Step(2);
            Assert.AreSame(enemy, cursor.GetTarget(), "a stopped cursor keeps what it caught");
        }
    }
}
