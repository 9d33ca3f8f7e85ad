using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The exploration manager's input switch over a party of three, the camera pan and the menus.
    [TestFixture]
    public class InputBlockTests : SceneFixture
    {
        ExplorationManager manager;
        CameraPan pan;

        [SetUp]
        public void MakeLevel()
        {
            manager = Make("Level").AddComponent<ExplorationManager>();
            GameObject rig = Make("Rig");
            rig.AddComponent<CameraRig>();
            pan = rig.AddComponent<CameraPan>();
            manager.cameraPan = pan;
            for (int i = 0; i < 3; i++)
            {
                GameObject member = Make("Member " + i);
                PlayerCharacter character = member.AddComponent<PlayerCharacter>();
                character.healthTap = member.AddComponent<GemHealthTap>();
                member.AddComponent<MovementControls>();
                member.AddComponent<BattleMenuTrigger>();
                manager.party.Add(character);
            }
            manager.UpdateInputState();
        }

        [TearDown]
        public void ResetMenus()
        {
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
            BattleMenuTrigger.menusEnabled = true;
        }

        bool TapsOn(int index) { return manager.party[index].healthTap.enabled; }

        bool WalksOn(int index) { return manager.party[index].GetComponent<MovementControls>().enabled; }

        [Test]
        public void TwoKeysNeedBothRemovalsAndOneKeyHeldTwiceNeedsTwo()
        {
            object a = new object(), b = new object();
            manager.AddBlock(a);
            manager.AddBlock(b);
            manager.RemoveBlock(a);
            Assert.IsFalse(manager.inputEnabled);
            manager.RemoveBlock(b);
            Assert.IsTrue(manager.inputEnabled);

            manager.AddBlock(a);
            manager.AddBlock(a);
            manager.RemoveBlock(a);
            Assert.IsFalse(manager.inputEnabled);
            Assert.IsFalse(pan.enabled);
            Assert.IsFalse(BattleMenuTrigger.menusEnabled);
            Assert.IsTrue(TapsOn(0), "the leader's taps stay on");
            Assert.IsFalse(TapsOn(1) || TapsOn(2));
            Assert.IsFalse(WalksOn(1) || WalksOn(2));
            Assert.IsTrue(WalksOn(0));
            manager.RemoveBlock(a);
            Assert.IsTrue(manager.inputEnabled && pan.enabled && BattleMenuTrigger.menusEnabled);
            Assert.IsTrue(TapsOn(1) && TapsOn(2));
        }

        [Test]
        public void RemovingAKeyWithoutABlockChangesNothing()
        {
            object a = new object();
            manager.AddBlock(a);
            manager.RemoveBlock(new object());
            Assert.IsFalse(manager.inputEnabled);
            Assert.AreEqual(1, manager.GetBlockCount(a));
        }

        [Test]
        public void InBattleOnlyThePanFollowsTheSwitch()
        {
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kBattleMode;
            manager.AddBlock(this);
            Assert.IsFalse(pan.enabled);
            Assert.IsTrue(BattleMenuTrigger.menusEnabled);
            Assert.IsTrue(TapsOn(1) && TapsOn(2));
        }

        // A battle begins while the world holds its block: the members' menu triggers stay on, so every
        // member's ring opens in the battle.
        [Test]
        public void ABattleBegunUnderABlockFindsEveryMembersMenuTriggerOn()
        {
            manager.AddBlock(this);
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kBattleMode;
            for (int i = 0; i < 3; i++)
                Assert.IsTrue(manager.party[i].GetComponent<BattleMenuTrigger>().enabled, "member " + i);
        }
    }
}
