#pragma once

class CWinApp;

// Runs the application object: the process entry point calls it.
int AfxWinMain(CWinApp& app, int argc, char** argv);
