using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The heals' voice: a random pick among the move's own voices and the healed target's cheers, moved
    // on by one (wrapping) when it has the name of the pick before it. Each heal keeps that name itself.
    static class VoicePick
    {
        // The move's own voices first, then the target's cheers; missing clips are left out.
        public static List<AudioClip> Gather(IEnumerable<AudioClip> own, BattleCharacter target)
        {
            var voices = new List<AudioClip>();
            foreach (AudioClip clip in own)
                if (clip)
                    voices.Add(clip);
            foreach (AudioClip clip in target.sounds.cheerSounds)
                if (clip)
                    voices.Add(clip);
            return voices;
        }

        public static AudioClip Next(List<AudioClip> voices, ref string lastName)
        {
            if (voices == null || voices.Count == 0)
                return null;
            int index = NorvoEngine.Random.Range(0, voices.Count);
            if (voices[index].name == lastName)
                index = (index + 1) % voices.Count;
            lastName = voices[index].name;
            return voices[index];
        }
    }
}
