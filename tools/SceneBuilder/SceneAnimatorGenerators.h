#pragma once
// The generators that write an animated character ("make <name> <word>..."), for builds with the
// Animator. In source order: the bones and their skinned mesh, then the Avatar from the bones, the clip
// and its controller, and last the Animator's optimisation, which takes the bones away.
//   make skin 2 0 -0.2 0 0.1 0.4 0.1 ...   SkinnedMeshRenderer: groups of seven numbers, a bone (index
//                                          into its m_Bones), a box centre and size in that bone's space;
//                                          its m_Mesh gets the boxes in the renderer's space, each vertex
//                                          weighted wholly to its bone, the bind poses of the bones where
//                                          they stand and their name hashes (paths below the topmost
//                                          ancestor, as the Avatar names its skeleton)
//   make avatar @20 Hips "b_Hips" ...      Avatar: a humanoid built from game object @20's hierarchy at
//                                          its current placement; pairs of human bone and transform name
//   make muscles 4 5 "Left Arm Down-Up" 0 1 0 -1 0 ...
//                                          AnimationClip: a looping humanoid clip of frame rate and frame
//                                          count, then per curve a muscle's name (or the body's "RootT.y",
//                                          "RootQ.w"...) and one value per frame
//   make motion 30 2 1 "" position 0 0 0 0 1 0 "Lid" scale 1 1 1 2 2 2
//                                          AnimationClip: a generic clip of frame rate, frame count and
//                                          loop (1 or 0), then per transform its path below the Animator
//                                          ("" itself), position or scale, and three values a frame
//   make controller @40 "Idle" @41 "Walk"  AnimatorController: one layer with a state of each name,
//                                          each playing its clip; the layer starts in the first
//   make optimise "Head" "LeftHand"        Animator: its game object's bone transforms taken away but the
//                                          exposed ones, named (they stay one level below the game
//                                          object); needs its m_Avatar
class SceneBuilder;

void AddSceneAnimatorGenerators(SceneBuilder& builder);
