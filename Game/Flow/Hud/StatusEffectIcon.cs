using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The icon of one status effect: shown only when the effect names a sprite the collection has, and
    // pulsing each time the effect's turns change.
    public class StatusEffectIcon : MonoBehaviour
    {
        public sp2dBaseSprite icon;
        public Animator animator;
        public StatusEffect effect;

        void Awake()
        {
            if (!icon)
                icon = GetComponent<sp2dBaseSprite>();
            if (!animator)
                animator = GetComponent<Animator>();
        }

        void OnDestroy() { Detach(); }

        public void SetEffect(StatusEffect shown)
        {
            Detach();
            effect = shown;
            if (effect)
            {
                effect.Applied += OnApplied;
                effect.TurnsChanged += OnTurnsChanged;
            }
            OnApplied(effect);
        }

        void Detach()
        {
            if (!ReferenceEquals(effect, null))
            {
                effect.Applied -= OnApplied;
                effect.TurnsChanged -= OnTurnsChanged;
            }
        }

        // Letting go of the effect leaves the picture as it is: a leaving icon plays its exit on it.
        void OnApplied(StatusEffect applied)
        {
            if (!icon || !effect)
                return;
            string name = effect.iconName;
            icon.gameObject.SetActive(!string.IsNullOrEmpty(name) && icon.SetSpriteByName(name));
        }

        void OnTurnsChanged(int turns) { PanelAnimation.Restart(animator, PanelAnimation.PulseState); }
    }
}
