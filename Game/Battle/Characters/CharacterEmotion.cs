namespace Battle
{
    // The faces of a party portrait. Normal has no event of its own; Unused has no face sprite.
    public enum CharacterEmotion
    {
        Normal = 0,
        Pleased = 1, // healed, and one gem member's own event
        Lasting = 2, // kept after the character's effects were cleared
        Unused = 3,
        Hurt = 4, // damage taken
        Reacting = 5, // a further event of the character
    }
}
