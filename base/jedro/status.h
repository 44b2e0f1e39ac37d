// Status codes: 0 success, positive a success with a note, negative a
// failure. A caller tests only the sign unless it waits for one code. The
// base library's failures are 0x800000xx, its notes small numbers that each
// operation names; the other libraries have families of their own (language
// library 0x812000xx and notes 0x012000xx, speech engine 0x81b0xxxx and
// 0x01b0xxxx) and register their names here (see ImeStatusa below).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

constexpr int32_t Status(uint32_t code) { return static_cast<int32_t>(code); }

// The base library's failures: X(name, code).
#define ORATEL_NAPAKE_OSNOVE(X)                                                                       \
  X(NAPAKA_WINSOCK, 0x80000001)          /* starting the socket library failed */                     \
  X(NAPAKA_ARGUMENT, 0x80000003)         /* invalid argument */                                       \
  X(NAPAKA_BRANJE, 0x80000004)           /* read fault, or fewer bytes read than asked */             \
  X(NAPAKA_PISANJE, 0x80000005)          /* write fault, or fewer bytes written than asked */         \
  X(NAPAKA_POMNILNIK, 0x80000006)        /* out of memory (reservations only) */                      \
  X(NAPAKA_ODPIRANJE, 0x80000007)        /* opening a file or key failed */                           \
  X(NAPAKA_ZAPIRANJE, 0x80000008)        /* closing a handle failed */                                \
  X(NAPAKA_POZICIJA, 0x80000009)         /* setting or reading a file position failed */              \
  X(NAPAKA_CAKANJE, 0x8000000A)          /* a wait failed */                                          \
  X(NAPAKA_SPROSCANJE, 0x8000000B)       /* a release or signal failed */                             \
  X(NAPAKA_SKRAJSANJE, 0x8000000D)       /* truncating a file failed */                               \
  X(NAPAKA_NESPREMENLJIVO, 0x8000000E)   /* a block that is not the stream's own cannot be resized */ \
  X(NAPAKA_PRAZNJENJE, 0x8000000F)       /* a flush failed */                                         \
  X(NAPAKA_VEZAVA, 0x80000010)           /* socket: bind failed */                                    \
  X(NAPAKA_POVEZOVANJE, 0x80000011)      /* socket: connect failed */                                 \
  X(NAPAKA_POSLUSANJE, 0x80000012)       /* socket: listen failed */                                  \
  X(NAPAKA_SPREJEM, 0x80000013)          /* socket: accept failed */                                  \
  X(NAPAKA_LOKALNOIME, 0x80000014)       /* socket: local name failed */                              \
  X(NAPAKA_IMESOGOVORNIKA, 0x80000015)   /* socket: peer name failed */                               \
  X(NAPAKA_NASTAVITEVOPCIJE, 0x80000016) /* socket: setting an option failed */                       \
  X(NAPAKA_BRANJEOPCIJE, 0x80000017)     /* socket: reading an option failed */                       \
  X(NAPAKA_NINAJDENO, 0x80000019)        /* a named item was not found */                             \
  X(NAPAKA_NIVEC, 0x8000001A)            /* no more items */                                          \
  X(NAPAKA_ZAGONNITI, 0x8000001B)        /* starting a thread failed */                               \
  X(NAPAKA_ZAMRZNITEV, 0x8000001D)       /* suspending a thread failed */                             \
  X(NAPAKA_NADALJEVANJE, 0x8000001E)     /* resuming a thread failed */                               \
  X(NAPAKA_PREKINITEV, 0x8000001F)       /* terminating a thread or cancelling a timer failed */      \
  X(NAPAKA_PREDNOST, 0x80000020)         /* setting a thread priority failed */                       \
  X(NAPAKA_BRISANJE, 0x80000021)         /* deleting a file failed */                                 \
  X(NAPAKA_VRSTAVREDNOSTI, 0x80000022)   /* a stored value has the wrong type or size */              \
  X(NAPAKA_CASOVNAOMEJITEV, 0x80000023)  /* time-out */                                               \
  X(NAPAKA_PONASTAVITEV, 0x80000025)     /* resetting an event failed */                              \
  X(NAPAKA_UTRIP, 0x80000026)            /* pulsing an event failed */                                \
  X(NAPAKA_NALAGANJE, 0x80000028)        /* loading a module or resource failed */                    \
  X(NAPAKA_IZVOZIMODULA, 0x80000029)     /* a resource-language module lacks an export */             \
  X(NAPAKA_NIMODULOV, 0x8000002A)        /* no resource-language module was found */                  \
  X(NAPAKA_JEZIKMODULA, 0x8000002B)      /* a module's language query failed */                       \
  X(NAPAKA_IMEMODULA, 0x8000002C)        /* a module has no display name */                           \
  X(NAPAKA_SPROSCANJEMODULA, 0x8000002E) /* freeing a module failed */                                \
  X(NAPAKA_NIBAZE, 0x80000037)                                                                        \
  X(NAPAKA_ROCAJ, 0x80000038)                                                                         \
  X(NAPAKA_IME, 0x80000039)                                                                           \
  X(NAPAKA_NISTORITVE, 0x8000003A)                                                                    \
  X(NAPAKA_KROZNAODVISNOST, 0x8000003B)                                                               \
  X(NAPAKA_OBSTAJA, 0x8000003C)                                                                       \
  X(NAPAKA_RACUNSTORITVE, 0x8000003D)                                                                 \
  X(NAPAKA_DOSTOP, 0x80000042)                                                                        \
  X(NAPAKA_NEPODPRTO, 0x80000043)                                                                     \
  X(NAPAKA_CRC, 0x80000044)                                                                           \
  X(NAPAKA_NIDATOTEKE, 0x80000045)                                                                    \
  X(NAPAKA_NIPOTI, 0x80000046)                                                                        \
  X(NAPAKA_PREVECODPRTIH, 0x80000047)                                                                 \
  X(NAPAKA_ZASCITAPISANJA, 0x80000048)                                                                \
  X(NAPAKA_NIPRIPRAVLJENO, 0x80000049)                                                                \
  X(NAPAKA_SOUPORABA, 0x8000004A)                                                                     \
  X(NAPAKA_SEKTOR, 0x8000004B)                                                                        \
  X(NAPAKA_ZAKLENJENO, 0x8000004C)                                                                    \
  X(NAPAKA_DISKPOLN, 0x8000004D)                                                                      \
  X(NAPAKA_IMENIK, 0x8000004E)              /* creating a directory failed */                         \
  X(NAPAKA_PODVAJANJE, 0x8000004F)          /* duplicating a handle failed */                         \
  X(NAPAKA_POTMODULA, 0x80000050)           /* reading the module path failed */                      \
  X(NAPAKA_BRANJEATRIBUTOV, 0x80000051)     /* reading file attributes failed */                      \
  X(NAPAKA_NASTAVITEVATRIBUTOV, 0x80000052) /* setting file attributes failed */                      \
  X(NAPAKA_ZABRISANJE, 0x80000053)                                                                    \
  X(NAPAKA_ZEDELUJE, 0x80000055)                                                                      \
  X(NAPAKA_PRIJAVA, 0x80000056)                                                                       \
  X(NAPAKA_RAZLICICA, 0x80000057) /* reading the system version failed */                             \
  X(NAPAKA_IDNITI, 0x80000059)                                                                        \
  X(NAPAKA_NIVIRA, 0x8000005A)                                                                        \
  X(NAPAKA_STANJEODTISA, 0x8000005C)                                                                  \
  X(NAPAKA_NIZBIRKEKLJUCEV, 0x8000005D)                                                               \
  X(NAPAKA_ZBIRKAKLJUCEV, 0x8000005E)                                                                 \
  X(NAPAKA_KONECPODATKOV, 0x8000005F)       /* end of data, nothing read */                           \
  X(NAPAKA_ZAUSTAVITEVVTICNICE, 0x80000061) /* shutting a socket down failed */                       \
  X(NAPAKA_CASOMER, 0x80000062)             /* setting a timer failed */                              \
  X(NAPAKA_ZAVRNJENO, 0x80000063)           /* connection refused */                                  \
  X(NAPAKA_OBVESTILOREGISTRA, 0x80000064)   /* asking for a registry change notification failed */    \
  X(NAPAKA_BRANJEIMENIKA, 0x80000065)       /* reading the current directory failed */                \
  X(NAPAKA_NASTAVITEVIMENIKA, 0x80000066)   /* setting the current directory failed */                \
  X(NAPAKA_IZHODNAKODA, 0x80000067)         /* reading a thread's exit code failed */                 \
  X(NAPAKA_PODATKIRAZLICICE, 0x80000068)    /* reading version information failed */                  \
  X(NAPAKA_PREMIK, 0x8000006B)              /* moving a file failed */                                \
  X(NAPAKA_KOPIRANJE, 0x8000006C)           /* copying a file failed */                               \
  X(NAPAKA_PREKLICANO, 0x80000076)          /* cancelled */                                           \
  X(NAPAKA_NIZADETKA, 0x80000078)           /* nothing matched */                                     \
  X(NAPAKA_HTTPODPIRANJE, 0x80000079)       /* HTTP: opening the session failed */                    \
  X(NAPAKA_HTTPPOVEZAVA, 0x8000007A)        /* HTTP: making a connection failed */                    \
  X(NAPAKA_HTTPZAHTEVA, 0x8000007B)         /* HTTP: opening a request failed */                      \
  X(NAPAKA_HTTPGLAVA, 0x8000007C)           /* HTTP: adding a header failed */                        \
  X(NAPAKA_HTTP, 0x8000007D)                /* HTTP: an error without a code of its own */            \
  X(NAPAKA_HTTPBRANJEGLAVE, 0x8000007E)     /* HTTP: reading a reply header failed */                 \
  X(NAPAKA_VRSTAODGOVORA, 0x80000080)       /* HTTP: a reply of an unexpected content type */         \
  X(NAPAKA_ODGOVOR, 0x80000081)             /* HTTP: receiving the response failed */                 \
  X(NAPAKA_DNEVNIK, 0x80000082)             /* writing an event-log entry failed */                   \
  X(NAPAKA_IZJEMABRANJE, 0x80000083)        /* a structured exception inside a system read */         \
  X(NAPAKA_IZJEMAPISANJE, 0x80000084)       /* a structured exception inside a system write */        \
  X(NAPAKA_NIPOVEZANO, 0x80000086)          /* no inner stream or connection attached */              \
  X(NAPAKA_CASDATOTEKE, 0x80000087)         /* setting a file time failed */                          \
  X(NAPAKA_URL, 0x80000088)                 /* invalid URL */                                         \
  X(NAPAKA_SHEMA, 0x80000089)               /* unrecognised URL scheme */                             \
  X(NAPAKA_UPORABNIK, 0x8000008A)           /* reading the user name failed */                        \
  X(NAPAKA_IZVENOKNA, 0x8000008B)           /* a position outside a file window */                    \
  X(NAPAKA_HTTPPOVERILNICE, 0x8000008C)     /* HTTP: setting credentials failed */                    \
  X(NAPAKA_SPREMENLJIVKA, 0x8000008D)       /* reading an environment variable failed */              \
  X(NAPAKA_DNEVNIKNIODPRT, 0x80000093)      /* the event log is not open */

// The base library's notes. Two operations may give one number its own name.
#define ORATEL_OPOMBE_OSNOVE(X)                                                                   \
  X(OPOMBA_NIROCAJA, 1)        /* there was no handle (left) to close */                          \
  X(OPOMBA_ZAPUSCENO, 1)       /* a wait ended on an abandoned mutex, which is now held */        \
  X(OPOMBA_PRETVORJENO, 4)     /* a registry value was read with a conversion */                  \
  X(OPOMBA_DRUGJEZIK, 5)       /* a module is not of the wanted language and was unloaded */      \
  X(OPOMBA_JEZIKUPORABNIKA, 6) /* no module had the wanted language: the user's language chose */ \
  X(OPOMBA_ZENALOZEN, 7)       /* the module was loaded already */                                \
  X(OPOMBA_NINALOZEN, 8)       /* the module was not loaded */                                    \
  X(OPOMBA_NIBLOKA, 8)         /* an owner had no block to free */                                \
  X(OPOMBA_DELNOSPROSCENO, 11) /* of several objects released, one or more failed */              \
  X(OPOMBA_NINITIIZJEM, 13)    /* there is no global exception thread */

#define ORATEL_STATUS(ime, koda) constexpr int32_t ime = Status(koda);
ORATEL_NAPAKE_OSNOVE(ORATEL_STATUS)
ORATEL_OPOMBE_OSNOVE(ORATEL_STATUS)
#undef ORATEL_STATUS

// Status names. The base library's are known from the start; another family
// adds a table of its own, once, before it wants names printed (its library
// start-up, and its tests: an inline variable in the family's status header
// does both):
//
//   #define JEZIK_NAPAKE(X) X(NAPAKA_TJT..., 0x81200001) ...
//   inline constexpr T_IMESTATUSA kImenaJezika[] = {JEZIK_NAPAKE(ORATEL_IME_STATUSA)};
//   inline T_IMENASTATUSOV g_imenaJezika{kImenaJezika, std::size(kImenaJezika)};
//   inline const bool g_imenaJezikaDodana = RegistrirajImenaStatusov(g_imenaJezika);
struct T_IMESTATUSA {
  int32_t status;
  const char *ime;
};
#define ORATEL_IME_STATUSA(ime, koda) T_IMESTATUSA{Status(koda), #ime},

// One family's table, a link of the chain that the names are looked up in;
// it must live as long as the process.
struct T_IMENASTATUSOV {
  const T_IMESTATUSA *imena;
  size_t stevilo;
  T_IMENASTATUSOV *naslednja = nullptr;
};
// Links the table into the chain; a table already there stays once. Always
// true (for the initializer of an inline variable). Safe from any thread.
bool RegistrirajImenaStatusov(T_IMENASTATUSOV &tabela);

// The name of a status code ("NAPAKA_ARGUMENT"); for a number that two notes
// share both ("OPOMBA_NINALOZEN/OPOMBA_NIBLOKA"); null for 0 and for a code
// no table names.
const char *ImeStatusa(int32_t status);
// The name with the number, for messages and tests: "NAPAKA_ARGUMENT
// (0x80000003)", "OPOMBA_ZENALOZEN (7)"; only the number for an unnamed code.
// Writes at most n bytes with the terminator into `cilj` and returns it.
const char *OpisStatusa(int32_t status, char *cilj, size_t n);

// The structured exception raised when memory runs out.
constexpr uint32_t IZJEMA_POMNILNIK = 0xC0000017u;

// Translates the calling thread's last Win32 error; an unlisted one gives
// `privzeto`, the code that names the failed operation.
int32_t PretvoriNapako(int32_t privzeto);
// The same for an error number the caller holds (Winsock, registry, WinHTTP,
// CryptoAPI).
int32_t PretvoriKodoNapake(uint32_t napaka, int32_t privzeto);

// Raises a non-continuable structured exception; does not return.
[[noreturn]] void SproziIzjemo(uint32_t koda);
