/*
 * Passes the process instance to AfxWinMain and returns its result.
 */
#include <windows.h>

#include "classlib/win_app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) { return AfxWinMain(instance); }
