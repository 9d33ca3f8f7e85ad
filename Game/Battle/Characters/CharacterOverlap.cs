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
        // The project's layers do not change while it runs: the name is looked up once, not every query.
        public static int LayerMaskOf()
        {
            if (!maskKnown)
            {
                int layer = LayerMask.NameToLayer(kLayerName);
                mask = layer >= 0 ? 1 << layer : Physics2D.DefaultRaycastLayers;
                maskKnown = true;
            }
            return mask;
        }

        static int mask;
        static bool maskKnown;

        // One buffer for every query (main thread only), grown until a query leaves room in it, so the
        // answer is every collider in the circle, in the physics' order, without an array a frame.
        static Collider2D[] buffer = new Collider2D[16];

        // The colliders in the circle: the first `count` entries of the returned buffer, valid until the
        // next query.
        public static Collider2D[] At(Vector3 position, float radius, out int count)
        {
            Vector2 centre = new Vector2(position.x, position.y);
            int layers = LayerMaskOf();
            count = Physics2D.OverlapCircleNonAlloc(centre, radius, buffer, layers);
            while (count >= buffer.Length)
            {
                buffer = new Collider2D[buffer.Length * 2];
                count = Physics2D.OverlapCircleNonAlloc(centre, radius, buffer, layers);
            }
            return buffer;
        }

        // The tagged character a collider belongs to, or null.
        public static BattleCharacter CharacterOf(Collider2D collider)
        {
            BattleCharacter character = collider ? collider.GetComponentInParent<BattleCharacter>() : null;
            return character && character.CompareTag(kTag) ? character : null;
        }
    }
}
