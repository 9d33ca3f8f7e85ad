using NorvoEngine;

namespace TimelineAnimation
{
    // Makes the layer objects of character timelines. Footage layers come from prefabs in the resources:
    // a character layer component on the root and a child named kSpriteChildName carrying the sprite.
    public static class CharacterLayerFactory
    {
        public const string kCharacterLayerPrefab = "Timeline/CharacterLayer";
        public const string kFlatCharacterLayerPrefab = "Timeline/FlatCharacterLayer";
        public const string kSpriteChildName = "Sprite";
        public const string kGroupLayerName = "Character Composition Layer";

        public static TimelineLayer CreateImageLayer() { return InstantiateLayer(kCharacterLayerPrefab); }

        public static TimelineLayer CreateFlatImageLayer() { return InstantiateLayer(kFlatCharacterLayerPrefab); }

        public static TimelineLayer CreateGroupLayer()
        {
            var layerObject = new GameObject(kGroupLayerName);
            var layer = layerObject.AddComponent<CharacterCompositionLayer>();
            var contentObject = new GameObject(CompObjectFactory.kContentName);
            contentObject.transform.SetParent(layerObject.transform, false);
            contentObject.transform.localPosition = Vector3.zero;
            contentObject.transform.localScale = Vector3.one;
            layer.content = contentObject.transform;
            return layer;
        }

        // Null, with an error, when the prefab, its character layer or its sprite child is missing.
        static TimelineLayer InstantiateLayer(string path)
        {
            var prefab = Resources.Load(path, typeof(GameObject)) as GameObject;
            if (!prefab)
            {
                Debug.LogError("Character timeline: no layer prefab at resource '" + path + "'");
                return null;
            }
            var instance = (GameObject)Object.Instantiate(prefab);
            var layer = instance.GetComponent<CharacterLayer>();
            Transform spriteChild = instance.transform.Find(kSpriteChildName);
            if (!layer || !spriteChild)
            {
                Debug.LogError("Character timeline: the prefab at '" + path + "' needs a character layer and a child '" +
                               kSpriteChildName + "'");
                Object.DestroyImmediate(instance);
                return null;
            }
            instance.SetActive(true);
            layer.content = spriteChild;
            layer.CreatePivot();
            return layer;
        }
    }
}
