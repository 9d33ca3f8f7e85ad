using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // Party members with their menu trigger, and the one command menu from a pool.
    [TestFixture]
    public class PartyMemberTests : CharacterFixture
    {
        PlayerCharacter hero;
        PlayerCharacter sage;
        readonly List<string> told = new List<string>();

        [SetUp]
        public void MakeParty()
        {
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            GameObject menuPrefab = Make(BattleMenuTrigger.kMenuPrefab);
            menuPrefab.SetActive(false);
            menuPrefab.AddComponent<BattleMenu>();
            GameObject ringPrefab = Make(PlayerCharacter.kIndicatorPrefab);
            ringPrefab.SetActive(false);
            ringPrefab.AddComponent<MemberRing>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = menuPrefab, count = 1 });
            pool.preloads.Add(new PoolPreloadEntry { prefab = ringPrefab, count = 1 });
            poolObject.SetActive(true);
            hero = MakeMember("Hero");
            sage = MakeMember("Sage");
            told.Clear();
            BattleMenuTrigger.MenuOpened += member => told.Add("opened " + member.name);
            BattleMenuTrigger.MenuClosed += () => told.Add("closed");
            BattleMenuTrigger.MenuChoiceMade += (member, action) => told.Add("chose for " + member.name);
        }

        [TearDown]
        public void ResetMenu()
        {
            BattleMenuTrigger.ResetShared();
            BattleMenuTrigger.ClearStaticEvents();
            BattleMenuTrigger.menusEnabled = true;
            BattleMenuTrigger.menuClosable = true;
        }

        PlayerCharacter MakeMember(string name)
        {
            BattleCharacter combatant = MakeCharacter(name);
            combatant.gameObject.SetActive(false);
            PlayerCharacter member = combatant.gameObject.AddComponent<PlayerCharacter>();
            combatant.gameObject.AddComponent<BattleMenuTrigger>();
            combatant.gameObject.SetActive(true);
            return member;
        }

        static void Press(PlayerCharacter member) { member.GetComponent<BattleMenuTrigger>().OpenMenu(); }

        [Test]
        public void GreyingTwiceTintsTheActiveAnimationOnce()
        {
            GameObject clip = Make("Idle", hero.combatant.animation.transform);
            CharacterAnimation idle = clip.AddComponent<CharacterAnimation>();
            hero.combatant.animation.DefaultClip = new CompClipEntry { animation = idle, name = "idle" };
            hero.SetGreyed(false);
            Assert.AreEqual(Color.white, idle.GetLayerColor(), "never greyed: nothing to undo");
            hero.SetGreyed(true);
            Assert.AreEqual(new Color(0.6f, 0.6f, 0.6f, 1f), idle.GetLayerColor());
            idle.SetLayerColor(Color.red);
            hero.SetGreyed(true);
            Assert.AreEqual(Color.red, idle.GetLayerColor(), "already greyed: no second tint");
            hero.SetGreyed(false);
            Assert.AreEqual(Color.white, idle.GetLayerColor());
        }

        [Test]
        public void APressOpensTheMenuOnceForTheMemberAndAnotherTakesItOver()
        {
            Press(hero);
            Press(hero);
            Assert.AreSame(hero, BattleMenuTrigger.GetMenu().GetMember());
            Press(sage);
            CollectionAssert.AreEqual(new[] { "opened Hero", "opened Sage" }, told);
            Assert.AreSame(sage.transform, BattleMenuTrigger.GetMenu().transform.parent);
        }

        [Test]
        public void AFallenWalkingOrMenulessMemberOpensNothing()
        {
            hero.combatant.stats.SetHP(0);
            Press(hero);
            sage.hasWorldMenu = false;
            Press(sage);
            sage.hasWorldMenu = true;
            MovementControls walker = sage.gameObject.AddComponent<MovementControls>();
            sage.combatant.movement = walker;
            walker.StartCoroutine(walker.MoveTo(new Vector3(500f, 0f, 0f)));
            Press(sage);
            CollectionAssert.IsEmpty(told);
            walker.StopMovement();
            Press(sage);
            CollectionAssert.AreEqual(new[] { "opened Sage" }, told);
        }

        [Test]
        public void SwitchingMenusOffClosesTheOpenMenuAndRefusesPresses()
        {
            Press(hero);
            BattleMenuTrigger.SetMenusEnabled(true);
            BattleMenuTrigger.SetMenusEnabled(false);
            Press(sage);
            CollectionAssert.AreEqual(new[] { "opened Hero", "closed" }, told);
            Assert.IsNull(BattleMenuTrigger.CurrentTrigger);
            Assert.IsFalse(BattleMenuTrigger.GetMenu().gameObject.activeSelf);
        }

        [Test]
        public void AChoiceOnAnUnclosableMenuIsToldButKeepsItOpen()
        {
            Press(hero);
            BattleMenuTrigger.SetMenuClosable(false);
            BattleMenuTrigger.GetMenu().RaiseActionChosen(null);
            CollectionAssert.AreEqual(new[] { "opened Hero", "chose for Hero" }, told);
            Assert.AreSame(hero, BattleMenuTrigger.GetMenu().GetMember());
            BattleMenuTrigger.SetMenuClosable(true);
            BattleMenuTrigger.GetMenu().RaiseActionChosen(null);
            CollectionAssert.AreEqual(new[] { "opened Hero", "chose for Hero", "closed", "chose for Hero" }, told);
        }

        // The rig rests 100 in front of the characters: opening zooms it to the trigger's 1.08 and drifts
        // it an eighth of the way across and a fifth of the way up to the member, in its own plane;
        // closing takes it back to zoom 1 at its base.
        [Test]
        public void OpeningZoomsTheRigToTheMenuZoomAndDriftsItInItsPlane()
        {
            GameObject rigObject = Make("Rig");
            rigObject.transform.position = new Vector3(0f, 0f, -100f);
            CameraRig rig = rigObject.AddComponent<CameraRig>();
            hero.transform.position = new Vector3(400f, 100f, 0f);
            Frames.Run(1);
            Press(hero);
            Frames.Run(12);
            Assert.AreEqual(1.08f, rig.GetZoom(), 1e-4f);
            Assert.AreEqual(0f, rig.GetZoomOffset(), 1e-6f);
            Vector3 centre = hero.combatant.GetCenter();
            Assert.AreEqual(centre.x * 0.125f, rig.GetOffset().x, 1e-3f);
            Assert.AreEqual(centre.y * 0.2f, rig.GetOffset().y, 1e-3f);
            Assert.AreEqual(0f, rig.GetOffset().z, 1e-6f, "the camera keeps its depth");
            Assert.AreEqual(-100f, rigObject.transform.position.z, 1e-3f);
            BattleMenuTrigger.CurrentTrigger.CloseMenu();
            Frames.Run(12);
            Assert.AreEqual(1f, rig.GetZoom(), 1e-4f);
            Assert.AreEqual(Vector3.zero, rig.GetOffset());
        }

        [Test]
        public void TwoHealthFlashesShowOneIndicatorAndHideItWhenTheSecondEnds()
        {
            hero.FlashHealth(Color.red, 1);
            MemberRing ring = hero.indicator;
            Assert.IsNotNull(ring);
            Frames.Run(3);
            hero.FlashHealth(Color.red, 2);
            Assert.AreSame(ring, hero.indicator, "the second flash reuses the shown ring");
            Assert.AreSame(hero, ring.member);
            Frames.Run(21);
            Assert.IsTrue(hero.IsFlashingHealth(), "0.8 s of flashing: four steps of 0.2 s");
            Frames.Run(6);
            Assert.IsNull(hero.indicator);
            Assert.IsFalse(hero.IsFlashingHealth());
            Assert.IsNull(ring.member);
        }
    }
}
