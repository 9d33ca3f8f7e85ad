using System.Collections;
using NorvoEngine;

namespace World
{
    // An authored character of the room doing its own sequence as the room's event.
    public class RoomCharacterEvent : RoomEvent
    {
        public WorldObject character;

        public override void Prepare()
        {
            Sortable sortable = character ? character.GetComponent<Sortable>() : null;
            if (sortable && room)
                room.AddSortable(sortable);
        }

        public override IEnumerator Run()
        {
            if (!character)
            {
                Debug.LogError("RoomCharacterEvent " + name + ": no character");
                yield break;
            }
            yield return StartCoroutine(character.RunSequence());
        }

        public override void Detach()
        {
            base.Detach();
            if (character)
                Destroy(character.gameObject);
        }
    }
}
