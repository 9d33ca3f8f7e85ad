using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The moves that reach the party from where the enemy stands: the limb and the beams, which no tap
    // blocks; the whip, blocked in a window kept by a countdown; and the tongue's theft.
    [TestFixture]
    public class ReachTests : ActionFixture
    {
        BattleCharacter hero;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void MakeHero()
        {
            hero = MakeFighter("Hero", false);
            hero.transform.position = new Vector3(-100f, 0f, 0f);
            AddClip(hero.animation, "Idle", 10);
        }

        [TearDown]
        public void DropAssets()
        {
            foreach (Object asset in assets)
                Object.DestroyImmediate(asset);
            assets.Clear();
        }

        void AnimatedPrefab(string name, int frames)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames, kFrame);
            clip.playOnStart = false;
            clip.loop = false;
            pool.Preload(prefab, 1);
        }

        BattleAction BeginReach(string move)
        {
            if (move == "limb")
            {
                LayeredBC part = BuildCharacter<LayeredBC>("Arm", true, 30);
                part.transform.position = new Vector3(200f, 0f, 0f);
                part.flickerSprite = Make("Limb", part.animation.transform).AddComponent<sp2dNineSliceSprite>();
                part.spinObject = Make("Spin", part.flickerSprite.transform).transform;
                part.chargeAnchor = part.transform;
                AddClip(part.animation, "Idle", 10);
                AddClip(part.animation, KindClips.kPartRelease, 40);
                part.stats.values.attack = 10;
                var stretch = BeginAction<StretchStrikeAction>(part, hero);
                stretch.hitFrame = 20;
                return stretch;
            }
            if (move == "beam")
            {
                BattleCharacter caster = MakeFighter("Caster", true);
                caster.transform.position = new Vector3(200f, 0f, 0f);
                caster.facingSource.SetFacing(Direction.Left);
                AddClip(caster.animation, "Idle", 10);
                AddClip(caster.animation, BeamAction.kBeamClip, 60);
                AnimatedPrefab(BeamAction.kBeamPrefab, 60);
                return BeginAction<BeamAction>(caster, hero);
            }
            ChromaBC boss = BuildCharacter<ChromaBC>("Boss", true, 60);
            boss.stats.values.attack = 10;
            boss.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(boss.animation, "Idle", 10);
            AddClip(boss.animation, ShortBeamAction.kShortBeamClip, 60);
            AnimatedPrefab(ShortBeamAction.kShortBeamPrefab, 60);
            return BeginAction<ShortBeamAction>(boss, hero);
        }

        // A tap every third frame all through the move: none opens a window and none blocks.
        [TestCase("limb")]
        [TestCase("beam")]
        [TestCase("shortBeam")]
        public void TestReachIsJudgedButNeverBlockedAndOpensNoWindow(string move)
        {
            BattleAction action = BeginReach(move);
            Step(10);
            Play(action);
            bool windowSeen = false;
            for (int i = 0; i < 90; ++i)
            {
                if (i % 3 == 0)
                    Tap();
                else
                    Step(1);
                windowSeen |= action.IsWindowOpen();
            }
            Assert.IsFalse(windowSeen);
            Assert.Less(hero.stats.values.currentHP, 100, "the blow landed");
            Assert.IsFalse(action.WasHitBlocked());
            Assert.AreEqual(0, BattleAction.missedDefensiveWindowsInRow, "no window was counted");
            action.Finish();
        }

        // The limb's release clip: turned to the target over 17 frames, out at frame 17, the blow at its
        // hit frame (20 here), and from frame 37 turned back by the clip's end.
        [Test]
        public void TestLimbReachesOutAfterItsAimThenStrikesThenTurnsBack()
        {
            var stretch = (StretchStrikeAction)BeginReach("limb");
            var part = (LayeredBC)stretch.GetUser();
            var limb = (sp2dNineSliceSprite)part.flickerSprite;
            Transform turning = part.animation.transform;
            float resting = limb.dimensions.x;
            Step(10);
            Play(stretch);
            Step(15);
            Assert.AreEqual(resting, limb.dimensions.x, 1e-3f, "not out while it aims");
            Step(3);
            Vector3 d = hero.GetCenter() - limb.transform.position;
            Assert.AreEqual(new Vector2(d.x, d.y).magnitude, limb.dimensions.x, 1e-3f, "out at the aim's end");
            Assert.IsFalse(stretch.HasLanded());
            float aimed = turning.eulerAngles.z;
            Assert.That(Mathf.Abs(Mathf.DeltaAngle(aimed, 0f)), Is.GreaterThan(10f), "turned toward the target");
            Step(3);
            Assert.IsTrue(stretch.HasLanded(), "the blow at the hit frame");
            Step(14);
            Assert.AreEqual(0f, Mathf.DeltaAngle(aimed, turning.eulerAngles.z), 1e-3f, "still aimed before frame 37");
            Step(10);
            Assert.AreEqual(0f, Mathf.DeltaAngle(0f, turning.eulerAngles.z), 1e-3f, "back by the clip's end");
            stretch.Finish();
        }

        [Test]
        public void TestBeamStandsInFrontOfTheUserAboveItAndMirroredWhenFacingLeft()
        {
            var beam = (BeamAction)BeginReach("beam");
            var drawn = (CharacterAnimation)beam.GetEffect();
            Assert.AreEqual(new Vector3(200f - 85f, 57.5f, 0f), drawn.transform.position);
            Assert.AreEqual(beam.GetUser().animation.GetSortingOrder() + 1, drawn.GetSortingOrder());
            Assert.IsTrue(drawn.IsFacingFlipped());
            beam.Finish();
        }

        // Once it has turned (frame 32 and one frame more) the beam points from where it stands at the
        // target's centre, mirrored or not.
        [TestCase(200f, -80f, Direction.Left)]
        [TestCase(-400f, 90f, Direction.Right)]
        public void TestBeamTurnsToPointAtTheTarget(float x, float y, Direction facing)
        {
            var beam = (BeamAction)BeginReach("beam");
            BattleCharacter caster = beam.GetUser();
            caster.transform.position = new Vector3(x, y, 0f);
            caster.facingSource.SetFacing(facing);
            beam.Finish();
            beam = BeginAction<BeamAction>(caster, hero);
            Transform shown = beam.GetEffect().transform;
            Play(beam);
            Step(36);
            Vector3 to = hero.GetCenter() - shown.position;
            Vector3 pointing = shown.right;
            Assert.AreEqual(0f, Mathf.DeltaAngle(Mathf.Atan2(to.y, to.x) * 57.29578f,
                                                 Mathf.Atan2(pointing.y, pointing.x) * 57.29578f), 0.5f);
            Step(40);
            Assert.AreEqual(0f, Mathf.DeltaAngle(shown.localEulerAngles.z, 0f), 1e-3f, "back at rest");
            beam.Finish();
        }

        // The whip's window: the countdown runs out in a frame, and the window is short by what that
        // frame overshot, so that it still closes at the blow.
        [TestCase(0.02f, 0.32f, TestName = "a delay already spent at the first check")]
        [TestCase(-0.1f, 0.2f, TestName = "a delay below zero from the start")]
        [TestCase(0.12f, 0.32f, TestName = "a delay that runs out in the third frame")]
        public void TestWhipWindowIsShortByTheCountdownsOvershoot(float delay, float expected)
        {
            ShedBC tongue = Tongue();
            var whip = BeginAction<WhipLashAction>(tongue, hero);
            Step(10);
            controller.StartCoroutine(whip.WindowCountdown(delay));
            float opened = -1f;
            for (int i = 0; i < 6 && opened < 0f; ++i)
            {
                Step(1);
                if (whip.IsWindowOpen())
                    opened = whip.GetWindowRemaining();
            }
            Assert.AreEqual(expected, opened, 1e-4f);
            whip.Finish();
        }

        ShedBC Tongue()
        {
            ShedBC tongue = BuildCharacter<ShedBC>("Tongue", true, 40);
            tongue.stats.values.attack = 10;
            tongue.transform.position = new Vector3(100f, 0f, 0f);
            tongue.facingSource.SetFacing(Direction.Left);
            AddClip(tongue.animation, "Idle", 10);
            AddClip(tongue.animation, ShedBC.kFadeClip, 6);
            AddClip(tongue.animation, ShedStealAction.kStealClip, 50);
            PooledPrefab<Grabber>(Grabber.kPrefabName, 1);
            return tongue;
        }

        [Test]
        public void TestWhipLashesWithinItsWindowAndATapBlocks()
        {
            var whip = BeginAction<WhipLashAction>(Tongue(), hero);
            Step(10);
            Play(whip);
            bool tapped = false;
            for (int i = 0; i < 80; ++i)
            {
                if (!tapped && whip.IsWindowOpen())
                {
                    Tap();
                    tapped = true;
                }
                else
                    Step(1);
            }
            Assert.IsTrue(tapped, "a window opened before the blow");
            Assert.IsTrue(whip.WasHitBlocked());
            Assert.Less(hero.stats.values.currentHP, 100, "a blocked blow still hurts a little");
            Assert.IsFalse(whip.GetGrabber().gameObject.activeSelf, "the whip is put away");
            whip.Finish();
        }

        [Test]
        public void TestWhipInTheSpecialModeOnlyLeavesIt()
        {
            ShedBC tongue = Tongue();
            tongue.StartFadeOut();
            Step(8);
            Assert.IsTrue(tongue.IsGuarded());
            var whip = BeginAction<WhipLashAction>(tongue, hero);
            Play(whip);
            bool windowSeen = false, reached = false;
            for (int i = 0; i < 100; ++i)
            {
                Step(1);
                windowSeen |= whip.IsWindowOpen();
                reached |= whip.GetGrabber().gameObject.activeSelf;
            }
            Assert.IsFalse(tongue.IsGuarded(), "out of the mode");
            Assert.IsFalse(windowSeen);
            Assert.IsFalse(reached, "no lash");
            Assert.AreEqual(100, hero.stats.values.currentHP);
            whip.Finish();
        }

        // The whip's sound comes as it reaches out (frame 32), the short beam's as it turns (frame 36).
        [TestCase("whip")]
        [TestCase("shortBeam")]
        public void TestSoundComesWithTheReachNotTheClipsStart(string move)
        {
            Make("Sound Manager").AddComponent<SoundManager>();
            AudioClip sound = AudioClip.Create("Swing", 88200, 1, 44100, false, false);
            assets.Add(sound);
            BattleAction action;
            if (move == "whip")
            {
                var whip = BeginAction<WhipLashAction>(Tongue(), hero);
                whip.swingSound = sound;
                action = whip;
            }
            else
            {
                var beam = (ShortBeamAction)BeginReach(move);
                beam.swingSound = sound;
                action = beam;
            }
            Play(action);
            System.Func<bool> played = () => {
                foreach (AudioSource source in Object.FindObjectsOfType<AudioSource>())
                    if (source.clip == sound)
                        return true;
                return false;
            };
            Step(30);
            Assert.IsFalse(played(), "not with the clip");
            Step(10);
            Assert.IsTrue(played());
            action.Finish();
        }

        ItemDescriptor Held(string name, bool stealable)
        {
            var item = ScriptableObject.CreateInstance<ItemDescriptor>();
            item.name = name;
            item.iconName = name + "Icon";
            item.stealable = stealable;
            assets.Add(item);
            GameProgress.GetInstance().GetInventory().AddItem(item, false);
            return item;
        }

        // With and without a stealable item: the tongue goes out to the leader and back either way; only
        // a theft shows the item on its tip and takes it from the inventory.
        [TestCase(true)]
        [TestCase(false)]
        public void TestTongueStealTakesOnlyAStealableItem(bool stealable)
        {
            ShedBC tongue = Tongue();
            PooledPrefab<sp2dSprite>(ShedStealAction.kItemSpritePrefab, 1);
            GameObject level = Make("Level");
            level.AddComponent<LevelLayout>();
            PlayerCharacter leader = hero.gameObject.AddComponent<PlayerCharacter>();
            leader.combatant = hero;
            level.AddComponent<ExplorationManager>().leader = leader;
            ItemDescriptor item = Held("Gem", stealable);
            var steal = BeginAction<TongueStealAction>(tongue);
            Play(steal);
            float longest = 0f;
            bool itemShown = false;
            for (int i = 0; i < 120; ++i)
            {
                Step(1);
                Grabber reach = steal.GetGrabber();
                if (reach.gameObject.activeSelf)
                    longest = Mathf.Max(longest, reach.length);
                foreach (sp2dSprite sprite in Object.FindObjectsOfType<sp2dSprite>())
                    itemShown |= sprite.gameObject.activeInHierarchy && sprite.transform.parent == reach.GetHand();
            }
            Assert.That(longest, Is.GreaterThan(Grabber.kRestingLength + 100f), "reached out to the leader");
            Assert.AreEqual(Grabber.kRestingLength, steal.GetGrabber().length, "and came back");
            Assert.AreEqual(stealable, itemShown);
            Assert.AreEqual(stealable ? 0 : 1, GameProgress.GetInstance().GetInventory().GetItemCount(item));
            Assert.AreEqual(stealable ? 1 : 0, tongue.GetCarriedItems().Count);
            steal.Finish();
        }
    }
}
