using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class TargetMarkerTests : ActionFixture
    {
        TargetMarker marker;

        [SetUp]
        public void ShowMarker()
        {
            marker = pool.SpawnAs<TargetMarker>(LeapStrikeAction.kMarkerPrefab, false);
            marker.Show();
        }

        static int HideFrames() { return Mathf.CeilToInt(TargetMarker.kHideSeconds / kFrame); }

        [Test]
        public void TestSecondHideDoesNotRestartTheHide()
        {
            marker.Hide();
            Step(10);
            marker.Hide();
            Assert.IsTrue(marker.IsHiding());
            Step(HideFrames() - 10 + 2); // the hide, then the pool's pass
            Assert.IsFalse(marker.gameObject.activeSelf, "back in the pool after the first hide");
        }

        [Test]
        public void TestShowDuringTheHideKeepsTheMarker()
        {
            marker.Hide();
            Step(10);
            marker.Show();
            Assert.IsFalse(marker.IsHiding());
            Step(HideFrames() + 2);
            Assert.IsTrue(marker.gameObject.activeSelf);
            marker.Hide();
            Assert.IsTrue(marker.IsHiding(), "a later hide starts anew");
            Step(HideFrames() + 2);
            Assert.IsFalse(marker.gameObject.activeSelf);
        }

        // A hide begun right after a show cancelled the last one runs its own second: the cancelled hide's
        // wait ends nothing, nor does one cut short when the marker went back to the pool.
        [Test]
        public void TestAHideAfterACancelledOrCutShortOneRunsItsOwnSecond()
        {
            marker.Hide();
            Step(10);
            marker.Show();
            marker.Hide();
            Step(HideFrames() - 10 + 2);
            Assert.IsTrue(marker.gameObject.activeSelf, "when the cancelled hide would have ended");
            Step(10);
            Assert.IsFalse(marker.gameObject.activeSelf, "the second hide's own second");

            marker = pool.SpawnAs<TargetMarker>(LeapStrikeAction.kMarkerPrefab, false);
            marker.Show();
            marker.Hide();
            Step(10);
            marker.gameObject.SetActive(false);
            marker.gameObject.SetActive(true);
            marker.Show();
            marker.Hide();
            Step(HideFrames() - 10 + 2);
            Assert.IsTrue(marker.gameObject.activeSelf, "when the cut-short hide would have ended");
            Step(10);
            Assert.IsFalse(marker.gameObject.activeSelf);
        }

        [Test]
        public void TestHideOfAnInactiveMarkerDoesNothing()
        {
            marker.gameObject.SetActive(false);
            marker.Hide();
            Assert.IsFalse(marker.IsHiding());
        }
    }

    [TestFixture]
    public class ParticleAttractorTests : ActionFixture
    {
        ParticleSystem system;
        GameObject target;
        ParticleAttractor attractor;
        readonly List<string> raised = new List<string>();

        [SetUp]
        public void MakeSystem()
        {
            raised.Clear();
            system = Make("Sparks").AddComponent<ParticleSystem>();
            system.Stop(false);
            system.Clear(false);
            system.enableEmission = false;
            system.startSpeed = 0f;
            system.maxParticles = 100;
            target = Make("Counter");
            attractor = target.AddComponent<ParticleAttractor>();
            attractor.ParticleArrived += () => raised.Add("arrived");
            attractor.AllArrived += () => raised.Add("all");
            attractor.Finished += a => raised.Add(a == attractor ? "finished" : "finished by another");
        }

        void Place(params Vector3[] positions)
        {
            var records = new ParticleSystem.Particle[positions.Length];
            for (int i = 0; i < positions.Length; ++i)
            {
                records[i].position = positions[i];
                records[i].lifetime = records[i].startLifetime = 10f;
                records[i].size = 1f;
            }
            system.SetParticles(records, records.Length);
        }

        void Attract(float delay, float speed, float growth)
        {
            attractor.delay = delay;
            attractor.speed = speed;
            attractor.growth = growth;
            attractor.SetParticleSystem(system);
        }

        Vector3 First()
        {
            var into = new ParticleSystem.Particle[1];
            system.GetParticles(into);
            return into[0].position;
        }

        [Test]
        public void TestDelayThenAStillStartFrameThenMotion()
        {
            Place(new Vector3(10f, 0f, 0f));
            Attract(0.25f, 30f, 1.06f);
            Frames.Run(3, 0.0625f);
            Assert.IsFalse(attractor.running);
            Frames.Run(1, 0.0625f); // the delay runs out: the start frame
            Assert.IsTrue(attractor.running);
            Assert.AreEqual(10f, First().x);
            Frames.Run(1, 0.0625f);
            Assert.AreEqual(7f, First().x, 1e-4f, "squared distance 100 at a first step of 30: 30 % of the way");
        }

        [Test]
        public void TestParticleOnTheTargetArrives()
        {
            Place(Vector3.zero, new Vector3(0f, 2f, 0f)); // squared distances 0 and 4, within the first step
            Attract(0.05f, 5f, 1.1f);
            Step(2);
            CollectionAssert.AreEqual(new[] {"arrived", "arrived", "all", "finished"}, raised);
            Assert.AreEqual(0, system.particleCount);
            Assert.IsFalse(attractor.running);
            Step(3);
            Assert.AreEqual(4, raised.Count, "once per run");
        }

        [Test]
        public void TestArrivalAmongOthersPacksTheRestInOrderMovedOnce()
        {
            // Squared distances 100, 100, 100, 1 and 400 at a first step of 30: the fourth lands, the
            // others move 30 % and 7.5 % of the way, each once, and keep their order.
            Place(new Vector3(10f, 0f, 0f), new Vector3(0f, 10f, 0f), new Vector3(0f, 0f, 10f), new Vector3(0f, 1f, 0f),
                  new Vector3(20f, 0f, 0f));
            Attract(0.05f, 30f, 1.1f);
            Step(2);
            CollectionAssert.AreEqual(new[] {"arrived"}, raised);
            var left = new ParticleSystem.Particle[5];
            Assert.AreEqual(4, system.GetParticles(left));
            var expected = new[] {new Vector3(7f, 0f, 0f), new Vector3(0f, 7f, 0f), new Vector3(0f, 0f, 7f),
                                  new Vector3(18.5f, 0f, 0f)};
            for (int i = 0; i < expected.Length; ++i)
                Assert.That(Vector3.Distance(expected[i], left[i].position), Is.LessThan(1e-4f), "particle " + i);
        }

        [Test]
        public void TestSystemDyingOutEndsTheRunWithoutArrivals()
        {
            Place(new Vector3(1000f, 0f, 0f));
            Attract(0.05f, 1f, 1.01f);
            Step(2);
            system.Clear(false);
            Step(2);
            CollectionAssert.AreEqual(new[] {"all", "finished"}, raised);
        }

        [Test]
        public void TestSameSystemKeepsItsBuffer()
        {
            Attract(0.25f, 30f, 1.06f);
            ParticleSystem.Particle[] buffer = attractor.GetBuffer();
            Assert.AreEqual(100, buffer.Length);
            attractor.SetParticleSystem(system);
            Assert.AreSame(buffer, attractor.GetBuffer());
        }
    }

    [TestFixture]
    public class CurrencyBurstTests : ActionFixture
    {
        CurrencyBurst burst;
        ParticleSystem system;
        GameObject display;
        InventoryState inventory;

        [SetUp]
        public void MakeBurst()
        {
            GameObject prefab = Make("CoinBurst");
            prefab.SetActive(false);
            ParticleSystem prefabSystem = prefab.AddComponent<ParticleSystem>();
            prefabSystem.maxParticles = 100;
            prefab.AddComponent<CurrencyBurst>();
            pool.Preload(prefab, 1);
            burst = pool.SpawnAs<CurrencyBurst>("CoinBurst", true);
            system = burst.GetComponent<ParticleSystem>();
            system.Stop(false);
            system.Clear(false);
            system.enableEmission = false;
            system.startSpeed = 0f;
            system.startLifetime = 10f;
            display = Make("CurrencyDisplay");
            inventory = GameProgress.GetInstance().GetInventory();
            inventory.SetCurrencyCap(1000, false);
        }

        // The display stands on the burst, so every coin lands in the first pulling frame.
        [TestCase(250, 100, 2, 50, 3)]
        [TestCase(7, 7, 1, 0, 1)]
        public void TestEveryCoinIsCreditedOnce(int amount, int particles, int perParticle, int remainder, int first)
        {
            int before = inventory.GetCurrency();
            var credits = new List<int>();
            int last = before;
            inventory.CurrencyChanged += now => {
                credits.Add(now - last);
                last = now;
            };
            burst.Emit(amount, display, 0.25f, 30f, 1.06f);
            Assert.AreEqual(particles, system.particleCount);
            Assert.AreEqual(perParticle, burst.perParticle);
            Assert.AreEqual(remainder, burst.remainder);
            Assert.IsFalse(burst.soundPlayed);
            Step(5); // the delay
            Assert.AreEqual(before, inventory.GetCurrency(), "nothing before the pull");
            Step(2); // the start frame, then the first pull
            Assert.AreEqual(before + amount, inventory.GetCurrency());
            Assert.AreEqual(particles, credits.Count, "one credit a particle");
            Assert.AreEqual(first, credits[0]);
            Assert.AreEqual(remainder, credits.FindAll(c => c == perParticle + 1).Count, "the first carry one more");
            Assert.IsTrue(burst.soundPlayed);
            Assert.IsNull(display.GetComponent<ParticleAttractor>(), "the attractor went with the burst");
            Step(1);
            Assert.IsFalse(burst.gameObject.activeSelf, "back in the pool");
        }

        [Test]
        public void TestCoinsOfExpiredParticlesAreStillCredited()
        {
            int before = inventory.GetCurrency();
            system.startLifetime = 0.5f;
            display.transform.position = new Vector3(5000f, 0f, 0f); // far: the pull creeps
            burst.Emit(7, display, 0.05f, 1f, 1.01f);
            Step(20);
            Assert.AreEqual(0, system.particleCount);
            Assert.AreEqual(before + 7, inventory.GetCurrency());
        }
    }

    [TestFixture]
    public class TimingMeterTests : ActionFixture
    {
        [Test]
        public void TestEachUseStartsUnrotatedWithThePopupAtScaleOne()
        {
            GameObject meterObject = Make("Meter");
            meterObject.SetActive(false);
            TimingMeter meter = meterObject.AddComponent<TimingMeter>();
            GameObject popup = Make("Popup", meterObject.transform);
            meter.popup = popup.AddComponent<Animator>();
            meterObject.SetActive(true);
            popup.transform.localScale = new Vector3(2f, 2f, 2f);
            meterObject.transform.rotation = Quaternion.Euler(0f, 0f, 30f);
            meterObject.SetActive(false); // back to the pool
            meterObject.SetActive(true);  // the next use
            Assert.AreEqual(Vector3.one, popup.transform.localScale);
            Assert.AreEqual(0f, Quaternion.Angle(Quaternion.identity, meterObject.transform.rotation), 1e-3f);
        }
    }
}
