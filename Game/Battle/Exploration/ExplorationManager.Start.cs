using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using SpriteToolkit;
using World;

namespace Battle
{
    // The level start: the room shown under a black fade, the music in, the party laid out and its saved
    // progress loaded, then the HUD back and input on.
    public partial class ExplorationManager
    {
        public const string kMusicKey = "level_music";
        public const string kAmbientPrefix = "ambient_";
        public const string kAmbientKey = "level_ambient";
        public const string kTopLevelAchievement = "norvo.level_10";
        public const string kAllAbilitiesAchievement = "norvo.all_abilities";
        const float kStartDrop = 25f; // the leader stands this far below the room's position
        static readonly Vector3 startStep = new Vector3(-35f, 2f, 0f);
        const float kFadeInSeconds = 1.0f;
        const float kMusicFadeSeconds = 1.5f;
        const float kHudFadeSeconds = 0.5f;
        const float kIntroDelay = 1.0f;
        const float kAfterIntro = 0.25f;
        const float kAfterWalk = 0.5f;

        public static List<Vector3> StartPositions(Vector3 roomPosition, int count)
        {
            var positions = new List<Vector3>();
            Vector3 point = new Vector3(roomPosition.x, roomPosition.y - kStartDrop, 0f);
            for (int i = 0; i < count; i++, point += startStep)
                positions.Add(point);
            return positions;
        }

        // The HUD root's last reference: hidden while the level starts, faded in at its end.
        static Transform HudCover()
        {
            HudRoot hud = HudRoot.Instance;
            return hud ? hud.tutorialLayer : null;
        }

        IEnumerator Start()
        {
            Transform cover = HudCover();
            if (cover)
                cover.gameObject.SetActive(false);
            PauseState pause = PauseState.GetInstance();
            pause.SetPauseAllowed(false);
            if (!roomIntro)
                roomIntro = FindIntro();
            if (roomIntro)
                roomIntro.enabled = false;
            // The intro belongs to the start room: a level started in another room has none.
            if (arrivalTravel != Direction.None)
                roomIntro = null;

            CameraRig rig = CameraRig.GetInstance();
            if (!cameraPan && rig)
                cameraPan = rig.GetPan();
            if (cameraPan)
            {
                cameraPan.RoomExit += OnRoomExit;
                cameraPan.SetRoom(currentRoom, currentEntry);
                cameraPan.enabled = false;
            }
            if (levelLayout)
                foreach (Room room in levelLayout.rooms)
                    if (room && room != currentRoom)
                        room.gameObject.SetActive(false);
            if (currentRoom)
            {
                currentRoom.gameObject.SetActive(true);
                RoomFitter.Fit(currentRoom);
                if (rig)
                    rig.SetBasePosition(currentRoom.transform.position);
            }
            sp2dBaseSprite fade = rig ? rig.fadeOverlay : null;
            if (fade)
            {
                fade.SetColor(Color.black);
                fade.gameObject.SetActive(true);
            }

            // The loading scene may still be finishing the load that brought this level in.
            while (SceneLoader.GetInstance())
                yield return null;
            yield return new WaitForEndOfFrame();
            Resources.UnloadUnusedAssets();
            pause.PauseChanged += OnPauseChanged;
            RestoreKeys();

            SoundManager sounds = SoundManager.GetInstance();
            if (levelMusic && sounds)
            {
                sounds.PlayKeyedClip(levelMusic, kMusicKey, 0f, true, 0f, 128, SoundManager.MusicGroup);
                sounds.FadeKeyedVolume(kMusicKey, 1.0f, kMusicFadeSeconds);
            }
            if (fade)
            {
                IEnumerator fading = FadeSprite(fade, Color.clear, kFadeInSeconds);
                while (fading.MoveNext())
                    yield return fading.Current;
                fade.SetColor(Color.white);
                fade.gameObject.SetActive(false);
            }
            bool abilitiesReported = SocialSystem.IsAchievementUnlocked(kAllAbilitiesAchievement);

            JoinSavedMembers();
            LayOutParty(!abilitiesReported);
            if (roomIntro)
            {
                yield return new WaitForSeconds(kIntroDelay);
                IEnumerator intro = RunIntro();
                while (intro != null && intro.MoveNext())
                    yield return intro.Current;
                yield return new WaitForSeconds(kAfterIntro);
                IEnumerator walk = WalkLeaderToEntry();
                while (walk != null && walk.MoveNext())
                    yield return walk.Current;
                yield return new WaitForSeconds(kAfterWalk);
            }
            LoadSavedProgress();

            if (cover)
            {
                cover.gameObject.SetActive(true);
                sp2dBaseSprite coverSprite = cover.GetComponent<sp2dBaseSprite>();
                if (coverSprite)
                {
                    coverSprite.SetColor(new Color(1f, 1f, 1f, 0f));
                    StartCoroutine(FadeSprite(coverSprite, Color.white, kHudFadeSeconds));
                }
            }
            pause.SetPauseAllowed(true);

            EnterRoom(currentRoom);
            PlayAmbient(currentRoom);
            if (arrivalTravel == Direction.None)
                StartRoomSequence(currentRoom);
            IEnumerator rewards = ShowLevelUpRewards(false);
            while (rewards.MoveNext())
                yield return rewards.Current;

            UpdateInputState();
            HookItemMenu(true);
            RoomArrivalTrigger.WorldBusy = false;
            BattleRunning.exploring = true;
            if (roomIntro)
                roomIntro.enabled = true;
            if (arrivalTravel != Direction.None)
                ArriveInStartRoom();
        }

        // A replay's room start: the party comes in as from the room before it, the room's events run
        // as on that arrival, and the scripts' generator starts again from the replay's seed.
        void ArriveInStartRoom()
        {
            Direction travel = arrivalTravel;
            arrivalTravel = Direction.None;
            NorvoEngine.Random.seed = ReplayStart.kEntrySeed;
            Debug.Log("ReplayStart: the party comes into " + (currentRoom ? currentRoom.name : "(none)") +
                      " travelling " + (int)travel + " at frame " + Time.frameCount);
            StartCoroutine(RoomTransition(currentRoom, travel, null, currentEntry));
            previousRoom = null;
        }

        // The level's intro is a behaviour of this object that runs a sequence on the start room.
        Behaviour FindIntro() { return GetComponent<RoomIntro>(); }

        IEnumerator RunIntro()
        {
            RoomIntro intro = roomIntro as RoomIntro;
            return intro ? intro.Run(currentRoom) : null;
        }

        IEnumerator WalkLeaderToEntry()
        {
            MovementControls walker = leader && leader.GetCombatant() ? leader.GetCombatant().movement : null;
            return walker && currentEntry ? walker.MoveTo(currentEntry.transform.position) : null;
        }

        // The keys held in this level are the level's, as its progress counts them.
        void RestoreKeys()
        {
            InventoryState.GetActive().SetKeys(GameProgress.GetInstance().GetKeyCounts());
        }

        void LayOutParty(bool watchAbilities)
        {
            Vector3 roomPosition = currentRoom ? currentRoom.transform.position : Vector3.zero;
            List<Vector3> points = StartPositions(roomPosition, party.Count);
            if (arrivalTravel != Direction.None)
            {
                // Already where the arrival puts them, at the room's edge.
                roomPosition.z = 0f;
                points = EntryPositions(arrivalTravel,
                                        currentEntry ? currentEntry.transform.localPosition : Vector3.zero, party.Count);
                for (int i = 0; i < points.Count; i++)
                    points[i] += roomPosition;
            }
            for (int i = 0; i < party.Count; i++)
            {
                PlayerCharacter member = party[i];
                if (!member)
                    continue;
                member.transform.position = points[i];
                PlaceMember(member, watchAbilities);
                if (!roomIntro)
                    member.gameObject.SetActive(true);
            }
        }

        // The member's animation joins the level's combatant registry.
        void PlaceMember(PlayerCharacter member, bool watchAbilities)
        {
            BattleCharacter combatant = member.GetCombatant();
            if (levelLayout && combatant && combatant.animationHelper &&
                !levelLayout.combatantRegistry.Contains(combatant.animationHelper))
                levelLayout.combatantRegistry.Add(combatant.animationHelper);
            if (watchAbilities && combatant)
                combatant.AbilityLearned += OnAbilityLearned;
        }

        // The leader takes its level and stats from the save; the others also follow the member before
        // them, wear their badges and start at full health. A member never saved is saved as it is now.
        void LoadSavedProgress()
        {
            bool madeData = false;
            bool topLevelReported = SocialSystem.IsAchievementUnlocked(kTopLevelAchievement);
            for (int i = 0; i < party.Count; i++)
                LoadMemberProgress(i, topLevelReported, ref madeData);
            if (madeData)
                SaveUtility.Save();
            if (!topLevelReported)
                OnLevelGained(null, 0);
            ready = true;
        }

        void LoadMemberProgress(int i, bool topLevelReported, ref bool madeData)
        {
            PlayerCharacter member = party[i];
            if (!member)
                return;
            Character key = member.GetCharacter();
            BattleCharacter combatant = member.GetCombatant();
            if (i > 0 && party[i - 1])
            {
                FollowTarget2D follower = member.GetComponent<FollowTarget2D>();
                if (follower)
                    follower.target = party[i - 1].transform;
                // A member that walks after the one before it (its prefab cannot name a copy) is told
                // whom to follow here too.
                PartyFollower walker = member.GetComponent<PartyFollower>();
                if (walker)
                    walker.leader = party[i - 1].transform;
            }
            CharacterLevelData level = SaveUtility.LoadCharacterRecord1(key);
            if (member.characterLevel && level != null)
                member.characterLevel.LoadProgress(level);
            CharacterStatsData stats = SaveUtility.LoadCharacterRecord2(key);
            if (combatant && combatant.stats && stats != null)
                combatant.stats.SetValues(stats);
            if (i == 0)
                return;
            if (stats == null && SaveUtility.SaveCharacterRecord2(member, false))
                madeData = true;
            LoadBadges(member, key, combatant);
            if (combatant && combatant.stats)
                combatant.stats.SetHP(combatant.stats.GetMaxHP());
            if (!topLevelReported && member.characterLevel)
                member.characterLevel.LevelGained += OnLevelGained;
        }

        static void LoadBadges(PlayerCharacter member, Character key, BattleCharacter combatant)
        {
            CharacterBadges badges = member.GetBadges();
            if (!badges)
                return;
            CharacterBadgesData saved = SaveUtility.LoadCharacterRecord3(key);
            if (saved != null)
                badges.LoadBadges(saved);
            else
                badges.ResetSlots();
            foreach (CharacterBadge worn in badges.equipped)
                if (worn)
                    worn.character = combatant;
        }

        static IEnumerator FadeSprite(sp2dBaseSprite sprite, Color to, float seconds)
        {
            Color from = sprite.GetColor();
            for (float t = 0f; t < seconds; t += Time.deltaTime)
            {
                if (!sprite)
                    yield break;
                sprite.SetColor(Color.Lerp(from, to, t / seconds));
                yield return null;
            }
            if (sprite)
                sprite.SetColor(to);
        }
    }
}
