using NorvoEngine;
using SpriteToolkit;

namespace TimelineAnimation
{
    // A character's footage layer, drawn with a sprite-toolkit sprite taken by name from its animation's
    // sprite collection. The keyframe scale goes to the sprite, not to the layer object, and the content
    // sits at a depth made from the layer id and the animation's depth offset and sign. Without its
    // sprite the layer still moves and shows or hides, but the sprite steps do nothing.
    public class CharacterLayer : ImageLayer
    {
        sp2dBaseSprite sprite;
        public bool spriteValid;
        // Added to the keyframe scale; its z alternates so that every full apply rebuilds the sprite.
        public Vector3 scaleNudge = new Vector3(0f, 0f, 1f);
        public float nudgeStep = -0.5f;

        public CharacterAnimation GetCharacterOwner() { return owner as CharacterAnimation; }

        public sp2dBaseSprite GetSprite()
        {
            if ((object)sprite == null && (object)content != null)
                sprite = content.GetComponent<sp2dBaseSprite>();
            return sprite;
        }

        public override void SetColor(Color value)
        {
            if (spriteValid)
                GetSprite().SetColor(value);
        }

        public override void ApplyFrame(int frame)
        {
            if (layerData == null)
                return;
            ShowForFrame(frame);
            CompKeyframe keyframe = layerData.GetKeyframeAtFrame(frame);
            if (keyframe == null)
                return;
            PlaceOffsets(keyframe);
            if (spriteValid)
            {
                ApplyDepth();
                GetSprite().SetScale(keyframe.scale + scaleNudge);
                scaleNudge.z += nudgeStep;
                nudgeStep = -nudgeStep;
            }
            PlaceRotation(keyframe);
            SetContentActive(keyframe.visible);
            SetAlpha(KeyframeAlpha(keyframe));
        }

        public override void ApplyFrameChanges(int frame)
        {
            if (layerData == null)
                return;
            ShowForFrame(frame);
            CompKeyframe keyframe = layerData.GetKeyframeAtFrame(frame);
            if (keyframe == null)
                return;
            PlaceOffsets(keyframe);
            if (spriteValid)
            {
                ApplyDepth();
                if (keyframe.scaleChanged)
                {
                    GetSprite().SetScale(keyframe.scale + scaleNudge);
                    scaleNudge.z += nudgeStep;
                    nudgeStep = -nudgeStep;
                }
            }
            if (keyframe.rotationChanged)
                PlaceRotation(keyframe);
            if (keyframe.opacityChanged)
                SetAlpha(KeyframeAlpha(keyframe));
            SetContentActive(keyframe.visible);
        }

        // Layer position, content anchor offset at its current depth, and the pivot beside it.
        protected void PlaceOffsets(CompKeyframe keyframe)
        {
            PlacePosition(keyframe);
            PlaceContentAnchor(keyframe);
        }

        protected void PlaceContentAnchor(CompKeyframe keyframe)
        {
            if ((object)content == null)
                return;
            var offset = new Vector3(-keyframe.anchorPoint.x, keyframe.anchorPoint.y, content.localPosition.z);
            content.localPosition = offset;
            PlacePivot();
        }

        protected void PlacePivot()
        {
            if ((object)pivot != null && (object)content != null)
            {
                Vector3 offset = content.localPosition;
                pivot.transform.localPosition = new Vector3(offset.x, offset.y, 0f);
            }
        }

        protected void SetContentActive(bool active)
        {
            GameObject contentObject = ContentObject();
            if ((object)contentObject != null)
                contentObject.SetActive(active);
        }

        // Timeline coordinates are divided down to the sprites' world scale, and the anchor point is
        // premultiplied by the keyframe scale that the sprite will receive.
        public override void Init(CompLayer record, CompositeAnimation animation)
        {
            base.Init(record, animation);
            CharacterAnimation character = GetCharacterOwner();
            float divisor = character ? (float)(character.unitDivisor * character.resolutionFactor) : 1f;
            if (divisor == 0f)
            {
                Debug.LogError("Character layer '" + record.name + "': the coordinate divisor is 0; coordinates kept");
                divisor = 1f;
            }
            for (int frame = 0; frame < record.frameTable.Count; ++frame)
            {
                CompKeyframe keyframe = record.GetKeyframeAtFrame(frame);
                if (keyframe == null)
                    continue;
                keyframe.anchorPoint /= divisor;
                Vector3 position = keyframe.sourcePosition / divisor;
                keyframe.SetPosition(position.x, position.y, position.z);
                keyframe.anchorPoint.x *= keyframe.scale.x;
                keyframe.anchorPoint.y *= keyframe.scale.y;
            }
            GetCachedTransform().localScale = Vector3.one;
        }

        public override void SetContentColor(Color value)
        {
            sp2dBaseSprite drawn = GetSprite();
            if (drawn && drawn.GetColor() != value)
                drawn.SetColor(value);
        }

        public override Color GetContentColor()
        {
            sp2dBaseSprite drawn = GetSprite();
            return drawn ? drawn.GetColor() : Color.white;
        }

        public override void LoadContent()
        {
            sp2dBaseSprite drawn = GetSprite();
            CharacterAnimation character = GetCharacterOwner();
            spriteValid = drawn && character && character.spriteCollection &&
                          drawn.SetSpriteByNameFromCollection(character.spriteCollection, layerData.GetResourceName());
            if (!spriteValid)
                return;
            if (character.sortingLayerName != null)
                drawn.GetCachedRenderer().sortingLayerName = character.sortingLayerName;
            drawn.SetSortingOrder(character.sortingOrder);
        }

        public override void SetAlpha(float value)
        {
            if (value == alpha)
                return;
            alpha = value;
            sp2dBaseSprite drawn = GetSprite();
            if ((object)drawn != null)
            {
                Color current = drawn.GetColor();
                drawn.SetColor(new Color(current.r, current.g, current.b, value));
            }
        }

        public override void PrepareData()
        {
            base.PrepareData();
            sp2dBaseSprite drawn = GetSprite();
            spriteValid = drawn && drawn.GetCurrentSpriteDefRefreshed() != null;
        }

        public virtual void SetMaterial(Material material)
        {
            if (spriteValid)
                GetSprite().GetCachedRenderer().material = material;
        }

        public void ApplyDepth()
        {
            CharacterAnimation character = GetCharacterOwner();
            if (!content || !character)
                return;
            Vector3 position = content.localPosition;
            float z = ((float)layerData.index + character.depthOffset + depthStep) * character.depthSign;
            content.localPosition = new Vector3(position.x, position.y, z);
        }

        public void SetSortingOrder(int order)
        {
            if (spriteValid && order != GetSprite().GetSortingOrder())
                GetSprite().SetSortingOrder(order);
        }

        public void SetSortingLayerName(string layerName)
        {
            if (spriteValid && layerName != null)
                GetSprite().GetCachedRenderer().sortingLayerName = layerName;
        }
    }
}
