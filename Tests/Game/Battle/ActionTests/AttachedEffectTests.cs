using System;
using System.Collections;
using System.Reflection;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // What stays on a character after the move that made it: markers, damage over time, status overlays
    // and particle absorbers, how each one goes, and that none of them is left behind.
    [TestFixture]
    public class AttachedEffectTests : ActionFixture
    {
        const string kVisualPrefab = "TestMarkVisual";
        const string kOverlayPrefab = "TestOverlay";
        const string kAbsorberPrefab = "TestAbsorber";
        const int kMarkEndFrames = 4;
        BattleCharacter host;

        [SetUp]
        public void MakeHost()
        {
            host = MakeFighter("Host", false);
            AddClip(host.animation, "Idle", 10);
        }

        void Round()
        {
            controller.RaiseBattleBegun();
            Step(1);
        }

        void EndBattle()
        {
            var field = typeof(BattleController).GetField("BattleEnded", BindingFlags.Instance | BindingFlags.NonPublic);
            var handlers = (Action<BattleResult>)field.GetValue(controller);
            if (handlers != null)
                handlers(BattleResult.Victory);
        }

        static int Handlers(object owner, Type type, string eventName)
        {
            FieldInfo field = type.GetField(eventName, BindingFlags.Instance | BindingFlags.NonPublic);
            var handlers = field.GetValue(owner) as Delegate;
            return handlers != null ? handlers.GetInvocationList().Length : 0;
        }

        int[] HandlerCounts()
        {
            return new[] {Handlers(controller, typeof(BattleController), "BattleBegun"),
                          Handlers(controller, typeof(BattleController), "BattleEnded"),
                          Handlers(host, typeof(BattleCharacter), "EffectsCleared")};
        }

        // A pooled marker picture with its loop and end clips, and a sprite that joins depth sorting.
        void PoolVisuals(int count)
        {
            GameObject prefab = Make(kVisualPrefab);
            prefab.SetActive(false);
            CharacterAnimationController animation = prefab.AddComponent<CharacterAnimationController>();
            AddClip(animation, EffectMarker.kLoopClip, 6);
            AddClip(animation, EffectMarkerVisual.kEndClip, kMarkEndFrames);
            EffectMarkerVisual visual = prefab.AddComponent<EffectMarkerVisual>();
            GameObject picture = Make("Picture", prefab.transform);
            visual.sprite = picture.AddComponent<sp2dSprite>();
            picture.AddComponent<SortableSprite>();
            pool.Preload(prefab, count);
        }

        EffectMarker MarkHost(int turns, bool withVisual)
        {
            var marker = host.gameObject.AddComponent<EffectMarker>();
            marker.turnsLeft = turns;
            if (withVisual)
            {
                var visual = pool.SpawnAs<EffectMarkerVisual>(kVisualPrefab, false);
                visual.gameObject.SetActive(true);
                visual.SetOwner(host);
                marker.Attach(visual);
            }
            return marker;
        }

        int CountPooled(string prefab)
        {
            int n = 0;
            var taken = new System.Collections.Generic.List<GameObject>();
            for (GameObject o; (o = pool.Spawn(prefab, true, Vector3.zero, false)) != null;)
            {
                taken.Add(o);
                ++n;
            }
            foreach (GameObject o in taken)
                ObjectPool.DespawnStatic(o, true);
            return n;
        }

        // -1 rounds: never by turns. A marker made with 0 goes at the first round instead of turning endless.
        [TestCase(2, 2)]
        [TestCase(1, 1)]
        [TestCase(0, 1)]
        [TestCase(-1, -1)]
        public void TestAMarkerGoesAtTheRoundItsTurnsRunOut(int turns, int goneAtRound)
        {
            EffectMarker marker = MarkHost(turns, false);
            for (int round = 1; round <= 5; ++round)
            {
                Round();
                bool gone = !host.GetComponent<EffectMarker>();
                Assert.AreEqual(round == goneAtRound || (goneAtRound > 0 && round > goneAtRound), gone, "round " + round);
                if (!gone)
                    Assert.AreEqual(turns < 0 ? turns : Math.Max(0, turns - round), marker.GetTurnsLeft());
            }
        }

        [Test]
        public void TestClearingTheEffectsOfAHostSwitchedOffStillEndsTheMarkerAndFreesItsPicture()
        {
            PoolVisuals(1);
            int[] before = HandlerCounts();
            EffectMarker marker = MarkHost(-1, true);
            EffectMarkerVisual visual = marker.visual;
            host.gameObject.SetActive(false);
            host.ClearStatusEffects();
            Step(1);
            Assert.IsTrue(visual.animation.IsPlayingClip(EffectMarkerVisual.kEndClip), "the end clip plays");
            Assert.IsTrue(host.GetComponent<EffectMarker>(), "gone only when the end clip has");
            Step(kMarkEndFrames + 2);
            Assert.IsFalse(host.GetComponent<EffectMarker>());
            Assert.IsFalse(visual.gameObject.activeSelf, "the picture is back in the pool");
            Assert.AreEqual(1, CountPooled(kVisualPrefab));
            host.gameObject.SetActive(true);
            CollectionAssert.AreEqual(before, HandlerCounts());
        }

        [Test]
        public void TestTheBattleEndRemovesAMarkerWithoutAPictureAtOnceAndOnlyOnce()
        {
            int[] before = HandlerCounts();
            MarkHost(-1, false);
            LogCapture.Start();
            EndBattle();
            host.ClearStatusEffects();
            Step(1);
            string log = LogCapture.Stop();
            Assert.IsFalse(host.GetComponent<EffectMarker>());
            Assert.AreEqual(0, ErrorLines(log), log);
            CollectionAssert.AreEqual(before, HandlerCounts());
        }

        // -1: every round until the host falls or the battle ends.
        [TestCase(1, 100, 1, 98, true)]
        [TestCase(3, 100, 2, 96, false)]
        [TestCase(3, 3, 2, 0, true)]
        [TestCase(-1, 100, 4, 92, false)]
        public void TestDamageOverTimeHitsEachRoundUntilItsTurnsOrItsHostRunOut(int turns, int hp, int rounds,
                                                                               int hpAfter, bool gone)
        {
            host.stats.values.currentHP = hp;
            var burn = host.gameObject.AddComponent<DamageOverTime>();
            burn.Setup(controller, turns);
            int cleared = 0;
            host.EffectsCleared += () => ++cleared;
            for (int i = 0; i < rounds; ++i)
                Round();
            Assert.AreEqual(hpAfter, host.stats.values.currentHP);
            Assert.AreEqual(gone, !host.GetComponent<DamageOverTime>());
            Assert.AreEqual(hpAfter == 0 ? 1 : 0, cleared, "a fallen host's effects are cleared");
            Round();
            Assert.AreEqual(gone ? hpAfter : hpAfter - 2, host.stats.values.currentHP, "no hit once gone");
        }

        class CountingDamage : DamageOverTime
        {
            public int turns;
            public override void OnTurn() { ++turns; }
        }

        [Test]
        public void TestASubclassTurnHandlerIsTheOneTheRoundCalls()
        {
            var counting = host.gameObject.AddComponent<CountingDamage>();
            counting.Setup(controller, 3);
            Round();
            Assert.AreEqual(1, counting.turns);
            Assert.AreEqual(100, host.stats.values.currentHP);
            EndBattle();
            Step(1);
            Assert.IsFalse(host.GetComponent<CountingDamage>());
        }

        // An overlay whose layers play named clips of kOverlayFrames frames each, and three sounds.
        void PoolOverlays(int count)
        {
            GameObject prefab = Make(kOverlayPrefab);
            prefab.SetActive(false);
            StatusOverlay overlay = prefab.AddComponent<StatusOverlay>();
            overlay.backAnimation = Layer(prefab, "Back");
            overlay.frontAnimation = Layer(prefab, "Front");
            overlay.showSound = AudioClip.Create("Show", 4410, 1, 44100, false, false);
            overlay.breakSound = AudioClip.Create("Break", 4410, 1, 44100, false, false);
            overlay.endSound = AudioClip.Create("End", 4410, 1, 44100, false, false);
            pool.Preload(prefab, count);
        }

        CharacterAnimationController Layer(GameObject overlay, string name)
        {
            GameObject layer = Make(name, overlay.transform);
            var animation = layer.AddComponent<CharacterAnimationController>();
            animation.repeat = false;
            foreach (string clip in new[] {StatusOverlay.kShowClip, StatusOverlay.kBreakClip, StatusOverlay.kEndClip})
                AddClip(animation, clip, 3);
            GameObject picture = Make(name + " Sprite", layer.transform);
            picture.AddComponent<sp2dSprite>();
            picture.AddComponent<SortableSprite>();
            return animation;
        }

        static bool Sounding(AudioClip clip)
        {
            foreach (AudioSource source in ObjectsOfType<AudioSource>())
                if (source.clip == clip && source.isPlaying)
                    return true;
            return false;
        }

        static T[] ObjectsOfType<T>() where T : NorvoEngine.Object { return (T[])NorvoEngine.Object.FindObjectsOfType(typeof(T)); }

        [Test]
        public void TestAnOverlaySitsOnItsHostBetweenItsLayersFadesInPlaceAndABreakThenAnEndPlaysOnlyTheBreak()
        {
            Make("Sound Manager").AddComponent<SoundManager>();
            PoolOverlays(1);
            GameObject group = Make("Host Sorting", host.transform);
            Sortable hostGroup = group.AddComponent<Sortable>();
            hostGroup.SetSortingOrder(40);
            host.transform.position = new Vector3(50f, 20f, 0f);
            host.overlayAnchor = new Vector2(3f, 30f);
            var overlay = pool.SpawnAs<StatusOverlay>(kOverlayPrefab, false);
            overlay.Place();
            Assert.AreEqual(Vector3.zero, overlay.transform.position, "no host: nothing placed");
            overlay.SetHost(host);
            Assert.AreEqual(new Vector3(53f, 47.5f, 0f), overlay.transform.position);
            Assert.AreEqual(39, overlay.backSprite.GetComponent<Sortable>().GetSortingOrder());
            Assert.AreEqual(41, overlay.frontSprite.GetComponent<Sortable>().GetSortingOrder());
            controller.StartCoroutine(overlay.Show());
            Step(5);
            Assert.IsTrue(overlay.backAnimation.gameObject.activeSelf);
            controller.StartCoroutine(overlay.Fade());
            Step(5);
            Assert.IsFalse(overlay.frontAnimation.gameObject.activeSelf, "faded");
            Assert.AreSame(host, overlay.GetHost(), "a fade keeps the overlay on its host");
            controller.StartCoroutine(overlay.Show());
            Step(5);
            // Every source still sounding from earlier tests is stopped too: they hold the kit's channels,
            // and a break refused a channel would not be heard.
            SoundManager.GetInstance().StopAll();
            foreach (AudioSource source in ObjectsOfType<AudioSource>())
                source.Stop();
            controller.StartCoroutine(overlay.Hide(false));
            controller.StartCoroutine(overlay.Hide(true));
            Assert.IsTrue(overlay.frontAnimation.IsPlayingClip(StatusOverlay.kBreakClip));
            Assert.IsTrue(Sounding(overlay.breakSound), "the break sounds");
            Assert.IsFalse(Sounding(overlay.endSound), "the end does not");
            Step(5);
            Assert.IsFalse(overlay.gameObject.activeSelf, "back in the pool");
            Assert.IsNull(overlay.GetHost());
            Assert.IsEmpty(hostGroup.children, "both layers left the host's sorting");
        }

        void PoolAbsorbers(int count, bool withSystems)
        {
            GameObject prefab = Make(kAbsorberPrefab);
            prefab.SetActive(false);
            ParticleAbsorber absorber = prefab.AddComponent<ParticleAbsorber>();
            if (withSystems)
            {
                absorber.particlesA = Sparks(prefab, "A");
                absorber.particlesB = Sparks(prefab, "B");
            }
            pool.Preload(prefab, count);
        }

        ParticleSystem Sparks(GameObject owner, string name)
        {
            ParticleSystem system = Make(name, owner.transform).AddComponent<ParticleSystem>();
            system.Stop(false);
            system.Clear(false);
            system.enableEmission = false;
            system.maxParticles = 10;
            return system;
        }

        ParticleAbsorber StartAbsorb(GameObject target, float timeout, out Coroutine run)
        {
            var absorber = pool.SpawnAs<ParticleAbsorber>(kAbsorberPrefab, false);
            absorber.gameObject.SetActive(true);
            run = controller.StartCoroutine(absorber.Absorb(target, 0.1f, timeout));
            return absorber;
        }

        [Test]
        public void TestAnAbsorberWithoutParticlesEndsAtItsFirstCheck()
        {
            PoolAbsorbers(1, false);
            GameObject target = Make("Counter");
            Coroutine run;
            ParticleAbsorber absorber = StartAbsorb(target, 2f, out run);
            Step(1);
            Assert.IsFalse(absorber.gameObject.activeSelf, "released at once");
            Assert.IsEmpty(target.GetComponents<ParticleAttractor>());
        }

        [Test]
        public void TestTheAbsorbTimeOutEndsItWhileTheAttractorsStillPull()
        {
            PoolAbsorbers(1, true);
            GameObject target = Make("Counter");
            Coroutine run;
            LogCapture.Start();
            ParticleAbsorber absorber = StartAbsorb(target, 0.5f, out run);
            ParticleAttractor pulling = absorber.attractorA;
            Assert.AreEqual(5.0f, pulling.speed);
            Assert.AreEqual(1.025f, pulling.growth);
            Assert.AreEqual(0.1f, pulling.delay);
            Step(8);
            Assert.IsTrue(absorber.gameObject.activeSelf, "still absorbing after 0.4 s");
            Assert.AreEqual(2, target.GetComponents<ParticleAttractor>().Length);
            Step(3);
            string log = LogCapture.Stop();
            StringAssert.Contains(ParticleAbsorber.kTimeoutLog, log);
            Assert.IsFalse(absorber.gameObject.activeSelf);
            Assert.IsEmpty(target.GetComponents<ParticleAttractor>(), "the attractors are destroyed");
            Assert.IsNull(absorber.attractorA);
        }

        [Test]
        public void TestAnAbsorbEndsWhenBothAttractorsHaveFinished()
        {
            PoolAbsorbers(1, true);
            GameObject target = Make("Counter");
            Coroutine run;
            LogCapture.Start();
            ParticleAbsorber absorber = StartAbsorb(target, 10f, out run);
            absorber.attractorA.Finish();
            Step(2);
            Assert.IsTrue(absorber.gameObject.activeSelf, "one still pulls");
            Assert.AreEqual(1, target.GetComponents<ParticleAttractor>().Length);
            absorber.attractorB.Finish();
            Step(2);
            string log = LogCapture.Stop();
            Assert.IsFalse(absorber.gameObject.activeSelf);
            Assert.IsEmpty(target.GetComponents<ParticleAttractor>());
            StringAssert.DoesNotContain(ParticleAbsorber.kTimeoutLog, log);
        }

        [Test]
        public void TestAHundredBattlesLeaveNoEffectComponentAndNoHandlerBehind()
        {
            PoolVisuals(2);
            PoolOverlays(2);
            PoolAbsorbers(2, true);
            GameObject target = Make("Counter");
            int[] before = HandlerCounts();
            for (int battle = 0; battle < 100; ++battle)
            {
                MarkHost(battle % 3 == 0 ? -1 : 1, true);
                host.gameObject.AddComponent<DamageOverTime>().Setup(controller, battle % 2 == 0 ? -1 : 2);
                var overlay = pool.SpawnAs<StatusOverlay>(kOverlayPrefab, false);
                overlay.SetHost(host);
                controller.StartCoroutine(overlay.Show());
                Coroutine run;
                StartAbsorb(target, 0.2f, out run);
                Round();
                controller.StartCoroutine(overlay.Hide(battle % 2 == 0));
                if (battle % 5 == 0)
                    host.ClearStatusEffects();
                EndBattle();
                Step(kMarkEndFrames + 6);
                host.stats.values.currentHP = 100;
            }
            Assert.IsEmpty(host.GetComponents<EffectMarker>());
            Assert.IsEmpty(host.GetComponents<DamageOverTime>());
            Assert.IsEmpty(target.GetComponents<ParticleAttractor>());
            CollectionAssert.AreEqual(before, HandlerCounts());
            Assert.AreEqual(2, CountPooled(kVisualPrefab));
            Assert.AreEqual(2, CountPooled(kOverlayPrefab));
            Assert.AreEqual(2, CountPooled(kAbsorberPrefab));
        }
    }
}
