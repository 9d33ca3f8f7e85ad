using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // Items used in the world on a party of two (hero leading, sage second), beside a battle controller
    // that runs the characters' sequences; frames at 0.05 s.
    [TestFixture]
    public class WorldItemTests : SceneFixture
    {
        const float kFrame = 0.05f;
        string folder;
        readonly List<NorvoEngine.Object> assets = new List<NorvoEngine.Object>();
        ExplorationManager manager;
        BattleController battle;
        ObjectPool pool;
        ScreenLayers layers;
        readonly List<int> healed = new List<int>();

        static void Step(int frames) { Frames.Run(frames, kFrame); }

        [SetUp]
        public void StartLevel()
        {
            folder = Path.Combine(Path.GetTempPath(), "WorldItemTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            PlayerPrefs.DeleteAll();
            SaveUtility.ResetForTests(folder);
            GameProgress.ResetForTests();
            healed.Clear();
            pool = Make("Pool").AddComponent<ObjectPool>();
            GameObject icon = Prefab(ItemAction.kIconPrefab);
            icon.AddComponent<MeshFilter>();
            icon.AddComponent("MeshRenderer");
            icon.AddComponent<sp2dSprite>();
            Prefab(ExperienceItemAction.kPortraitPrefab).AddComponent<PartyPortrait>();
            Prefab(ExperienceItemAction.kLevelUpEffectPrefab);
            Prefab(VictoryState.kLevelUpPanelPrefab).AddComponent<LevelUpPanel>();
            layers = Make("Layers").AddComponent<ScreenLayers>();
            layers.anchor4 = Make("Anchor 4", layers.transform).transform;
            layers.anchor5 = Make("Anchor 5", layers.transform).transform;
            GameObject level = Make("Level");
            level.SetActive(false);
            level.AddComponent<LevelLayout>();
            battle = level.AddComponent<BattleController>();
            manager = level.AddComponent<ExplorationManager>();
            manager.partyPrefabs.Add(MemberPrefab(Character.Hero));
            manager.partyPrefabs.Add(MemberPrefab(Character.Sage));
            level.SetActive(true);
            foreach (PlayerCharacter member in manager.party)
            {
                member.gameObject.SetActive(true);
                member.GetCombatant().Healed += amount => healed.Add(amount);
            }
            Step(1);
        }

        [TearDown]
        public void EndLevel()
        {
            foreach (Transform left in NorvoEngine.Object.FindObjectsOfType<Transform>())
                if (left && left.parent == null && pool && pool.HasPrefab(left.name))
                    NorvoEngine.Object.DestroyImmediate(left.gameObject);
            foreach (NorvoEngine.Object asset in assets)
                if (asset)
                    NorvoEngine.Object.DestroyImmediate(asset);
            assets.Clear();
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            PlayerPrefs.DeleteAll();
            Directory.Delete(folder, true);
        }

        GameObject Prefab(string name)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            pool.Preload(prefab, 0);
            return prefab;
        }

        GameObject MemberPrefab(Character character)
        {
            GameObject prefab = Make(character.ToString());
            prefab.SetActive(false);
            CharacterStats stats = prefab.AddComponent<CharacterStats>();
            stats.values.maxHP = stats.values.currentHP = 30;
            BattleCharacter combatant = prefab.AddComponent<BattleCharacter>();
            combatant.stats = stats;
            prefab.AddComponent<PlayerCharacter>().character = character;
            prefab.AddComponent<GemHealthTap>();
            return prefab;
        }

        BattleCharacter Member(int index) { return manager.party[index].GetCombatant(); }

        static float Popup(BattleCharacter member) { return member.GetComponent<PlayerCharacter>().healthTap.remaining; }

        T Use<T>(T action, BattleController controller, params BattleCharacter[] targets) where T : ItemAction
        {
            action.Begin(Member(0), new List<BattleCharacter>(targets), controller, null);
            manager.StartCoroutine(action.Perform());
            return action;
        }

        // At full HP a battle heal heals nothing; in the world the heal (of 0) goes in all the same, under
        // the member's health popup, which goes away afterwards.
        [TestCase(true, new int[0])]
        [TestCase(false, new[] { 0 })]
        public void AHealAtFullHealthHealsOnlyInTheWorld(bool inBattle, int[] heals)
        {
            HealItemAction heal = Use(Make("Potion").AddComponent<HealItemAction>(), inBattle ? battle : null, Member(1));
            Step(3);
            Assert.AreEqual(inBattle ? 0f : float.MaxValue, Popup(Member(1)), "shown until hidden");
            Step(60);
            CollectionAssert.AreEqual(heals, healed);
            Assert.AreEqual(0f, Popup(Member(1)));
            heal.Finish();
        }

        [Test]
        public void APartyHealInTheWorldRaisesEveryPopupFirstAndHealsEveryMemberAfterIt()
        {
            Member(0).stats.SetHP(10);
            GroupHealItemAction heal = Use(Make("Tonic").AddComponent<GroupHealItemAction>(), null, Member(0), Member(1));
            Step(30); // 1.5 s, inside the popups' lead
            Assert.AreEqual(new[] { float.MaxValue, float.MaxValue }, new[] { Popup(Member(0)), Popup(Member(1)) });
            CollectionAssert.IsEmpty(healed);
            Step(60);
            CollectionAssert.AreEqual(new[] { 20, 0 }, healed, "the full member too");
            Assert.AreEqual(new[] { 0f, 0f }, new[] { Popup(Member(0)), Popup(Member(1)) });
            heal.Finish();
        }

        CharacterLevel GiveLevels(BattleCharacter character)
        {
            var table = ScriptableObject.CreateInstance<LevelTable>();
            assets.Add(table);
            table.levels = new List<LevelData>();
            for (int i = 1; i <= 4; i++)
                table.levels.Add(new LevelData { level = i, xpStart = 100 * (i - 1), xpEnd = 100 * i });
            PlayerCharacter member = character.GetComponent<PlayerCharacter>();
            CharacterLevel level = member.gameObject.AddComponent<CharacterLevel>();
            level.table = table;
            level.Setup();
            member.characterLevel = level;
            return level;
        }

        static int Spawned(string prefab)
        {
            int count = 0;
            foreach (Transform shown in NorvoEngine.Object.FindObjectsOfType<Transform>())
                if (shown.name.StartsWith(prefab) && shown.gameObject.activeInHierarchy)
                    count++;
            return count;
        }

        [Test]
        public void ExperienceInTheWorldSlidesThePortraitInFillsTheLevelFlashesOnceAndPresentsThePanel()
        {
            BattleCharacter sage = Member(1);
            CharacterLevel level = GiveLevels(sage);
            level.progress.xp = 30;
            ExperienceItemAction tome = Use(Make("Tome").AddComponent<ExperienceItemAction>(), null, sage);
            PartyPortrait portrait = null;
            float highest = float.MinValue, restY = float.NaN;
            bool flashed = false, presented = false;
            for (int frame = 0; frame < 200; frame++)
            {
                Step(1);
                portrait = tome.portrait ?? portrait;
                if (tome.portrait)
                {
                    Assert.AreSame(layers.anchor5, tome.portrait.transform.parent);
                    Assert.AreSame(sage.GetComponent<PlayerCharacter>(), tome.portrait.GetMember());
                    highest = Mathf.Max(highest, tome.portrait.transform.localPosition.y);
                    if (float.IsNaN(restY) && level.progress.xp == 100)
                        restY = tome.portrait.transform.localPosition.y; // the experience goes in once it is down
                }
                flashed |= Spawned(ExperienceItemAction.kLevelUpEffectPrefab) > 0;
                presented |= Spawned(VictoryState.kLevelUpPanelPrefab) > 0;
            }
            Assert.AreEqual(100, level.progress.xp, "exactly up to the next level");
            Assert.AreEqual(2, level.progress.level);
            Assert.AreEqual(-25f, restY, 1e-3f, "where it rests");
            Assert.AreEqual(35f, highest, 0.5f, "slid in from and out to 60 above");
            Assert.IsNull(portrait.GetMember(), "let go before going back to the pool");
            CollectionAssert.AreEqual(new[] { sage }, tome.levelsShown);
            Assert.IsTrue(flashed && presented);
            Assert.IsFalse(level.HasPendingReward(), "the panel presented the level");
            tome.Finish();
        }

        [TestCase(true, 10)]
        [TestCase(false, 10)]
        public void ExperienceShortOfALevelShowsNoPanelAndInBattleGivesNothing(bool inBattle, int amount)
        {
            CharacterLevel level = GiveLevels(Member(1));
            ExperienceItemAction tome = Make("Tome").AddComponent<ExperienceItemAction>();
            tome.experience = amount;
            Use(tome, inBattle ? battle : null, Member(1));
            bool presented = false;
            for (int frame = 0; frame < 100; frame++)
            {
                Step(1);
                presented |= Spawned(VictoryState.kLevelUpPanelPrefab) > 0;
            }
            Assert.AreEqual(inBattle ? 0 : 10, level.progress.xp);
            Assert.IsFalse(presented);
            tome.Finish();
        }
    }
}
