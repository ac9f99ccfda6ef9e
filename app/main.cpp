/*
 * Hands the global application object and the command line to AfxWinMain.
 */
#include "app/Globals.h"
#include "platform/AfxWinMain.h"

int main(int argc, char** argv)
{
    return AfxWinMain(theApp, argc, argv);
}
