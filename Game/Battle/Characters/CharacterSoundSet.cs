using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The seven sound lists of a character; the actions read the ones the character itself does not.
    [Serializable]
    public class CharacterSoundSet
    {
        public List<AudioClip> attackSounds = new List<AudioClip>();
        public List<AudioClip> blockSounds = new List<AudioClip>();
        public List<AudioClip> swingSounds = new List<AudioClip>();
        public List<AudioClip> hurtSounds = new List<AudioClip>();
        public List<AudioClip> lowHealthSounds = new List<AudioClip>();
        public List<AudioClip> cheerSounds = new List<AudioClip>();
        public List<AudioClip> defeatSounds = new List<AudioClip>();
    }
}
