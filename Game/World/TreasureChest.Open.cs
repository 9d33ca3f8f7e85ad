using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // The opening: the leader walks up on the side it came from, the lid opens, everything is granted and
    // saved, and the items are taken out last first.
    public partial class TreasureChest
    {
        public const string kVoicePrefix = "voice_";
        const int kGrantFrame = 15; // of the open clip, where the lid is up
        const float kItemSeconds = 1.25f; // an ordinary item held up
        const float kKeySeconds = 1.0f; // a key or a badge held up
        const float kPutAwaySeconds = 0.4f;
        static readonly Vector3 displayOffset = new Vector3(0f, 56f, 0f);

        // Where the leader stands to open the chest, and which way it then faces.
        public Vector3 StandPoint(Vector3 leader, out Direction facing)
        {
            Vector3 chest = transform.position;
            if (leader.x <= chest.x)
            {
                facing = (Direction)2;
                return chest + leftStandOffset;
            }
            facing = (Direction)4;
            return chest + rightStandOffset;
        }

        // Everything at once, in list order, unsaved; a key entry is one key whatever its count. The chest
        // is then saved as opened.
        public void GrantContents()
        {
            InventoryState inventory = InventoryState.GetActive();
            for (int i = 0; i < contents.Count; i++)
            {
                Item entry = contents[i];
                var key = entry as KeyItem;
                int count = key ? 1 : i < counts.Count ? counts[i] : 1;
                if (key)
                    inventory.AddKeys(key.keyType, 1, false);
                else if (entry)
                    inventory.AddItems(entry, count, false);
            }
            GameProgress.GetInstance().MarkOpenedObject(chestKey, true);
        }

        IEnumerator OpenRoutine()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            MovementControls walk = manager && manager.leader ? manager.leader.GetWorldBehaviour() : null;
            if (walk)
            {
                walk.StopMovement();
                Direction facing;
                Vector3 to = StandPoint(walk.transform.position, out facing);
                yield return StartCoroutine(walk.MoveToAndFace(to, facing));
            }
            var look = PlayClip(kOpenClip);
            PlaySound(openSound);
            while (look && look.IsPlaying && look.currentFrame < kGrantFrame)
                yield return null;
            GrantContents();
            while (contents.Count > 0)
            {
                int last = contents.Count - 1;
                Item entry = contents[last];
                int count = last < counts.Count ? counts[last] : 1;
                contents.RemoveAt(last);
                if (last < counts.Count)
                    counts.RemoveAt(last);
                yield return StartCoroutine(Present(entry, entry is KeyItem ? 1 : count));
            }
            opened = true;
            if (afterScene != null && afterScene.lines.Count > 0)
                yield return StartCoroutine(ConversationPlayer.Play(afterScene));
            if (InputBlocker.instance)
                InputBlocker.instance.RemoveBlock(this);
            openAllowed = true;
            RoomArrivalTrigger.WorldBusy = false;
            RaiseCompleted();
        }

        IEnumerator Present(Item entry, int count)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            ItemDisplay display = pool ? pool.SpawnAs<ItemDisplay>(ItemDisplay.kPrefab, false) : null;
            Vector3 over = playerCharacter ? playerCharacter.transform.position : transform.position;
            if (display)
            {
                display.transform.position = over + displayOffset;
                display.Show(entry, count, true);
                display.gameObject.SetActive(true);
            }
            PlaySound(showSound);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && voiceNames.Count > 0)
                sounds.LoadAndPlayKeyed(kVoicePrefix + voiceNames[NorvoEngine.Random.Range(0, voiceNames.Count)],
                                        SoundManager.EffectsGroup, "");
            bool ordinary = !(entry is KeyItem) && !(entry is Badge);
            yield return new WaitForSeconds(ordinary ? kItemSeconds : kKeySeconds);
            if (display)
                display.gameObject.SetActive(false);
            if (ordinary)
            {
                PlaySound(finishSound);
                yield return new WaitForSeconds(kPutAwaySeconds);
            }
            if (display)
                ObjectPool.DespawnStatic(display.gameObject, false);
        }
    }
}
