using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The enemies' hurled, aimed, thrown, barraged and lobbed projectiles: each window closes as its
    // projectile arrives, the colour shifter's three give a target that cannot block now no window and no
    // star at all, and their effects follow unblocked blows.
    [TestFixture]
    public class EnemyProjectileTests : ActionFixture
    {
        BattleCharacter hero;
        ChromaBC chroma;

        [SetUp]
        public void MakeFighters()
        {
            hero = MakeFighter("Hero", false);
            chroma = BuildCharacter<ChromaBC>("Chroma", true, 100);
            chroma.stats.values.attack = 10;
            chroma.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(chroma.animation, "Idle", 10);
            AddClip(chroma.animation, OrbThrowAction.kThrowClip, 60);
            AddClip(chroma.animation, BarrageAction.kOpenClip, 5);
            AddClip(chroma.animation, BarrageAction.kFireClip, 20);
            AddClip(chroma.animation, BarrageAction.kCloseClip, 5);
            AddClip(chroma.animation, LobbedProjectileAction.kLobClip, 20);
            PooledAnimation(OrbThrowAction.kOrbPrefab, 12, 1);
            PooledAnimation(BarrageAction.kShotPrefab, 20, 2);
            PooledAnimation(LobbedProjectileAction.kProjectilePrefab, 90, 1);
            GameObject impact = Make(BarrageAction.kImpactPrefab);
            impact.SetActive(false);
            pool.Preload(impact, 2);
            PooledPrefab<TargetMarker>(BattleAction.kMarkerPrefab, 2);
        }

        void PooledAnimation(string name, int frames, int count)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames, kFrame);
            clip.playOnStart = false;
            clip.loop = false;
            pool.Preload(prefab, count);
        }

        // What a run saw: whether a window ever opened, whether the star showed, when the window opened and
        // closed and when the hero was hit (seconds from the start; -1 never).
        class Seen
        {
            public bool windowSeen, starSeen;
            public float opened = -1f, closed = -1f, hit = -1f;
        }

        Seen Run(BattleAction action, TapStar star, int frames, bool tap)
        {
            var seen = new Seen();
            float start = Time.time;
            int hp = hero.stats.values.currentHP;
            Play(action);
            for (int i = 0; i < frames; ++i)
            {
                bool open = action.IsWindowOpen();
                seen.windowSeen |= open;
                seen.starSeen |= star && star.gameObject.activeSelf;
                if (open && seen.opened < 0f)
                    seen.opened = Time.time - start;
                if (!open && seen.opened >= 0f && seen.closed < 0f)
                    seen.closed = Time.time - start;
                if (tap && open)
                {
                    tap = false;
                    Tap();
                }
                else
                    Step(1);
                if (seen.hit < 0f && hero.stats.values.currentHP != hp)
                    seen.hit = Time.time - start;
            }
            return seen;
        }

        static TapStar StarOf(BattleAction action)
        {
            FieldInfoHelper info = new FieldInfoHelper(action);
            return info.Star();
        }

        // Reads the action's pooled tap star, which these moves do not hand out.
        class FieldInfoHelper
        {
            readonly BattleAction action;
            public FieldInfoHelper(BattleAction action) { this.action = action; }
            public TapStar Star()
            {
                System.Reflection.FieldInfo field = action.GetType().GetField(
                    "tapStar", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance);
                return field != null ? (TapStar)field.GetValue(action) : null;
            }
        }

        // A level whose thicket lobs embers and whose beetles lob shards pools both pieces; the beetle's is
        // held to frame 78 of its own clip, the ember's clip is far shorter, so one name for both would
        // send the shard off at once with no window to block.
        [Test]
        public void TestTheLobbedShardIsPooledApartFromTheLobbedEmber()
        {
            Assert.AreNotEqual(LobProjectileAction.kProjectilePrefab, LobbedProjectileAction.kProjectilePrefab);
        }

        // With blocking disabled the window never opens and no star shows, even with taps; the blow is
        // still judged, unblocked, and its effect follows.
        [TestCase(typeof(OrbThrowAction), typeof(NoBlockEffect), false)]
        [TestCase(typeof(OrbThrowAction), typeof(NoBlockEffect), true)]
        [TestCase(typeof(BarrageAction), typeof(DefenseDownEffect), false)]
        [TestCase(typeof(BarrageAction), typeof(DefenseDownEffect), true)]
        [TestCase(typeof(LobbedProjectileAction), typeof(OrangeDrainEffect), false)]
        [TestCase(typeof(LobbedProjectileAction), typeof(OrangeDrainEffect), true)]
        public void TestBlockingDisabledOpensNoWindowAndTheBlowStillLands(System.Type move, System.Type effect,
                                                                        bool blockingDisabled)
        {
            hero.combatFlags.blockingDisabled = blockingDisabled;
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(chroma, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            Seen seen = Run(action, StarOf(action), 120, true);
            Assert.AreEqual(!blockingDisabled, seen.windowSeen);
            Assert.AreEqual(!blockingDisabled, seen.starSeen);
            Assert.Greater(seen.hit, 0f, "the blow lands either way");
            Assert.AreEqual(!blockingDisabled, action.WasHitBlocked(), "the tap blocks only through a window");
            Assert.AreEqual(blockingDisabled, hero.HasStatusEffect(effect), "the effect follows an unblocked blow");
        }

        [Test]
        public void TestOrbTakesBlockingAwayForOneTurnMoreThanItsTurns()
        {
            var orb = BeginAction<OrbThrowAction>(chroma, hero);
            Step(10);
            Seen seen = Run(orb, StarOf(orb), 90, false);
            Assert.AreEqual((47 + 10) * kFrame, seen.hit, kFrame + 1e-4f);
            Assert.AreEqual(seen.hit, seen.closed, 1e-4f, "the window closes with the arrival");
            Assert.AreEqual(0.35f, seen.hit - seen.opened, kFrame + 1e-4f);
            Assert.AreEqual((47 + 10) * kFrame - 0.449f, orb.GetCueTime(), 1e-4f);
            List<StatusEffect> effects = hero.GetStatusEffects(typeof(NoBlockEffect));
            Assert.AreEqual(1, effects.Count);
            Assert.AreEqual(3, effects[0].remainingTurns);
            Assert.IsTrue(hero.combatFlags.blockingDisabled, "the target cannot block now");
        }

        // Facing left the barrage's shot starts 60 to the user's left, drawn flipped; facing right, to its
        // right, drawn as it is.
        [TestCase(Direction.Left, -60f, true)]
        [TestCase(Direction.Right, 60f, false)]
        public void TestBarrageShotStartsOnTheFacingSide(Direction facing, float dx, bool flipped)
        {
            chroma.facingSource.SetFacing(facing);
            var barrage = BeginAction<BarrageAction>(chroma, hero);
            Step(10);
            Play(barrage);
            CharacterAnimation shot = null;
            for (int i = 0; i < 20 && !shot; ++i)
            {
                Step(1);
                // The shot is the one free-standing clip out at the height it starts from.
                foreach (CharacterAnimation clip in Object.FindObjectsOfType<CharacterAnimation>())
                    if (!clip.transform.parent && Mathf.Abs(clip.transform.position.y - 60f) < 1e-3f)
                        shot = clip;
            }
            Assert.IsNotNull(shot);
            Assert.AreEqual(chroma.transform.position.x + dx, shot.transform.position.x, 1e-3f);
            Assert.AreEqual(chroma.transform.position.y + 60f, shot.transform.position.y, 1e-3f);
            Assert.AreEqual(flipped, shot.transform.localScale.x < 0f);
            Step(60);
            Assert.IsFalse(barrage.AreShotsFlying());
            Assert.Greater(shot.transform.localScale.x, 0f, "unflipped back in the pool");
        }

        // A tap just before a shot's window opens fails it; the too-early line stands over that shot's
        // target, only when it can block, and the barrage forgets the target once it has spoken.
        [TestCase(true, true)]
        [TestCase(false, false)]
        public void TestBarrageEarlyTapLineStandsOverTheShotsTarget(bool canBlock, bool lineShown)
        {
            GameObject boxPrefab = Make(Flow.DialogueBox.kPrefabName);
            boxPrefab.SetActive(false);
            boxPrefab.AddComponent<Flow.DialogueBox>();
            pool.Preload(boxPrefab, 1);
            hero.combatFlags.canBlock = canBlock;
            var barrage = BeginAction<BarrageAction>(chroma, hero);
            Step(10);
            Play(barrage);
            CharacterAnimation shot = null;
            bool tapped = false;
            for (int i = 0; i < 60; ++i)
            {
                if (!shot)
                    foreach (CharacterAnimation clip in Object.FindObjectsOfType<CharacterAnimation>())
                        if (!clip.transform.parent && Mathf.Abs(clip.transform.position.y - 60f) < 1e-3f)
                            shot = clip;
                if (!tapped && shot && shot.currentFrame == 13) // its window opens with frame 14
                {
                    tapped = true;
                    Tap();
                }
                else
                    Step(1);
            }
            Assert.IsTrue(tapped);
            Assert.IsTrue(barrage.WasTappedTooSoon());
            Assert.IsFalse(barrage.WasHitBlocked());
            Assert.AreEqual(lineShown, pool.Spawn(Flow.DialogueBox.kPrefabName, true, Vector3.zero, false) == null,
                            "the pool's one box is out showing the line");
            Assert.IsNull(barrage.GetCurrentTarget());
        }

        [Test]
        public void TestBarrageFiresOneShotPerTarget()
        {
            BattleCharacter second = MakeFighter("Second", false);
            var barrage = Make("Barrage").AddComponent<BarrageAction>();
            barrage.drainChance = 0f;
            barrage.Begin(chroma, new List<BattleCharacter> {hero, second}, controller, null);
            Step(10);
            Play(barrage);
            Step(100);
            Assert.Less(hero.stats.values.currentHP, 100);
            Assert.Less(second.stats.values.currentHP, 100);
            Assert.IsFalse(hero.HasStatusEffect(typeof(DefenseDownEffect)), "chance 0");
        }

        // The hurler's projectile leaves its front at releaseFrame turned its way and flies its 10-frame
        // clip at 1.5 times its speed to 5 below the target; the window closes as it lands.
        [Test]
        public void TestHurledProjectileLandsAtTheEndOfItsQuickenedFlight()
        {
            var enemy = MakeFighter("Hurler", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            enemy.facingSource.SetFacing(Direction.Left);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, HurledProjectileAction.kHurlClip, 40);
            GameObject prefab = Make(HurledProjectileAction.kProjectilePrefab);
            prefab.SetActive(false);
            prefab.AddComponent<CharacterFacing>();
            CharacterAnimationController flying = prefab.AddComponent<CharacterAnimationController>();
            AddClip(flying, HurledProjectileAction.kFlightClip, 15);
            AddClip(flying, HurledProjectileAction.kImpactClip, 5);
            pool.Preload(prefab, 1);
            var hurl = BeginAction<HurledProjectileAction>(enemy, hero);
            hurl.releaseFrame = 10;
            Step(10);
            Vector3 released = Vector3.zero;
            Play(hurl);
            Seen seen = new Seen();
            float start = Time.time;
            for (int i = 0; i < 60; ++i)
            {
                Step(1);
                CompAnimationController projectile = hurl.GetProjectile();
                if (released == Vector3.zero && projectile && projectile.gameObject.activeSelf)
                    released = projectile.transform.position;
                if (hurl.IsWindowOpen() && seen.opened < 0f)
                    seen.opened = Time.time - start;
                if (seen.hit < 0f && hero.stats.values.currentHP < 100)
                {
                    seen.hit = Time.time - start;
                    Assert.AreEqual(hero.transform.position + new Vector3(0f, -5f, 0f), projectile.transform.position);
                    Assert.AreEqual(Direction.Left, projectile.GetComponent<CharacterFacing>().direction);
                }
            }
            Assert.AreEqual(10 * kFrame + 0.75f / 1.5f - 0.449f, hurl.GetCueTime(), 1e-4f);
            Assert.AreEqual(enemy.GetStrikePosition().x + 20f, released.x, 1e-3f, "20 behind the front, facing left");
            Assert.AreEqual(10 * kFrame + 0.5f, seen.hit, kFrame + 1e-4f);
            Assert.AreEqual(0.35f, seen.hit - seen.opened, kFrame + 1e-4f);
        }

        [Test]
        public void TestAimedShotFliesAtItsSpeedAndIsReturned()
        {
            LayeredBC part = BuildCharacter<LayeredBC>("Arm", true, 30);
            part.stats.values.attack = 10;
            part.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(part.animation, "Idle", 10);
            AddClip(part.animation, AimedShotAction.kAimClip, 40);
            GameObject prefab = Make(AimedShotAction.kProjectilePrefab);
            prefab.SetActive(false);
            pool.Preload(prefab, 1);
            var shot = BeginAction<AimedShotAction>(part, hero);
            shot.aimFrames = 8;
            shot.projectileSpeed = 200f;
            Vector3 from = part.GetCenter();
            float travel = (hero.GetCenter() - new Vector3(from.x, from.y, 0f)).magnitude / 200f;
            Step(10);
            Seen seen = Run(shot, null, 80, false);
            Assert.AreEqual(travel - 0.449f, shot.GetCueTime(), 1e-3f);
            Assert.AreEqual(8 * kFrame + travel, seen.hit, kFrame + 1e-3f);
            Assert.AreEqual(seen.hit, seen.closed, 1e-4f);
            Assert.AreEqual(0.35f, seen.hit - seen.opened, kFrame + 1e-3f);
            Assert.AreEqual(Quaternion.identity, part.animation.transform.localRotation, "turned back");
        }
    }
}
