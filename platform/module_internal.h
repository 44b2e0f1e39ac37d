// Shared between the module, resource and version sources: modules loaded
// as data files.
#pragma once

#include "platform/win32.h"

struct ResourceTable;

// The table a data-file handle serves and, for a shared object read as data,
// its dlopen handle (whose own table serves). False when the handle is no
// data-file handle this layer holds.
bool DataModuleTable(HMODULE module, const ResourceTable **table, void **shared);

// Loads the file at the absolute UTF-8 path as a data file: a .tjv is read
// and checked (ERROR_BAD_EXE_FORMAT when malformed); any other file is taken
// for a shared object, served only when already loaded. With onlyTjv a
// file without the .tjv magic is left alone and fails with
// ERROR_RESOURCE_TYPE_NOT_FOUND. Null with the last error.
HMODULE LoadDataFileA(const char *path, bool onlyTjv);
