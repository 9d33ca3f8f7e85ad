using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The enemy that bursts: gone at once, removed in the frame its burst shows.
    [TestFixture]
    public class BurstDeathTests : ActionFixture
    {
        [Test]
        public void TestDefeatShowsTheBurstAndRemovesInTheSameFrame()
        {
            PooledPrefab<DeathBurstEffect>(BurstDeathBC.kBurstPrefab, 1);
            BurstDeathBC enemy = BuildCharacter<BurstDeathBC>("Burster", true, 10);
            enemy.transform.position = new Vector3(30f, 40f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, "Defeat", 10);
            DeathBurstEffect shown = null;
            int removedAt = -1;
            enemy.Removed += removed => {
                removedAt = Time.frameCount;
                foreach (DeathBurstEffect burst in Object.FindObjectsOfType<DeathBurstEffect>())
                    if (burst.gameObject.activeInHierarchy)
                        shown = burst;
            };
            int frame = Time.frameCount;
            enemy.PlayDefeat();
            Assert.AreEqual(frame, removedAt, "removed at once");
            Assert.IsNotNull(shown, "the burst shows as the enemy is removed");
            Assert.AreSame(enemy, shown.target);
            Assert.AreEqual(new Vector3(30f, 40f, 0f), shown.transform.position);
            Assert.AreNotEqual("Defeat", enemy.animation.CurrentClip.name, "no defeat clip");
        }
    }
}
