#include "app/Globals.h"

int main(int argc, char** argv)
{
    return AfxWinMain(theApp, argc, argv);
}
