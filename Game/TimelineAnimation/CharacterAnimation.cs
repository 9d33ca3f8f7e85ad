using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace TimelineAnimation
{
    // The timeline animation of characters: footage layers are sprite-toolkit sprites, timeline
    // coordinates are divided down to world scale, parent scales are baked into child keyframes (the
    // sprite, not a transform, takes a layer's scale), and the character can face the other way with its
    // drawing order kept. Sorting, sprite collection, tint and colour are pushed to the character layers
    // of the top level; nested layers take them when they load.
    public class CharacterAnimation : CompositeAnimation
    {
        public const string kTintProperty = CompMaterialUtil.kTintColorProperty;
        const float kFacedAwayYaw = 180f;

        public sp2dSpriteCollectionData spriteCollection;
        public string sortingLayerName;
        public Material sharedMaterial;
        // An instance copy of sharedMaterial, owned by this component.
        public Material tintMaterial;
        public int unitDivisor = 4;
        public int resolutionFactor = 1;
        public int sortingOrder;
        public float depthOffset;
        public float depthSign = 1f;
        public Color tint = new Color(0f, 0f, 0f, 0f);
        public Color layerColor = Color.white;
        public bool facingFlipped;

        protected override TimelineLayer CreateCompositionLayer() { return CharacterLayerFactory.CreateGroupLayer(); }

        protected override TimelineLayer CreateFootageLayer() { return CharacterLayerFactory.CreateImageLayer(); }

        public override void RebuildLayers()
        {
            BuildCharacterLayers(false);
            Refresh();
        }

        public override void GotoTime(float seconds) { base.GotoTime(seconds); }

        public virtual void ApplySortingOrder(int order)
        {
            if (order != sortingOrder)
                SetSortingOrderNow(order);
        }

        float CoordinateDivisor { get { return (float)(unitDivisor * resolutionFactor); } }

        // Steps shared with the flattened variant, which also keeps the layer records.
        protected void BuildCharacterLayers(bool keepRecords)
        {
            CompComposition main = document.mainComposition;
            float divisor = CoordinateDivisor;
            if (divisor != 0f)
            {
                main.width /= divisor;
                main.height /= divisor;
            }
            layerObjects.Clear();
            if (keepRecords)
                layerRecords.Clear();
            DestroyChildren();
            layerContainer = MakeLayerContainer();
            var made = new Dictionary<CompLayer, TimelineLayer>();
            foreach (CompLayer record in main.layers)
            {
                TimelineLayer layer = CreateLayerFor(record);
                if (!layer)
                    continue;
                layerObjects.Add(layer);
                if (keepRecords)
                    layerRecords.Add(record);
                made[record] = layer;
                layer.GetCachedTransform().SetParent(layerContainer.transform, false);
                if (record.parentIndex == 0)
                    layer.Init(record, this);
                else
                    layer.layerId = record.index;
            }
            AttachChildLayers(made);
            var topLevel = new List<Transform>();
            foreach (Transform child in layerContainer.transform)
                topLevel.Add(child);
            foreach (Transform child in topLevel)
                BakeParentScale(child.GetComponent<TimelineLayer>());
            NorvoEngine.Object.DestroyImmediate(GetExtraContainer());
        }

        // Depth first, so scales accumulate down the hierarchy.
        public void BakeParentScale(TimelineLayer parent)
        {
            if (!parent || !parent.pivot || parent.pivot.transform.childCount == 0 || parent.layerData == null)
                return;
            foreach (Transform childTransform in parent.pivot.transform)
            {
                TimelineLayer child = childTransform.GetComponent<TimelineLayer>();
                if (!child || child.layerData == null)
                    continue;
                CompKeyframe previous = null;
                for (int frame = 0; frame < child.layerData.frameTable.Count; ++frame)
                {
                    CompKeyframe keyframe = child.layerData.GetKeyframeAtFrame(frame);
                    if (keyframe == null || keyframe == previous)
                        continue;
                    CompKeyframe parentKeyframe = parent.layerData.GetKeyframeAtFrame(frame);
                    if (parentKeyframe == null)
                        continue;
                    Vector3 scale = parentKeyframe.scale;
                    keyframe.position.x *= scale.x;
                    keyframe.position.y *= scale.y;
                    keyframe.scale.x *= scale.x;
                    keyframe.scale.y *= scale.y;
                    keyframe.anchorPoint.x *= scale.x;
                    keyframe.anchorPoint.y *= scale.y;
                    if (scale.x < 0f || scale.y < 0f)
                        keyframe.rotation = -keyframe.rotation;
                    keyframe.CompareWithPrevious(previous);
                    previous = keyframe;
                }
                BakeParentScale(child);
            }
        }

        public void SetFacingFlipped(bool flipped)
        {
            if (flipped == facingFlipped)
                return;
            facingFlipped = flipped;
            Vector3 angles = transform.localEulerAngles;
            angles.y = flipped ? kFacedAwayYaw : 0f;
            transform.localRotation = Quaternion.Euler(angles);
            SetDepthSign(-depthSign);
        }

        public bool IsFacingFlipped() { return facingFlipped; }

        public void SetDepthSign(float sign)
        {
            if (sign == depthSign)
                return;
            depthSign = sign;
            RefreshLayerDepths();
        }

        public float GetDepthSign() { return depthSign; }

        public void RefreshLayerDepths()
        {
            foreach (CharacterLayer layer in CharacterLayers())
                layer.ApplyDepth();
        }

        public void SetSortingOrder(int order) { ApplySortingOrder(order); }

        public void SetSortingOrderNow(int order)
        {
            sortingOrder = order;
            foreach (CharacterLayer layer in CharacterLayers())
                layer.SetSortingOrder(order);
        }

        public int GetSortingOrder() { return sortingOrder; }

        public void SetSortingLayerName(string layerName)
        {
            if (layerName != sortingLayerName)
                SetSortingLayerNameNow(layerName);
        }

        public void SetSortingLayerNameNow(string layerName)
        {
            sortingLayerName = layerName;
            foreach (CharacterLayer layer in CharacterLayers())
                layer.SetSortingLayerName(layerName);
        }

        public void SetTint(Color color)
        {
            if (color != tint)
                ApplyTint(color);
        }

        // An alpha of 0 or below restores the untinted shared material.
        public void ApplyTint(Color color)
        {
            if (!tintMaterial)
            {
                foreach (TimelineLayer layer in layerObjects)
                {
                    if (sharedMaterial)
                        break;
                    Renderer drawn = layer && layer.content ? layer.content.GetComponent<Renderer>() : null;
                    sharedMaterial = drawn ? drawn.sharedMaterial : null;
                }
                if (!sharedMaterial)
                    return;
                tintMaterial = (Material)NorvoEngine.Object.Instantiate(sharedMaterial);
                tint = tintMaterial.GetColor(kTintProperty);
            }
            if (SameColor(color, tint))
                return;
            tint = color;
            Material shown = sharedMaterial;
            if (color.a > 0f || float.IsNaN(color.a))
            {
                tintMaterial.SetColor(kTintProperty, color);
                shown = tintMaterial;
            }
            foreach (TimelineLayer layer in layerObjects)
            {
                var character = layer as CharacterLayer;
                if (character)
                    character.SetMaterial(shown);
            }
        }

        public Color GetTint() { return tint; }

        public void SetLayerColor(Color color)
        {
            if (SameColor(color, layerColor))
                return;
            layerColor = color;
            SetColor(color);
        }

        public Color GetLayerColor() { return layerColor; }

        // The same sprite names, taken from another collection; a missing name leaves that sprite as it is.
        public void SetSpriteCollection(sp2dSpriteCollectionData collection)
        {
            spriteCollection = collection;
            if (!collection)
                return;
            foreach (CharacterLayer layer in CharacterLayers())
            {
                sp2dBaseSprite sprite = layer.GetSprite();
                sp2dSpriteDefinition current = sprite ? sprite.GetCurrentSpriteDef() : null;
                if (current != null)
                    sprite.SetSpriteByNameFromCollection(collection, current.name);
            }
        }

        // Color.Equals as it compares (each channel exactly, NaN equal to NaN), without boxing the colour as
        // its object overload does: a tint or colour tween asks every frame.
        static bool SameColor(Color a, Color b)
        {
            return a.r.Equals(b.r) && a.g.Equals(b.g) && a.b.Equals(b.b) && a.a.Equals(b.a);
        }

        protected IEnumerable<CharacterLayer> CharacterLayers()
        {
            foreach (TimelineLayer layer in layerObjects)
            {
                var character = layer as CharacterLayer;
                if (character)
                    yield return character;
            }
        }

        protected virtual void OnDestroy()
        {
            if (tintMaterial)
                NorvoEngine.Object.DestroyImmediate(tintMaterial);
        }
    }
}
