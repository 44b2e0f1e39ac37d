// The scorer's walk: one pass over a tree text, into the stored
// constituents its references name, collecting word entries, the places
// of the head, the possible pairs and the word groups.
#include <cstring>
#include <new>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/ocenjevalnikanalize.h"

namespace {
// Running out of frames, frame members or list places sets preliv and ends the walk. Words beyond
// NAJVEC_OSEBKOV are merely not recorded.
constexpr int32_t NAJVEC_OKVIRJEV_HOJE = 15;
constexpr int32_t NAJVEC_CLANOV_OKVIRJA = 30;
constexpr int32_t NAJVEC_SEZNAMA = 14;
constexpr int32_t NAJVEC_OSEBKOV = 250;

// Pair kinds are multiples of 8. Place 1 gives 96 and place 10 gives 168, above the fixed kinds 32
// to 88 used in this walk, so a place cannot be confused with them.
uint8_t VrstaMesta(int32_t mesto) { return static_cast<uint8_t>((mesto + 11) * 8); }
bool Stevka19(char c) { return c >= '1' && c <= '9'; }
bool Koda(const char *p, const char *koda) { return ImaNaMestu(p, 2, koda); }

// The sense list of a leaf: scanning from offset k for the first ';',
// giving up at ')' or '}'; the text after the ';', or null when there is
// none or it is empty.
char *List(const char *p, int32_t k) {
  // The offset is checked against the text's end first, because the scan starts at p + k without
  // looking at what lies before it.
  if (ZnakDrevesa(p, k) == 0) return nullptr;
  for (const char *q = p + k; *q; ++q) {
    if (*q == ')' || *q == '}') return nullptr;
    if (*q == ';') return q[1] == '}' ? nullptr : const_cast<char *>(q + 1);
  }
  return nullptr;
}
}  // namespace

struct JzOcenjevalnikAnalize::T_HOJA {
  // One level of the reference stack: where to resume, how much depth to take back on return, and
  // the constituent's number, which also serves as the limit for references inside it.
  struct T_SKLIC {
    const char *vrnitev;
    int32_t povecanje;
    int32_t sestavnik;
    const char *zacetek;  // the stored text's start
  };
  // One open SFR level with the word entries gathered in it. A closed frame's slot keeps its
  // members until it is reused, and BesedaOkvirja relies on that.
  struct T_OKVIR {
    int32_t globina;
    int32_t clani[NAJVEC_CLANOV_OKVIRJA];
    int32_t steviloClanov;
    // The prepositional entry that was waiting when the frame opened, or -1. Each word of the
    // frame is paired with it.
    int32_t predlog, globinaPredloga;
    // Set once a PZV node with PRE or CLE has followed the frame's words; words of the next inner
    // frame are then no longer paired with its last member.
    bool zaprt;
  };
  T_SKLIC sklici[OC_GLOBINA_SKLICEV];
  int32_t steviloSklicev;
  int32_t sestavnikiRavni[OC_GLOBINA_SKLICEV + 1];
  // The first reference number met at each level. It is kept while references follow one another
  // directly and cleared when such a run ends.
  int32_t skupineRavni[OC_GLOBINA_SKLICEV + 1];
  const char *konecSklica;  // just past a reference number: a '#' there goes on with the run
  char znakSklica;
  T_OKVIR okvirji[NAJVEC_OKVIRJEV_HOJE];
  int32_t steviloOkvirjev;
  // The lowest index of a frame closed since the stack was last empty, or -1. A word in a lower
  // frame uses it to find the members of the frame just above.
  int32_t najvisji;
  int32_t seznam[NAJVEC_SEZNAMA];
  int32_t steviloSeznama;
  int32_t zadnjaBesedaOkvirja;  // list length at the last frame word; -1 none since the core began
  int32_t osebki[NAJVEC_OSEBKOV];
  int32_t steviloOsebkov;
  // The current place, 1 to 9 from a digit sign or 10 from ZVA, and the depth at which it was
  // opened. Zero means none, as with the other depth fields.
  int32_t mesto, globinaMesta;
  int32_t mestoPovedka, globinaPovedka;
  int32_t globinaJedra;
  int32_t predlog;
  // A preposition read but not yet taken over by a frame. OdpriOkvir moves it into the new frame.
  int32_t odprtiPredlog, globinaOdprtega;
  int32_t globinaSvp;
  bool svpVJedru;
  int32_t globinaPko;
  // Makes the next SFR or head reference go on in the current frame instead of opening one. It is
  // set when a PKO region closes and used up once.
  bool preskociOkvir;
  int32_t globinaOsebka;
  int32_t globina;
};

void JzOcenjevalnikAnalize::ZbrisiHojo() {
  delete hoja_;
  hoja_ = nullptr;
}

// One walk; the scorer's members it fills are reached through o.
struct JzHojaOcenjevalnika {
  JzOcenjevalnikAnalize &o;
  JzOcenjevalnikAnalize::T_HOJA &h;
  int32_t k;  // head index
  int32_t samoPomeni;
  bool preliv = false;  // a table overflowed: the walk ends
  bool konec = false;   // the walk ends (also on a full pair table)
  const char *zacetekBesedila = nullptr;

  int32_t Glava() const { return o.glave[k]; }
  // Negative entries are ignored, so callers may pass the result of Beseda unchecked. A non-zero
  // result from DodajMozniPar ends the walk without setting preliv.
  void Par(int32_t nad, int32_t pod, uint8_t vrsta, uint8_t glava) {
    if (nad < 0 || pod < 0) return;
    if (o.DodajMozniPar(nad, pod, vrsta, glava) != 0) konec = true;
  }
  // Returns -1 both for a missing sense list, which is harmless, and for a failed insertion, which
  // also ends the walk. Callers that must tell them apart look at konec.
  int32_t Beseda(char *tekst, uint8_t izPovzetka = 0) {
    if (!tekst) return -1;
    const int32_t e =
        o.DodajBesedo(tekst, h.steviloSklicev, h.sestavnikiRavni, h.skupineRavni, izPovzetka, nullptr);
    if (e < 0) preliv = konec = true;
    return e;
  }
  // A word of a special sense (the collection's parameter 56 or 55): its
  // entry keeps no sense text.
  int32_t PosebnaBeseda(bool prva) {
    char *t = prva ? o.posebno1 : o.posebno2;
    const int32_t e = Beseda(t + 1);
    // The text is dropped only from the last entry of the table; if an earlier index comes back,
    // that entry is left untouched.
    if (e >= 0 && e == o.steviloBesed - 1) o.besede[e].besediloPomenov = nullptr;
    return e;
  }
  void ZapolniMesto(int32_t mesto, int32_t e, uint8_t dodatno = 0) {
    if (mesto < 1 || mesto > OC_MESTA) return;
    // The place is marked 0x02 and 0x04 even without a word; 0x01 is added only when there is an
    // entry.
    o.zastaviceMest[k][mesto - 1] |= static_cast<uint8_t>(0x02 | 0x04 | dodatno | (e >= 0 ? 0x01 : 0));
    if (e >= 0 && Glava() >= 0) Par(Glava(), e, VrstaMesta(mesto), static_cast<uint8_t>(k + 1));
  }

  void OdpriOkvir() {
    if (h.steviloOkvirjev >= NAJVEC_OKVIRJEV_HOJE) {
      preliv = konec = true;
      return;
    }
    auto &f = h.okvirji[h.steviloOkvirjev++];
    f.globina = h.globina;
    f.steviloClanov = 0;
    f.zaprt = false;
    f.predlog = h.odprtiPredlog;
    f.globinaPredloga = h.globinaOdprtega;
    // The preposition now belongs to this frame, so a frame opened inside it starts without one.
    h.odprtiPredlog = -1;
    h.globinaOdprtega = 0;
  }
  void ZapriOkvir() {
    if (h.steviloOkvirjev <= 0) return;
    const int32_t i = --h.steviloOkvirjev;
    const auto &f = h.okvirji[i];
    // Groups need at least two members. When the group tables are full the group is left out, but
    // the walk goes on.
    if (f.steviloClanov >= 2 && o.steviloSkupin < OC_SKUPINE &&
        o.zasedenostClanov + f.steviloClanov <= OC_CLANI_SKUPIN) {
      T_SkUpInA &s = o.skupine[o.steviloSkupin++];
      s = T_SkUpInA{};
      s.prviClan = o.zasedenostClanov;
      s.steviloClanov = f.steviloClanov;
      for (int32_t m = 0; m < f.steviloClanov; ++m) o.claniSkupin[o.zasedenostClanov++] = f.clani[m];
    }
    // Closing frame 1 above frame 0 sets najvisji to 1, so the next word of frame 0 is paired with
    // the members still stored in slot 1. Emptying the stack forgets this.
    if (h.steviloOkvirjev == 0)
      h.najvisji = -1;
    else
      h.najvisji = h.najvisji < 0 || i < h.najvisji ? i : h.najvisji;
  }
  // The regions that end when the depth falls.
  void ZapriObmocja(bool nastaviPreskok) {
    // Callers lower the depth first. A region opened at depth 5 survives while the depth is 5 or
    // more and ends when it reaches 4.
    if (h.globinaJedra > h.globina) h.globinaJedra = 0;
    if (h.globinaMesta > h.globina) h.mesto = h.globinaMesta = 0;
    if (h.odprtiPredlog >= 0 && h.globina < h.globinaOdprtega) h.odprtiPredlog = -1, h.globinaOdprtega = 0;
    if (h.globinaPovedka > h.globina) h.mestoPovedka = h.globinaPovedka = 0;
    if (h.globinaOsebka > h.globina) h.globinaOsebka = 0;
    if (h.globinaSvp > h.globina) h.globinaSvp = 0;
    if (h.globinaPko > h.globina) {
      h.globinaPko = 0;
      if (nastaviPreskok) h.preskociOkvir = true;
    }
    // Several frames may end at once when a reference returns and takes back more than one level.
    while (h.steviloOkvirjev > 0 && h.globina < h.okvirji[h.steviloOkvirjev - 1].globina && !konec)
      ZapriOkvir();
  }

  // A frame word w: linked to the frames around it, placed, and joined to
  // the top frame and the list.
  void BesedaOkvirja(int32_t w, uint8_t dodatno, bool tudiVPko) {
    if (w < 0 || h.steviloOkvirjev <= 0) return;
    const int32_t i = h.steviloOkvirjev - 1;
    auto &f = h.okvirji[i];
    // The inner frame has already closed, so its members are read from the slot above the top.
    // Index i + 1 must stay within the array.
    if (i < h.najvisji && i + 1 < NAJVEC_OKVIRJEV_HOJE)
      for (int32_t m = 0; m < h.okvirji[i + 1].steviloClanov && !konec; ++m)
        Par(w, h.okvirji[i + 1].clani[m], 48, 0);
    // The link to the enclosing frame goes only to its latest word, not to every member.
    if (i > 0 && h.okvirji[i - 1].steviloClanov > 0 && !h.okvirji[i - 1].zaprt)
      Par(h.okvirji[i - 1].clani[h.okvirji[i - 1].steviloClanov - 1], w, 48, 0);
    if (f.predlog >= 0) Par(f.predlog, w, 40, 0);
    // Only words of the outermost frame can become the main word, fill the place or count as
    // subject words.
    if (i == 0) {
      if (o.glavnaBeseda < 0) o.glavnaBeseda = w;
      // Inside PKO the place is filled only for IGS heads and for references represented by their
      // head, which pass tudiVPko.
      if (h.mesto > 0 && (h.globinaPko == 0 || tudiVPko) && Glava() >= 0) {
        const bool imaPomene = o.besede[w].steviloPomenov > 0 && o.pomeni[o.besede[w].prviPomen] != 0;
        o.zastaviceMest[k][h.mesto - 1] |=
            static_cast<uint8_t>(0x02 | 0x04 | dodatno | (imaPomene ? 0x01 : 0));
        Par(Glava(), w, VrstaMesta(h.mesto), static_cast<uint8_t>(k + 1));
      }
      if (h.globinaOsebka > 0 && h.steviloOsebkov < NAJVEC_OSEBKOV) h.osebki[h.steviloOsebkov++] = w;
    }
    if (f.steviloClanov >= NAJVEC_CLANOV_OKVIRJA) {
      preliv = konec = true;
      return;
    }
    f.clani[f.steviloClanov++] = w;
    // List words since the last frame word are paired with w. With two list words before the first
    // frame word both are paired; a third one before the second frame word is the only one paired
    // with that word.
    const int32_t od = h.zadnjaBesedaOkvirja < 0 ? 0 : h.zadnjaBesedaOkvirja;
    for (int32_t l = od; l < h.steviloSeznama && !konec; ++l) Par(h.seznam[l], w, 32, 0);
    h.zadnjaBesedaOkvirja = h.steviloSeznama;
  }

  // A list word l; `stv` for the special words of STV nodes.
  void BesedaSeznama(int32_t l, bool stv) {
    if (l < 0) return;
    if (h.steviloSeznama >= NAJVEC_SEZNAMA) {
      preliv = konec = true;
      return;
    }
    h.seznam[h.steviloSeznama++] = l;
    if (!stv) {
      if (h.steviloOkvirjev > 0) {
        const auto &f = h.okvirji[h.steviloOkvirjev - 1];
        // The list word is paired with the frame words already seen; later ones pair with it in
        // BesedaOkvirja.
        for (int32_t m = 0; m < f.steviloClanov && !konec; ++m) Par(l, f.clani[m], 32, 0);
      }
      if (h.predlog >= 0) Par(h.predlog, l, 56, 0);
    }
    if (h.mestoPovedka > 0) {
      ZapolniMesto(h.mestoPovedka, l);
      // List words in the predicate are also paired with the words collected from the subject, so
      // these pairs arise only for a subject read earlier.
      for (int32_t s = 0; s < h.steviloOsebkov && !konec; ++s) Par(l, h.osebki[s], 32, 0);
    }
  }
  // A pronoun tag after the leaf, before the node's next ')'.
  void OznakaZaimka(const char *list) {
    if (!list) return;
    for (const char *q = list; *q && *q != ')'; ++q)
      if (*q == '<') {
        // Only the first tag counts; whether or not it adds to the score, the search ends there.
        uint32_t id;
        if (PreberiSestnajstisko(q + 1, &id) > 0 && MsdOznake(o.analiza->zbirka, id)[0] == 'Z')
          o.ocena += 200000;
        return;
      }
  }
  bool SeznamOdprt() const { return h.globinaJedra > 0 || h.mestoPovedka > 0 || h.predlog >= 0; }

  // The head word of a JED node whose child is at p + 6; true when the
  // walk position was moved (to *p).
  bool Jed(const char *&p) {
    const char *c = p + 6;
    // The inner SFR and DSF are jumped over, with their two brackets added to the depth. This way
    // no new frame opens and the list is not reset; the walk resumes at the DSF's child.
    if (Koda(c, "SFR") && ImaNaMestu(p, 14, "DSF")) {
      h.globina += 2;
      p += 18;
      return true;
    }
    if (h.globinaJedra == 0) return false;
    const bool vSvp = h.globinaSvp > 0;
    char *list = nullptr;
    int32_t w = -1;
    uint8_t dodatno = 0;
    bool igs = false;
    if (Koda(c, "SAM") || Koda(c, "SAZ")) {
      const bool saz = Koda(c, "SAZ");
      // The sense list is looked for one character later in SAZ than in SAM.
      list = List(p, saz ? 15 : 14);
      if (saz && (ZnakDrevesa(c, 5) == 'z' || ZnakDrevesa(c, 5) == 'k')) dodatno = 0x08;
      w = Beseda(list);
      if (w >= 0 && !saz) OceniSam(w, list);
    } else if (Koda(c, "STS")) {
      w = PosebnaBeseda(ZnakDrevesa(c, 5) == 'v');
    } else if (Koda(c, "VPR")) {
      w = Beseda(list = List(p, 15));
    } else if (Koda(c, "IGS")) {
      w = Beseda(list = List(p, 14));
      igs = true;
    } else if (Koda(c, "OSZ") || Koda(c, "NOZ")) {
      return Nadomestek(p);
    } else {
      return false;
    }
    if (w < 0 || konec) return false;
    // Within SVP a head counts as a list word, not as a frame word, and only while something is
    // open that it can attach to.
    if (vSvp) {
      if (SeznamOdprt()) {
        BesedaSeznama(w, false);
        OznakaZaimka(list);
      }
      return false;
    }
    BesedaOkvirja(w, dodatno, igs);
    return false;
  }
  // The scores a SAM head takes from its sense flags.
  void OceniSam(int32_t w, const char *list) {
    const T_BeSeDaOcEnE &b = o.besede[w];
    char crkaImp = 0;
    const char *z = std::strchr(list, ')');
    // The leaf and its JED must close and a sibling IMP node must follow at once; otherwise
    // crkaImp stays 0 and the first two scores are not given.
    if (z && z[1] == ')' && z[2] == ',' && z[3] == '(' && ZnakDrevesa(z + 3, 1) &&
        ImaNaMestu(z + 3, 2, "IMP")) {
      const char c = ZnakDrevesa(z + 3, 5);
      if (c == 'i' || c == 'm') crkaImp = c;
    }
    for (int32_t s = 0; s < b.steviloPomenov; ++s) {
      const uint32_t id = o.pomeni[b.prviPomen + s];
      uint32_t zastavice = 0;
      o.analiza->zbirka->VrniPodatkeVzorca(id, nullptr, nullptr, nullptr, &zastavice, nullptr, nullptr);
      if (crkaImp && (zastavice & 0x2000))
        o.DodajPomenskoOceno(id, crkaImp == 'm' ? 60000 : 50000);
      else if (crkaImp == 'i' && (zastavice & 0x200000))
        o.DodajPomenskoOceno(id, 50000);
      // This is independent of the IMP scores: a sense with 0x200000 after an SVP in the core gets
      // 5000 on top of any 50000 or 60000.
      if (h.svpVJedru && (zastavice & 0x200000)) o.DodajPomenskoOceno(id, 5000);
    }
  }
  // A JED node over OSZ or NOZ: a substitute entry for the place.
  bool Nadomestek(const char *&p) {
    const char *c = p + 6;
    // A substitute is made only for an open place in a core with no frame word yet, outside SVP
    // and with no waiting preposition.
    if (h.globinaJedra == 0 || h.odprtiPredlog >= 0 || h.zadnjaBesedaOkvirja >= 0 || h.mesto == 0 ||
        Glava() < 0 || h.globinaSvp > 0)
      return false;
    const char *za = c + DolzinaPoddrevesa(c, 0);
    if (za[0] == ',' && za[1] == '(' && za[2] && ImaNaMestu(za + 1, 2, "ORI")) {
      // An ORI sibling supplies the real head, so the walk jumps to it. Eighteen characters are
      // the openings of ORI, SFR and DSF, hence three levels of depth, and the JED there is then
      // read as usual.
      if (ImaNaMestu(za + 1, 6, "(-SFR:(-DSF:(-JED:")) {
        h.globina += 3;
        p = za + 1 + 18;
      } else {
        p = za + 1;
      }
      return true;
    }
    const char tretja = ZnakDrevesa(c, 7), cetrta = ZnakDrevesa(c, 8);
    int32_t vrsta = 0;
    if (cetrta == 'd' || cetrta == 'p' || cetrta == 'v')
      vrsta = 16;
    else if ((tretja == 'm' || tretja == 'z') && o.analiza->jezik == 2)
      vrsta = 16;
    else if (tretja == 's')
      vrsta = 32;
    // There is no sense text here, so the pronoun's leaf is passed instead.
    const int32_t e = o.DodajBesedo(nullptr, h.steviloSklicev, h.sestavnikiRavni, h.skupineRavni, 0, c);
    if (e < 0) {
      preliv = konec = true;
      return false;
    }
    o.besede[e].vrednostVrste = vrsta;
    // The high bit marks a substitute in the sense table: kind 16 is stored as 0x80000010 and kind
    // 32 as 0x80000020.
    o.pomeni[o.besede[e].prviPomen] = 0x80000000u + static_cast<uint32_t>(vrsta);
    if (o.glavnaBeseda < 0) o.glavnaBeseda = e;
    Par(Glava(), e, VrstaMesta(h.mesto), static_cast<uint8_t>(k + 1));
    return false;
  }

  // The complement patterns of a node with a digit or '-' sign.
  void Dopolnilo(const char *p) {
    // The sign chooses the kind of link: '-' pairs the word with the head directly, while a digit
    // fills the open place. Dopolnilo must therefore run after Vozlisce has set h.mesto.
    const char znak = p[1];
    const bool stevka = Stevka19(znak);
    if (!Koda(p, "PDO")) return;
    const char crka = ZnakDrevesa(p, 5);
    const bool enaCrka = ZnakDrevesa(p, 6) == ':';
    const bool prf = ImaNaMestu(p, 9, "PRF"), pzv = ImaNaMestu(p, 9, "PZV");
    if (enaCrka && prf && ImaNaMestu(p, 15, "VPR")) {
      if (crka == 'k') {
        // With letter 'k' the place is marked as filled although no word entry is made.
        if (stevka) o.zastaviceMest[k][znak - '1'] |= 0x01 | 0x02 | 0x04;
        return;
      }
      const int32_t w = Beseda(List(p, 22));
      if (znak == '-')
        Par(Glava(), w, 80, static_cast<uint8_t>(k + 1));
      else if (stevka && h.mesto > 0)
        ZapolniMesto(h.mesto, w);
      return;
    }
    if (pzv && ImaNaMestu(p, 15, "PRE")) {
      const int32_t w = Beseda(List(p, 20));
      if (stevka && h.mesto > 0) ZapolniMesto(h.mesto, w);
      if (w >= 0) {
        // The entry points at the letter inside the walked text, so that text must stay in place
        // as long as the entry is used.
        o.besede[w].mestoCrke = const_cast<char *>(p + 5);
        Par(Glava(), w, 88, static_cast<uint8_t>(k + 1));
      }
      return;
    }
    auto Predlog = [&](char *list) {
      const int32_t w = Beseda(list);
      if (znak == '-')
        Par(Glava(), w, 80, static_cast<uint8_t>(k + 1));
      else if (stevka && h.mesto > 0)
        ZapolniMesto(h.mesto, w);
    };
    if (prf && (ImaNaMestu(p, 15, "PRS") || ImaNaMestu(p, 15, "PRM"))) {
      Predlog(List(p, 20));
    } else if (prf && ImaNaMestu(p, 15, "CLE") && ZnakDrevesa(p, 20)) {
      // For CLE the word sits in a following sibling. The match starts at the comma, so the list
      // offset is 9 where it would be 8 from the bracket.
      const char *v = std::strstr(p + 20, ",(");
      if (v && v[2] && (ImaNaMestu(v + 1, 2, "PRS") || ImaNaMestu(v + 1, 2, "PRM"))) Predlog(List(v, 9));
    }
  }

  // The codes that change the walk's state.
  void Kode(const char *p) {
    const bool vSvp = h.globinaSvp > 0;
    if (Koda(p, "DSF") && !vSvp) {
      // Only the outermost DSF fixes the core's depth; a nested one just clears the list, the list
      // preposition and the SVP mark.
      if (h.globinaJedra == 0) {
        h.globinaJedra = h.globina;
        h.zadnjaBesedaOkvirja = -1;
      }
      h.predlog = -1;
      h.steviloSeznama = 0;
      h.svpVJedru = false;
    } else if (Koda(p, "DPF")) {
      h.predlog = -1;
    } else if (Koda(p, "OSB")) {
      h.globinaOsebka = h.globina;
      h.steviloOsebkov = 0;
    } else if (Koda(p, "PKO")) {
      h.globinaPko = h.globina;
    } else if (Koda(p, "PZV") && (ImaNaMestu(p, 8, "PRE") || ImaNaMestu(p, 8, "CLE"))) {
      if (ZnakDrevesa(p, 7) != '*') {
        char *list = nullptr;
        if (ImaNaMestu(p, 8, "PRE")) {
          list = List(p, 11);
        } else {
          // CLE is skipped up to its closing bracket, and the sense list is looked for after that.
          const char *z = std::strchr(p + 11, ')');
          list = z ? List(z, 1) : nullptr;
        }
        const int32_t w = Beseda(list);
        if (w >= 0) {
          h.odprtiPredlog = w;
          h.globinaOdprtega = h.globina;
          if (const char *pdo = PoisciNazaj(p, zacetekBesedila, "PDO", "JED", "SFR", nullptr))
            if (ZnakDrevesa(pdo, 5)) o.besede[w].mestoCrke = const_cast<char *>(pdo + 5);
        }
      }
      if (h.odprtiPredlog >= 0 && h.steviloOkvirjev > 0) {
        // The preposition is tied to the last word before it here; its link to the word after it
        // comes from the frame that takes it over.
        const auto &f = h.okvirji[h.steviloOkvirjev - 1];
        if (f.steviloClanov > 0) Par(f.clani[f.steviloClanov - 1], h.odprtiPredlog, 64, 0);
      }
      // What follows belongs to the prepositional phrase, so the core, place and list are dropped.
      // Its words then cannot fill the place of the phrase before it.
      h.globinaJedra = 0;
      h.predlog = -1;
      h.steviloSeznama = 0;
      h.zadnjaBesedaOkvirja = -1;
      h.mesto = h.globinaMesta = 0;
      if (h.steviloOkvirjev > 0) h.okvirji[h.steviloOkvirjev - 1].zaprt = true;
    } else if (Koda(p, "SFR") && !vSvp) {
      if (h.preskociOkvir)
        h.preskociOkvir = false;
      else
        OdpriOkvir();
    } else if (Koda(p, "SVP")) {
      h.globinaSvp = h.globina;
      h.svpVJedru = true;
    } else if (Koda(p, "VEZ")) {
      // After VEZ the next word of this frame is not paired with members of an inner frame that
      // closed earlier.
      if (h.steviloOkvirjev > 0 && h.steviloOkvirjev - 1 < h.najvisji) h.najvisji = h.steviloOkvirjev - 1;
    } else if (Koda(p, "PRS") || Koda(p, "PRM")) {
      const int32_t w = Beseda(List(p, 8));
      if (w >= 0) h.predlog = w;
    }
  }

  // The list words of PRV, PRK, PZA, VPR 'p' and STV 'v'/'g' nodes.
  void Seznam(const char *p) {
    char *list = nullptr;
    if (Koda(p, "PRV") || Koda(p, "PRK"))
      list = List(p, 8);
    else if (Koda(p, "PZA"))
      list = List(p, 9);
    else if (Koda(p, "VPR") && ZnakDrevesa(p, 5) == 'p')
      list = List(p, 9);
    else if (Koda(p, "STV") && (ZnakDrevesa(p, 5) == 'v' || ZnakDrevesa(p, 5) == 'g')) {
      // This test precedes PosebnaBeseda so that no word entry is made when nothing is open to
      // receive it.
      if (h.globinaJedra > 0 || h.mestoPovedka > 0)
        BesedaSeznama(PosebnaBeseda(ZnakDrevesa(p, 5) == 'v'), true);
      return;
    } else {
      return;
    }
    if (!list || !SeznamOdprt()) return;
    const int32_t l = Beseda(list);
    if (l < 0) return;
    BesedaSeznama(l, false);
    OznakaZaimka(list);
  }

  // A reference at the '#' (p); the walk goes on at the returned position.
  const char *Sklic(const char *p) {
    // A reference inside a constituent is read with that constituent's own number as the limit; at
    // the outermost level the limit is the number of constituents.
    const int32_t meja =
        h.steviloSklicev > 0 ? h.sklici[h.steviloSklicev - 1].sestavnik : o.analiza->steviloSestavnikov;
    int32_t n = 0;
    const int32_t prebrano = PreberiSklic(p, &n, meja);
    const char *za = p + prebrano;
    h.konecSklica = za;
    const int32_t d = h.steviloSklicev;
    if (n == 0 || !o.analiza->sestavniki || !o.analiza->besediloSestavnikov) return za;
    const T_SESTAVNIK &s = o.analiza->sestavniki[n];
    if (s.besedilo <= 0 || s.besedilo >= o.analiza->dolzinaBesedilaSestavnikov) return za;
    const char *tekst = o.analiza->besediloSestavnikov + s.besedilo;
    if (d >= OC_GLOBINA_SKLICEV) {
      preliv = konec = true;
      return za;
    }
    // Only the first reference of a run sets the group number; those following it directly share
    // it.
    if (h.skupineRavni[d] == 0) h.skupineRavni[d] = n;
    const char znak = h.znakSklica;
    const size_t dolzina = std::strlen(tekst);
    // No head offset means the stored text itself is walked. The return point is pushed and the
    // caller goes on at the start of that text.
    if (s.odmikGlave == 0) {
      h.sklici[d] = {za, s.odprtihOklepajev, n, tekst};
      zacetekBesedila = tekst;
      h.sestavnikiRavni[d] = n;
      h.skupineRavni[d + 1] = 0;
      h.steviloSklicev = d + 1;
      int32_t povecanje = s.odprtihOklepajev;
      if (znak == 'n') {
        // With sign 'n' the first two node openings of six characters each are skipped, so two
        // brackets fewer count towards the depth. Subtracting the same povecanje on return
        // restores it exactly.
        tekst += dolzina < 12 ? dolzina : 12;
        povecanje -= 2;
      }
      h.sklici[d].povecanje = povecanje;
      h.globina += povecanje;
      h.konecSklica = nullptr;
      return tekst;
    }
    // Represented by its head.
    if (s.odmikGlave >= dolzina) return za;
    // The level is entered only while the word is added, so that the entry records the path
    // through this constituent, and is then undone.
    h.sestavnikiRavni[d] = n;
    h.steviloSklicev = d + 1;
    const int32_t w = Beseda(const_cast<char *>(tekst) + s.odmikGlave, 1);
    h.steviloSklicev = d;
    h.sestavnikiRavni[d] = 0;
    if (w < 0 || konec) return za;
    if (znak == 'n') {
      BesedaOkvirja(w, 0, true);
      return za;
    }
    bool odprt = false;
    if (h.preskociOkvir) {
      h.preskociOkvir = false;
    } else {
      OdpriOkvir();
      if (konec) return za;
      odprt = true;
    }
    BesedaOkvirja(w, 0, true);
    if (odprt && h.steviloOkvirjev > 0 && !konec) {
      // The frame is copied before it closes, because the preposition it took over has to be
      // handed back as still waiting.
      const auto f = h.okvirji[h.steviloOkvirjev - 1];
      ZapriOkvir();
      h.odprtiPredlog = f.predlog;
      h.globinaOdprtega = f.globinaPredloga;
    }
    return za;
  }

  void Hodi(const char *besedilo, char znakMesta) {
    const char *p = besedilo;
    zacetekBesedila = besedilo;
    while (!konec) {
      if (!*p) {
        // The end of the text ends the walk only at the outermost level; otherwise the walk
        // returns to just behind the reference.
        if (h.steviloSklicev == 0) break;
        const auto s = h.sklici[--h.steviloSklicev];
        const int32_t d = h.steviloSklicev;
        p = s.vrnitev;
        h.sestavnikiRavni[d] = 0;
        h.globina -= s.povecanje;
        // Returning from a reference closes regions as a bracket would, but does not set
        // preskociOkvir.
        ZapriObmocja(false);
        if (*p != '#') h.skupineRavni[d] = 0;
        h.konecSklica = p;
        zacetekBesedila = d > 0 ? h.sklici[d - 1].zacetek : besedilo;
        continue;
      }
      if (*p == '#') {
        // A '#' counts as a reference right after a previous one or as the sign's neighbour in
        // "(n#"; any other '#' is passed over. References later in a run take the sign of the
        // first.
        if (p == h.konecSklica || (p - zacetekBesedila >= 2 && p[-2] == '(')) {
          if (p != h.konecSklica) h.znakSklica = p[-1];
          const char *q = p == h.konecSklica ? p : p - 2;
          p = Sklic(q);
          continue;
        }
        ++p;
        continue;
      }
      if (*p == ')') {
        --h.globina;
        ZapriObmocja(true);
        ++p;
        continue;
      }
      if (*p != '(') {
        ++p;
        continue;
      }
      p = Vozlisce(p);
    }
    // The arithmetic relies on narrowing to eight bits: for '1' it is 49 * 8 - 40 = 352, stored as
    // 96, the same as VrstaMesta(1).
    if (!preliv && znakMesta && o.glavnaBeseda >= 0 && Glava() >= 0)
      o.DodajMozniPar(Glava(), o.glavnaBeseda, static_cast<uint8_t>(znakMesta * 8 - 40),
                      static_cast<uint8_t>(k + 1));
  }

  // A node's "(" at p: the position to go on from.
  const char *Vozlisce(const char *p) {
    if (!p[1]) return p + 1;
    // With samoPomeni, nodes directly below the root that hold no "ORI;" are skipped whole.
    if (samoPomeni && h.globina == 2 && PoisciVPoddrevesu(p, "ORI;", nullptr, nullptr, nullptr, 0) == 0) {
      const int32_t n = DolzinaPoddrevesa(p, 0);
      return p + (n > 0 ? n : 1);
    }
    // An IGP subtree gives at most one list word, from its IPP, and is then skipped. Its brackets
    // are not read, so the depth must not be raised.
    if (Koda(p, "IGP")) {
      const int32_t m = PoisciVPoddrevesu(p, "IPP", nullptr, nullptr, nullptr, 0);
      if (m > 0) {
        const int32_t l = Beseda(List(p + m, 3));
        if (l >= 0) BesedaSeznama(l, false);
      }
      const int32_t n = DolzinaPoddrevesa(p, 0);
      return p + (n > 0 ? n : 1);
    }
    ++h.globina;
    if (Koda(p, "ORI") && ImaNaMestu(p, 8, "SFR")) {
      h.globina += 2;
      return ZnakDrevesa(p, 11) ? p + 12 : p + 1;
    }
    const char znak = p[1];
    const bool vSvp = h.globinaSvp > 0;
    if (Glava() >= 0) {
      if (Stevka19(znak) && !vSvp) {
        // A DST node opens no place, and its codes are not examined; the walk goes straight into
        // its children.
        if (Koda(p, "DST")) return p + 1;
        o.zastaviceMest[k][znak - '1'] |= 0x02;
        o.vozliscaMest[k][znak - '1'] = p;
        // The predicate's place is kept apart from h.mesto, since list words fill it while frame
        // words fill the other.
        if (Koda(p, "POD") || Koda(p, "PDL")) {
          h.mestoPovedka = znak - '0';
          h.globinaPovedka = h.globina;
        } else {
          h.mesto = znak - '0';
          h.globinaMesta = h.globina;
        }
      }
      if (Koda(p, "ZVA") && h.mesto == 0) {
        h.mesto = 10;
        h.globinaMesta = h.globina;
      }
      if (Stevka19(znak) || znak == '-') Dopolnilo(p);
      if (konec) return p + 1;
    }
    Kode(p);
    if (konec) return p + 1;
    if (Koda(p, "JED")) {
      const char *q = p;
      // Jed may move the position past nodes whose depth it has already counted, so its result
      // must be used instead of p + 1.
      if (Jed(q)) return q;
    } else {
      Seznam(p);
    }
    return p + 1;
  }
};

int32_t JzOcenjevalnikAnalize::PoisciMoznePare(const char *besedilo, int32_t samoPomeni, int32_t k,
                                               char znakMesta) {
  if (!besedilo || !besede || !pomeni || k < 0 || k > 1 || !analiza) return 0;
  if (!hoja_) {
    // The state is allocated once and reused by later calls until ZbrisiHojo frees it.
    hoja_ = new (std::nothrow) T_HOJA;
    if (!hoja_) return 1;
  }
  T_HOJA &h = *hoja_;
  std::memset(&h, 0, sizeof h);
  // Zero is a valid index in these four fields, so "none" has to be set as -1 after the clearing.
  h.najvisji = -1;
  h.zadnjaBesedaOkvirja = -1;
  h.predlog = -1;
  h.odprtiPredlog = -1;
  // Depth starts at 1 so that 0 can mean "not open"; the root node then stands at depth 2.
  h.globina = 1;
  JzHojaOcenjevalnika hoja{*this, h, k, samoPomeni};
  hoja.Hodi(besedilo, znakMesta);
  // Returns 1 when a table overflowed, as when memory ran out. Unusable arguments and a walk ended
  // by a full pair table both give 0.
  return hoja.preliv ? 1 : 0;
}
