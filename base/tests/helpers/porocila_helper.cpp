// A second process for the tests of the pass over saved crash reports: runs
// the pass once with the environment it was given and exits with 0.
#include "base/porocila/oddajnikizjem.h"

int main() { return static_cast<int>(PosljiShranjenaPorocila()); }
