using NorvoEngine;

namespace Battle
{
    // An enemy that raises a shield in stance 1: other clips and hurt sound, and a ShieldGuard on its
    // object. It starts in stance 0 without applying it, so the prefab's sounds stay until a change.
    public class ShieldStanceBC : BattleCharacter
    {
        public AudioClip stance0HurtSound;
        public AudioClip stance1HurtSound;
        public Component addedComponent;
        public int stance;

        public void SetStance(int value)
        {
            if (value == stance)
                return;
            stance = value;
            bool raised = value == 1;
            string idle = raised ? KindClips.kShieldIdle : KindClips.StandardStanceIdle;
            clipNames.stanceIdle = clipNames.impairedIdle = idle;
            clipNames.lowHealthIdle = raised ? KindClips.kShieldWeakIdle : KindClips.StandardLowHealthIdle;
            clipNames.hurt = clipNames.impairedHurt = raised ? KindClips.kShieldHurt : KindClips.StandardHurt;
            clipNames.defeat = raised ? KindClips.kShieldDefeat : KindClips.StandardDefeat;
            AudioClip hurtSound = raised ? stance1HurtSound : stance0HurtSound;
            if (hurtSound)
            {
                sounds.hurtSounds.Clear();
                sounds.hurtSounds.Add(hurtSound);
            }
            if (raised)
            {
                if (!addedComponent)
                    addedComponent = gameObject.AddComponent<ShieldGuard>();
            }
            else if (addedComponent)
            {
                Destroy(addedComponent);
                addedComponent = null;
            }
            RefreshIdle();
        }

        public int GetStance() { return stance; }
    }
}
