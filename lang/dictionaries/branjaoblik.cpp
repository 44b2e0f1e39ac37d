// JzZbirka2, readings of word forms (lang/dictionaries/zbirka2.h lists its files).
// Readings of word forms from the trie, lemma texts and the entries' fields,
// accents, and the pair's built-in special entries.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/zbirka2.h"
#include "platform/heap.h"

namespace {

// The most analyses DodajPosebneAnalize writes in one call; a caller's array needs room for this
// many.
constexpr size_t kNajvecPosebnih = 12;

// Copies a text into a fixed field, cut to it.
void Kopiraj(char *cilj, size_t prostor, const char *vir) {
  // Stopping at prostor - 1 leaves a byte for the NUL; a null source gives an empty text.
  size_t n = vir ? strnlen(vir, prostor - 1) : 0;
  if (n) std::memcpy(cilj, vir, n);
  cilj[n] = 0;
}

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// Only ASCII letters are folded. The unsigned result lets bytes from 0x80 up serve as an index in
// PredalPosebnih.
unsigned char MalaCrka(char c) {
  return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

}  // namespace

// ---- Readings ---------------------------------------------------------------------

int32_t JzZbirka2::PoisciBesedo(const char *beseda, TOznakaBesede *oznake, int64_t prostor,
                                int32_t brezPomenov, int32_t preskociOznacene) {
  if (!beseda || !oznake || prostor <= 0 || !Datoteka) return 0;
  // The scan goes one byte past the limit, which is enough to tell that a word is too long without
  // reading it to its end. Such a word gives no readings rather than those of its beginning.
  size_t dolzina = strnlen(beseda, TPZ_NAJVEC_BAJTOV_BESEDE + 1);
  if (dolzina > TPZ_NAJVEC_BAJTOV_BESEDE) return 0;
  bool karoni = Nastavitve && Nastavitve->stikaloRazclembe != 0;
  bool albanska = IzvorniJezik == TJT_JEZIK_SQ;
  uint8_t simboli[TPZ_NAJVEC_SIMBOLOV + 1];
  int32_t stevilo = 0;
  // One pass unless the first encoding reports more spellings; that number is taken over only for
  // text without carons or for Albanian. All passes append to the same array through stevilo.
  uint32_t prehodov = 1;
  for (uint32_t prehod = 0; prehod < prehodov; ++prehod) {
    uint32_t m = 1;
    int32_t n = KodirajBesedo(beseda, dolzina, prehod, karoni, albanska, simboli, &m);
    if (n < 0) break;
    if (prehod == 0 && (karoni || albanska)) prehodov = m;
    // False means that the array is full, so further passes are pointless. A spelling that is not
    // found returns true and the next one is tried.
    if (!PoisciVDrevesu(simboli, n, prehod, oznake, prostor, brezPomenov, preskociOznacene, stevilo)) break;
  }
  return stevilo;
}

// Follows the word's symbols from node 0 down to a leaf, or to an inner node where the word ends,
// then compares the symbols left over with the tail of each group there and copies the readings of
// the first group that matches. Returns false only when readings remain but the array is full; a
// missing word and damaged data both give true.
bool JzZbirka2::PoisciVDrevesu(const uint8_t *simboli, int32_t n, uint32_t prehod, TOznakaBesede *oznake,
                               int64_t prostor, int32_t brezPomenov, int32_t preskociOznacene,
                               int32_t &stevilo) {
  // Each step into a child uses up one symbol, so a damaged link that
  // points back cannot make the walk go on for ever.
  uint64_t vozel = 0;
  int32_t i = 0;
  uint32_t skupin = 0;
  RBralnik r;
  if (Slika) {
    // Over memory the nodes are read in place, as the cursor would read
    // them: every node, link and group start within the section.
    uint64_t zacetek = 0, konec = 0;
    if (!VrniMejeRazdelka(TPZ_DREVO, &zacetek, &konec)) return true;
    // The section may claim to reach beyond the image, so nodes are read up to the nearer of the
    // two ends.
    const uint64_t meja = std::min<uint64_t>(konec, VelikostSlike);
    for (;;) {
      const uint64_t p = zacetek + vozel;
      if (vozel >= konec - zacetek || p >= meja) return true;
      const uint8_t zastavice = Slika[p];
      // The walk ends at a leaf or when the symbols run out. In the second case the inner node
      // must carry a group of its own, which lies behind its link table.
      if (!(zastavice & TPZ_VOZEL_NOTRANJI) || i == n) {
        if ((zastavice & TPZ_VOZEL_NOTRANJI) && !(zastavice & TPZ_VOZEL_SKUPINA)) return true;
        r = RBralnik(Datoteka.get(), p + 1, konec, Slika, VelikostSlike);
        if (!(zastavice & TPZ_VOZEL_NOTRANJI)) {
          skupin = zastavice & 0x7F;
        } else {
          r.Preskoci(4ull * ((zastavice & TPZ_VOZEL_42) ? TPZ_DOLGA_TABELA : TPZ_KRATKA_TABELA));
          skupin = 1;
        }
        break;
      }
      const uint32_t povezav = (zastavice & TPZ_VOZEL_42) ? TPZ_DOLGA_TABELA : TPZ_KRATKA_TABELA;
      const uint32_t s = simboli[i];
      // Symbols count from 1 and symbol s uses link s - 1: for s = 3 the table needs 12 bytes and
      // the link is its bytes 8 to 11. A link of 0 means that there is no such child.
      if (s == 0 || s > povezav || meja - (p + 1) < 4ull * s) return true;
      const uint32_t povezava = PreberiU32(Slika + p + 1 + 4ull * (s - 1));
      if (povezava == 0) return true;
      vozel = povezava;
      ++i;
    }
  }
  // The same walk through a cursor, for a section that is not held in memory. A change in the node
  // format has to be made in both loops, which leave r at the first group and skupin set.
  while (!Slika) {
    r = Razdelek(TPZ_DREVO, vozel);
    uint8_t zastavice = 0;
    if (!r.Bajt(zastavice)) return true;
    if (!(zastavice & TPZ_VOZEL_NOTRANJI)) {
      skupin = zastavice & 0x7F;
      break;
    }
    uint32_t povezav = (zastavice & TPZ_VOZEL_42) ? TPZ_DOLGA_TABELA : TPZ_KRATKA_TABELA;
    if (i == n) {
      if (!(zastavice & TPZ_VOZEL_SKUPINA)) return true;
      r.Preskoci(4ull * povezav);
      skupin = 1;
      break;
    }
    uint32_t s = simboli[i];
    uint32_t povezava = 0;
    if (s > povezav || !r.Preskoci(4ull * (s - 1)) || !r.U32(povezava) || povezava == 0) return true;
    vozel = povezava;
    ++i;
  }

  // A word of 7 symbols that reaches its leaf after 4 leaves 3, so only a group with a tail of 3
  // bytes can match. At an inner node nothing is left and the tail must be empty.
  const int32_t ostane = n - i;
  const bool naglasi = Lastnosti & TPZ_L_NAGLASI;
  // Lemma id and tag id take 4 bytes each, the accent id 4 more where the collection has accents.
  const uint64_t velikostBranja = naglasi ? 12 : 8;
  for (uint32_t g = 0; g < skupin; ++g) {
    uint8_t dolzinaRepa = 0, medpomnilnik[255];
    r.Bajt(dolzinaRepa);
    const uint8_t *rep = r.Vidi(dolzinaRepa, medpomnilnik);
    if (!rep) return true;
    bool ujema = dolzinaRepa == ostane;
    for (int32_t k = 0; ujema && k < ostane; ++k)
      ujema = static_cast<uint8_t>(rep[k] ^ TPZ_KLJUC_A) == simboli[i + k] + TPZ_ZAMIK_REPA;
    uint8_t glava = 0;
    uint16_t dolgo = 0;
    r.Bajt(glava);
    // The low seven bits hold the number of readings; 0 there means that a 16-bit number follows.
    uint32_t branj = glava & 0x7F;
    if (!branj && r.U16(dolgo)) branj = dolgo;
    const bool pomeni = glava & TPZ_SKUPINA_POMENI;
    if (!r.Dobro()) return true;

    // A group that does not match must be passed over exactly, or the next one would be read from
    // the wrong place. Without senses one jump does it, 36 bytes for 3 readings with accents; with
    // senses each reading ends in its own count and list, so they are passed one by one.
    if (!ujema) {
      if (!pomeni) {
        r.Preskoci(branj * velikostBranja);
      } else {
        for (uint32_t k = 0; k < branj && r.Dobro(); ++k) {
          uint8_t c = 0;
          r.Preskoci(velikostBranja);
          r.Bajt(c);
          r.Preskoci(4ull * c);
        }
      }
      if (!r.Dobro()) return true;
      continue;
    }

    for (uint32_t k = 0; k < branj; ++k) {
      // Tested only while a reading is still to come, so a result that fills the array exactly
      // still returns true.
      if (stevilo >= prostor) return false;
      uint32_t idLeme = 0, idOznake = 0, idNaglasa = 0, id[255];
      uint8_t c = 0;
      r.U32(idLeme);
      r.U32(idOznake);
      if (naglasi) r.U32(idNaglasa);
      if (pomeni) r.Bajt(c);
      for (uint32_t p = 0; p < c; ++p) r.U32(id[p]);
      if (!r.Dobro()) return true;  // a cut group gives what it held so far

      // Readings found through a later Albanian spelling get another tag: the last place of the
      // normalized tag text becomes 'l' and the text is turned back into an id.
      if (IzvorniJezik == TJT_JEZIK_SQ && prehod != 0) {
        char oznaka[DOLZINA_MSD];
        NormalizirajOznako(VrniMsd(idOznake), oznaka);
        oznaka[TJT_DOLZINA_OZNAKE - 1] = 'l';
        idOznake = VrniIdOznake(oznaka);
      }
      // Leaves out readings whose tag text contains the digit 0 or 1. The record has been read in
      // full by now, so the cursor already stands at the next one.
      if (preskociOznacene && std::strpbrk(VrniMsd(idOznake), "01")) continue;

      // Counted only after every read has succeeded, so the array never holds a half-filled
      // reading. Its records must come in initialised, because dodatniPomeni is written only for
      // more than five senses.
      TOznakaBesede &o = oznake[stevilo++];
      o.idLeme = idLeme;
      o.idOznake = idOznake;
      o.idNaglasov[0] = idNaglasa;
      o.steviloBesed = 1;
      // Dropped here and not before the ids are read, since the cursor has to pass them in any
      // case.
      if (brezPomenov) c = 0;
      // Two senses fill places 0 and 1 and put the closing 0 in place 2. Five senses leave no room
      // for a 0, and the list then ends because dodatniPomeni is null.
      for (uint32_t p = 0; p < TJT_VRSTICNI_POMENI; ++p) {
        if (p < c) o.pomeni[p] = id[p];
        if (p == c) o.pomeni[p] = 0;
      }
      if (c > TJT_VRSTICNI_POMENI) {
        // Without room on the heap the reading keeps its first five senses.
        size_t dodatnih = c - TJT_VRSTICNI_POMENI;
        // Eight senses leave 3 for this block, which gets 4 words so that a 0 closes the list.
        auto *d = static_cast<uint32_t *>(HeapAlloc(VrniKopico(), 0, (dodatnih + 1) * sizeof(uint32_t)));
        if (d) {
          std::memcpy(d, id + TJT_VRSTICNI_POMENI, dodatnih * sizeof(uint32_t));
          d[dodatnih] = 0;
        }
        o.dodatniPomeni = d;
      }
    }
    return true;
  }
  return true;
}

// ---- Entries ------------------------------------------------------------------------

bool JzZbirka2::PreberiGlavoGesla(uint32_t idLeme, T_GLAVAGESLA &g, RBralnik &r) const {
  // Neither 0 nor a guessed id is a position in the entry section.
  if (idLeme == 0 || (idLeme & TJT_ID_UGANJENE)) return false;
  // The id is the entry's offset in the section. The optional fields follow in a fixed order, each
  // present only when its flag or the collection's property says so. On success r stands at the
  // lemma text, where callers read on.
  r = Razdelek(TPZ_GESLA, idLeme);
  g = T_GLAVAGESLA();
  r.Bajt(g.zastavice);
  r.Bajt(g.dolzinaLeme);
  if (g.zastavice & TPZ_GESLO_IZPELJAVA) {
    r.Bajt(g.steviloIzpeljav);
    r.U32(g.idIzpeljave);
  }
  if (g.zastavice & TPZ_GESLO_ZVEZE) r.U16(g.steviloZvez);
  if (Lastnosti & TPZ_L_VZORCI_GESEL) r.U32(g.idVzorca);
  // The lemma text must lie in the section too.
  return r.Dobro() && r.Ostane() >= g.dolzinaLeme;
}

int32_t JzZbirka2::VrniLemo(uint32_t idLeme, char *izhod, int32_t velikost, const char *beseda,
                            int32_t dolzina) {
  // Every failure with a usable buffer leaves it empty and returns -1. A lemma longer than the
  // buffer is cut to velikost - 1 bytes and still counts as success.
  if (!izhod || velikost <= 0) return -1;
  izhod[0] = 0;
  if (idLeme == 0) return -1;
  if (idLeme & TJT_ID_UGANJENE) return VrniLemoPosebnegaId(idLeme, izhod, velikost, beseda, dolzina);
  T_GLAVAGESLA g;
  RBralnik r;
  if (!PreberiGlavoGesla(idLeme, g, r)) return -1;
  size_t n = std::min<size_t>(g.dolzinaLeme, static_cast<size_t>(velikost) - 1);
  if (!r.Bajti(izhod, n)) {
    izhod[0] = 0;
    return -1;
  }
  // The text is stored masked, byte by byte, with the same key as the tails in the trie.
  for (size_t k = 0; k < n; ++k) izhod[k] = static_cast<char>(izhod[k] ^ TPZ_KLJUC_A);
  izhod[n] = 0;
  return 0;
}

const char *JzZbirka2::VrniLemoBrezOznak(uint32_t idLeme, const char *beseda, int32_t dolzina,
                                         int32_t nacin) {
  // Other lemmas are built in lema_, so a result lasts only until the next call; a caller that
  // compares two lemmas must copy the first.
  if (idLeme == 0) return "*";
  if (VrniLemo(idLeme, lema_, kVelikostLeme, beseda, dolzina) < 0) return nullptr;
  for (size_t i = 0; lema_[i]; ++i) {
    char c = lema_[i];
    // Cuts the lemma at the first '+', and with a nonzero nacin also before a bracketed part: "abc
    // (d)" becomes "abc".
    if (c == '+' || (nacin && c == ' ' && lema_[i + 1] == '(')) {
      lema_[i] = 0;
      break;
    }
    // A number after a slash is set off by a semicolon, so "abc/2" becomes "abc;2", while "1/2"
    // stays as it is because a digit stands before the slash.
    if (c == '/' && i > 0 && JeStevka(lema_[i + 1]) && !JeStevka(lema_[i - 1])) lema_[i] = ';';
  }
  if (nacin == 2) OdstraniNaglasneZnake(lema_);
  return lema_;
}

int JzZbirka2::ZastaviceGesla(uint32_t idLeme) const {
  // The head passed over, not read: the parser asks for an entry's kind for
  // most readings, and the flags alone tell how long the head is.
  if (idLeme == 0 || (idLeme & TJT_ID_UGANJENE)) return -1;
  RBralnik r = Razdelek(TPZ_GESLA, idLeme);
  uint8_t z = 0, dolzinaLeme = 0;
  r.Bajt(z);
  r.Bajt(dolzinaLeme);
  // Must keep step with the fields PreberiGlavoGesla reads: a count byte and an id make 5, the
  // 16-bit number 2, the pattern id 4. An entry with all three has 11 bytes between its length
  // byte and its lemma.
  r.Preskoci(((z & TPZ_GESLO_IZPELJAVA) ? 5 : 0) + ((z & TPZ_GESLO_ZVEZE) ? 2 : 0) +
             ((Lastnosti & TPZ_L_VZORCI_GESEL) ? 4 : 0));
  // The lemma text must lie in the section too, as PreberiGlavoGesla asks.
  return r.Dobro() && r.Ostane() >= dolzinaLeme ? z : -1;
}

int32_t JzZbirka2::VrniVrstoGesla(uint32_t idLeme) {
  const int z = ZastaviceGesla(idLeme);
  // The kind is in bits 0 to 2 and the property of VrniLastnostGesla in bits 3 and 4: flags 0x1A
  // give kind 2 and property 3. An entry that cannot be read gives 0, the same as a stored 0.
  return z < 0 ? 0 : (z & 0x07);
}

int32_t JzZbirka2::VrniLastnostGesla(uint32_t idLeme) {
  const int z = ZastaviceGesla(idLeme);
  return z < 0 ? 0 : ((z >> 3) & 0x03);
}

int32_t JzZbirka2::VrniIzpeljavo(uint32_t idLeme, uint32_t *idIzpeljave) {
  T_GLAVAGESLA g;
  RBralnik r;
  // Without a derivation the result is 0 and the caller's id stays unwritten.
  if (!PreberiGlavoGesla(idLeme, g, r) || !(g.zastavice & TPZ_GESLO_IZPELJAVA)) return 0;
  if (idIzpeljave) *idIzpeljave = g.idIzpeljave;
  return g.steviloIzpeljav;
}

int32_t JzZbirka2::VrniPodatkeGesla(uint32_t idLeme, T_PODATKIVNOSA *podatki) {
  T_GLAVAGESLA g;
  RBralnik r;
  if (!PreberiGlavoGesla(idLeme, g, r) || !(g.zastavice & TPZ_GESLO_PODATKI)) return -1;
  // A null target asks only whether the entry has data; the data themselves are not read then.
  if (!podatki) return 0;
  // Filled locally first, so that data cut short leave the caller's record as it was.
  T_PODATKIVNOSA p{};
  r.Preskoci(g.dolzinaLeme);
  if (!PreberiPodatkeVnosa(r, p)) return -1;
  *podatki = p;
  return 0;
}

bool JzZbirka2::PreberiPodatkeVnosa(RBralnik &r, T_PODATKIVNOSA &p) {
  uint32_t prva = 0, druga = 0;
  uint8_t m = 0;
  r.U32(prva);
  r.U32(druga);
  r.Bajt(m);
  p.prvaVrednost = static_cast<int32_t>(prva);
  p.drugaVrednost = static_cast<int32_t>(druga);
  // The arrays hold TJT_NAJVEC_POSTAVK items. Further ones stay unread, so with a larger count the
  // cursor does not end up behind the data.
  p.stevilo = std::min<int32_t>(m, TJT_NAJVEC_POSTAVK);
  for (int32_t k = 0; k < p.stevilo; ++k) {
    uint32_t v[3] = {};
    r.Bajt(p.prviBajti[k]);
    r.Bajt(p.drugiBajti[k]);
    for (uint32_t &x : v) r.U32(x);
    p.prveVrednosti[k] = static_cast<int32_t>(v[0]);
    p.drugeVrednosti[k] = static_cast<int32_t>(v[1]);
    p.tretjeVrednosti[k] = static_cast<int32_t>(v[2]);
  }
  return r.Dobro();
}

// ---- Accents ------------------------------------------------------------------------

const char *JzZbirka2::VrniNaglas(uint32_t idNaglasa) {
  // The fixed ids have to be handled before the test of the top bit, because the nonzero ones have
  // that bit set too and would be taken for table rows.
  switch (idNaglasa) {
    case 0: return nullptr;
    case 0xFFFFFFFDu: return "#go|t&ocirc;|vo";
    case 0xFFFFFFFCu: return "#o|&ccaron;&iacute;t|no";
    case 0x80000000u: return "";
    default: break;
  }
  // Id 0x80000003 is row 2. Row 0 has 0x80000001, which leaves 0x80000000 free for the empty
  // accent. The table is walked from its start because only its closing row tells its length; an
  // id beyond that gives null.
  if (idNaglasa & 0x80000000u) {
    // The ids DodajPosebneAnalize hands out: row + 1 with the top bit.
    uint32_t vrstica = (idNaglasa & 0x7FFFFFFFu) - 1;
    if (!PosebnaGesla) return nullptr;
    for (uint32_t k = 0; PosebnaGesla[k].oblika; ++k)
      if (k == vrstica) return PosebnaGesla[k].naglas;
    return nullptr;
  }
  // The id is the offset of a length byte and a masked text. The text goes into naglas_, which
  // needs room for 255 bytes and the NUL and is overwritten by the next such call.
  RBralnik r = Razdelek(TPZ_NAGLASI, idNaglasa);
  uint8_t n = 0;
  if (!r.Bajt(n) || !r.Bajti(naglas_, n)) return nullptr;
  for (size_t k = 0; k < n; ++k) naglas_[k] = static_cast<char>(naglas_[k] ^ TPZ_KLJUC_D);
  naglas_[n] = 0;
  return naglas_;
}

// ---- Special entries ------------------------------------------------------------------

void JzZbirka2::IzpolniPosebno(T_POSEBNAANALIZA &p, const T_POSEBNOGESLO &g) {
  // Fills all fields but idNaglasa and idOznake, which the caller sets because they differ between
  // form rows and wildcard rows.
  p.steviloBesed = 0;
  for (const char *b : g.besede)
    if (b) ++p.steviloBesed;
  p.vrsta = g.koda == -1 ? 1 : g.koda == -2 ? 2 : 0;
  Kopiraj(p.lema, sizeof p.lema, g.lema);
  for (int j = 0; j < 4; ++j) {
    Kopiraj(p.besede[j], sizeof p.besede[j], g.besede[j]);
    p.idOznakBesed[j] = g.vzorci[j] ? static_cast<int32_t>(VrniIdOznake(g.vzorci[j])) : 0;
  }
}

// The slot of a first letter and length. Lengths from kDolzinePosebnih - 1 up share the letter's
// last slot, so whoever searches it must still compare the length.
size_t JzZbirka2::PredalPosebnih(unsigned char prva, size_t dolzina) {
  return prva * kDolzinePosebnih + std::min(dolzina, kDolzinePosebnih - 1);
}

// Has to run before DodajPosebneAnalize uses the table, and once only: it appends to both row
// lists, and a second run would enter the wildcard rows twice.
void JzZbirka2::KazaloPosebnih() {
  // A stable counting sort of the rows by their form's first letter and
  // length; the wildcard rows stand apart, in table order.
  std::vector<uint32_t> predali;
  for (uint32_t k = 0; PosebnaGesla && PosebnaGesla[k].oblika; ++k) {
    const char *oblika = PosebnaGesla[k].oblika;
    if (oblika[0] == '*') {
      ZvezdicePosebnih.push_back(k);
      continue;
    }
    const size_t dolzina = std::strlen(oblika);
    predali.push_back(static_cast<uint32_t>(PredalPosebnih(MalaCrka(oblika[0]), dolzina)));
    VrsticePosebnih.push_back({k, static_cast<uint32_t>(dolzina)});
  }
  // One element more than there are slots, so that the rows of slot p are those from
  // ZacetkiPosebnih[p] up to ZacetkiPosebnih[p + 1], for the last slot too.
  ZacetkiPosebnih.assign(256 * kDolzinePosebnih + 1, 0);
  // Each count goes one place further on, and the running sum then gives the starts: counts 2, 0,
  // 3 become 0, 2, 2, 5.
  for (uint32_t p : predali) ++ZacetkiPosebnih[p + 1];
  for (size_t p = 1; p < ZacetkiPosebnih.size(); ++p) ZacetkiPosebnih[p] += ZacetkiPosebnih[p - 1];
  std::vector<T_VRSTICAPOSEBNIH> urejene(VrsticePosebnih.size());
  std::vector<uint32_t> mesto(ZacetkiPosebnih.begin(), ZacetkiPosebnih.end() - 1);
  for (size_t r = 0; r < VrsticePosebnih.size(); ++r) urejene[mesto[predali[r]]++] = VrsticePosebnih[r];
  VrsticePosebnih = std::move(urejene);
}

// Returns the number of analyses found, which can exceed the number written: a matching form
// counts even without an array or past the limit, whereas a wildcard match counts only when it is
// written. A caller must therefore not read as many items as the result says without checking the
// limit.
int32_t JzZbirka2::DodajPosebneAnalize(const char *beseda, T_POSEBNAANALIZA *postavke,
                                       const TOznakaBesede *oznake, int32_t steviloOznak) {
  if (!PosebnaGesla || !beseda) return 0;
  int32_t stevilo = 0, napisanih = 0;
  // Only the rows of the word's first letter and length can match its form;
  // they and the wildcard rows are taken in table order.
  const size_t dolzina = std::strlen(beseda);
  const size_t predal = PredalPosebnih(MalaCrka(beseda[0]), dolzina);
  uint32_t r = ZacetkiPosebnih[predal], z = 0;
  const uint32_t konec = ZacetkiPosebnih[predal + 1],
                 zvezdic = static_cast<uint32_t>(ZvezdicePosebnih.size());
  while (r < konec || z < zvezdic) {
    // Merges two ascending lists by row number: form rows 2 and 7 with wildcard row 5 are taken as
    // 2, 5, 7. The end of the form rows is tested first, so none beyond the slot is looked at.
    const bool zvezdica = r >= konec || (z < zvezdic && ZvezdicePosebnih[z] < VrsticePosebnih[r].vrstica);
    const uint32_t k = zvezdica ? ZvezdicePosebnih[z++] : VrsticePosebnih[r].vrstica;
    const T_POSEBNOGESLO &g = PosebnaGesla[k];
    if (!zvezdica) {
      // The last length's rows hold every longer form too.
      const bool ujema =
          VrsticePosebnih[r++].dolzina == dolzina && PrimerjajBrezVelikosti(g.oblika, beseda) == 0;
      if (!ujema) continue;
      ++stevilo;
      if (!postavke || napisanih >= static_cast<int32_t>(kNajvecPosebnih)) continue;
      T_POSEBNAANALIZA &p = postavke[napisanih++];
      IzpolniPosebno(p, g);
      // The row number plus 1 with the top bit set, which VrniNaglas turns back into the row; row
      // 0 gives 0x80000001.
      p.idNaglasa = static_cast<int32_t>((k + 1) | 0x80000000u);
      p.idOznake = static_cast<int32_t>(VrniIdOznake(g.oznaka));
      continue;
    }
    // A wildcard row applies to every reading of the word whose tag text equals the row's, and
    // takes over that reading's accent and tag. Without readings it adds nothing.
    for (int32_t j = 0; oznake && j < steviloOznak; ++j) {
      if (!postavke || napisanih >= static_cast<int32_t>(kNajvecPosebnih)) break;
      if (!g.oznaka || std::strncmp(VrniMsd(oznake[j].idOznake), g.oznaka, DOLZINA_MSD) != 0) continue;
      T_POSEBNAANALIZA &p = postavke[napisanih++];
      ++stevilo;
      IzpolniPosebno(p, g);
      p.idNaglasa = static_cast<int32_t>(oznake[j].idNaglasov[0]);
      p.idOznake = static_cast<int32_t>(oznake[j].idOznake);
      // A part given as "*" stands for the word itself and is replaced by its lemma id as text: id
      // 1234 gives "#1234".
      for (int b = 0; b < 4; ++b)
        if (g.besede[b] && std::strcmp(g.besede[b], "*") == 0)
          std::snprintf(p.besede[b], sizeof p.besede[b], "#%u", oznake[j].idLeme);
    }
  }
  return stevilo;
}

// Finds the first row, in table order, whose first two parts equal the two words without regard to
// case, and returns its form. Later parts of the row are not compared. The text belongs to the
// table, so the caller must not free it.
const char *JzZbirka2::PoisciPosebnoGeslo(const char *prva, const char *druga) {
  if (!PosebnaGesla || !prva || !druga) return nullptr;
  for (uint32_t k = 0; PosebnaGesla[k].oblika; ++k) {
    const T_POSEBNOGESLO &g = PosebnaGesla[k];
    if (g.besede[0] && g.besede[1] && PrimerjajBrezVelikosti(g.besede[0], prva) == 0 &&
        PrimerjajBrezVelikosti(g.besede[1], druga) == 0)
      return g.oblika;
  }
  return nullptr;
}
