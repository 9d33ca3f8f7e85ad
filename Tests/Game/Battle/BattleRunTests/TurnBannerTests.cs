using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A pooled turn banner shown turn after turn: each showing holds it for its whole time from that
    // showing, whether the last one ended or was cut short, then puts it back in the pool.
    [TestFixture]
    public class TurnBannerTests : BattleFixture
    {
        [Test]
        public void EveryShowingHoldsTheBannerItsWholeTime()
        {
            GameObject prefab = Make("Party Banner");
            prefab.SetActive(false);
            prefab.AddComponent<TurnBanner>().showSeconds = 6 * kFrame;
            pool.Preload(prefab, 1);
            TurnBanner first = null;
            for (int round = 0; round < 3; ++round)
            {
                TurnBanner banner = pool.Spawn(prefab.name, false, Vector3.zero, true).GetComponent<TurnBanner>();
                first = first ?? banner;
                Assert.AreSame(first, banner, "the pool's one banner");
                banner.Play(false, 0f);
                Step(3);
                Assert.IsTrue(banner.gameObject.activeSelf, "round " + round + ": half its time");
                if (round == 1)
                {
                    banner.Play(true, 0f); // shown again before its time ran out
                    Step(4);
                    Assert.IsTrue(banner.gameObject.activeSelf, "the newer showing holds its own time");
                }
                Step(4);
                Assert.IsFalse(banner.gameObject.activeSelf, "round " + round + ": back in the pool");
            }
        }
    }
}
