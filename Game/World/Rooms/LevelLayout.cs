using System.Collections.Generic;
using Battle;
using NorvoEngine;

namespace World
{
    // The level's layout on the exploration manager's object: where the party starts, the level's rooms,
    // and the registry of the combatants' animation helpers that the battle keeps up to date.
    public class LevelLayout : MonoBehaviour
    {
        public Room startRoom;
        public RoomWaypoint startEntry;
        public List<Room> rooms = new List<Room>();
        public List<CharacterAnimationHelper> combatantRegistry = new List<CharacterAnimationHelper>();
    }
}
