#include "Classes/UI/ShellViewController.h"

#include "Classes/ShellEnvironment.h"

bool ShellViewController::RotatesItself() const
{
    return GetSystemVersionFlags().atLeast8_0;
}
