#pragma once
// Writes the sample "mainData" into the folder given on the command line, with the scenes of the scene
// sources that follow it (the first one in "mainData", the others in level files); with the scripting
// bridge built, it carries the scripting manager listing the engine assembly. The built-in resources
// file "norvo default resources" goes beside them. "--graphics-level N" writes player settings that
// allow no rendering API above level N (2: OpenGL ES 2 only), for runs on the older device.
// "--content DIR" names the folder that the scenes' "include" lines and content generators read from
// (the game's content sources, Game/Content); without it they read from the working folder.
// "--reach FILE" prints, once the scenes are written, how many of the game's classes they name, the
// classes they leave out and those FILE lists with a reason (tools/GameContent/GameClassReach.h);
// "--ran DIR" adds which of them ran in the replays that noted their classes in DIR
// (tools/GameContent/GameClassRuns.h). "--font-metrics DIR" writes each bitmap font's metrics into DIR
// (tools/Player/SampleBitmapFont.h).
//   norvo_player_sample_data_tool <data folder> [--graphics-level N] [--content DIR] [--reach FILE]
//     [--ran DIR] [--font-metrics DIR] [scene source...]
// The program's whole run, for the program and for a benchmark that builds the same data in its own
// process: argv as the program's; the exit code. Once a process: the engine it starts stays.
int RunSampleDataTool(int argc, char** argv);
