using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // One offered answer of a choice line: its text, its animation and the item the player taps.
    public class ChoiceLabel : MonoBehaviour
    {
        public Animation animationComponent;
        public sp2dTextMesh text;
        public sp2dUIItem item;
        ConversationAnswer answer;

        public ConversationAnswer GetAnswer() { return answer; }

        // A keyed answer takes its text from the conversation table.
        public void SetAnswer(ConversationAnswer value)
        {
            answer = value;
            if (answer == null)
                return;
            if (!string.IsNullOrEmpty(answer.textKey))
                answer.text = Language.GetText(answer.textKey, ConversationPlayer.kTextTable);
            if (text)
            {
                text.SetText(answer.text);
                text.CommitAllPending();
            }
        }
    }
}
