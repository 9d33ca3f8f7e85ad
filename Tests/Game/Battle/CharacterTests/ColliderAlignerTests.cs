using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ColliderAlignerTests : CharacterFixture
    {
        [Test]
        public void TestBattleResetPutsTheBodysHitAreaBackOnIt()
        {
            BattleCharacter hero = MakeCharacter("Hero");
            GameObject body = hero.animation.gameObject;
            BoxCollider2D box = body.GetComponent<BoxCollider2D>();
            hero.colliderAligner = body.AddComponent<ColliderAligner>();
            box.center = new Vector2(18f, -7f); // where a move's part left it

            hero.ResetForBattle();

            Assert.AreEqual(Vector2.zero, box.center);
            Assert.AreEqual(new Vector2(40f, 60f), box.size, "only the centre moves");
        }

        [Test]
        public void TestCircleAndSolidBoxAreRecentredTheBoxKeepingItsDepth()
        {
            GameObject round = Make("Round");
            CircleCollider2D circle = round.AddComponent<CircleCollider2D>();
            circle.center = new Vector2(-5f, 12f);
            round.AddComponent<ColliderAligner>().Realign();
            Assert.AreEqual(Vector2.zero, circle.center);

            GameObject solid = Make("Solid");
            BoxCollider box = solid.AddComponent<BoxCollider>();
            box.center = new Vector3(9f, 4f, -2f);
            solid.AddComponent<ColliderAligner>().Realign();
            Assert.AreEqual(new Vector3(0f, 0f, -2f), box.center);
        }
    }
}
