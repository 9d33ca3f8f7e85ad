#include "Classes/Norvo/Display/ModalPresentation.h"

#include "Classes/UI/ShellViewController.h"

void PresentModalViewController(ShellViewController* presenting, ShellViewController* presented)
{
    if (presenting)
        presenting->ViewWillDisappear();
    if (presented)
        presented->ViewWillAppear();
    if (presenting)
        presenting->ViewDidDisappear();
    if (presented)
        presented->ViewDidAppear();
}

void DismissModalViewController(ShellViewController* presenting, ShellViewController* presented)
{
    if (presented)
        presented->ViewWillDisappear();
    if (presenting)
        presenting->ViewWillAppear();
    if (presented)
        presented->ViewDidDisappear();
    if (presenting)
        presenting->ViewDidAppear();
}
