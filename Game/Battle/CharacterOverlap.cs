using NorvoEngine;

namespace Battle
{
    // How field objects (the thrown spear, the roving cursor) find the characters under them: a circle
    // overlap on the battle characters' physics layer, counting only characters tagged as enemies.
    static class CharacterOverlap
    {
        public const string kLayerName = "BattleCharacters";
        public const string kTag = BattleCharacter.kEnemyTag;

        // Every layer when the project has no battle character layer, so nothing is silently missed.
        public static int LayerMaskOf()
        {
            int layer = LayerMask.NameToLayer(kLayerName);
            return layer >= 0 ? 1 << layer : Physics2D.DefaultRaycastLayers;
        }

        public static Collider2D[] At(Vector3 position, float radius)
        {
            return Physics2D.OverlapCircleAll(new Vector2(position.x, position.y), radius, LayerMaskOf());
        }

        // The tagged character a collider belongs to, or null.
        public static BattleCharacter CharacterOf(Collider2D collider)
        {
            BattleCharacter character = collider ? collider.GetComponentInParent<BattleCharacter>() : null;
            return character && character.gameObject.tag == kTag ? character : null;
        }
    }
}
