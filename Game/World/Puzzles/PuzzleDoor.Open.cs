using System.Collections;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // The opening: the camera shakes under a looping rumble, the door slides open and the exit is freed.
    public partial class PuzzleDoor
    {
        public const string kOpenSoundKey = "puzzle_door_open";
        public const string kOpenState = "DoorOpen";
        static readonly Vector3 firstShake = new Vector3(2f, 2f, 0f);
        static readonly Vector3 secondShake = new Vector3(1f, 1f, 0f);
        const float kShakeDecay = 0.9f;
        const float kOpenHold = 2f; // seconds after the leaves start to move
        const float kSoundFade = 0.5f;

        IEnumerator OpenRoutine()
        {
            CameraRig rig = CameraRig.GetInstance();
            CameraShaker shaker = rig ? rig.componentB : null;
            if (shaker)
            {
                shaker.damping = kShakeDecay;
                shaker.StartShake(firstShake, true);
            }
            SoundManager sounds = SoundManager.GetInstance();
            AudioSource rumble = sounds && openSound ? sounds.PlayKeyedClip(openSound, kOpenSoundKey, openVolume, true,
                                                                             0f, 128, SoundManager.EffectsGroup)
                                                     : null;
            while (shaker && shaker.IsShaking())
            {
                if (rumble)
                    rumble.volume = openVolume * (shaker.positionAmplitude.x / firstShake.x);
                yield return null;
            }
            Show(openShowA, true);
            Show(openShowB, true);
            if (animator)
                animator.Play(kOpenState);
            else
                ShowOpened();
            if (shaker)
                shaker.StartShake(secondShake, true);
            if (rumble)
                rumble.volume = openVolume;
            opened = true;
            yield return new WaitForSeconds(kOpenHold);
            if (shaker)
                shaker.damping = kShakeDecay;
            if (sounds)
                sounds.FadeOutKeyed(kOpenSoundKey, kSoundFade);
            if (roomLink)
                roomLink.data.blocked1 = false;
            if (HasScene(afterOpenScene))
                yield return StartCoroutine(ConversationPlayer.Play(afterOpenScene));
        }
    }
}
