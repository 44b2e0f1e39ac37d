// The command-line speaker's text input over any bytes: the first two bytes
// choose the block size (16 to 1039 bytes) and the first block's, the rest
// is the text. Blocks stay within their sizes, cover the input byte for
// byte with positions that run on from block to block, hold no NUL, U+0012
// or U+0013, and read together as the whole text reads at once (a byte
// order mark at the start dropped); each kind of trouble is told at most
// once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/property.h"
#include "tools/govori/bralnik.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  if (n < 2) return 0;
  const size_t najvec = 16 + (podatki[0] | (podatki[1] & 3) << 8);
  const size_t najvecPrvega = 16 + (podatki[1] >> 2) * 16;
  const std::string besedilo(reinterpret_cast<const char *>(podatki) + 2, n - 2);

  for (size_t k : {size_t{16}, najvec}) {
    size_t konec = KonecBloka(besedilo.data(), besedilo.size(), k);
    Check(besedilo.size() <= k ? konec == besedilo.size() : konec > 0 && konec <= k,
          "a block end within the limit");
  }

  int povedano = 0;
  RBralnikBesedila bralnik([&](const std::string &) { ++povedano; }, najvec, najvecPrvega);
  bralnik.NastaviBesedilo(besedilo);
  T_BLOKBESEDILA blok;
  std::u16string skupaj;
  uint64_t bajtov = 0;
  size_t blokov = 0;
  while (bralnik.Naslednji(blok)) {
    Check(blok.bajtov <= (blokov == 0 ? std::min(najvec, najvecPrvega) : najvec), "a block within its size");
    Check(blok.bajtov > 0 || besedilo.empty(), "only an empty text gives an empty block");
    Check(blok.bajtovPred == bajtov && blok.zacetek == skupaj.size(), "positions run on");
    for (char16_t c : blok.besedilo) Check(c != 0 && c != 0x12 && c != 0x13, "no control character left");
    skupaj += blok.besedilo;
    bajtov += blok.bajtov;
    ++blokov;
  }
  Check(bralnik.Napaka().empty(), "no read error in memory");
  Check(bajtov == besedilo.size(), "the blocks cover the text");
  size_t od = besedilo.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  int tezave = 0;
  Check(skupaj == BesediloIzUtf8(besedilo.data() + od, besedilo.size() - od, &tezave),
        "blocks read as the whole");
  Check(povedano == ((tezave & TEZAVA_NEVELJAVNO) ? 1 : 0) + ((tezave & TEZAVA_NADZORNI) ? 1 : 0),
        "each kind of trouble told once");
  return 0;
}
