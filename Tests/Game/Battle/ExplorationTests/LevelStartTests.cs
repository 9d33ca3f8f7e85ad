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
    // A level of one room started from party prefabs over a fresh save folder; frames at 0.1 s.
    [TestFixture]
    public class LevelStartTests : SceneFixture
    {
        const float kFrame = 0.1f;
        string folder;
        readonly List<NorvoEngine.Object> assets = new List<NorvoEngine.Object>();
        Room room;

        [SetUp]
        public void StartInstallation()
        {
            folder = Path.Combine(Path.GetTempPath(), "LevelStartTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            PlayerPrefs.DeleteAll();
            SaveUtility.ResetForTests(folder);
            GameProgress.ResetForTests();
            room = Make("Room").AddComponent<Room>();
            room.transform.position = new Vector3(100f, 50f, 0f);
        }

        [TearDown]
        public void EndInstallation()
        {
            foreach (NorvoEngine.Object asset in assets)
                if (asset)
                    NorvoEngine.Object.DestroyImmediate(asset);
            assets.Clear();
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
            BattleMenuTrigger.menusEnabled = true;
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            PlayerPrefs.DeleteAll();
            Directory.Delete(folder, true);
        }

        GameObject MemberPrefab(Character character)
        {
            GameObject prefab = Make(character.ToString());
            prefab.SetActive(false);
            CharacterStats stats = prefab.AddComponent<CharacterStats>();
            BattleCharacter combatant = prefab.AddComponent<BattleCharacter>();
            combatant.stats = stats;
            prefab.AddComponent<FollowTarget2D>();
            prefab.AddComponent<PartyFollower>();
            prefab.AddComponent<PlayerCharacter>().character = character;
            return prefab;
        }

        ExplorationManager MakeLevel(params Character[] members)
        {
            GameObject level = Make("Level");
            level.SetActive(false);
            LevelLayout layout = level.AddComponent<LevelLayout>();
            layout.startRoom = room;
            layout.rooms.Add(room);
            ExplorationManager manager = level.AddComponent<ExplorationManager>();
            foreach (Character member in members)
                manager.partyPrefabs.Add(MemberPrefab(member));
            level.SetActive(true);
            return manager;
        }

        Level PlayLevel(bool temporaryInventory)
        {
            var level = ScriptableObject.CreateInstance<Level>();
            assets.Add(level);
            level.levelKey = "cave";
            level.temporaryInventory = temporaryInventory;
            GameProgress.GetInstance().AddLevel(level, false);
            GameProgress.GetInstance().SetCurrentLevel(level);
            return level;
        }

        static void SaveStats(Character character, int attack, int currentHP)
        {
            SaveUtility.SetObject(SaveNames.CharacterRecord2Prefix + character,
                                  new CharacterStatsData { attack = attack, currentHP = currentHP });
        }

        [Test]
        public void TheLevelStartLoadsTheSavedStatsChainsThePartyAndRestoresTheLevelsKeys()
        {
            PlayLevel(false);
            GameProgress.GetInstance().AddKeys(KeyType.Silver, 2, false);
            SaveStats(Character.Hero, 9, 5);
            SaveStats(Character.Warden, 7, 3);
            ExplorationManager manager = MakeLevel(Character.Hero, Character.Sage, Character.Warden);
            Assert.IsFalse(manager.ready);
            Assert.AreEqual(3, manager.party.Count);
            Assert.AreSame(manager.party[1], manager.membersByCharacter[Character.Sage]);
            Assert.IsTrue(GameProgress.GetInstance().GetCurrentRecord().started, "recorded as played");

            Frames.Run(5, kFrame);
            Assert.IsTrue(manager.ready && manager.inputEnabled);
            CharacterStats leader = manager.leader.GetCombatant().stats;
            Assert.AreEqual(new[] { 9, 5 }, new[] { leader.values.attack, leader.values.currentHP },
                            "the leader keeps its saved HP");
            CharacterStats warden = manager.party[2].GetCombatant().stats;
            Assert.AreEqual(7, warden.values.attack);
            Assert.AreEqual(warden.GetMaxHP(), warden.values.currentHP, "the others start at full health");
            Assert.IsNotNull(SaveUtility.LoadCharacterRecord2(Character.Sage), "a member never saved is saved");
            Assert.IsTrue(File.Exists(Path.Combine(folder, SaveNames.SaveFileName)));
            Assert.AreSame(manager.party[0].transform, manager.party[1].GetComponent<FollowTarget2D>().target);
            Assert.AreSame(manager.party[1].transform, manager.party[2].GetComponent<FollowTarget2D>().target);
            Assert.IsNull(manager.party[0].GetComponent<PartyFollower>().leader, "the leader walks after nobody");
            Assert.AreSame(manager.party[0].transform, manager.party[1].GetComponent<PartyFollower>().leader);
            Assert.AreSame(manager.party[1].transform, manager.party[2].GetComponent<PartyFollower>().leader);
            Assert.AreEqual(2, InventoryState.GetActive().GetKeyCount(KeyType.Silver));
        }

        [Test]
        public void ALevelWithItsOwnInventoryHandsWhatItWinsToTheSavedOneWithoutLosingTheSavedPurse()
        {
            PlayLevel(true);
            InventoryState saved = GameProgress.GetInstance().GetInventory();
            var potion = ScriptableObject.CreateInstance<Item>();
            var badge = ScriptableObject.CreateInstance<Badge>();
            assets.Add(potion);
            assets.Add(badge);
            potion.valueA = badge.valueA = -1;
            saved.AddItems(potion, 2, false);
            saved.SetCurrency(50, false);

            ExplorationManager manager = MakeLevel(Character.Hero);
            InventoryState temporary = InventoryState.GetActive();
            Assert.AreNotSame(saved, temporary);
            Assert.AreEqual(2, temporary.GetItemCount(potion), "the saved items come along");
            Assert.AreEqual(0, temporary.GetCurrency());

            temporary.AddCurrency(3, false);
            temporary.AddItem(badge, false);
            Assert.AreEqual(53, saved.GetCurrency(), "the change is added, the saved 50 stay");
            Assert.IsTrue(saved.HasItem(badge));
            temporary.UseItem(potion);
            Assert.AreEqual(2, saved.GetItemCount(potion), "items used in the level are the level's");

            NorvoEngine.Object.DestroyImmediate(manager.gameObject);
            Assert.AreSame(saved, InventoryState.GetActive());
        }

        [Test]
        public void PausingDimsTheMusicToAThirdOfThePlayersVolumeAndResumingGivesItBack()
        {
            ExplorationManager manager = MakeLevel(Character.Hero);
            SoundManager sounds = SoundManager.GetInstance();
            sounds.SetGroupVolume(SoundManager.MusicGroup, 0.6f);
            manager.OnPauseChanged(true);
            Assert.AreEqual(0.21f, sounds.GetGroupVolume(SoundManager.MusicGroup), 1e-5f);
            manager.OnPauseChanged(true);
            Assert.AreEqual(0.21f, sounds.GetGroupVolume(SoundManager.MusicGroup), 1e-5f, "not dimmed twice");
            manager.OnPauseChanged(false);
            Assert.AreEqual(0.6f, sounds.GetGroupVolume(SoundManager.MusicGroup), 1e-5f);
        }

        [Test]
        public void AMissingLayoutIsLoggedAndThePartyIsStillMade()
        {
            GameObject level = Make("Level");
            level.SetActive(false);
            ExplorationManager manager = level.AddComponent<ExplorationManager>();
            manager.partyPrefabs.Add(MemberPrefab(Character.Hero));
            manager.partyPrefabs.Add(null);
            LogCapture.Start();
            level.SetActive(true);
            string log = LogCapture.Stop();
            StringAssert.Contains("no LevelLayout", log);
            StringAssert.Contains("has no PlayerCharacter", log);
            Assert.AreEqual(1, manager.party.Count);
            Assert.AreSame(manager.party[0], manager.leader);
        }

        // A four-level table: level L from 100 (L - 1) experience, each level with one attack reward.
        CharacterLevel GiveLevels(PlayerCharacter member)
        {
            var table = ScriptableObject.CreateInstance<LevelTable>();
            assets.Add(table);
            table.levels = new List<LevelData>();
            for (int i = 1; i <= 4; i++)
            {
                var entry = new LevelData { level = i, xpStart = 100 * (i - 1), xpEnd = 100 * i };
                entry.rewards.Add(new LevelUpReward(i) { statKind = CharacterStatsType.Attack, amount = 1 });
                table.levels.Add(entry);
            }
            CharacterLevel level = member.gameObject.AddComponent<CharacterLevel>();
            level.table = table;
            level.Setup();
            member.characterLevel = level;
            return level;
        }

        void MakeRewardPool()
        {
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            GameObject popup = Make(ExplorationManager.kRewardPopupPrefab);
            popup.SetActive(false);
            LevelUpRewardPopup shown = popup.AddComponent<LevelUpRewardPopup>();
            shown.showSeconds = 0.2f;
            shown.card = popup.AddComponent<RewardCard>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = popup, count = 1 });
            poolObject.SetActive(true);
        }

        [Test]
        public void EachPendingRewardIsShownInTurnUnderTheManagersBlockAndSaved()
        {
            MakeRewardPool();
            ExplorationManager manager = MakeLevel(Character.Hero, Character.Sage);
            Frames.Run(5, kFrame);
            CharacterLevel sage = GiveLevels(manager.party[1]);
            sage.AddXP(250);
            Assert.AreEqual(3, sage.currentLevel.level);
            Assert.IsTrue(sage.HasPendingReward());

            manager.StartCoroutine(manager.ShowLevelUpRewards(true));
            Assert.IsFalse(manager.inputEnabled);
            LevelUpRewardPopup popup = NorvoEngine.Object.FindObjectOfType<LevelUpRewardPopup>();
            Assert.IsTrue(popup && popup.gameObject.activeInHierarchy);
            Assert.AreEqual(new Vector3(0f, -150f, 0f), popup.transform.localPosition);
            Assert.AreEqual(2, popup.card.GetReward().id, "the card names the reward of level 2 first");
            Frames.Run(10, kFrame);
            Assert.IsTrue(manager.inputEnabled);
            Assert.AreEqual(3, sage.progress.rewardCounter, "levels 2 and 3 each gave one reward");
            CollectionAssert.AreEqual(new[] { 2, 3 }, sage.progress.taken);
            Assert.AreEqual(3, SaveUtility.LoadCharacterRecord1(Character.Sage).rewardCounter);
            Assert.IsFalse(popup.gameObject.activeInHierarchy, "back in the pool");
        }

        [Test]
        public void TheAllAbilitiesAchievementWaitsForEveryMemberAndThenStopsListening()
        {
            ExplorationManager manager = MakeLevel(Character.Hero, Character.Sage);
            Frames.Run(5, kFrame);
            CharacterLevel hero = GiveLevels(manager.party[0]);
            CharacterLevel sage = GiveLevels(manager.party[1]);
            var spell = ScriptableObject.CreateInstance<Ability>();
            assets.Add(spell);
            spell.name = spell.title = "Spark";
            hero.table.levels[1].rewards.Add(new LevelUpReward(9) { type = LevelUpRewardType.LearnAbility, ability = spell });
            sage.table = hero.table;

            manager.party[0].GetCombatant().LearnAbility(spell);
            Assert.IsFalse(Persistence.Social.SocialSystem.IsAchievementUnlocked(ExplorationManager.kAllAbilitiesAchievement));
            manager.party[1].GetCombatant().LearnAbility(spell);
            Assert.IsTrue(Persistence.Social.SocialSystem.IsAchievementUnlocked(ExplorationManager.kAllAbilitiesAchievement));
        }

        [Test]
        public void ShowRoomMovesTheCameraThereBeforeTheRoomLeftIsLeft()
        {
            GameObject rigObject = Make("Rig");
            CameraRig rig = rigObject.AddComponent<CameraRig>();
            rigObject.AddComponent<CameraPan>();
            Room other = Make("Other room").AddComponent<Room>();
            other.transform.position = new Vector3(0f, 640f, 0f);
            ExplorationManager manager = MakeLevel(Character.Hero);
            Frames.Run(5, kFrame);
            manager.StartCoroutine(manager.ShowRoom(other, null));
            Assert.AreSame(other, manager.currentRoom);
            Assert.AreSame(room, manager.previousRoom);
            Assert.IsTrue(room.gameObject.activeSelf, "the room left stays while the camera travels");
            Frames.Run(8, kFrame);
            Assert.IsFalse(rig.IsMoving());
            Assert.IsFalse(room.gameObject.activeSelf);
            Assert.AreSame(other, Persistence.RoomFitter.GetFittedRoom());

            LogCapture.Start();
            manager.StartCoroutine(manager.ShowRoom(null, null));
            Assert.AreEqual("", LogCapture.Stop());
            Assert.AreSame(other, manager.currentRoom, "no room, no change");
        }

        [Test]
        public void AnExperienceItemInTheWorldRaisesEveryMemberAndShowsEachLevelGained()
        {
            ExplorationManager manager = MakeLevel(Character.Hero, Character.Sage);
            Frames.Run(5, kFrame);
            CharacterLevel hero = GiveLevels(manager.party[0]);
            CharacterLevel sage = GiveLevels(manager.party[1]);
            sage.AddXP(150);
            ExperienceItemAction item = Make("Tome").AddComponent<ExperienceItemAction>();
            item.experience = 120;
            item.Begin(manager.party[0].GetCombatant(), new List<BattleCharacter>(), null, null);
            LogCapture.Start();
            manager.StartCoroutine(item.Perform());
            Frames.Run(15, kFrame);
            LogCapture.Stop();
            Assert.AreEqual(new[] { 2, 3 }, new[] { hero.currentLevel.level, sage.currentLevel.level });
            CollectionAssert.AreEqual(new[] { manager.party[0].GetCombatant(), manager.party[1].GetCombatant() },
                                      item.levelsShown);
            item.Finish();
        }

        // The level fades in from black with the HUD cover hidden and pausing refused; only then are the
        // saved records read, the cover faded back and pausing allowed.
        [Test]
        public void TheLevelFadesInBeforeItsProgressLoadsAndTheHudComesBackAfter()
        {
            GameObject rigObject = Make("Rig");
            CameraRig rig = rigObject.AddComponent<CameraRig>();
            GameObject fade = Make("Fade", rigObject.transform);
            rig.fadeOverlay = fade.AddComponent<sp2dSprite>();
            HudRoot hud = Make("Hud").AddComponent<HudRoot>();
            GameObject cover = Make("Cover", hud.transform);
            hud.tutorialLayer = cover.transform;
            cover.AddComponent<sp2dSprite>();
            var music = AudioClip.Create("Cave music", 441000, 1, 44100, false, false);
            assets.Add(music);

            GameObject level = Make("Level");
            level.SetActive(false);
            level.AddComponent<LevelLayout>().startRoom = room;
            ExplorationManager manager = level.AddComponent<ExplorationManager>();
            manager.levelMusic = music;
            manager.partyPrefabs.Add(MemberPrefab(Character.Hero));
            level.SetActive(true);
            Frames.Run(3, kFrame);
            Assert.IsFalse(cover.activeSelf);
            Assert.IsFalse(PauseState.GetInstance().IsPauseAllowed());
            Assert.IsTrue(fade.activeSelf);
            Assert.Less(rig.fadeOverlay.GetColor().a, 1f, "fading out of black");
            Assert.IsFalse(manager.ready);
            Assert.IsTrue(SoundManager.GetInstance().HasKey(ExplorationManager.kMusicKey));

            Frames.Run(12, kFrame);
            Assert.IsFalse(fade.activeSelf);
            Assert.AreEqual(Color.white, rig.fadeOverlay.GetColor(), "left white for the next flash");
            Assert.IsTrue(manager.ready && manager.inputEnabled);
            Assert.IsTrue(cover.activeSelf);
            Assert.IsTrue(PauseState.GetInstance().IsPauseAllowed());
            Frames.Run(6, kFrame);
            Assert.AreEqual(Color.white, cover.GetComponent<sp2dSprite>().GetColor());
            SoundManager.GetInstance().StopKeyed(ExplorationManager.kMusicKey);
        }

        // A level brought in by the loading scene starts only once the loader is gone.
        [Test]
        public void TheLevelStartWaitsWhileTheSceneLoaderStillRuns()
        {
            GameObject loaderObject = Make("Loader");
            SceneLoader loader = loaderObject.AddComponent<SceneLoader>();
            loader.enabled = false; // holds its instance as a running load does
            try
            {
                ExplorationManager manager = MakeLevel(Character.Hero);
                Frames.Run(20, kFrame);
                Assert.IsFalse(manager.ready, "started under a running load");
                NorvoEngine.Object.DestroyImmediate(loaderObject);
                Frames.Run(20, kFrame);
                Assert.IsTrue(manager.ready);
            }
            finally
            {
                if (loaderObject)
                    NorvoEngine.Object.DestroyImmediate(loaderObject);
                SceneLoader.ResetForTests();
            }
        }

        // A level whose third member joins on the way: the room holds the join event.
        ExplorationManager MakeLevelWithJoin(bool joinDone)
        {
            GameObject holder = Make("Join");
            holder.transform.parent = room.transform;
            holder.SetActive(false);
            holder.AddComponent<PartyJoinEvent>().eventId = "join";
            holder.SetActive(true);
            if (joinDone)
                GameProgress.GetInstance().MarkDoneEvent("join", false);
            GameObject level = Make("Level");
            level.SetActive(false);
            LevelLayout layout = level.AddComponent<LevelLayout>();
            layout.startRoom = room;
            layout.rooms.Add(room);
            ExplorationManager manager = level.AddComponent<ExplorationManager>();
            manager.partyPrefabs.Add(MemberPrefab(Character.Hero));
            manager.partyPrefabs.Add(MemberPrefab(Character.Sage));
            manager.joinPrefabs.Add(MemberPrefab(Character.Warden));
            level.SetActive(true);
            return manager;
        }

        [Test]
        public void AMemberWaitingToJoinStaysOutUntilItsJoinAndIsSavedThen()
        {
            PlayLevel(false);
            ExplorationManager manager = MakeLevelWithJoin(false);
            Frames.Run(5, kFrame);
            Assert.IsTrue(manager.ready);
            Assert.AreEqual(2, manager.party.Count, "a save before the join keeps two members");
            Assert.IsNull(SaveUtility.LoadCharacterRecord2(Character.Warden));

            PlayerCharacter mage = manager.party[1];
            Assert.AreEqual(2, manager.JoinNextMember());
            Assert.AreEqual(3, manager.party.Count);
            PlayerCharacter warden = manager.party[2];
            Assert.AreEqual(Character.Warden, warden.character);
            Assert.AreSame(warden.GetCombatant(), manager.partyCombatants[2]);
            Assert.AreSame(warden, manager.membersByCharacter[Character.Warden]);
            Assert.IsTrue(warden.gameObject.activeSelf, "shown in the room");
            Assert.AreEqual(mage.transform.position + new Vector3(-35f, 2f, 0f), warden.transform.position);
            Assert.AreSame(mage.transform, warden.GetComponent<FollowTarget2D>().target);
            Assert.AreSame(mage.transform, warden.GetComponent<PartyFollower>().leader);
            Assert.IsNotNull(SaveUtility.LoadCharacterRecord2(Character.Warden), "saved as it joined");
            Assert.AreEqual(-1, manager.JoinNextMember(), "nobody else waits");
            Assert.AreEqual(3, manager.party.Count);
        }

        [Test]
        public void ASaveWithTheJoinDoneStartsWithTheJoinedMemberInPlace()
        {
            PlayLevel(false);
            ExplorationManager manager = MakeLevelWithJoin(true);
            Assert.AreEqual(2, manager.party.Count, "made at the start, not on waking");
            Frames.Run(5, kFrame);
            Assert.AreEqual(3, manager.party.Count);
            Assert.AreEqual(Character.Warden, manager.party[2].character);
            Assert.IsTrue(manager.party[2].gameObject.activeSelf, "laid out with the others");
            Assert.AreSame(manager.party[1].transform, manager.party[2].GetComponent<FollowTarget2D>().target);
            Assert.AreEqual(-1, manager.JoinNextMember(), "joined once");
        }

        // The join's own story: a character of the room whose tapped sequence plays the join event.
        [Test]
        public void AStoryCharacterPlaysItsJoinOnceAndNotWhileTheWorldIsBusy()
        {
            PlayLevel(false);
            GameObject stranger = Make("Stranger");
            stranger.transform.parent = room.transform;
            GameObject look = Make("Look", stranger.transform);
            stranger.SetActive(false);
            StoryCharacter character = stranger.AddComponent<StoryCharacter>();
            PartyJoinEvent join = stranger.AddComponent<PartyJoinEvent>();
            join.eventId = "join";
            join.saveWhenDone = true;
            character.events.Add(join);
            character.look = look;
            stranger.SetActive(true);
            ExplorationManager manager = MakeLevelWithJoin(false);
            Frames.Run(5, kFrame);
            Assert.IsTrue(manager.ready && manager.inputEnabled);

            object battle = new object();
            manager.AddBlock(battle);
            IEnumerator refused = character.RunSequence();
            while (refused.MoveNext()) {}
            Assert.AreEqual(2, manager.party.Count, "nothing joins while the world is busy");
            Assert.IsFalse(character.IsDone());
            manager.RemoveBlock(battle);

            LogCapture.Start(); // no level-up panel in this level: the join is presented by nobody
            IEnumerator played = character.RunSequence();
            for (int i = 0; i < 100 && played.MoveNext(); i++) {}
            LogCapture.Stop();
            Assert.AreEqual(3, manager.party.Count);
            Assert.IsTrue(character.IsDone());
            Assert.IsTrue(GameProgress.GetInstance().IsDoneEvent("join"), "kept in the level's record");
            Assert.IsFalse(look.activeSelf, "she stands in the room no more");
            Assert.IsTrue(manager.inputEnabled, "the story's block is lifted");

            IEnumerator again = character.RunSequence();
            for (int i = 0; i < 100 && again.MoveNext(); i++) {}
            Assert.AreEqual(3, manager.party.Count, "played once");
        }

        // A character its room's own event plays: the room's arrival holds the world's input while its
        // events run, and the character plays under that hold.
        [Test]
        public void AStoryCharacterItsRoomPlaysRunsOnTheRoomsArrival()
        {
            PlayLevel(false);
            GameObject stranger = Make("Stranger");
            stranger.transform.parent = room.transform;
            stranger.SetActive(false);
            StoryCharacter character = stranger.AddComponent<StoryCharacter>();
            PartyJoinEvent join = stranger.AddComponent<PartyJoinEvent>();
            join.eventId = "join";
            character.events.Add(join);
            stranger.SetActive(true);
            RoomCharacterEvent turn = Make("Turn", room.transform).AddComponent<RoomCharacterEvent>();
            turn.character = character;
            room.events.Add(turn);
            LogCapture.Start(); // no level-up panel in this level: the join is presented by nobody
            ExplorationManager manager = MakeLevelWithJoin(false);
            Frames.Run(100, kFrame);
            LogCapture.Stop();
            Assert.AreEqual(3, manager.party.Count, "the start room's arrival played the character's join");
            Assert.IsTrue(character.IsDone());
            Assert.IsTrue(turn.IsDone());
            Assert.IsTrue(manager.inputEnabled, "the arrival's block is lifted");
        }
}
}
