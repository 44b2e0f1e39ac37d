// Every word list of the normaliser's names and of the punctuation names,
// for the tests that check their keys.
#pragma once

#include <string>
#include <vector>

#include "engine/model/locila/locila.h"
#include "engine/stopnje/normalizator/imena.h"

namespace besednikpomoc {

// The keys of the lists ("lemma+MSD" and phonetic ones), in table order.
inline std::vector<std::u16string> VsiKljuci() {
  std::vector<const char16_t *> seznami;
  auto imena = [&](const T_ORAIMENA &i) {
    for (const char16_t *o : i.oblike) seznami.push_back(o);
  };
  for (const T_ORAIMENA &i : ImenaStevk) imena(i);
  for (const T_ORAIMECRKE &c : ImenaCrk) imena(c.imena);
  imena(ImeZnaka);
  for (const T_ORAVALUTA &v : TabelaValut) imena(v.imena);
  for (const T_ORAVALUTA &e : TabelaEnot) imena(e.imena);
  for (const T_ORATIPKA &t : TabelaTipk) seznami.push_back(t.ime);
  for (const T_ORAIMENOVALEC &i : TabelaImenovalcev) imena(i.imena);
  for (const char16_t *m : ImenaMesecev) seznami.push_back(m);
  for (const T_ORAIMENA *i : {&ImeCeline, &ImeSekunde, &ImeTisocinke, &ImeNicle}) imena(*i);
  for (const char16_t *k : {KLJUC_NIC, KLJUC_PROTI, KLJUC_KRAT, KLJUC_ULOMLJEN, KLJUC_RIMSKO, KLJUC_DO})
    seznami.push_back(k);
  for (const T_IMELOCILA &l : ImenaLocil)
    for (const char16_t *o : l.oblike) seznami.push_back(o);
  std::vector<std::u16string> kljuci;
  for (const char16_t *s : seznami)
    for (; s && *s; s += std::char_traits<char16_t>::length(s) + 1) kljuci.emplace_back(s);
  return kljuci;
}

}  // namespace besednikpomoc
