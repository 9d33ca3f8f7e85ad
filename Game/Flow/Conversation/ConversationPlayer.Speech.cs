using System.Collections;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // Spoken lines: the speaker's portrait, the balloon with its typed line, and the tap that goes on.
    public partial class ConversationPlayer
    {
        const string kSwitchLog = "ConversationPlayer: the speaker changes for the line ";
        const float kBalloonGap = 5f;
        const float kLineSoundDelay = 0.3f;

        static void ShowSprite(sp2dBaseSprite sprite, string spriteName)
        {
            if (!sprite)
                return;
            sp2dSpriteCollectionData collection = sprite.GetCollection();
            bool shown = !string.IsNullOrEmpty(spriteName) && collection &&
                         collection.GetSpriteIdByName(spriteName, -1) >= 0;
            if (shown)
                sprite.SetSpriteByName(spriteName);
            sprite.gameObject.SetActive(shown);
        }

        // A mirrored portrait stays mirrored; the alternate balloon shows it at double size.
        static void SetUpPortrait(ConversationPortrait portrait, ConversationLine line)
        {
            if (portrait.mainSprite)
                portrait.mainSprite.SetSpriteByName(line.mainSprite);
            ShowSprite(portrait.secondSprite, line.secondSprite);
            ShowSprite(portrait.thirdSprite, line.thirdSprite);
            float s = portrait.mainSprite && portrait.mainSprite.GetScale().x < 0 ? -1f : 1f;
            Vector3 scale = line.alternateBalloon ? new Vector3(s * 2f, 2f, 1f) : new Vector3(s, 1f, 1f);
            foreach (sp2dBaseSprite sprite in new[] { portrait.mainSprite, portrait.secondSprite, portrait.thirdSprite })
                if (sprite)
                    sprite.SetScale(scale);
        }

        IEnumerator PlaySpeechLine(ConversationLine line)
        {
            bool left = line.side == ConversationLine.kLeftSide;
            ConversationPortrait portrait = left ? leftPortrait : rightPortrait;
            ConversationPortrait listener = left ? rightPortrait : leftPortrait;
            string enterClip = (left ? PortraitClip.PortraitLeftEnter : PortraitClip.PortraitRightEnter).ToString();
            string exitClip = (left ? PortraitClip.PortraitLeftExit : PortraitClip.PortraitRightExit).ToString();
            Vector3 position = left ? leftBalloonPosition : rightBalloonPosition;
            if (!string.IsNullOrEmpty(line.listenerSprite) && listener && listener.secondSprite)
                listener.secondSprite.SetSpriteByName(line.listenerSprite);
            bool speakerChanged = portrait && portrait.GetSpeaker() != line.speaker;
            if (portrait)
                portrait.SetSpeaker(line.speaker);

            if (!string.IsNullOrEmpty(line.textKey))
                line.text = Language.GetText(line.textKey, kTextTable);
            SpeechBalloon balloon = null;
            if (!string.IsNullOrEmpty(line.text))
                balloon = TakeBalloon();
            if (balloon)
            {
                balloon.transform.localPosition = position;
                balloon.SetAlternateBalloon(line.alternateBalloon);
                balloon.SetAlternateText(line.alternateText);
                balloon.SetSpeaker(line.speaker);
                balloon.SetLine(line.text);
                sp2dNineSliceSprite shape = balloon.GetCurrentBalloon();
                ShiftBalloons((shape ? shape.Dimensions.y : 0f) + kBalloonGap);
            }

            if (portrait)
            {
                Animation animation = portrait.animationComponent;
                if (!portrait.gameObject.activeSelf)
                {
                    SetUpPortrait(portrait, line);
                    portrait.gameObject.SetActive(true);
                    PlayClip(animation, enterClip);
                    yield return StartCoroutine(WaitForClip(animation));
                }
                else if (speakerChanged)
                {
                    PlayClip(animation, exitClip);
                    yield return StartCoroutine(WaitForClip(animation));
                    Debug.Log(kSwitchLog + "\"" + line.id + "\"");
                    SetUpPortrait(portrait, line);
                    PlayClip(animation, enterClip);
                    yield return StartCoroutine(WaitForClip(animation));
                }
                else
                {
                    SetUpPortrait(portrait, line);
                }
            }

            if (balloon)
            {
                balloon.gameObject.SetActive(true);
                balloon.SetFlipped(left);
                Animation animation = AnimationOf(balloon);
                PlayClip(animation, BalloonClip.BalloonEnter.ToString());
                PlaySound(lineSound, kLineSoundDelay);
                yield return StartCoroutine(WaitForClip(animation));
                PlaySound(line.sound, 0f);
                yield return StartCoroutine(balloon.TypeText());
                PlayClip(animation, BalloonClip.BalloonIdle.ToString());
                shownBalloons.Insert(0, balloon);
                do
                    yield return null;
                while (!Input.GetMouseButtonDown(0));
                PlaySound(tapSound, 0f);
            }
            NextLineAfter(line);
        }
    }
}
