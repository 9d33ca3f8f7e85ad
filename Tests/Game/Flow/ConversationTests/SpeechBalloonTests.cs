using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class SpeechBalloonTests : ConversationFixture
    {
        SpeechBalloon StartedBalloon()
        {
            SpeechBalloon balloon = MakeBalloon();
            Frames.Run(1, kFrame);
            return balloon;
        }

        [Test]
        public void ALineTypesOneLetterAStepAndAHeldTouchShowsTheRest()
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.SetLine("abc");
            Running typing = Start(balloon, balloon.TypeText());
            sp2dTextMesh text = balloon.GetCurrentText();
            Assert.AreEqual("a", text.GetText());
            Wait(0.03f);
            Assert.AreEqual("ab", text.GetText());
            Wait(0.03f);
            Assert.AreEqual("abc", text.GetText());
            Assert.IsFalse(typing.done, "the last letter waits its interval too");
            Wait(0.03f);
            Assert.IsTrue(typing.done);

            balloon.SetLine("abcdefgh");
            typing = Start(balloon, balloon.TypeText());
            Assert.AreEqual("a", text.GetText());
            Pointer.Down(0f, 0f);
            Wait(0.03f);
            Assert.AreEqual("abcdefgh", text.GetText(), "held at the next step");
            Wait(0.03f);
            Assert.IsTrue(typing.done);
        }

        // A line types from its upper left, lifted by its height so that it grows down, and rests at its
        // lower left where it stood.
        [Test]
        public void ALineTypesFromItsUpperLeftAndRestsAtItsLowerLeft()
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.SetLine("abc");
            sp2dTextMesh text = balloon.GetCurrentText();
            Vector3 placed = text.transform.localPosition;
            float height = Mathf.Abs(text.EstimateBoundsForString("abc").size.y);
            Running typing = Start(balloon, balloon.TypeText());
            Assert.AreEqual(0, text.GetAnchor(), "upper left while typing");
            Assert.AreEqual(placed.y + height, text.transform.localPosition.y, 1e-4f);
            Wait(0.1f);
            Assert.IsTrue(typing.done);
            Assert.AreEqual(6, text.GetAnchor(), "lower left once typed");
            Assert.AreEqual(placed, text.transform.localPosition);
        }

        [Test]
        public void AnArabicLineShowsAtOnceAndStaysAnchoredAtItsLowerRight()
        {
            SpeechBalloon balloon = StartedBalloon();
            Language.SwitchLanguage("AR");
            try
            {
                balloon.SetLine("abc");
                sp2dTextMesh text = balloon.GetCurrentText();
                Vector3 placed = text.transform.localPosition;
                Running typing = Start(balloon, balloon.TypeText());
                Assert.AreEqual(balloon.line, text.GetText(), "the whole line at the first pass");
                Assert.AreEqual(placed, text.transform.localPosition, "typed where it was placed");
                Assert.IsFalse(typing.done, "one letter interval still follows");
                Wait(0.03f);
                Assert.IsTrue(typing.done);
                Assert.AreEqual(8, text.GetAnchor(), "lower right");
                Assert.AreEqual(placed, text.transform.localPosition, "not moved back");
            }
            finally
            {
                Language.SwitchLanguage("EN");
            }
        }

        [Test]
        public void ATypingSoundThatIsRefusedLeavesTheLineSilentButTyped()
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.typingSound = Keep(AudioClip.Create("Typing", 441000, 1, 44100, false, false));
            AudioClip other = Keep(AudioClip.Create("Other", 441000, 1, 44100, false, false));
            AudioSource holder = sound.PlayKeyedClip(other, SpeechBalloon.kTypingKey, 1f, true, 0f, 128, null);
            balloon.SetLine("ab");
            LogCapture.Start();
            Running typing = Start(balloon, balloon.TypeText());
            Wait(0.07f);
            StringAssert.Contains("already playing", LogCapture.Stop());
            Assert.IsTrue(typing.done);
            Assert.AreEqual("ab", balloon.GetCurrentText().GetText());
            Assert.IsTrue(holder.loop, "the source playing under the key is not touched");
        }

        [Test]
        public void TheTypingSoundLoopsWhileTypingAndStopsLoopingAfter()
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.typingSound = Keep(AudioClip.Create("Typing", 441000, 1, 44100, false, false));
            balloon.SetLine("ab");
            Running typing = Start(balloon, balloon.TypeText());
            AudioSource source = sound.GetKeyedSource(SpeechBalloon.kTypingKey);
            Assert.IsTrue(source.loop);
            Wait(0.07f);
            Assert.IsTrue(typing.done);
            Assert.IsFalse(source.loop);
        }

        [TestCase(0, 244, 200, 129)]
        [TestCase(4, 255, 255, 255)]
        [TestCase(5, 125, 37, 202)]
        [TestCase(6, 125, 37, 202)]
        public void ASpeakerSetsTheBalloonAccentsAndTextColour(int speaker, int r, int g, int b)
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.SetSpeaker(speaker);
            string sprite = SpeechBalloon.SpriteNameOf(speaker);
            Assert.AreEqual(collection.GetSpriteIdByName(sprite, -1), balloon.balloonA.GetSpriteId());
            Color colour = balloon.textA.GetColor();
            Assert.AreEqual(new Color(r / 255f, g / 255f, b / 255f, 1f).ToString(), colour.ToString());
            if (speaker == 6)
                Assert.AreEqual(SpeechBalloon.SpriteNameOf(5), sprite, "speaker 6 looks like 5");
        }

        [Test]
        public void TheSameSpeakerAgainIsNotRestyled()
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.SetSpeaker(2);
            balloon.textA.SetColor(Color.black);
            balloon.SetSpeaker(2);
            Assert.AreEqual(Color.black, balloon.textA.GetColor());
            balloon.SetSpeaker(3);
            Assert.AreNotEqual(Color.black, balloon.textA.GetColor());
        }

        [Test]
        public void TheAlternateTextCountsOnlyWithTheAlternateBalloon()
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.SetAlternateText(true);
            balloon.SetLine("quiet");
            Assert.AreSame(balloon.textA, balloon.GetCurrentText());
            Assert.IsFalse(balloon.textB.gameObject.activeSelf);
            Assert.AreEqual("quiet", balloon.line);

            balloon.SetAlternateBalloon(true);
            balloon.SetLine("loud");
            Assert.AreSame(balloon.textB, balloon.GetCurrentText());
            Assert.AreSame(balloon.balloonB, balloon.GetCurrentBalloon());
            Assert.IsFalse(balloon.balloonA.gameObject.activeSelf);
            Assert.AreEqual("LOUD", balloon.line);
        }

        // An Arabic line rests where the same line in English does, from its right edge: inside the
        // balloon, on either side of the speaker.
        [TestCase(false)]
        [TestCase(true)]
        public void AnArabicLineRestsInsideItsBalloonWhereAnEnglishOneDoes(bool flipped)
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.SetFlipped(flipped);
            balloon.SetLine("abcd");
            float left = balloon.GetCurrentText().transform.localPosition.x;
            Language.SwitchLanguage("AR");
            try
            {
                balloon.SetLine("abcd");
                sp2dTextMesh text = balloon.GetCurrentText();
                Assert.AreEqual(8, text.GetAnchor(), "placed for its right edge");
                Assert.AreEqual(left + 40f, text.transform.localPosition.x, 1e-3f, "four glyphs of 10 from the left");
                float balloonAt = balloon.balloonA.transform.localPosition.x;
                float w = balloon.balloonA.Dimensions.x;
                float balloonRight = flipped ? balloonAt + w : balloonAt;
                Assert.Less(text.transform.localPosition.x, balloonRight, "inside the balloon");
            }
            finally
            {
                Language.SwitchLanguage("EN");
            }
        }

        [Test]
        public void TheBalloonFitsTheTextAndItsTailFollowsTheSide()
        {
            SpeechBalloon balloon = StartedBalloon();
            balloon.SetLine("abcd");
            Vector2 size = balloon.balloonA.Dimensions;
            Assert.AreEqual(40f + 30f, size.x, 1e-3f, "four glyphs of 10 and the padding");
            Assert.Greater(size.y, 44f);
            Assert.AreEqual(-20f, balloon.balloonA.transform.localPosition.x, 1e-4f);
            Assert.AreEqual(-25f, balloon.tail.localPosition.x, 1e-4f);

            balloon.SetFlipped(true);
            Assert.IsTrue(balloon.balloonA.GetFlipX());
            Assert.AreEqual(20f, balloon.balloonA.transform.localPosition.x, 1e-4f, "mirrored about the middle");
            Assert.AreEqual(20f + size.x - 5f, balloon.tail.localPosition.x, 1e-4f);
            Assert.AreEqual(size.y - 6f, balloon.tail.localPosition.y, 1e-4f);
        }
    }
}
