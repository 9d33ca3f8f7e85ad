using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // One speaker portrait of the conversation player: three layered sprites and the speaker shown.
    public class ConversationPortrait : MonoBehaviour
    {
        public Animation animationComponent;
        public sp2dBaseSprite thirdSprite;
        public sp2dBaseSprite mainSprite;
        public sp2dBaseSprite secondSprite;
        public int speaker = -1;

        public int GetSpeaker() { return speaker; }

        public void SetSpeaker(int value)
        {
            if (value != speaker)
                speaker = value;
        }
    }
}
