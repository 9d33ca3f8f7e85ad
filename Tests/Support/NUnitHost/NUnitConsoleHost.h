#pragma once
// Running an NUnit 2.6 test assembly inside a started scripting runtime, shared by the managed test
// hosts. Main thread.
#include <string>
#include <vector>

// The runtime's search path for a test assembly: its own folder, then NUnit's folders.
std::vector<std::string> NUnitRuntimePaths(const std::string& testAssembly);
// Registers "NorvoTests.LogCapture::Start" and "::Stop": the engine's log records between the two, one
// "type: message" line each; and "::Printed": the console text of the last capture, with each record's
// file and line.
void RegisterLogCaptureInternalCalls();
// Runs nunit-console on the assembly in the current domain; its exit code (the failure count, negative
// for a runner error). `ownThread` lets NUnit run the tests on a thread of its own; otherwise they run
// on this one, as engine code that checks for the main thread needs.
int RunNUnitConsole(const std::string& testAssembly, bool ownThread);
// Runs one fixture of the assembly on this thread with "NUnitFixtureRunner.exe" from the assembly's
// folder, without the console's remoting listener (so collections can stop every thread under
// ThreadSanitizer); its exit code (the failure count, negative when nothing ran).
int RunNUnitFixture(const std::string& testAssembly, const std::string& fixture);
std::string DirectoryOf(const std::string& path);
