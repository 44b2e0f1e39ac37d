// Status codes: 0 success, positive a success with a note, negative a
// failure. The base library's failures are 0x800000xx.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr int32_t Status(uint32_t code) { return static_cast<int32_t>(code); }

constexpr int32_t NAPAKA_WINSOCK = Status(0x80000001);
constexpr int32_t NAPAKA_ARGUMENT = Status(0x80000003);
constexpr int32_t NAPAKA_BRANJE = Status(0x80000004);
constexpr int32_t NAPAKA_PISANJE = Status(0x80000005);
constexpr int32_t NAPAKA_POMNILNIK = Status(0x80000006);
constexpr int32_t NAPAKA_ODPIRANJE = Status(0x80000007);
constexpr int32_t NAPAKA_ZAPIRANJE = Status(0x80000008);
constexpr int32_t NAPAKA_POZICIJA = Status(0x80000009);
constexpr int32_t NAPAKA_CAKANJE = Status(0x8000000A);
constexpr int32_t NAPAKA_SPROSCANJE = Status(0x8000000B);
constexpr int32_t NAPAKA_SKRAJSANJE = Status(0x8000000D);
// A block that is not the stream's own cannot be resized.
constexpr int32_t NAPAKA_NESPREMENLJIVO = Status(0x8000000E);
constexpr int32_t NAPAKA_PRAZNJENJE = Status(0x8000000F);
constexpr int32_t NAPAKA_VEZAVA = Status(0x80000010);
constexpr int32_t NAPAKA_POVEZOVANJE = Status(0x80000011);
constexpr int32_t NAPAKA_POSLUSANJE = Status(0x80000012);
constexpr int32_t NAPAKA_SPREJEM = Status(0x80000013);
constexpr int32_t NAPAKA_LOKALNOIME = Status(0x80000014);
constexpr int32_t NAPAKA_IMESOGOVORNIKA = Status(0x80000015);
constexpr int32_t NAPAKA_NASTAVITEVOPCIJE = Status(0x80000016);
constexpr int32_t NAPAKA_BRANJEOPCIJE = Status(0x80000017);
constexpr int32_t NAPAKA_NINAJDENO = Status(0x80000019);
constexpr int32_t NAPAKA_NIVEC = Status(0x8000001A);
constexpr int32_t NAPAKA_ZAGONNITI = Status(0x8000001B);
constexpr int32_t NAPAKA_ZAMRZNITEV = Status(0x8000001D);
constexpr int32_t NAPAKA_NADALJEVANJE = Status(0x8000001E);
constexpr int32_t NAPAKA_PREKINITEV = Status(0x8000001F);
constexpr int32_t NAPAKA_PREDNOST = Status(0x80000020);
constexpr int32_t NAPAKA_BRISANJE = Status(0x80000021);
constexpr int32_t NAPAKA_VRSTAVREDNOSTI = Status(0x80000022);
constexpr int32_t NAPAKA_CASOVNAOMEJITEV = Status(0x80000023);
constexpr int32_t NAPAKA_PONASTAVITEV = Status(0x80000025);
constexpr int32_t NAPAKA_UTRIP = Status(0x80000026);
constexpr int32_t NAPAKA_NALAGANJE = Status(0x80000028);
constexpr int32_t NAPAKA_NIBAZE = Status(0x80000037);
constexpr int32_t NAPAKA_ROCAJ = Status(0x80000038);
constexpr int32_t NAPAKA_IME = Status(0x80000039);
constexpr int32_t NAPAKA_NISTORITVE = Status(0x8000003A);
constexpr int32_t NAPAKA_KROZNAODVISNOST = Status(0x8000003B);
constexpr int32_t NAPAKA_OBSTAJA = Status(0x8000003C);
constexpr int32_t NAPAKA_RACUNSTORITVE = Status(0x8000003D);
constexpr int32_t NAPAKA_DOSTOP = Status(0x80000042);
constexpr int32_t NAPAKA_NEPODPRTO = Status(0x80000043);
constexpr int32_t NAPAKA_CRC = Status(0x80000044);
constexpr int32_t NAPAKA_NIDATOTEKE = Status(0x80000045);
constexpr int32_t NAPAKA_NIPOTI = Status(0x80000046);
constexpr int32_t NAPAKA_PREVECODPRTIH = Status(0x80000047);
constexpr int32_t NAPAKA_ZASCITAPISANJA = Status(0x80000048);
constexpr int32_t NAPAKA_NIPRIPRAVLJENO = Status(0x80000049);
constexpr int32_t NAPAKA_SOUPORABA = Status(0x8000004A);
constexpr int32_t NAPAKA_SEKTOR = Status(0x8000004B);
constexpr int32_t NAPAKA_ZAKLENJENO = Status(0x8000004C);
constexpr int32_t NAPAKA_DISKPOLN = Status(0x8000004D);
constexpr int32_t NAPAKA_IMENIK = Status(0x8000004E);
constexpr int32_t NAPAKA_PODVAJANJE = Status(0x8000004F);
constexpr int32_t NAPAKA_POTMODULA = Status(0x80000050);
constexpr int32_t NAPAKA_BRANJEATRIBUTOV = Status(0x80000051);
constexpr int32_t NAPAKA_NASTAVITEVATRIBUTOV = Status(0x80000052);
constexpr int32_t NAPAKA_ZABRISANJE = Status(0x80000053);
constexpr int32_t NAPAKA_ZEDELUJE = Status(0x80000055);
constexpr int32_t NAPAKA_PRIJAVA = Status(0x80000056);
constexpr int32_t NAPAKA_RAZLICICA = Status(0x80000057);
constexpr int32_t NAPAKA_IDNITI = Status(0x80000059);
constexpr int32_t NAPAKA_NIVIRA = Status(0x8000005A);
constexpr int32_t NAPAKA_STANJEODTISA = Status(0x8000005C);
constexpr int32_t NAPAKA_NIZBIRKEKLJUCEV = Status(0x8000005D);
constexpr int32_t NAPAKA_ZBIRKAKLJUCEV = Status(0x8000005E);
constexpr int32_t NAPAKA_KONECPODATKOV = Status(0x8000005F);
constexpr int32_t NAPAKA_ZAUSTAVITEVVTICNICE = Status(0x80000061);
constexpr int32_t NAPAKA_CASOMER = Status(0x80000062);
constexpr int32_t NAPAKA_ZAVRNJENO = Status(0x80000063);
constexpr int32_t NAPAKA_OBVESTILOREGISTRA = Status(0x80000064);
constexpr int32_t NAPAKA_BRANJEIMENIKA = Status(0x80000065);
constexpr int32_t NAPAKA_NASTAVITEVIMENIKA = Status(0x80000066);
constexpr int32_t NAPAKA_IZHODNAKODA = Status(0x80000067);
constexpr int32_t NAPAKA_PODATKIRAZLICICE = Status(0x80000068);
constexpr int32_t NAPAKA_PREMIK = Status(0x8000006B);
constexpr int32_t NAPAKA_KOPIRANJE = Status(0x8000006C);
constexpr int32_t NAPAKA_PREKLICANO = Status(0x80000076);
constexpr int32_t NAPAKA_NIZADETKA = Status(0x80000078);
constexpr int32_t NAPAKA_HTTPODPIRANJE = Status(0x80000079);
constexpr int32_t NAPAKA_HTTPPOVEZAVA = Status(0x8000007A);
constexpr int32_t NAPAKA_HTTPZAHTEVA = Status(0x8000007B);
constexpr int32_t NAPAKA_HTTPGLAVA = Status(0x8000007C);
constexpr int32_t NAPAKA_HTTP = Status(0x8000007D);
constexpr int32_t NAPAKA_HTTPBRANJEGLAVE = Status(0x8000007E);
constexpr int32_t NAPAKA_VRSTAODGOVORA = Status(0x80000080);
constexpr int32_t NAPAKA_ODGOVOR = Status(0x80000081);
constexpr int32_t NAPAKA_DNEVNIK = Status(0x80000082);
constexpr int32_t NAPAKA_IZJEMABRANJE = Status(0x80000083);
constexpr int32_t NAPAKA_IZJEMAPISANJE = Status(0x80000084);
constexpr int32_t NAPAKA_NIPOVEZANO = Status(0x80000086);
constexpr int32_t NAPAKA_CASDATOTEKE = Status(0x80000087);
constexpr int32_t NAPAKA_URL = Status(0x80000088);
constexpr int32_t NAPAKA_SHEMA = Status(0x80000089);
constexpr int32_t NAPAKA_UPORABNIK = Status(0x8000008A);
constexpr int32_t NAPAKA_IZVENOKNA = Status(0x8000008B);
constexpr int32_t NAPAKA_HTTPPOVERILNICE = Status(0x8000008C);
constexpr int32_t NAPAKA_SPREMENLJIVKA = Status(0x8000008D);
constexpr int32_t NAPAKA_DNEVNIKNIODPRT = Status(0x80000093);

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
