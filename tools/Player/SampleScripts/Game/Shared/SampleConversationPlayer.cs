// The conversation samples' player: blue balloons and green answers of tinted squares from a collection
// of 4-pixel squares, with texts in the scene's font; speakers on the left and right of its container.
using Flow;
using NorvoEngine;
using SpriteToolkit;

public static class SampleConversationPlayer
{
    public const float kSquare = 4f; // the squares' side, in pixels
    static readonly Color kBalloonColour = new Color(0.6f, 0.8f, 1f, 1f);
    static readonly Color kAnswerColour = new Color(0.2f, 0.7f, 0.3f, 1f);

    // Made active, with its prefabs under an inactive holder.
    public static ConversationPlayer Make(sp2dSpriteCollectionData squares, sp2dBitmapFont font)
    {
        GameObject prefabs = new GameObject("Prefabs");
        prefabs.SetActive(false);

        GameObject balloonObject = new GameObject("Balloon");
        Transform balloonHolder = balloonObject.transform;
        balloonHolder.SetParent(prefabs.transform, false);
        SpeechBalloon balloon = balloonObject.AddComponent<SpeechBalloon>();
        balloon.balloonA = Square<sp2dNineSliceSprite>(squares, "Balloon A", balloonHolder, new Vector3(60, 0, 1),
                                                       kBalloonColour, kSquare, kSquare);
        balloon.balloonA.Anchor = 2;
        balloon.balloonB = Square<sp2dNineSliceSprite>(squares, "Balloon B", balloonHolder, new Vector3(60, 0, 1),
                                                       kBalloonColour, kSquare, kSquare);
        balloon.textA = SampleTexts.Make(font, "Text A", balloonHolder, new Vector3(0, 30, 0), sp2dTextAnchor.MiddleLeft);
        balloon.textB = SampleTexts.Make(font, "Text B", balloonHolder, new Vector3(0, 30, 0), sp2dTextAnchor.MiddleLeft);
        balloon.tail = new GameObject("Tail").transform;
        balloon.tail.SetParent(balloonHolder, false);

        GameObject answerObject = new GameObject("Answer");
        answerObject.transform.SetParent(prefabs.transform, false);
        ChoiceLabel answer = answerObject.AddComponent<ChoiceLabel>();
        Square<sp2dSprite>(squares, "Backing", answerObject.transform, new Vector3(0, 0, 1), kAnswerColour, 70, 26);
        answer.text = SampleTexts.Make(font, "Answer Text", answerObject.transform, Vector3.zero,
                                       sp2dTextAnchor.MiddleCenter, 28f);
        answer.item = answerObject.AddComponent<sp2dUIItem>();
        answerObject.AddComponent<BoxCollider>().size = new Vector3(70, 26, 1);

        GameObject root = new GameObject(ConversationPlayer.kPrefabName);
        root.SetActive(false);
        ConversationPlayer player = root.AddComponent<ConversationPlayer>();
        player.container = root.transform;
        player.balloonPrefab = balloon;
        player.answerPrefab = answer;
        player.leftBalloonPosition = new Vector3(-150, 20, 0);
        player.rightBalloonPosition = new Vector3(40, 20, 0);
        root.SetActive(true);
        return player;
    }

    static T Square<T>(sp2dSpriteCollectionData squares, string name, Transform parent, Vector3 at, Color colour,
                       float width, float height) where T : sp2dBaseSprite
    {
        return SampleSquares.Make<T>(squares, kSquare, name, parent, at, colour, width, height);
    }
}
