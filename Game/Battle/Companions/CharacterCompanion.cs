using NorvoEngine;

namespace Battle
{
    // A helper on a character's own object, fetched by the character when it wakes.
    public class CharacterCompanion : MonoBehaviour
    {
    }
}
