using NorvoEngine;

namespace SpriteToolkit
{
    // Shows a whole texture as a sprite: builds a one-sprite collection of it at run time on a hidden
    // object of its own and points the object's sprite at it. Owns that collection and its material,
    // and destroys both when cleared, rebuilt or destroyed.
    public class sp2dTextureSprite : MonoBehaviour
    {
        public const string kCollectionObjectPrefix = "Texture sprite of ";
        public const string kCollectionPrefix = "Texture ";
        public const string kSpriteName = "texture";
        // The generated object is not saved; its material is neither saved nor shown.
        const HideFlags kObjectFlags = HideFlags.DontSave;
        const HideFlags kMaterialFlags = HideFlags.HideInInspector | HideFlags.DontSave;

        public Texture texture;
        public sp2dCollectionSizeSettings sizeSettings = new sp2dCollectionSizeSettings();
        public sp2dSpriteCollectionData generatedCollection;
        public sp2dBaseSprite sprite;
        public int anchor = 4; // 0..8 as in sp2dSpriteGeometry.GetAnchorOffset

        void Awake() { Create(sizeSettings, texture, anchor); }

        void OnDestroy()
        {
            DestroyGenerated();
            Renderer renderer = GetComponent<Renderer>();
            if (renderer)
                renderer.sharedMaterial = null;
        }

        public bool HasCollection { get { return generatedCollection; } }

        public void Create(sp2dCollectionSizeSettings size, Texture source, int spriteAnchor)
        {
            DestroyGenerated();
            if (!source)
                return;
            // The stored settings may be the ones passed in (Rebuild): copy through a fresh record.
            var copied = new sp2dCollectionSizeSettings();
            copied.CopyFrom(size);
            sizeSettings = copied;
            texture = source;
            anchor = spriteAnchor;

            var holder = new GameObject(kCollectionObjectPrefix + source.name);
            holder.transform.localPosition = Vector3.zero;
            holder.transform.localRotation = Quaternion.identity;
            holder.transform.localScale = Vector3.one;
            holder.hideFlags = kObjectFlags;

            float width = source.width, height = source.height;
            Vector2 offset = sp2dSpriteGeometry.GetAnchorOffset(spriteAnchor, width, height);
            generatedCollection = sp2dRuntimeCollectionBuilder.CreateFromTexture(
                holder, source, sizeSettings, new Vector2(width, height), new string[] { kSpriteName },
                new Rect[] { new Rect(0, 0, width, height) }, null, new Vector2[] { offset }, new bool[] { false });
            if (!generatedCollection)
            {
                Object.DestroyImmediate(holder);
                return;
            }
            generatedCollection.collectionName = kCollectionPrefix + source.name;
            Material material = generatedCollection.definitions[0].material;
            if (material)
            {
                material.name = kCollectionPrefix + source.name;
                material.hideFlags = kMaterialFlags;
            }
            GetSprite().SetSpriteFromCollection(generatedCollection, 0);
        }

        public void Clear() { DestroyGenerated(); }

        public void Rebuild()
        {
            DestroyGenerated();
            Create(sizeSettings, texture, anchor);
        }

        public sp2dBaseSprite GetSprite()
        {
            if (!sprite)
            {
                sprite = GetComponent<sp2dBaseSprite>();
                if (!sprite)
                {
                    Debug.Log("Texture sprite '" + name + "': its object had no sprite; a plain sprite is added");
                    sprite = gameObject.AddComponent<sp2dSprite>();
                }
            }
            return sprite;
        }

        void DestroyGenerated()
        {
            if (!generatedCollection)
                return;
            if (generatedCollection.definitions != null && generatedCollection.definitions.Length > 0 &&
                generatedCollection.definitions[0].material)
                Object.DestroyImmediate(generatedCollection.definitions[0].material);
            Object.DestroyImmediate(generatedCollection.gameObject);
            generatedCollection = null;
        }
    }
}
