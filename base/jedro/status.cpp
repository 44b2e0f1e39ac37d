/*
 * Turns status codes into names and text, and system error numbers into status codes. Name tables
 * form a linked chain that starts with the base library's own; registering puts a new table at the
 * head under a lock, while lookups walk the chain without one. A number found twice in one table
 * goes through a locked cache of joined names. Error translation is a plain switch that shares no
 * state with the names.
 */
#include "base/jedro/status.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "platform/seh.h"

namespace {

constexpr T_IMESTATUSA kImenaOsnove[] = {ORATEL_NAPAKE_OSNOVE(ORATEL_IME_STATUSA)
                                             ORATEL_OPOMBE_OSNOVE(ORATEL_IME_STATUSA)};
T_IMENASTATUSOV g_imenaOsnove{kImenaOsnove, sizeof kImenaOsnove / sizeof kImenaOsnove[0]};

// The chain: the base library's table last; links are only ever added.
std::atomic<T_IMENASTATUSOV *> g_veriga{&g_imenaOsnove};

// Built on first use, so tables can register from initializers of other source files. Not
// recursive: a caller of Zdruzeno must not hold it.
std::mutex &Zaklep() {
  static std::mutex z;
  return z;
}

// The joined names of the numbers that two entries of one table share.
const char *Zdruzeno(const T_IMENASTATUSOV &t, int32_t status) {
  // Never freed, so returned names stay valid through process exit. The table is part of the key
  // because two tables may use the same number.
  static std::map<std::pair<const T_IMENASTATUSOV *, int32_t>, std::string> *zdruzena =
      new std::map<std::pair<const T_IMENASTATUSOV *, int32_t>, std::string>;
  std::lock_guard<std::mutex> z(Zaklep());
  std::string &ime = (*zdruzena)[{&t, status}];
  // Built on the first request only, in table order: 8 gives "OPOMBA_NINALOZEN/OPOMBA_NIBLOKA".
  // Map entries do not move and the text is not changed again, so the pointer outlives the lock.
  if (ime.empty())
    for (size_t i = 0; i < t.stevilo; ++i)
      if (t.imena[i].status == status) ime += (ime.empty() ? "" : "/") + std::string(t.imena[i].ime);
  return ime.c_str();
}

}  // namespace

bool RegistrirajImenaStatusov(T_IMENASTATUSOV &tabela) {
  std::lock_guard<std::mutex> z(Zaklep());
  // Linking a table twice would close the chain into a loop, and lookups would not end.
  for (T_IMENASTATUSOV *t = g_veriga.load(); t; t = t->naslednja)
    if (t == &tabela) return true;
  // The link is set before the table is published, because readers take no lock and may follow it
  // at once.
  tabela.naslednja = g_veriga.load();
  g_veriga.store(&tabela);
  return true;
}

const char *ImeStatusa(int32_t status) {
  if (status == 0) return nullptr;
  // Newest table first: if two tables name the same number, the later registered one wins, and
  // names are not joined across tables.
  for (const T_IMENASTATUSOV *t = g_veriga.load(); t; t = t->naslednja) {
    const char *najdeno = nullptr;
    for (size_t i = 0; i < t->stevilo; ++i) {
      if (t->imena[i].status != status) continue;
      if (najdeno) return Zdruzeno(*t, status);
      najdeno = t->imena[i].ime;
    }
    if (najdeno) return najdeno;
  }
  return nullptr;
}

const char *OpisStatusa(int32_t status, char *cilj, size_t n) {
  if (!cilj || n == 0) return cilj;
  const char *ime = ImeStatusa(status);
  // Families read best in hexadecimal, the base notes as the small numbers
  // they are.
  char stevilo[16];
  // 7 prints as "7", 0x80000003 in hexadecimal; the longest form, ten characters, fits the buffer.
  if (status < 0 || status > 0xFFFF)
    std::snprintf(stevilo, sizeof stevilo, "0x%08X", static_cast<uint32_t>(status));
  else
    std::snprintf(stevilo, sizeof stevilo, "%d", status);
  if (ime)
    std::snprintf(cilj, n, "%s (%s)", ime, stevilo);
  else
    std::snprintf(cilj, n, "%s", stevilo);
  return cilj;
}

// ERROR_SUCCESS gives 0 whatever `privzeto` is.
int32_t PretvoriKodoNapake(uint32_t napaka, int32_t privzeto) {
  switch (napaka) {
    case ERROR_SUCCESS: return 0;
    case ERROR_INVALID_FUNCTION:
    case ERROR_BAD_COMMAND:
    case ERROR_NOT_SUPPORTED: return NAPAKA_NEPODPRTO;
    case ERROR_FILE_NOT_FOUND: return NAPAKA_NIDATOTEKE;
    case ERROR_PATH_NOT_FOUND: return NAPAKA_NIPOTI;
    case ERROR_TOO_MANY_OPEN_FILES: return NAPAKA_PREVECODPRTIH;
    case ERROR_ACCESS_DENIED: return NAPAKA_DOSTOP;
    case ERROR_INVALID_HANDLE:
    case ERROR_WINHTTP_INCORRECT_HANDLE_TYPE: return NAPAKA_ROCAJ;
    case ERROR_NOT_ENOUGH_MEMORY:
    case NTE_NO_MEMORY: return NAPAKA_POMNILNIK;
    case ERROR_WRITE_PROTECT: return NAPAKA_ZASCITAPISANJA;
    case ERROR_NOT_READY: return NAPAKA_NIPRIPRAVLJENO;
    case ERROR_CRC: return NAPAKA_CRC;
    case ERROR_SECTOR_NOT_FOUND: return NAPAKA_SEKTOR;
    case ERROR_WRITE_FAULT: return NAPAKA_PISANJE;
    case ERROR_READ_FAULT: return NAPAKA_BRANJE;
    case ERROR_SHARING_VIOLATION: return NAPAKA_SOUPORABA;
    case ERROR_LOCK_VIOLATION:
    case ERROR_SERVICE_DATABASE_LOCKED: return NAPAKA_ZAKLENJENO;
    case ERROR_HANDLE_DISK_FULL: return NAPAKA_DISKPOLN;
    case ERROR_DUP_NAME:
    case ERROR_ALREADY_EXISTS:
    case ERROR_SERVICE_EXISTS:
    case NTE_EXISTS: return NAPAKA_OBSTAJA;
    case ERROR_INVALID_PARAMETER: return NAPAKA_ARGUMENT;
    case ERROR_INVALID_NAME: return NAPAKA_IME;
    case ERROR_NO_MORE_ITEMS: return NAPAKA_NIVEC;
    case ERROR_SERVICE_ALREADY_RUNNING: return NAPAKA_ZEDELUJE;
    case ERROR_INVALID_SERVICE_ACCOUNT: return NAPAKA_RACUNSTORITVE;
    case ERROR_CIRCULAR_DEPENDENCY: return NAPAKA_KROZNAODVISNOST;
    case ERROR_SERVICE_DOES_NOT_EXIST: return NAPAKA_NISTORITVE;
    case ERROR_DATABASE_DOES_NOT_EXIST: return NAPAKA_NIBAZE;
    case ERROR_SERVICE_LOGON_FAILED: return NAPAKA_PRIJAVA;
    case ERROR_SERVICE_MARKED_FOR_DELETE: return NAPAKA_ZABRISANJE;
    case ERROR_INVALID_THREAD_ID: return NAPAKA_IDNITI;
    case ERROR_RESOURCE_NAME_NOT_FOUND: return NAPAKA_NIVIRA;
    case WSAECONNREFUSED: return NAPAKA_ZAVRNJENO;
    case ERROR_WINHTTP_TIMEOUT: return NAPAKA_CASOVNAOMEJITEV;
    case ERROR_WINHTTP_INVALID_URL: return NAPAKA_URL;
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME: return NAPAKA_SHEMA;
    case ERROR_WINHTTP_OPERATION_CANCELLED: return NAPAKA_PREKLICANO;
    case NTE_BAD_HASH_STATE: return NAPAKA_STANJEODTISA;
    case NTE_BAD_KEYSET:
    case NTE_KEYSET_ENTRY_BAD: return NAPAKA_ZBIRKAKLJUCEV;
    case NTE_KEYSET_NOT_DEF: return NAPAKA_NIZBIRKEKLJUCEV;
    default: return privzeto;
  }
}

// Call it directly after the failed operation, since another system call in between may replace
// the last error.
int32_t PretvoriNapako(int32_t privzeto) { return PretvoriKodoNapake(GetLastError(), privzeto); }

void SproziIzjemo(uint32_t koda) { RaiseException(koda, EXCEPTION_NONCONTINUABLE, 0, nullptr); }
