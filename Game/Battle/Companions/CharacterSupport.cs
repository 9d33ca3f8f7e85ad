using NorvoEngine;

namespace Battle
{
    // A second helper on a character's own object, fetched by the character when it wakes.
    public class CharacterSupport : MonoBehaviour
    {
    }
}
