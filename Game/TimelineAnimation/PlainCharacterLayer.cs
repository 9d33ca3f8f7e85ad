using NorvoEngine;

namespace TimelineAnimation
{
    // A character layer that gives the sprite the keyframe scale as it is, so an unchanged scale does not
    // rebuild the sprite, and leaves the depth to full applies.
    public class PlainCharacterLayer : CharacterLayer
    {
        public bool materialEnabled = true;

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
                GetSprite().SetScale(keyframe.scale);
            }
            PlaceRotation(keyframe);
            SetAlpha(KeyframeAlpha(keyframe));
            SetContentActive(keyframe.visible);
        }

        public override void ApplyFrameChanges(int frame)
        {
            if (layerData == null)
                return;
            ShowForFrame(frame);
            CompKeyframe keyframe = layerData.GetKeyframeAtFrame(frame);
            if (keyframe == null)
                return;
            if (keyframe.positionChanged)
                PlacePosition(keyframe);
            if (keyframe.anchorChanged && (object)content != null)
            {
                Vector3 position = content.localPosition;
                content.localPosition = new Vector3(-keyframe.anchorPoint.x, keyframe.anchorPoint.y, position.z);
            }
            PlacePivot();
            if (spriteValid && keyframe.scaleChanged)
                GetSprite().SetScale(keyframe.scale);
            if (keyframe.rotationChanged)
                PlaceRotation(keyframe);
            if (keyframe.opacityChanged)
                SetAlpha(KeyframeAlpha(keyframe));
            SetContentActive(keyframe.visible);
        }

        // On the content's own renderer, sprite or not; an inactive content is woken for the change only.
        public override void SetMaterial(Material material)
        {
            if (!materialEnabled || !content)
                return;
            Renderer drawn = content.GetComponent<Renderer>();
            if (!drawn)
                return;
            GameObject contentObject = content.gameObject;
            if (contentObject.activeSelf)
            {
                drawn.material = material;
                return;
            }
            contentObject.SetActive(true);
            drawn.material = material;
            contentObject.SetActive(false);
        }
    }
}
