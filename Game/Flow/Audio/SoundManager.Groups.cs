using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace Flow
{
    // The sound groups and the clip table. The two standard groups keep their volume (a float) and their
    // mute flag (an integer 0 or 1) in the player preferences; groups that a play names come into being
    // at volume 1, unmuted, and are not stored.
    public partial class SoundManager
    {
        const string kPreferencePrefix = "SoundGroup.";
        const string kVolumeSuffix = ".Volume";
        const string kMuteSuffix = ".Mute";
        const string kDuplicateClipName = "SoundManager: a clip is already listed under the name ";
        const string kDuplicateClip = "SoundManager: the clip is already listed, under another name than ";
        const string kDuplicateGroup = "SoundManager: the group '{0}' exists already";
        const string kMissingGroup = "SoundManager: there is no group '{0}'";

        string lastPlayedGroupName;
        SoundGroup lastPlayedGroup;

        public static string GroupVolumeKey(string groupName) { return kPreferencePrefix + groupName + kVolumeSuffix; }
        public static string GroupMuteKey(string groupName) { return kPreferencePrefix + groupName + kMuteSuffix; }

        public void AddClip(AudioClip clip, string clipName)
        {
            if (clipName == null || !clip)
                return;
            if (clips.ContainsKey(clipName))
            {
                Debug.LogError(kDuplicateClipName + clipName);
                return;
            }
            if (clips.ContainsValue(clip))
            {
                Debug.LogError(kDuplicateClip + clipName);
                return;
            }
            clips.Add(clipName, clip);
        }

        public void RemoveClip(string clipName)
        {
            AudioClip clip;
            if (clipName == null || !clips.TryGetValue(clipName, out clip))
                return;
            if (clip != null)
                lastStartByClip.Remove(clip.GetInstanceID());
            clips.Remove(clipName);
        }

        public void CreateGroup(string groupName, float volume)
        {
            if (groupName == null)
                return;
            if (groups.ContainsKey(groupName))
            {
                Debug.LogError(string.Format(kDuplicateGroup, groupName));
                return;
            }
            groups.Add(groupName, new SoundGroup(volume));
        }

        // Also changes the volume of what the group plays now.
        public void SetGroupVolume(string groupName, float volume) { ApplyGroupVolume(groupName, volume, true); }

        // Stored without an explicit save; a fade's steps pass store = false.
        void ApplyGroupVolume(string groupName, float volume, bool store)
        {
            SoundGroup group = FindGroup(groupName);
            if (group == null)
            {
                Debug.LogError(string.Format(kMissingGroup, groupName));
                return;
            }
            group.SetVolume(volume);
            if (store)
                PlayerPrefs.SetFloat(GroupVolumeKey(groupName), volume);
            for (int i = 0; i < group.sources.Count; ++i)
                group.sources[i].volume = volume;
            if (groupName == EffectsGroup)
                FollowEffects(group);
        }

        // 0 while muted; 1 for a group that does not exist.
        public float GetGroupVolume(string groupName)
        {
            SoundGroup group = FindGroup(groupName);
            return group != null ? group.GetVolume() : 1f;
        }

        // Stored and saved at once. Missing groups are ignored.
        public void SetGroupMute(string groupName, bool mute)
        {
            SoundGroup group = FindGroup(groupName);
            if (group == null)
                return;
            group.SetMute(mute);
            PlayerPrefs.SetInt(GroupMuteKey(groupName), mute ? 1 : 0);
            PlayerPrefs.Save();
            for (int i = 0; i < group.sources.Count; ++i)
                group.sources[i].mute = group.IsMuted();
            if (groupName == EffectsGroup)
                FollowEffects(group);
        }

        // The UI sounds are effects: the player's effects volume and switch hold for them too.
        void FollowEffects(SoundGroup effects)
        {
            AudioSource source = uiSounds ? uiSounds.audioSource : null;
            if (!source)
                return;
            source.volume = effects.GetVolume();
            source.mute = effects.IsMuted();
        }

        // A source that a behaviour plays itself, past the manager, keeps to its group's switch: muted
        // while the player has the group off.
        public static void FollowGroupSwitch(AudioSource source, string groupName)
        {
            SoundManager manager = GetInstance();
            bool muted = manager && manager.IsGroupMuted(groupName);
            if (source.mute != muted)
                source.mute = muted;
        }

        public bool IsGroupMuted(string groupName)
        {
            SoundGroup group = FindGroup(groupName);
            return group != null && group.IsMuted();
        }

        // The group a play names, made at volume 1 when missing. Plays mostly name the group of the play
        // before them, by the same string: that one is kept, as groups are never removed.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        SoundGroup GroupForPlay(string groupName)
        {
            return ReferenceEquals(groupName, lastPlayedGroupName) ? lastPlayedGroup : GroupForNewName(groupName);
        }

        SoundGroup GroupForNewName(string groupName)
        {
            SoundGroup group;
            if (!groups.TryGetValue(groupName, out group))
            {
                group = new SoundGroup(1f);
                groups.Add(groupName, group);
            }
            lastPlayedGroupName = groupName;
            lastPlayedGroup = group;
            return group;
        }

        SoundGroup FindGroup(string groupName)
        {
            SoundGroup group;
            return groupName != null && groups.TryGetValue(groupName, out group) ? group : null;
        }
    }
}
