// JzAnaliza1, applying a clause frame: members bound by lemma. The
// lexical test of a noun phrase against an argument, and the binding of
// lexical arguments, adverbials and verb particles (lang/parser/analiza1.h
// lists its files).
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/uporabaokvirja.h"
#include "lang/records/podatkibesedila.h"

namespace {
// From the lemma at p: the tag id after the last '<' before the first ')'
// (0 none), and whether that ')' closes the leaf and its node and the text
// then ends or three more nodes close.
bool ZapreLeksem(const char *t, int32_t p, uint32_t *oznaka) {
  *oznaka = 0;
  int32_t c = p;
  while (ZnakDrevesa(t, c) && ZnakDrevesa(t, c) != ')') ++c;
  for (int32_t i = c - 1; i >= p; --i)
    if (ZnakDrevesa(t, i) == '<') {
      PreberiSestnajstisko(t + i + 1, oznaka);
      break;
    }
  if (ZnakDrevesa(t, c) != ')' || ZnakDrevesa(t, c + 1) != ')') return false;
  return ZnakDrevesa(t, c + 2) == 0 || ImaNaMestu(t, c + 2, ")))");
}

uint32_t Lema(const char *t, int32_t p) {
  uint32_t v = 0;
  PreberiSestnajstisko(t + p, &v);
  return v;
}
}  // namespace

int32_t JzAnaliza1::PrimerjajSklicZElementom(const char *t, const T_PoDaTkIpReDlOgE *seznam,
                                             int32_t argument) {
  if (!t || !seznam || argument < 0 || argument >= SteviloArgumentov(seznam)) return 2;
  // Never read below position 6 of the text nor past its end.
  for (int32_t i = 0; i < 6; ++i)
    if (!t[i]) return 2;
  const uint32_t f = static_cast<uint32_t>(seznam->prveVrednosti[argument]);
  const uint32_t lema = static_cast<uint32_t>(seznam->drugeVrednosti[argument]);
  const uint32_t oznakaArg = static_cast<uint32_t>(seznam->tretjeVrednosti[argument]);
  int32_t h = 20;
  if (ImaNaMestu(t, 6, "(-SFR:(-DSF:(-PFR:(-DPF:(+SVPo:(")) {
    if (std::strstr(t + 6, ",(-DPF")) return 0;
    const char *j = std::strstr(t + 6, ")),(-JED:");
    h = j ? static_cast<int32_t>(j - t) + 5 : -1;
  }
  uint32_t oznaka = 0;
  if ((f & (0x400 | 0x800 | 0x1000 | 0x800000)) || (jezik == 10 && ZnakDrevesa(t, 20) == 'C')) {
    if (!ImaNaMestu(t, 20, "CLN")) return 2;
    const char c = ZnakDrevesa(t, 23);
    if (jezik != 10 &&
        !((c == 'd' && (f & 0x1000)) || (c == 'n' && (f & 0xc00)) || (c == 'i' && (f & 0x800000))))
      return 2;
    if (ZnakDrevesa(t, 25) != '[') return 2;
    int32_t k = 3;
    for (int32_t i = 0; i < 3; ++i)
      if (ZnakDrevesa(t, 27 + i) == ']') {
        k = i;
        break;
      }
    if (ZnakDrevesa(t, 27 + k) != ']') return 2;
    if (!ImaNaMestu(t, 32 + k, "JED") || !ImaNaMestu(t, 38 + k, "SAM")) return 2;
    if (Lema(t, 44 + k) != lema) return 2;
    if (!ZapreLeksem(t, 44 + k, &oznaka)) return 0;
    return oznakaArg == 0 || (oznaka & ~OZNAKA_ZASTAVICI) == oznakaArg ? 1 : 0;
  }
  if (h < 0 || !ImaNaMestu(t, h, "JED")) return 2;
  const bool sam = ImaNaMestu(t, h + 6, "SAM"), saz = ImaNaMestu(t, h + 6, "SAZ");
  if (sam || saz) {
    const int32_t p = h + (sam ? 12 : 14);
    if (Lema(t, p) != lema) return 2;
    if (!ZapreLeksem(t, p, &oznaka)) return 0;
    if (oznakaArg && (oznaka & ~OZNAKA_ZASTAVICI) != oznakaArg) return 0;
    const char n = ZnakDrevesa(t, h + (sam ? 9 : 10));
    if (((f & 0x40) && n == 'e') || ((f & 0x80) && n == 'd') || ((f & 0x100) && n == 'm')) return 0;
    return 1;
  }
  if (ImaNaMestu(t, h + 6, "OSZ")) {
    if (!lema || (lema != lemeOseb[OSEBA_JAZ] && lema != lemeOseb[OSEBA_TI] && lema != lemeOseb[OSEBA_ON]))
      return 2;
    if (!oznakaArg) return 1;
    const char *m = MsdOznake(zbirka, oznakaArg);
    const size_t dm = m ? std::strlen(m) : 0;
    if (dm < 5) return 0;
    return m[4] == ZnakDrevesa(t, h + 10) && m[3] == ZnakDrevesa(t, h + 11) && m[2] == ZnakDrevesa(t, h + 12)
               ? 1
               : 0;
  }
  return 2;
}

// A lexical argument: the member's noun phrase, or each stored phrase it
// refers to, must carry the argument's lemma. 1 bound, 0 the next
// argument, -1 refused.
int32_t JzUporabaOkvirja::VeziLeksikalno(int32_t j, int64_t N) {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const int64_t otrok = PrviOtrok(N);
  auto OtrokJe = [&](std::initializer_list<const char *> kode) {
    for (const char *k : kode)
      if (otrok >= 0 && Na(otrok + 2, k)) return true;
    return false;
  };
  const char c4 = Znak(N + 4);
  if (Na(N + 2, "VPR") || Na(N + 2, "SFR")) return -1;
  if (Na(N + 2, "PR") && c4 >= '0' && c4 <= '9' && OtrokJe({"ZBR", "ODV", "CLE"})) return -1;
  if (Na(N + 2, "PRD") && OtrokJe({"ODV", "CLE"})) return -1;
  if (Na(N + 2, "OSB") && OtrokJe({"VPR", "ODV", "ZBR", "CLE"})) return -1;
  if (Na(N + 2, "GOV") && OtrokJe({"ODV", "CLE"})) return -1;
  if (otrok >= 0 && Znak(otrok) == '(' && Znak(otrok + 2) == '#') {
    constexpr int32_t kNajvec = 32;
    int32_t stevilke[kNajvec];
    int32_t znakov = 0;
    const int32_t n = PreberiSklice(&delo[0] + otrok, a.steviloSestavnikov, stevilke, kNajvec, &znakov);
    if (n <= 0) return -1;
    bool ujema = false;
    int64_t p = otrok + 3;  // the first number's digits
    for (int32_t i = 0; i < n && i < kNajvec; ++i) {
      const char *b = a.BesediloSklica(stevilke[i], a.steviloSestavnikov);
      int32_t r = 2;
      if (b) {
        const size_t d = std::strlen(b);
        if (d + 7 > VELIKOST_BESEDILA_STAVKA) return -1;
        RTabela<char> t(d + 7);
        std::memset(&t[0], '-', 6);
        std::memcpy(&t[0] + 6, b, d + 1);
        r = a.PrimerjajSklicZElementom(&t[0], L, j);
      }
      if (r == 1) {
        ujema = true;
        Podpisi(N, '*');
        a.OznaciVecbesednaBranja(b);
      } else {
        for (; Znak(p) >= '0' && Znak(p) <= '9'; ++p) delo[p] = '0';
      }
      while (Znak(p) >= '0' && Znak(p) <= '9') ++p;
      if (Znak(p) == '#') ++p;
    }
    if (!ujema) return -1;
    ++polnitve[j];
    sprememba += 61000;
    return 1;
  }
  const int32_t r = a.PrimerjajSklicZElementom(&delo[0] + N, L, j);
  if (r == 2) return 0;
  if (r == 0) return -1;
  Podpisi(N, '*');
  a.OznaciVecbesednaBranja(&delo[0] + N);
  ++polnitve[j];
  sprememba += 61000;
  return 1;
}

// The lemma of the first leaf from p on (before the node's end), 0 none;
// *oznaka the first tag id after it before the next ')'.
uint32_t JzUporabaOkvirja::LemaLista(int64_t p, uint32_t *oznaka) const {
  *oznaka = 0;
  const int64_t konec = KonecVozlisca(p);
  int64_t q = p;
  while (q < konec && Znak(q) != '{') ++q;
  if (q >= konec) return 0;
  uint32_t lema = 0;
  PreberiSestnajstisko(&delo[0] + q + 1, &lema);
  for (int64_t i = q; i < konec && Znak(i) != ')'; ++i)
    if (Znak(i) == '<') {
      PreberiSestnajstisko(&delo[0] + i + 1, oznaka);
      break;
    }
  return lema;
}
