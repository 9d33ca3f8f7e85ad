using Flow;
using NorvoEngine;
using SpriteToolkit;

// Colours a boss scene's answer by its key: green for an expected key, red for the one that is not.
public class BossAnswerTint : MonoBehaviour
{
    void Update()
    {
        ChoiceLabel label = GetComponent<ChoiceLabel>();
        sp2dSprite backing = GetComponentInChildren<sp2dSprite>();
        if (!label || !backing || label.GetAnswer() == null)
            return;
        string id = label.GetAnswer().id;
        bool wrong = id != null && id.EndsWith("-not");
        backing.SetColor(wrong ? new Color(0.9f, 0.2f, 0.2f, 1f) : new Color(0.2f, 0.8f, 0.3f, 1f));
    }
}
