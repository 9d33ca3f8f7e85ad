// The data tool's program (tools/Player/SampleDataTool.h says what it writes).
#include "tools/Player/SampleDataTool.h"

int main(int argc, char** argv)
{
    return RunSampleDataTool(argc, argv);
}
