using System.Collections;
using NorvoEngine;

namespace World
{
    // Plays one sound: on every arrival while the event is not done (playOnArrival), or when its turn in
    // the room's events comes.
    public class SoundCueEvent : RoomEvent
    {
        public AudioClip sound;
        public bool playOnArrival;

        public override void Prepare()
        {
            if (playOnArrival)
                Play();
        }

        public override IEnumerator Run()
        {
            if (!playOnArrival)
                Play();
            yield break;
        }

        void Play() { PlayEffect(sound); }
    }
}
