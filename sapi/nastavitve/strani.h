// What the two pages of the engine's settings sheet hold and do, apart from
// their windows: the parser page chooses full or basic parsing, the
// normaliser page switches the normaliser's options. Both read and write
// the reading options in the engine library's profile, and only on Apply.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "base/zbirke/tabela.h"
#include "platform/win32.h"
#include "sapi/modul/aplikacija.h"

// NO-CALLER: the pages and their layout wait for the settings sheet's
// windows.

// The parser page's two radio buttons.
inline constexpr int GUMB_POLNA_ANALIZA = 8;
inline constexpr int GUMB_PREPROSTA_ANALIZA = 9;

class ROraStranAnalizatorja {
 public:
  // The button of the profile's "Analizator": 0 full, 1 basic, any other
  // value neither.
  void Zacni(const COraWinApp &profil);

  // A click on a button checks it and marks the page modified; other ids
  // do nothing.
  void Klikni(int gumb);

  // The checked button; 0 when neither is.
  int VrniIzbrani() const { return izbrani_; }
  bool JeSpremenjena() const { return spremenjena_; }

  // Writes "Analizator" as the checked button's id less 8; with neither
  // checked nothing is written, so a value the page cannot show stays.
  // False when the value could not be written.
  bool Uporabi(const COraWinApp &profil);

 private:
  int izbrani_ = 0;
  bool spremenjena_ = false;
};

// The first of the option strings: its name line, a line feed, its
// description; option k is string NIZ_MOZNOSTI_BESEDNIKA + k.
inline constexpr UINT NIZ_MOZNOSTI_BESEDNIKA = 27648;

struct T_ORAPOSTAVKABESEDNIKA {
  RNizU ime;
  bool oznacena;
  // The normaliser option the item stands for (0 to 10).
  size_t moznost;
};

class ROraStranBesednika {
 public:
  // Nothing selected.
  static constexpr size_t NI_IZBIRE = SIZE_MAX;

  // The strings come from `viri` in the language `jezik`. One item per
  // option whose string loads, in option order, checked when its profile
  // value (or default) is not 0. The first item is selected.
  void Zacni(const COraWinApp &profil, HMODULE viri, LANGID jezik);

  size_t VrniStevilo() const { return postavke_.VrniStevilo(); }
  const T_ORAPOSTAVKABESEDNIKA &VrniPostavko(size_t i) const { return postavke_[i]; }

  // Selects item i and shows its description; an index that names no item
  // selects nothing and shows an empty text.
  void Izberi(size_t i);
  size_t VrniIzbrano() const { return izbrana_; }
  // The selected option's description; empty when its string does not
  // load or has no second line.
  const RNizU &VrniOpis() const { return opis_; }

  // Checks or clears item i and marks the page modified; an index that
  // names no item does nothing.
  void Oznaci(size_t i, bool oznacena);

  // Every item takes the default of its option; the page is modified.
  void Ponastavi();

  bool JeSpremenjena() const { return spremenjena_; }

  // Writes every item's option, 1 when checked and 0 otherwise, touched or
  // not. False when a value could not be written (the others still are).
  bool Uporabi(const COraWinApp &profil);

 private:
  RDinTabela<T_ORAPOSTAVKABESEDNIKA> postavke_;
  size_t izbrana_ = NI_IZBIRE;
  RNizU opis_;
  HMODULE viri_ = nullptr;
  LANGID jezik_ = 0;
  bool spremenjena_ = false;
};

// The normaliser page's layout on a resize. Rectangles are in the page's
// client coordinates.
struct T_ORAPRAVOKOTNIK {
  int levo, zgoraj, desno, spodaj;
};

// How far above the page's bottom each control ends, measured once from
// the page's first layout.
struct T_ORARAZDALJEBESEDNIKA {
  int seznam, oznaka, polje, gumb;
};

T_ORARAZDALJEBESEDNIKA IzmeriBesednika(int dnoStrani, const T_ORAPRAVOKOTNIK &seznam,
                                       const T_ORAPRAVOKOTNIK &oznaka, const T_ORAPRAVOKOTNIK &polje,
                                       const T_ORAPRAVOKOTNIK &gumb);

// For the page's new bottom: the list keeps its top and grows or shrinks
// to keep its distance (never above its top); the label, the description
// field and the button keep their size and move to keep theirs.
void RazporediBesednika(const T_ORARAZDALJEBESEDNIKA &razdalje, int dnoStrani, T_ORAPRAVOKOTNIK &seznam,
                        T_ORAPRAVOKOTNIK &oznaka, T_ORAPRAVOKOTNIK &polje, T_ORAPRAVOKOTNIK &gumb);
