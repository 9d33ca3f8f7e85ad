using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // The small ring in the world around a party member: its health as a round gauge and two sprites that
    // flash. Spawned from the pool by the member, which binds itself and returns the ring when done.
    public class MemberRing : MonoBehaviour
    {
        public const float kBlinkStepSeconds = 0.2f; // one way of a blink
        public const string kColourProperty = "color";

        public sp2dBaseSprite background;
        public sp2dBaseSprite[] warningSprites = new sp2dBaseSprite[0];
        public GameObject decoration;
        public RadialFill healthRing;
        public PlayerCharacter member;
        LerpworkSequence blinkSequence;

        public void SetMember(PlayerCharacter value)
        {
            if (value == member)
                return;
            member = value;
            if (healthRing)
                healthRing.SetAngle(360f * GetFraction());
        }

        // The HP fraction the gauge shows, 0 without a member.
        public float GetFraction()
        {
            BattleCharacter character = member ? member.GetCombatant() : null;
            return character && character.stats ? character.stats.GetHealthFraction() : 0f;
        }

        public void Blink(Color colour, int times)
        {
            CompleteBlink();
            blinkSequence = MakeBlink(warningSprites, colour, times, OnBlinkDone);
        }

        // Loops 2 x times, there and back, every sprite to the colour in one step.
        public static LerpworkSequence MakeBlink(sp2dBaseSprite[] sprites, Color colour, int times, TweenCallback done)
        {
            var sequence = new LerpworkSequence(
                new LerpworkSequenceParams().Loops(2 * times, LerpworkLoopKind.PingPong).OnComplete(done));
            foreach (sp2dBaseSprite sprite in sprites)
                if (sprite)
                    sequence.Insert(0f, Lerpwork.To(sprite, kBlinkStepSeconds,
                                                    new LerpworkParams().Prop(kColourProperty, colour).Ease(EaseKind.Linear)));
            if (sequence.duration <= 0f)
                sequence.AppendInterval(kBlinkStepSeconds);
            sequence.Play();
            return sequence;
        }

        void OnBlinkDone() { blinkSequence = null; }

        void CompleteBlink()
        {
            if (blinkSequence == null)
                return;
            LerpworkSequence running = blinkSequence;
            blinkSequence = null;
            running.Complete();
        }

        public bool IsBlinking() { return blinkSequence != null; }

        public IEnumerator WaitForBlink()
        {
            while (IsBlinking())
                yield return null;
        }

        public void ResetLook()
        {
            CompleteBlink();
            if (background)
                background.SetSpriteByName(ActionButton.defaultBackgroundName);
            if (decoration)
                decoration.SetActive(true);
        }
    }
}
