using NorvoEngine;

namespace Flow
{
    // Volume fades through the tweening library, all linear. A keyed fade-out releases its source when it
    // ends; a group fade-out uses a tween of the manager's own clock member only for its timing.
    public partial class SoundManager
    {
        const string kVolumeProperty = "volume";
        const string kClockProperty = "groupFadeClock";
        // Any end value serves: the clock only measures the fade's time.
        const int kClockEnd = 5;

        // Animated by group fades as their clock; nothing reads it.
        public int groupFadeClock { get; set; }

        public void FadeOutKeyed(string key, float duration)
        {
            AudioSource source = FindKeyed(key);
            if (source == null)
            {
                Debug.LogError(kUnknownKeyError + key);
                return;
            }
            // The key stays registered until the release at the end.
            Lerpwork.To(source, duration,
                        new LerpworkParams().Prop(kVolumeProperty, 0f).Ease(EaseKind.Linear).OnComplete(OnFadeOutComplete,
                                                                                                        source));
        }

        public void FadeKeyedVolume(string key, float volume, float duration)
        {
            AudioSource source = FindKeyed(key);
            if (source == null)
            {
                Debug.LogWarning(kUnknownKeyError + key);
                return;
            }
            Lerpwork.To(source, duration, new LerpworkParams().Prop(kVolumeProperty, volume).Ease(EaseKind.Linear));
        }

        // From the group's volume now (0 when muted) down to 0, then every source of the group is released.
        // The steps do not store the volume: the preference keeps the one set before the fade.
        public void FadeOutGroup(string groupName, float duration)
        {
            if (FindGroup(groupName) == null)
                return;
            float startVolume = GetGroupVolume(groupName);
            Lerpwork.To(this, duration,
                        new LerpworkParams()
                            .Prop(kClockProperty, kClockEnd)
                            .Ease(EaseKind.Linear)
                            .OnUpdate(OnGroupFadeUpdate, groupName, startVolume)
                            .OnComplete(OnGroupFadeComplete, groupName));
        }

        // Parameters: the faded source.
        void OnFadeOutComplete(TweenEvent tweenEvent) { ReleaseSource(tweenEvent.parameters[0] as AudioSource); }

        // Parameters: the group's name and its volume when the fade began.
        void OnGroupFadeUpdate(TweenEvent tweenEvent)
        {
            string groupName = (string)tweenEvent.parameters[0];
            float startVolume = (float)tweenEvent.parameters[1];
            LerpworkTween tween = tweenEvent.tween;
            float duration = tween.duration;
            float volume = duration > 0f ? startVolume * (duration - tween.elapsed) / duration : 0f;
            ApplyGroupVolume(groupName, volume, false);
        }

        // Parameters: the group's name.
        void OnGroupFadeComplete(TweenEvent tweenEvent)
        {
            SoundGroup group = FindGroup((string)tweenEvent.parameters[0]);
            if (group != null)
                ReleaseSources(group.sources);
        }
    }
}
