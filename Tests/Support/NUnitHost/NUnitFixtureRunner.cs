// Runs one fixture of an NUnit assembly on the calling thread of the current domain, with NUnit's core
// alone. The console starts a remoting listener whose thread waits in accept; under ThreadSanitizer a
// signal that reaches such a thread waits until the call returns, so a collection's stop-the-world would
// never complete. Without the listener, tests that collect run in a thread-checking build too.
// Arguments: <test assembly> <fixture's full name>. Exit code: the failure count, -1 when nothing ran.
using System;
using NUnit.Core;
using NUnit.Core.Filters;

static class NUnitFixtureRunner
{
    sealed class Reporter : EventListener
    {
        public int passed, failed;

        public void RunStarted(string name, int testCount) {}
        public void RunFinished(TestResult result) {}
        public void RunFinished(Exception exception) { Console.Error.WriteLine("run failed: " + exception); failed++; }
        public void TestStarted(TestName testName) {}
        public void SuiteStarted(TestName testName) {}
        public void UnhandledException(Exception exception) { Console.Error.WriteLine("unhandled: " + exception); failed++; }
        public void TestOutput(TestOutput testOutput) { Console.Write(testOutput.Text); }

        public void TestFinished(TestResult result)
        {
            if (result.IsSuccess)
            {
                passed++;
                return;
            }
            if (!result.IsFailure && !result.IsError)
            {
                Console.WriteLine(result.FullName + ": " + result.ResultState + " " + result.Message);
                return;
            }
            failed++;
            Console.Error.WriteLine(result.FullName + ": " + result.Message + "\n" + result.StackTrace);
        }

        // A failing fixture set-up fails no single test, only its suite.
        public void SuiteFinished(TestResult result)
        {
            if ((result.IsFailure || result.IsError) && result.FailureSite == FailureSite.SetUp)
            {
                failed++;
                Console.Error.WriteLine(result.FullName + ": " + result.Message);
            }
        }
    }

    static int Main(string[] args)
    {
        if (args.Length != 2)
        {
            Console.Error.WriteLine("usage: NUnitFixtureRunner <test assembly> <fixture>");
            return -1;
        }
        CoreExtensions.Host.InitializeService();
        var runner = new SimpleTestRunner();
        if (!runner.Load(new TestPackage(args[0])))
        {
            Console.Error.WriteLine("cannot load the tests of " + args[0]);
            return -1;
        }
        var reporter = new Reporter();
        runner.Run(reporter, new SimpleNameFilter(args[1]), false, LoggingThreshold.Off);
        Console.WriteLine(args[1] + ": " + reporter.passed + " passed, " + reporter.failed + " failed");
        if (reporter.passed + reporter.failed == 0)
        {
            Console.Error.WriteLine("no test of " + args[1] + " ran");
            return -1;
        }
        return reporter.failed;
    }
}
