#pragma once
// The engine modules registered when nothing else registered modules: navigation, legacy animation, 3D
// physics, terrain, 2D physics, audio and canvas UI, in that order, each as it exists. The assembly point
// hands this to the class registry, which calls it the first time the module table is used while empty.
void RegisterDefaultModules();
