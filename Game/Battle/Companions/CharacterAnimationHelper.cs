using NorvoEngine;

namespace Battle
{
    // A helper on a character's animation object, fetched by the character when it wakes.
    public class CharacterAnimationHelper : MonoBehaviour
    {
    }
}
