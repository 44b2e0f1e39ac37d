/*
 * Serves registry calls from key trees in two stores, one for the machine and one for the user. A
 * call on a key takes the Guard, lets Resolve turn the handle into a root, a path and access
 * rights, then reads a node found by NodeToRead or changes the tree inside a callback given to
 * Mutate. Open handles keep a path and not a node, so a key deleted through another handle shows
 * up as ERROR_KEY_DELETED on a later use. Text import and export work on the same trees;
 * ExpandEnvironmentStringsW needs none of this.
 */
#include "platform/registry.h"

#include "platform/codepage.h"
#include "platform/kernel.h"
#include "platform/registry_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace regstore;

namespace {

constexpr DWORD ERROR_NOACCESS = 998;
constexpr DWORD ERROR_INVALID_DATA = 13;

// ---------------------------------------------------------------- handles

struct Ref {
  // A handle as Resolve found it. The path runs from the root of the store; predefined decides
  // whether a missing path reads as an empty key or a deleted one, and open is null for predefined
  // keys.
  Root root;
  std::vector<U16> path;
  REGSAM access;
  bool predefined;
  OpenKey *open;
};

REGSAM NormaliseAccess(REGSAM a) {
  if (a & (MAXIMUM_ALLOWED | 0x10000000u)) a |= KEY_ALL_ACCESS;
  if (a & 0x80000000u) a |= KEY_READ;
  if (a & 0x40000000u) a |= KEY_WRITE;
  return a & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
}

// Under the state lock.
DWORD Resolve(HKEY h, Ref &r) {
  r.predefined = true;
  r.open = nullptr;
  r.access = KEY_ALL_ACCESS;
  r.path.clear();
  if (h == HKEY_LOCAL_MACHINE) {
    r.root = kMachine;
  } else if (h == HKEY_CURRENT_USER) {
    r.root = kUser;
  } else if (h == HKEY_CLASSES_ROOT) {
    r.root = kMachine;
    // Not a store of its own: a key txt below this one is SOFTWARE\Classes\txt in the machine's
    // store.
    r.path = {u"SOFTWARE", u"Classes"};
  } else {
    auto *k = reinterpret_cast<OpenKey *>(h);
    // The set is searched by pointer value before k is read, so a closed or made-up handle is
    // refused without touching its memory.
    if (!h || !S().handles.count(k)) return ERROR_INVALID_HANDLE;
    r.predefined = false;
    r.open = k;
    r.root = k->root;
    r.path = k->path;
    r.access = k->access;
  }
  return ERROR_SUCCESS;
}

// The key a handle stands for, to read. A predefined key always exists.
DWORD NodeToRead(const Ref &r, Key *&node) {
  Store &st = StoreFor(r.root);
  DWORD e = RefreshUnlocked(st);
  if (e) return e;
  node = Walk(st.tree.get(), r.path);
  if (node) return ERROR_SUCCESS;
  if (r.predefined) {
    // Shared between calls and for reading only; anything stored here would show up in other
    // missing predefined keys.
    static Key empty;
    node = &empty;
    return ERROR_SUCCESS;
  }
  return ERROR_KEY_DELETED;
}

// The key a handle stands for, inside a change; a predefined key's path is
// made when missing.
DWORD NodeToWrite(const Ref &r, Key &tree, uint64_t now, Key *&node, bool &changed) {
  // Starts from the tree that Mutate hands in, not from a node found earlier. In an empty machine
  // store, HKEY_CLASSES_ROOT gets SOFTWARE and then Classes made; through an opened handle the
  // same gap is ERROR_KEY_DELETED, so a stale handle cannot bring a deleted key back.
  Key *k = &tree;
  for (const auto &n : r.path) {
    Key *c = k->Child(n);
    if (!c) {
      if (!r.predefined) return ERROR_KEY_DELETED;
      Touch(k, now);
      c = k->AddChild(n);
      Touch(c, now);
      changed = true;
    }
    k = c;
  }
  node = k;
  return ERROR_SUCCESS;
}

DWORD NeedAccess(const Ref &r, REGSAM bits) {
  return (r.access & bits) == bits ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

HKEY NewHandle(Root root, std::vector<U16> path, REGSAM access) {
  // The pointer itself becomes the handle and is valid while it is in S().handles; RegCloseKey
  // removes and frees it.
  auto *k = new OpenKey{root, std::move(path), NormaliseAccess(access)};
  S().handles.insert(k);
  return reinterpret_cast<HKEY>(k);
}

void MergeInto(Key &dst, const Key &src, uint64_t now) {
  bool touched = false;
  for (const auto &v : src.values) {
    // A match by folded name takes the new type and data but keeps its stored spelling. Values and
    // subkeys that src lacks stay as they are, so a merge removes nothing.
    if (Value *old = dst.FindValue(v.folded)) {
      old->type = v.type;
      old->data = v.data;
    } else {
      dst.values.push_back(v);
    }
    touched = true;
  }
  for (const auto &[folded, child] : src.subkeys) {
    // Asked before AddChild on the next line, after which the child would be found in any case.
    if (!dst.Child(child->name)) touched = true;
    MergeInto(*dst.AddChild(child->name), *child, now);
  }
  if (touched || dst.stamp == 0) Touch(&dst, now);
}

// Under the guard: the existing key `subKey` below `key`, with the root
// reference and the names of the path.
DWORD FindExisting(HKEY key, const WCHAR *subKey, Ref &r, std::vector<U16> &names, Key *&k) {
  DWORD e = Resolve(key, r);
  if (e) return e;
  if ((e = SplitPath(subKey, names, false))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  k = Walk(node, names);
  return k ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

}  // namespace

// ---------------------------------------------------------------- API

LONG RegOpenKeyExW(HKEY key, const WCHAR *subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Guard g;
  Ref r;
  std::vector<U16> names;
  Key *k;
  if (DWORD e = FindExisting(key, subKey, r, names, k)) return e;
  // The new handle stores the full path from the root. Even when opened below HKEY_CLASSES_ROOT it
  // is not predefined, so it reports ERROR_KEY_DELETED if its key disappears.
  std::vector<U16> path = r.path;
  for (auto &n : names) path.push_back(n);
  *result = NewHandle(r.root, std::move(path), access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, const WCHAR *subKey, DWORD, WCHAR *, DWORD, REGSAM access, void *,
                     PHKEY result, DWORD *disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e) return e;
  std::vector<U16> names;
  if ((e = SplitPath(subKey, names, true))) return e;
  if (r.path.size() + names.size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  Store &st = StoreFor(r.root);
  bool created = false;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  // An existing key is simply opened, without the right to create and without a change to the
  // store.
  if (!Walk(node, names)) {
    if ((e = NeedAccess(r, KEY_CREATE_SUB_KEY))) return e;
    e = Mutate(st, [&](Key &tree, uint64_t now, bool &changed) -> DWORD {
      Key *k;
      DWORD err = NodeToWrite(r, tree, now, k, changed);
      if (err) return err;
      // Creating A\B\C where only A exists makes B and C and touches all three. One level made is
      // enough for REG_CREATED_NEW_KEY.
      for (const auto &n : names) {
        Key *c = k->Child(n);
        if (!c) {
          Touch(k, now);
          c = k->AddChild(n);
          Touch(c, now);
          changed = created = true;
        }
        k = c;
      }
      return ERROR_SUCCESS;
    });
    if (e) return e;
  }
  std::vector<U16> path = r.path;
  for (auto &n : names) path.push_back(n);
  *result = NewHandle(r.root, std::move(path), access);
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
  Guard g;
  auto *k = reinterpret_cast<OpenKey *>(key);
  if (!key || !S().handles.erase(k)) return ERROR_INVALID_HANDLE;
  // Closing a handle ends the watches made through it. They are gathered first so that the loop
  // over S().watches does not depend on what Fire does to that list, and fired before the delete
  // because their owner still points to k.
  std::vector<Watch *> due;
  for (Watch *w : S().watches)
    if (w->owner == k) due.push_back(w);
  for (Watch *w : due) Fire(w);
  delete k;
  return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY key) {
  Guard g;
  Ref r;
  return Resolve(key, r);  // every change is on disk when its call returns
}

LONG RegQueryValueExW(HKEY key, const WCHAR *name, DWORD *, DWORD *type, BYTE *data, DWORD *size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_QUERY_VALUE))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  Value *v = node->FindValue(Fold(U16(name ? name : u"")));
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  DWORD n = static_cast<DWORD>(v->data.size());
  // The type is already given at this point. A 12-byte value with *size 8 copies nothing, sets
  // *size to 12 and returns ERROR_MORE_DATA; with data null only the size is reported. Bytes come
  // out as stored, with no terminator added.
  if (data && *size < n) {
    *size = n;
    return ERROR_MORE_DATA;
  }
  if (data && n) std::memcpy(data, v->data.data(), n);
  if (size) *size = n;
  return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, const WCHAR *name, DWORD, DWORD type, const BYTE *data, DWORD size) {
  if (!data && size) return ERROR_NOACCESS;
  U16 vname(name ? name : u"");
  if (vname.size() > REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_SET_VALUE))) return e;
  return Mutate(StoreFor(r.root), [&](Key &tree, uint64_t now, bool &changed) -> DWORD {
    Key *k;
    DWORD err = NodeToWrite(r, tree, now, k, changed);
    if (err) return err;
    U16 folded = Fold(vname);
    Value *v = k->FindValue(folded);
    // Lookups go by the folded name, so a new value must get both names together. An existing
    // value keeps its spelling and only changes type and data.
    if (!v) {
      k->values.emplace_back();
      v = &k->values.back();
      v->name = vname;
      v->folded = folded;
    }
    v->type = type;
    v->data.assign(data, data + size);
    Touch(k, now);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueW(HKEY key, const WCHAR *name) {
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_SET_VALUE))) return e;
  U16 folded = Fold(U16(name ? name : u""));
  return Mutate(StoreFor(r.root), [&](Key &tree, uint64_t now, bool &changed) -> DWORD {
    // Walk and not NodeToWrite, since a delete must not make a missing predefined path; there the
    // value is just not found.
    Key *k = Walk(&tree, r.path);
    if (!k) return r.predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
      if (it->folded == folded) {
        k->values.erase(it);
        Touch(k, now);
        changed = true;
        return ERROR_SUCCESS;
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

namespace {

DWORD DeleteKey(HKEY key, const WCHAR *subKey, bool tree) {
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e) return e;
  std::vector<U16> names;
  if ((e = SplitPath(subKey, names, false))) return e;
  std::vector<U16> path = r.path;
  for (auto &n : names) path.push_back(n);
  // A predefined key itself cannot be removed; only the tree form passes, because it empties the
  // key and keeps it. The test also ensures that path has a last element for the parent lookup
  // below.
  if (path.empty() || (r.predefined && names.empty())) {
    if (!tree || !names.empty()) return ERROR_ACCESS_DENIED;
  }
  return Mutate(StoreFor(r.root), [&](Key &root, uint64_t now, bool &changed) -> DWORD {
    if (tree && names.empty()) {
      // Everything below the key and its values; the key stays.
      Key *k = Walk(&root, path);
      if (!k) return r.predefined ? ERROR_SUCCESS : ERROR_KEY_DELETED;
      if (k->subkeys.empty() && k->values.empty()) return ERROR_SUCCESS;
      k->subkeys.clear();
      k->values.clear();
      Touch(k, now);
      changed = true;
      return ERROR_SUCCESS;
    }
    std::vector<U16> parentPath(path.begin(), path.end() - 1);
    Key *parent = Walk(&root, parentPath);
    Key *k = parent ? parent->Child(path.back()) : nullptr;
    if (!k) return names.empty() ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
    if (!tree && !k->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->subkeys.erase(Fold(path.back()));
    Touch(parent, now);
    changed = true;
    return ERROR_SUCCESS;
  });
}

void CopyName(const U16 &n, WCHAR *out) {
  std::memcpy(out, n.data(), n.size() * 2);
  out[n.size()] = 0;
}

// FILETIME: 100 ns units since 1601.
void PutFileTime(void *ft, uint64_t stamp) {
  if (!ft) return;
  // The stamp is in nanoseconds since 1970, and the constant is the 100 ns steps from 1601 to
  // 1970. A stamp of 1000000000, one second, gives 10000000 plus the constant.
  uint64_t t = stamp / 100 + 116444736000000000ull;
  std::memcpy(ft, &t, sizeof t);
}

}  // namespace

LONG RegDeleteKeyW(HKEY key, const WCHAR *subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  return DeleteKey(key, subKey, false);
}

LONG RegDeleteTreeW(HKEY key, const WCHAR *subKey) { return DeleteKey(key, subKey, true); }

LONG RegEnumKeyExW(HKEY key, DWORD index, WCHAR *name, DWORD *nameSize, DWORD *, WCHAR *keyClass,
                   DWORD *classSize, void *lastWriteTime) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_ENUMERATE_SUB_KEYS))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  // The index is a position among the subkeys at this moment, so adding or deleting some between
  // calls can shift it.
  if (index >= node->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = node->subkeys.begin();
  std::advance(it, index);
  const Key &child = *it->second;
  // On entry *nameSize counts the terminator, on return it does not: the name abc needs 4 and
  // gives 3. When the room is short, *nameSize is left alone.
  if (child.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  CopyName(child.name, name);
  *nameSize = static_cast<DWORD>(child.name.size());
  if (classSize) {
    if (keyClass && *classSize) keyClass[0] = 0;
    *classSize = 0;
  }
  PutFileTime(lastWriteTime, child.stamp);
  return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, WCHAR *name, DWORD *nameSize, DWORD *, DWORD *type, BYTE *data,
                   DWORD *dataSize) {
  if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_QUERY_VALUE))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value &v = node->values[index];
  if (v.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  CopyName(v.name, name);
  *nameSize = static_cast<DWORD>(v.name.size());
  if (type) *type = v.type;
  DWORD n = static_cast<DWORD>(v.data.size());
  // The name, its length and the type are already written when the data does not fit.
  if (data && *dataSize < n) {
    *dataSize = n;
    return ERROR_MORE_DATA;
  }
  if (data && n) std::memcpy(data, v.data.data(), n);
  if (dataSize) *dataSize = n;
  return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyW(HKEY key, WCHAR *keyClass, DWORD *classSize, DWORD *, DWORD *subKeys,
                      DWORD *maxSubKeyLen, DWORD *maxClassLen, DWORD *values, DWORD *maxValueNameLen,
                      DWORD *maxValueLen, DWORD *securitySize, void *lastWriteTime) {
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_QUERY_VALUE))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  DWORD maxKey = 0, maxName = 0, maxData = 0;
  // Name lengths are in UTF-16 units without the terminator, so a buffer for the enumeration calls
  // needs one more; data lengths are in bytes.
  for (const auto &[f, c] : node->subkeys) maxKey = std::max(maxKey, static_cast<DWORD>(c->name.size()));
  for (const auto &v : node->values) {
    maxName = std::max(maxName, static_cast<DWORD>(v.name.size()));
    maxData = std::max(maxData, static_cast<DWORD>(v.data.size()));
  }
  if (classSize) {
    if (keyClass && *classSize) keyClass[0] = 0;
    *classSize = 0;
  }
  if (subKeys) *subKeys = static_cast<DWORD>(node->subkeys.size());
  if (maxSubKeyLen) *maxSubKeyLen = maxKey;
  if (maxClassLen) *maxClassLen = 0;
  if (values) *values = static_cast<DWORD>(node->values.size());
  if (maxValueNameLen) *maxValueNameLen = maxName;
  if (maxValueLen) *maxValueLen = maxData;
  if (securitySize) *securitySize = 0;
  PutFileTime(lastWriteTime, node->stamp);
  return ERROR_SUCCESS;
}

LONG RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD filter, HANDLE event, BOOL asynchronous) {
  DWORD kinds = filter & ~REG_NOTIFY_THREAD_AGNOSTIC;
  if (kinds == 0 || (kinds & ~0xFu)) return ERROR_INVALID_PARAMETER;
  if (asynchronous && !event) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_NOTIFY))) return e;
  Store &st = StoreFor(r.root);
  WatchDirectory(st);
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  // The owner is null for a predefined key, so closing a handle does not end such a watch.
  auto *w =
      new Watch{r.root, st.dir, r.path, watchSubtree != 0, kinds, 0, asynchronous ? event : nullptr, r.open};
  w->print = Print(st, *w);
  S().watches.push_back(w);
  // An asynchronous watch outlives this call. The synchronous caller waits below, giving up the
  // mutex while it sleeps so that other threads can work; it tests fired after each wake-up, as
  // the condition is shared between watches, and deletes its watch itself.
  if (asynchronous) return ERROR_SUCCESS;
  while (!w->fired) pthread_cond_wait(&S().fired, &S().mutex);
  delete w;
  return ERROR_SUCCESS;
}

DWORD ExpandEnvironmentStringsW(const WCHAR *source, WCHAR *destination, DWORD size) {
  if (!source) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  U16 out;
  size_t n = Length(source);
  for (size_t i = 0; i < n;) {
    if (source[i] == u'%') {
      size_t close = i + 1;
      while (close < n && source[close] != u'%') ++close;
      // A name needs at least one character between two percent signs, so %% and a lone % are
      // copied as they are.
      if (close < n && close > i + 1) {
        std::string var = Utf16ToUtf8(source + i + 1, close - i - 1);
        const char *val = getenv(var.c_str());
        // With A unset and B set to x, %A%B% first keeps %A, then reads the second % as the start
        // of %B% and gives %Ax. Inserted text is not expanded again.
        if (val) {
          out += Utf8ToUtf16(val);
          i = close + 1;
          continue;
        }
        // Unknown: kept, and its closing '%' may open the next name.
        out.append(source + i, close - i);
        i = close;
        continue;
      }
    }
    out += source[i++];
  }
  if (out.size() + 1 > 0xFFFFFFFFu) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  DWORD need = static_cast<DWORD>(out.size() + 1);
  // Nothing is written when the text does not fit, and the result counts the terminator in either
  // case.
  if (destination && size >= need) CopyName(out, destination);
  return need;
}

std::string RegistryRootDirectory(HKEY root) {
  return RootDirectory(root == HKEY_CURRENT_USER ? kUser : kMachine);
}

std::string RegistryCorruptionMessage() { return t_corruption; }

LONG RegExportText(HKEY root, const WCHAR *subKey, std::string &text) {
  Guard g;
  Ref r;
  std::vector<U16> names;
  Key *k;
  if (DWORD e = FindExisting(root, subKey, r, names, k)) return e;
  std::string path = kRootNames[r.root];
  std::vector<U16> full = r.path;
  for (auto &n : names) full.push_back(n);
  // Names as stored, not as the caller spelled them.
  Key *walk = StoreFor(r.root).tree.get();
  for (const auto &n : full) {
    // walk becomes null where a predefined path is not stored yet; the remaining names are then
    // taken from full.
    walk = walk ? walk->Child(n) : nullptr;
    path += '\\';
    AppendName(path, walk ? walk->name : n);
  }
  text = kHeader;
  text += '\n';
  AppendKey(text, *k, path, false);
  return ERROR_SUCCESS;
}

LONG RegImportText(const std::string &text, std::string &message) {
  Parsed parsed;
  // The whole text is parsed before a store is touched, so a text with an error changes nothing.
  if (!Parse(text, "import", parsed, message)) return ERROR_INVALID_DATA;
  Guard g;
  for (int root = 0; root < 2; ++root) {
    if (!parsed.roots[root]) continue;
    // Each root is a change of its own: if the second fails, the first stays merged.
    DWORD e = Mutate(StoreFor(static_cast<Root>(root)), [&](Key &tree, uint64_t now, bool &changed) -> DWORD {
      MergeInto(tree, *parsed.roots[root], now);
      changed = true;
      return ERROR_SUCCESS;
    });
    if (e) {
      message = std::string("writing ") + kRootNames[root] + " failed";
      if (e == ERROR_REGISTRY_CORRUPT) message = t_corruption;
      return static_cast<LONG>(e);
    }
  }
  return ERROR_SUCCESS;
}
