// The bare SDL program of the start-up figure as a program of its own, linking SDL alone.
//   BareSdlStartup headless|window|window-software
#include <stdlib.h>
#include <string.h>

#include "BareStartup.h"

int main(int argc, char** argv) {
  enum BareStartupTarget target = kBareHeadless;
  if (argc > 1 && strcmp(argv[1], "window") == 0) target = kBareWindow;
  if (argc > 1 && strcmp(argv[1], "window-software") == 0) target = kBareWindowSoftware;
  // Like the bare child of FrameBench: the time is taken, nothing is torn down.
  _Exit(bareStartupFirstFrame(target));
}
