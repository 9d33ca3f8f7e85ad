// Two more enemies above the skirmish's fight, standing aside from its battle: a guard in steel grey,
// guarded from the start (its defense multiplier 1.5), and a colour shifter that starts purple and shifts
// to green through the other colours of its table. Says both once the shift has settled.
using System;
using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

public class SkirmishKinds : MonoBehaviour
{
    const int kSpritePixels = 16;
    const float kScale = 6f; // a figure is 96 pixels square
    static readonly Color kSteel = new Color(0.6f, 0.6f, 0.7f, 1f);

    IEnumerator Start()
    {
        while (!BattleController.Instance)
            yield return null;
        sp2dSpriteCollectionData collection = SampleSprites.WhiteSquares(kSpritePixels);
        sp2dSprite guardSprite;
        GuardBC guard = MakeFigure<GuardBC>("Guard", collection, new Vector3(-120f, 200f, 0f), out guardSprite);
        guard.animation.sprite = guardSprite;
        guard.animation.SetTintColor(kSteel);
        sp2dSprite chromaSprite;
        ChromaBC chroma = MakeFigure<ChromaBC>("Chroma", collection, new Vector3(120f, 200f, 0f), out chromaSprite);
        var part = new GameObject(ChromaBC.kColorPartMarker + " Part").AddComponent<SkirmishTintPart>();
        part.sprite = chromaSprite;
        chroma.colorParts.Add(part);
        chroma.SetColor(CharacterColor.Purple);
        yield return null; // the figures' own start-up first, as before a battle
        guard.ResetForBattle();
        chroma.StartShiftTo(CharacterColor.Green);
        while (chroma.IsSequenceRunning())
            yield return null;
        Console.WriteLine("Skirmish kinds: guard up " + guard.guardUp + ", defense x" +
                          guard.stats.GetDefenseMultiplier().ToString("0.0") + "; the shifter is " + chroma.color);
    }

    // Built as a prefab is: inactive while its references are set, then woken.
    static T MakeFigure<T>(string name, sp2dSpriteCollectionData collection, Vector3 position, out sp2dSprite sprite)
        where T : BattleCharacter
    {
        var root = new GameObject(name);
        root.SetActive(false);
        root.tag = BattleCharacter.kEnemyTag;
        root.transform.position = position;
        var body = new GameObject(name + " Body");
        body.transform.SetParent(root.transform, false);
        var look = new GameObject(name + " Sprite");
        look.transform.SetParent(body.transform, false);
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sprite = sp2dSprite.AddComponent<sp2dSprite>(look, collection, 0);
        sprite.SetScale(new Vector3(kScale, kScale, 1f));
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        root.AddComponent<CharacterStats>();
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        T character = root.AddComponent<T>();
        character.animation = animation;
        character.facingSource = facing;
        root.SetActive(true);
        return character;
    }
}
