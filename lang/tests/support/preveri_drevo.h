// What every tree-text reader must do with any text: stop at its NUL, never
// read before it, answer offsets inside it and results in their ranges, and
// keep the discourse context's pool whole. Shared by the bad-input test and
// the fuzz target; give it a text in a block of its exact size
// (pomoc::RTocnoBesedilo), so that the address sanitizer sees a stray read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "lang/parser/drevo.h"
#include "lang/parser/kontekst.h"
#include "lang/parser/znacilke.h"

namespace testni {

namespace drevo {

inline void PreveriPolozaje(const char *t, int32_t n) {
  static const char *const kPreskoci[] = {nullptr, "SFR", "PLO", "DSF", "LOCr", ""};
  for (int32_t ustavi = ZBERI_VSE; ustavi <= ZBERI_DO_PLO; ++ustavi) {
    for (const char *preskoci : kPreskoci) {
      for (int32_t kapaciteta : {0, 1, 3, 64}) {
        // One more slot than allowed, which must stay as it was.
        std::vector<int32_t> polozaji(static_cast<size_t>(kapaciteta) + 1, INT32_MIN);
        const int32_t r = ZberiIndekseBesed(t, polozaji.data(), kapaciteta, ustavi, preskoci);
        ASSERT_GE(r, -1);
        ASSERT_LE(r, kapaciteta);
        ASSERT_EQ(polozaji[static_cast<size_t>(kapaciteta)], INT32_MIN);
        for (int32_t i = 0; i < r; ++i) {
          ASSERT_GE(polozaji[static_cast<size_t>(i)], 0);
          if (i > 0) {
            ASSERT_LT(polozaji[static_cast<size_t>(i) - 1], polozaji[static_cast<size_t>(i)]);
          }
        }
      }
      const int32_t r = ZberiIndekseBesed(t, nullptr, 64, ustavi, preskoci);
      ASSERT_GE(r, -1);
      ASSERT_LE(r, n);
    }
  }
  const int32_t vrzeli = PrestejVrzeli(t);
  ASSERT_GE(vrzeli, 0);
  ASSERT_LE(vrzeli, n);
  ASSERT_LE(static_cast<uint32_t>(PreveriGlobino(t, 1)), 1u);
}

// Around offset k: the node that holds it and the nodes before it.
inline void PreveriNazaj(const char *t, int32_t n, int32_t k) {
  const int32_t d = DolzinaDoOklepaja(t, k);
  if (k < 1 || k >= n) {
    ASSERT_EQ(d, 0) << k;
  } else {
    ASSERT_GE(d, 1) << k;
    ASSERT_LE(d, k + 1) << k;
    const int32_t zacetek = k - d + 1;
    if (zacetek > 0) {
      ASSERT_EQ(t[zacetek], '(') << k;
    }
  }
  const char *q = PoisciNazaj(t + k, t, nullptr, nullptr, nullptr, nullptr);
  if (q) {
    ASSERT_GE(q, t);
    ASSERT_LE(q, t + k);
    ASSERT_EQ(*q, '(');
  }
  q = PoisciNazaj(t + k, t + k / 2, "SFR", "DSF", "LOCr", nullptr);
  if (q) {
    ASSERT_GE(q, t + k / 2);
    ASSERT_LE(q, t + k);
    ASSERT_TRUE(UstrezaKodi(q, "SFR"));
  }
}

// From offset k forward: searches, references and features.
inline void PreveriNaprej(const char *t, int32_t n, int32_t k, JzZbirka *zbirka) {
  const char *u = t + k;
  const int32_t ostane = n - k;
  static const char *const kVzorci[] = {"(-ORI", "SFR", ")", "[", "#", "(-PRV"};
  for (const char *vzorec : kVzorci) {
    const size_t m = std::strlen(vzorec);
    for (int32_t zaporedna : {0, 2}) {
      const int32_t o = PoisciVPoddrevesu(u, vzorec, "PDO", nullptr, "SIP", zaporedna);
      if (o) {
        ASSERT_GT(o, 0);
        ASSERT_LT(o, ostane);
        ASSERT_EQ(std::strncmp(u + o, vzorec, m), 0);
      }
    }
    for (int32_t doKonca : {0, 1}) {
      const int32_t o = PoisciNaprej(u, vzorec, "ORI", "IGP", nullptr, doKonca);
      if (o) {
        ASSERT_GT(o, 0);
        ASSERT_LT(o, ostane);
        ASSERT_EQ(std::strncmp(u + o, vzorec, m), 0);
      }
    }
  }
  int32_t st = 0;
  int32_t r = PreberiSklic(u, &st);
  ASSERT_GE(r, 0);
  ASSERT_LE(r, ostane);
  ASSERT_GE(st, 0);
  r = PreberiSklicStavka(u, &st);
  ASSERT_GE(r, 0);
  ASSERT_LE(r, ostane);
  ASSERT_GE(st, -1);

  char z[DOLZINA_ZNACILK];
  const auto crke = [&z] {
    for (char c : z) ASSERT_NE(c, 0);
  };
  for (int32_t nacin = ZNACILKE_ZDRUZI; nacin <= ZNACILKE_DO_VEZNIKA; ++nacin) {
    for (int32_t nacinPomenov : {0, -1, 1}) {
      r = IzpeljiZnacilke(u, z, zbirka, nacin & 1, nacin, nacinPomenov, nacin == 2, nacin == 3);
      ASSERT_TRUE(r == 0 || r == ZNACILKE_NI || r == ZNACILKE_BREZ_VEZNIKA) << r;
      crke();
    }
  }
  // A DSF over a noun phrase answers that phrase's result (0 or -1).
  r = IzpeljiZnacilkeDSF(u, z, zbirka, 1, 0, 0, 0);
  ASSERT_TRUE(r == ZNACILKE_NI || r == 0 || (r >= 1 && r <= ostane)) << r;
  crke();
  r = IzpeljiZnacilkeVpr(u, z, zbirka, 0, 1, 1, 0);
  ASSERT_TRUE(r >= ZNACILKE_BREZ_VEZNIKA && r <= 1) << r;
  crke();
  ASSERT_LE(static_cast<uint32_t>(ImaPosebniPomen(u, zbirka)), 2u);
  ASSERT_LE(static_cast<uint32_t>(ImaDolociloSPosebnimPredlogom(u, zbirka)), 1u);
}

// The context's texts lie in its pool, each ended inside it.
inline void PreveriKontekst(const JzKontekst &k) {
  ASSERT_GE(k.dolzinaBesedila, 1);
  ASSERT_LE(k.dolzinaBesedila, k.kapacitetaBesedila);
  ASSERT_LE(k.stevilo, k.kapaciteta);
  for (int32_t i = 0; i < k.stevilo; ++i) {
    if (k.odmiki[i] == 0) continue;
    ASSERT_GE(k.odmiki[i], 1);
    ASSERT_LT(k.odmiki[i], k.dolzinaBesedila);
    ASSERT_LT(strnlen(k.zalogaBesedil + k.odmiki[i], static_cast<size_t>(k.dolzinaBesedila - k.odmiki[i])),
              static_cast<size_t>(k.dolzinaBesedila - k.odmiki[i]));
  }
}

}  // namespace drevo

// Every reader over the text t (NUL-terminated), from its start and from
// offsets inside it (each offset of a short text, a sample of a long one),
// and the context fed with its nodes.
inline void PreveriDrevo(const char *t, JzZbirka *zbirka, JzKontekst &kontekst) {
  const int32_t n = static_cast<int32_t>(std::strlen(t));
  ASSERT_NO_FATAL_FAILURE(drevo::PreveriPolozaje(t, n));
  const int32_t d = DolzinaPoddrevesa(t, 0);
  ASSERT_GE(d, 0);
  ASSERT_LE(d, n);
  // Counting groups as one character can pass a ")" inside a group.
  ASSERT_GE(DolzinaPoddrevesa(t, 1), 0);
  ASSERT_LE(DolzinaPoddrevesa(t, 1), n);
  ASSERT_LE(static_cast<uint32_t>(VsebujeOznakoPrislova(t, zbirka)), 1u);

  kontekst.Ponastavi();
  const int32_t korak = n > 256 ? n / 256 : 1;
  for (int32_t k = 0; k <= n + 1; k += korak) ASSERT_NO_FATAL_FAILURE(drevo::PreveriNazaj(t, n, k));
  int32_t vozlisc = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (k != 0 && t[k] != '(' && t[k] != '#') continue;
    if (k != 0 && vozlisc++ % korak != 0) continue;
    ASSERT_NO_FATAL_FAILURE(drevo::PreveriNaprej(t, n, k, zbirka));
    const int32_t r = kontekst.Dodaj("OSB", t + k);
    ASSERT_TRUE(r >= KONTEKST_BREZ_PROSTORA && r <= KONTEKST_ZE_DODAN) << r;
  }
  ASSERT_NO_FATAL_FAILURE(drevo::PreveriKontekst(kontekst));
  kontekst.PotrdiUtezi();
  for (char vrsta : {'-', 't', 'M', 'P'}) {
    for (int32_t rang = -1; rang <= 5; ++rang) {
      const char *q = kontekst.Poisci(rang, "OSB", vrsta, '-', 'e', '-', t);
      if (!q) continue;
      ASSERT_GT(q, kontekst.zalogaBesedil);
      ASSERT_LT(q, kontekst.zalogaBesedil + kontekst.dolzinaBesedila);
    }
  }
  kontekst.Prepolovi();
  ASSERT_NO_FATAL_FAILURE(drevo::PreveriKontekst(kontekst));
}

}  // namespace testni
