using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence.Social;
using World;

namespace Battle
{
    // Level-up rewards shown between rooms under their own jingle, the music dimmed while the game is
    // paused, and the two party-wide achievements.
    public partial class ExplorationManager
    {
        public const string kRewardPopupPrefab = "LevelUpRewardPopup";
        public const string kJingleKey = "level_up_jingle";
        static readonly Vector3 popupPlace = new Vector3(0f, -150f, 0f);
        const float kPausedMusicVolume = 0.35f;
        float musicVolumeBeforePause = 1.0f;
        bool musicDimmed;

        static bool HasPendingReward(PlayerCharacter member)
        {
            return member && member.characterLevel && member.characterLevel.HasPendingReward();
        }

        public IEnumerator ShowLevelUpRewards(bool block)
        {
            if (block)
                AddBlock(this);
            if (itemMenuHooked)
                HookItemMenu(false);
            SoundManager sounds = SoundManager.GetInstance();
            foreach (PlayerCharacter member in new List<PlayerCharacter>(party))
            {
                if (!HasPendingReward(member))
                    continue;
                LevelUpRewardPopup popup = SpawnRewardPopup();
                if (!popup)
                    break;
                if (sounds && !sounds.HasKey(kJingleKey))
                {
                    if (sounds.HasKey(kMusicKey))
                        sounds.FadeOutKeyed(kMusicKey, 1.0f);
                    if (popup.jingle)
                    {
                        sounds.PlayKeyedClip(popup.jingle, kJingleKey, 0f, true, 0f, 128, SoundManager.MusicGroup);
                        sounds.FadeKeyedVolume(kJingleKey, 1.0f, 0.5f);
                    }
                }
                while (HasPendingReward(member))
                {
                    int counter = member.characterLevel.progress.rewardCounter;
                    IEnumerator shown = popup.ShowRewards(member);
                    while (shown.MoveNext())
                        yield return shown.Current;
                    popup.Hide();
                    // A popup that took nothing would be shown again for ever.
                    if (member.characterLevel.progress.rewardCounter == counter)
                    {
                        Debug.LogError("ExplorationManager: the reward popup took no reward for " + member.name);
                        break;
                    }
                }
                ObjectPool.DespawnStatic(popup.gameObject, false);
            }
            if (sounds && sounds.HasKey(kJingleKey))
                sounds.FadeOutKeyed(kJingleKey, 0.5f);
            if (sounds && levelMusic && !sounds.HasKey(kMusicKey))
            {
                sounds.PlayKeyedClip(levelMusic, kMusicKey, 0f, true, 0f, 128, SoundManager.MusicGroup);
                sounds.FadeKeyedVolume(kMusicKey, 1.0f, 0.5f);
            }
            if (block)
                RemoveBlock(this);
            if (!itemMenuHooked)
                HookItemMenu(true);
        }

        static LevelUpRewardPopup SpawnRewardPopup()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kRewardPopupPrefab, false, Vector3.zero, true) : null;
            LevelUpRewardPopup popup = spawned ? spawned.GetComponent<LevelUpRewardPopup>() : null;
            if (!popup)
            {
                Debug.LogError("ExplorationManager: the pool has no " + kRewardPopupPrefab);
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                return null;
            }
            HudRoot hud = HudRoot.Instance;
            if (hud && hud.messageLayer)
                popup.transform.SetParent(hud.messageLayer, false);
            popup.transform.localPosition = popupPlace;
            return popup;
        }

        // The music is dimmed to 0.35 of the player's own volume while paused and given that volume back
        // after: a fixed 1.0 on resume would overwrite the volume the player chose in the settings.
        public void OnPauseChanged(bool paused)
        {
            SoundManager sounds = SoundManager.GetInstance();
            HudRoot hud = HudRoot.Instance;
            Component screen = hud ? hud.pauseScreen : null;
            if (paused)
            {
                if (screen && screen.gameObject.activeSelf)
                    return;
                if (sounds && !musicDimmed)
                {
                    musicVolumeBeforePause = sounds.GetGroupVolume(SoundManager.MusicGroup);
                    musicDimmed = true;
                    sounds.SetGroupVolume(SoundManager.MusicGroup, kPausedMusicVolume * musicVolumeBeforePause);
                }
                PauseScreen pauseScreen = screen as PauseScreen;
                if (pauseScreen)
                    pauseScreen.Show();
            }
            else if (sounds && musicDimmed)
            {
                musicDimmed = false;
                sounds.SetGroupVolume(SoundManager.MusicGroup, musicVolumeBeforePause);
            }
        }

        public void SetPaused() { PauseState.GetInstance().Pause(); }

        // The leader's level does not count; a party of one has nobody left to wait for.
        public void OnLevelGained(BattleCharacter character, int level)
        {
            for (int i = 1; i < party.Count; i++)
            {
                CharacterLevel progress = party[i] ? party[i].characterLevel : null;
                if (!progress || !progress.IsMaxLevel())
                    return;
            }
            SocialSystem.UnlockAchievement(kTopLevelAchievement);
        }

        // Every member, the leader too, must know every ability its level rewards teach.
        public void OnAbilityLearned(Ability learned)
        {
            foreach (PlayerCharacter member in party)
                if (!member || !member.characterLevel || !member.characterLevel.KnowsAllLevelAbilities())
                    return;
            SocialSystem.UnlockAchievement(kAllAbilitiesAchievement);
            foreach (PlayerCharacter member in party)
                if (member && member.GetCombatant())
                    member.GetCombatant().AbilityLearned -= OnAbilityLearned;
        }
    }
}
