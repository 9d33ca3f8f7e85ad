using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class TapComponentTests : SceneFixture
    {
        const float kFrame = 0.1f;
        ExplorationManager manager;

        [SetUp]
        public void MakeLevel()
        {
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            GameObject widget = Make(GemHealthTap.kWidgetPrefab);
            widget.SetActive(false);
            widget.AddComponent<CharacterHealthWidget>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = widget, count = 2 });
            GameObject marker = Make(ExplorationManager.kTargetMarkerPrefab);
            marker.SetActive(false);
            marker.AddComponent<TargetMarker>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = marker, count = 3 });
            poolObject.SetActive(true);
            manager = Make("Level").AddComponent<ExplorationManager>();
            manager.UpdateInputState();
        }

        [TearDown]
        public void ResetMenus()
        {
            BattleMenuTrigger.menusEnabled = true;
            Lerpwork.Kill();
        }

        static int ShownWidgets()
        {
            int shown = 0;
            foreach (CharacterHealthWidget widget in Object.FindObjectsOfType<CharacterHealthWidget>())
                if (widget.gameObject.activeInHierarchy)
                    shown++;
            return shown;
        }

        [Test]
        public void ASecondTapWithinTwoSecondsKeepsTheOneWidgetUpTwoSecondsFromIt()
        {
            GameObject hero = Make("Hero");
            PlayerCharacter member = hero.AddComponent<PlayerCharacter>();
            GemHealthTap tap = hero.AddComponent<GemHealthTap>();
            tap.member = member;
            tap.OnMemberTapped();
            Frames.Run(10, kFrame);
            CharacterHealthWidget first = tap.GetWidget();
            Assert.AreEqual(GemHealthTap.kShown, tap.state);
            tap.OnMemberTapped();
            Frames.Run(19, kFrame);
            Assert.AreEqual(GemHealthTap.kShown, tap.state, "2 s from the second tap are not over");
            Assert.AreSame(first, tap.GetWidget());
            Assert.AreEqual(1, ShownWidgets());
            Frames.Run(6, kFrame);
            Assert.AreEqual(GemHealthTap.kHidden, tap.state);
            Assert.IsNull(tap.GetWidget());
            Assert.IsNull(first.member);
        }

        [Test]
        public void AHeldBlockIsGivenBackWhenTheComponentIsSwitchedOffWithoutAPan()
        {
            GameObject button = Make("Button");
            sp2dUIItem item = button.AddComponent<sp2dUIItem>();
            PressInputBlock block = button.AddComponent<PressInputBlock>();
            block.tapItem = item;
            block.OnPressed();
            Assert.IsFalse(manager.inputEnabled);
            Assert.IsNull(block.cameraPan);
            block.enabled = false;
            Assert.IsTrue(manager.inputEnabled);
            Assert.IsFalse(block.holding);
        }

        [Test]
        public void ReleasingTwiceGivesBackOneBlock()
        {
            GameObject button = Make("Button");
            PressInputBlock block = button.AddComponent<PressInputBlock>();
            manager.AddBlock(manager);
            block.OnPressed();
            block.OnReleased();
            block.OnReleased();
            Assert.AreEqual(1, manager.GetBlockCount(manager));
            Assert.AreEqual(0, manager.GetBlockCount(block));
        }

        // The user and a fallen member are no candidates; the two others get a marker over their heads. When
        // the use ends each member can be tapped as it could before: in a room a member's tap target is the
        // touch item its ring answers, which must not stay off once the markers are gone.
        [Test]
        public void ChoosingATargetMarksTheOtherStandingMembersUntilTheUseIsCancelled()
        {
            var members = new List<PlayerCharacter>();
            for (int i = 0; i < 4; i++)
            {
                GameObject holder = Make("Member " + i);
                BattleCharacter combatant = holder.AddComponent<BattleCharacter>();
                combatant.combatFlags.active = i != 3;
                combatant.headOffset = new Vector3(0f, 40f, 0f);
                holder.transform.position = new Vector3(100f * i, 0f, 0f);
                members.Add(holder.AddComponent<PlayerCharacter>());
            }
            manager.party = members;
            GameObject body = Make("Body", members[1].transform);
            BoxCollider2D bodyCollider = body.AddComponent<BoxCollider2D>();
            sp2dUIItem bodyItem = body.AddComponent<sp2dUIItem>();
            members[1].GetCombatant().tapTarget = bodyItem;
            members[2].GetCombatant().SetTargetable(false);
            var potion = ScriptableObject.CreateInstance<ItemDescriptor>();
            potion.targetGroup = 1;
            try
            {
                manager.BeginItemUse(members[0], potion, true);
                Assert.IsTrue(manager.IsChoosingTarget());
                Assert.IsFalse(manager.inputEnabled);
                Assert.AreEqual(2, manager.targetMarkers.Count);
                Assert.AreEqual(new Vector3(100f, 40f, 0f), manager.targetMarkers[0].transform.position);
                Assert.AreSame(members[2].transform, manager.targetMarkers[1].transform.parent);
                Assert.IsTrue(members[1].GetCombatant().IsTargetable());
                Assert.IsTrue(members[2].GetCombatant().IsTargetable());

                manager.CancelItemUse();
                Assert.IsTrue(manager.inputEnabled);
                Assert.AreEqual(0, manager.targetMarkers.Count);
                Assert.IsTrue(members[1].GetCombatant().IsTargetable());
                Assert.IsTrue(bodyItem.enabled && bodyCollider.enabled, "the member's body still answers a tap");
                Assert.IsFalse(members[2].GetCombatant().IsTargetable(), "one that could not be tapped stays so");
                Assert.IsTrue(members[0].GetCombatant().IsTargetable());
                Frames.Run(1, kFrame);
                Assert.AreEqual(0, FindActive<TargetMarker>(), "the markers went back to the pool");
            }
            finally
            {
                Object.DestroyImmediate(potion);
            }
        }

        static int FindActive<T>() where T : Component
        {
            int active = 0;
            foreach (T found in Object.FindObjectsOfType<T>())
                if (found.gameObject.activeInHierarchy)
                    active++;
            return active;
        }
    }
}
