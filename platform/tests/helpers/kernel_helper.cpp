// Writes each argument as debug output, for tests of the capturing side.
#include "platform/kernel.h"

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) OutputDebugStringA(argv[i]);
  return 0;
}
