using System.Collections;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The comic balloon of a spoken line: a nine-slice balloon sized to the wrapped text, a tail towards
    // the speaker, the speaker's colours, and text typed out letter by letter with a looping sound.
    // Holding a touch shows the rest of the line at once. The conversation player drives it:
    //   balloon.SetSpeaker(2); balloon.SetLine("Hello"); yield return StartCoroutine(balloon.TypeText());
    public class SpeechBalloon : MonoBehaviour
    {
        public const string kTypingKey = "SpeechBalloonTyping";
        public const string kAccentSuffix = "_accent";
        public const int kArabic = (int)LanguageCode.AR;
        // Extra balloon size around the text, in units.
        public const float kPaddingX = 30f;
        public const float kPaddingY = 44f;
        // Anchor 8 (lower right): Arabic lines grow from the right.
        const int kArabicAnchor = 8;
        const int kTypingAnchor = 0;  // upper left, while a line types
        const int kRestingAnchor = 6; // lower left, once it is typed

        // Balloon sprite by speaker 0-6; speakers 5 and 6 share one.
        static readonly string[] kSpeakerSprites = {
            "balloon_warm", "balloon_pink", "balloon_coral", "balloon_lilac", "balloon_white", "balloon_violet",
            "balloon_violet",
        };
        // Text colour by speaker, in 1/255.
        static readonly Color[] kSpeakerColours = {
            Rgb(244, 200, 129), Rgb(255, 199, 227), Rgb(255, 202, 194), Rgb(216, 176, 244), Rgb(255, 255, 255),
            Rgb(125, 37, 202), Rgb(125, 37, 202),
        };

        public sp2dNineSliceSprite balloonA;
        public sp2dNineSliceSprite balloonB;
        public sp2dTextMesh textA;
        public sp2dTextMesh textB;
        public Transform tail;
        public sp2dBaseSprite accent1;
        public sp2dBaseSprite accent2;
        public AudioClip typingSound;
        public string line = "";
        public float letterInterval = 0.03f;
        public int speaker;
        public bool flipped;
        public bool alternateBalloon;
        public bool alternateText;
        public float balloonX;
        public Vector3 tailPosition;
        public Bounds textBounds;

        sp2dNineSliceSprite currentBalloon;
        sp2dTextMesh currentText;
        bool placementKept;

        static Color Rgb(int r, int g, int b) { return new Color(r / 255f, g / 255f, b / 255f, 1f); }

        public static string SpriteNameOf(int speaker) { return InRange(speaker) ? kSpeakerSprites[speaker] : null; }
        public static Color ColourOf(int speaker) { return InRange(speaker) ? kSpeakerColours[speaker] : Color.white; }
        static bool InRange(int speaker) { return speaker >= 0 && speaker < kSpeakerSprites.Length; }

        static bool IsArabic() { return (int)Language.GetCurrentLanguage() == kArabic; }

        void Start()
        {
            KeepPlacement();
            ApplyStyle();
        }

        // The prefab's balloon x and tail position, kept once: a pooled balloon is styled and laid out
        // before it is first shown, so this cannot wait for Start.
        void KeepPlacement()
        {
            if (placementKept)
                return;
            placementKept = true;
            if (balloonA)
                balloonX = balloonA.transform.localPosition.x;
            if (tail)
                tailPosition = tail.localPosition;
        }

        public int GetSpeaker() { return speaker; }
        public bool GetFlipped() { return flipped; }
        public bool GetAlternateBalloon() { return alternateBalloon; }
        public bool GetAlternateText() { return alternateText; }
        public sp2dNineSliceSprite GetCurrentBalloon() { EnsureStyled(); return currentBalloon; }
        public sp2dTextMesh GetCurrentText() { EnsureStyled(); return currentText; }

        public void SetSpeaker(int value)
        {
            if (value == speaker)
                return;
            speaker = value;
            ApplyStyle();
        }

        public void SetAlternateBalloon(bool value)
        {
            if (value == alternateBalloon)
                return;
            alternateBalloon = value;
            ApplyStyle();
        }

        public void SetAlternateText(bool value)
        {
            if (value == alternateText)
                return;
            alternateText = value;
            ApplyStyle();
        }

        public void SetFlipped(bool value)
        {
            if (value == flipped)
                return;
            flipped = value;
            Layout();
        }

        void EnsureStyled()
        {
            if (!currentBalloon && !currentText)
                ApplyStyle();
        }

        static void Show(Component component, bool shown)
        {
            if (component)
                component.gameObject.SetActive(shown);
        }

        public void ApplyStyle()
        {
            if (alternateBalloon)
            {
                Show(balloonA, false);
                Show(balloonB, true);
                Show(textA, !alternateText);
                Show(textB, alternateText);
                currentBalloon = balloonB;
                currentText = alternateText ? textB : textA;
            }
            else
            {
                Show(balloonB, false);
                Show(textB, false);
                Show(balloonA, true);
                Show(textA, true);
                currentBalloon = balloonA;
                currentText = textA;
            }
            string spriteName = SpriteNameOf(speaker);
            if (spriteName == null)
            {
                Debug.LogWarning("SpeechBalloon: no style for speaker " + speaker);
                return;
            }
            if (currentBalloon)
                currentBalloon.SetSpriteByName(spriteName);
            if (accent1)
                accent1.SetSpriteByName(spriteName + kAccentSuffix);
            if (accent2)
                accent2.SetSpriteByName(spriteName + kAccentSuffix);
            if (currentText)
                currentText.SetColor(ColourOf(speaker));
        }

        public void SetLine(string text)
        {
            KeepPlacement();
            EnsureStyled();
            text = text ?? "";
            if (alternateBalloon && alternateText)
                text = text.ToUpper();
            if (!currentText)
            {
                line = text;
                return;
            }
            textBounds = currentText.EstimateBoundsForString(text);
            if (IsArabic())
            {
                line = text;
                PlaceArabicText();
            }
            else
            {
                line = currentText.FormatText(text);
            }
            currentText.SetText("");
            currentText.CommitAllPending();
            // The text's estimated height counts downwards (negative): the balloon takes its magnitude.
            if (currentBalloon)
                currentBalloon.SetDimensions(new Vector2(Mathf.Abs(textBounds.size.x) + kPaddingX,
                                                         Mathf.Abs(textBounds.size.y) + kPaddingY));
            Layout();
        }

        void PlaceArabicText()
        {
            currentText.SetAnchor(kArabicAnchor);
            currentText.transform.localPosition += new Vector3(textBounds.size.x, 0, 0);
        }

        public void Layout()
        {
            KeepPlacement();
            EnsureStyled();
            if (!currentBalloon)
                return;
            Vector2 size = currentBalloon.Dimensions;
            float w = size.x, h = size.y;
            float textWidth = Mathf.Abs(textBounds.size.x);
            bool arabic = IsArabic();
            Transform balloon = currentBalloon.transform;
            Vector3 at = balloon.localPosition;
            currentBalloon.SetFlipX(flipped);
            at.x = flipped ? -balloonX : balloonX;
            balloon.localPosition = at;
            float textX;
            if (flipped)
            {
                if (tail)
                    tail.localPosition = new Vector3(at.x + w - 5f, at.y + h - 6f, tailPosition.z);
                textX = arabic ? at.x + (w + textWidth) / 2f - 3f : at.x + (w - textWidth) / 2f - 3f;
            }
            else
            {
                if (tail)
                    tail.localPosition = new Vector3(at.x - 5f, at.y + h - 6f, tailPosition.z);
                textX = arabic ? at.x - (w - textWidth) / 2f - 3f : at.x - textWidth - (w - textWidth) / 2f - 3f;
            }
            if (currentText)
            {
                Vector3 textAt = currentText.transform.localPosition;
                currentText.transform.localPosition = new Vector3(textX, textAt.y, textAt.z);
            }
        }

        public IEnumerator TypeText() { return Type(); }

        IEnumerator Type()
        {
            EnsureStyled();
            bool arabic = IsArabic();
            if (!currentText)
                yield break;
            // An Arabic line was placed for its right edge when it was set: typing keeps it there. Any other
            // line types from its upper left, lifted by its height so it grows down to where it will rest.
            int restingAnchor = arabic ? kArabicAnchor : kRestingAnchor;
            Vector3 lift = new Vector3(0f, Mathf.Abs(textBounds.size.y), 0f);
            if (arabic)
                currentText.SetAnchor(kArabicAnchor);
            else
            {
                currentText.SetAnchor(kTypingAnchor);
                currentText.CommitAllPending();
                currentText.transform.localPosition += lift;
            }
            string shown = line ?? "";
            int n = shown.Length;
            int count = 0;
            currentText.SetText("");
            SoundManager sound = SoundManager.GetInstance();
            // A refused sound (its key still sounding from the last line) leaves the line silent.
            AudioSource typing = sound && typingSound
                ? sound.PlayKeyedClip(typingSound, kTypingKey, 1f, true, 0f, 128, SoundManager.EffectsGroup)
                : null;
            while (count < n)
            {
                if (arabic || Input.GetMouseButton(0))
                    count = n;
                else
                    ++count;
                currentText.SetText(shown.Substring(0, count));
                yield return new WaitForSeconds(letterInterval);
            }
            if (typing)
                typing.loop = false;
            currentText.SetAnchor(restingAnchor);
            currentText.CommitAllPending();
            if (!arabic)
                currentText.transform.localPosition -= lift;
        }
    }
}
