#pragma once
// The generators that compile the game's content sources, read from the scene builder's content folder:
//   make shapes @21 "Sprites/Room.shapes"   sprite collection: its sprites drawn from a shape sheet
//                                           (ShapeSheet.h) onto one PNG page, the text asset @21
//   make shapestexture "Sprites/Notice.shapes" 2  Texture2D: a shape sheet's page drawn at a whole scale
//                                           (1 when not given)
//   make texttable "Texts/EN.texts"         TextAsset: the XML text table of a text table source (TextTable.h);
//   make texttable "Texts/AR.texts" reversed  its texts stored reversed, as Arabic tables are
//   make textfile "Timelines/HeroIdle.xml"  TextAsset: a text source as it stands (timelines)
//   make shaderfile "Shaders/DepthMask.shader"  Shader: a shader source of the game as it stands
//   make synth "Sounds/Victory.sound"       AudioClip: a synthesised sound (SoundSynth.h) as Ogg Vorbis,
//                                           kept compressed; in builds with audio only
class SceneBuilder;

void AddGameContentGenerators(SceneBuilder& builder);
// The sound generator, for builds with audio.
void AddGameContentSoundGenerators(SceneBuilder& builder);
