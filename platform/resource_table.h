// The layout of a module's generated resource table (tools/resgen.py writes
// it; the resource calls of resources.h read it). Each module that has
// resources exports one table under the name kResourceTableSymbol.
#pragma once

#include <cstdint>

struct ResourceEntry {
  const char16_t *typeName;  // null: the type is the number `type`
  const char16_t *name;      // null: the name is the number `id`
  uint32_t type;
  uint32_t id;
  uint16_t language;
  uint32_t size;
  const void *data;
};

struct ResourceTable {
  uint32_t version;  // kResourceTableVersion
  uint32_t count;
  const ResourceEntry *entries;
};

constexpr uint32_t kResourceTableVersion = 1;
#define ORATEL_RESOURCE_TABLE_SYMBOL OratelResourceTable
constexpr const char kResourceTableSymbol[] = "OratelResourceTable";
