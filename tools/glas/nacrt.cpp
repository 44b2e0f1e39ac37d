/*
 * Reads the mapping text and turns it into a sorted list of diphone records. PreberiPreslikavo
 * checks the rules and makes sure that every base phoneme is mapped, which Nacrtuj needs for its
 * lookups. Nacrtuj first takes each mapped pair that has a unit of its own, then tries the fill
 * rules on the base pairs still uncovered, and reports what remains.
 */
#include "tools/glas/nacrt.h"

#include <algorithm>
#include <sstream>
#include <tuple>

// A base phoneme is a code that folds onto itself.
std::vector<T_ORAFONEM> OsnovniFonemi() {
  std::vector<T_ORAFONEM> o;
  for (T_ORAFONEM k = 1; k <= FONEM_PREMOR; ++k)
    if (VrniOsnovniFonem(k) == k) o.push_back(k);
  return o;
}

namespace {
T_ORAFONEM Fonem(const std::string &simbol) {
  const char *konec;
  T_ORAFONEM k = PreberiFonem(simbol.c_str(), &konec);
  // The whole symbol must be consumed: a valid phoneme followed by other characters is unknown, as
  // is a code outside the range.
  return *konec == 0 && k >= 1 && k <= NAJVECJI_FONEM ? k : FONEM_NEZNAN;
}

bool JeRazred(const std::string &s) { return s == "V" || s == "O" || s == "*"; }

// A Slovenian phoneme against a rule's side.
bool Ustreza(const std::string &vzorec, T_ORAFONEM k) {
  // `k` indexes the class table directly, so it must be a valid phoneme code. The class letters
  // are tested before the symbol, so "V", "O" and "*" are not looked up as phonemes.
  const char *razred = RazrediFonemov[k];
  if (vzorec == "*") return true;
  if (vzorec == "V") return razred[0] == 'V';
  if (vzorec == "O") return razred[0] == 'C' && razred[1] == 'n';
  return Fonem(vzorec) == k;
}

// Replaces a side only if it is exactly "L" on the left or "R" on the right. With phones "a" and
// "b", "L-#" becomes "a-#" and "#-R" becomes "#-b"; "R-L" stays as it is.
std::string Vstavi(const std::string &enota, const std::string &l, const std::string &d) {
  size_t crta = enota.find('-');
  if (crta == std::string::npos) return enota;
  std::string a = enota.substr(0, crta), b = enota.substr(crta + 1);
  if (a == "L") a = l;
  if (b == "R") b = d;
  return a + "-" + b;
}
}  // namespace

// Adds to `p` without clearing it, so phonemes already there count as given twice.
bool PreberiPreslikavo(const std::string &besedilo, T_PRESLIKAVA &p, std::string &napaka) {
  std::istringstream vhod(besedilo);
  std::string vrstica;
  for (int st = 1; std::getline(vhod, vrstica); ++st) {
    // Only whole lines are comments: "#" is also the Czech pause.
    if (!vrstica.empty() && vrstica[0] == '#') continue;
    std::istringstream v(vrstica);
    std::string ukaz;
    if (!(v >> ukaz)) continue;
    auto Napaka = [&](const std::string &s) {
      napaka = "line " + std::to_string(st) + ": " + s;
      return false;
    };
    if (ukaz == "fonem") {
      std::string sl, cs;
      if (!(v >> sl >> cs)) return Napaka("fonem <symbol> <Czech phone>");
      T_ORAFONEM k = Fonem(sl);
      if (k == FONEM_NEZNAN) return Napaka("no such phoneme: " + sl);
      if (!p.fonemi.emplace(k, cs).second) return Napaka("phoneme given twice: " + sl);
    } else if (ukaz == "brezzvocni") {
      std::string g;
      while (v >> g) p.brezzvocni.insert(g);
    } else if (ukaz == "premor") {
      if (!(v >> p.premor)) return Napaka("premor <Czech phone>");
    } else if (ukaz == "polni") {
      T_PRESLIKAVA::T_POLNILO r;
      if (!(v >> r.levi >> r.desni >> r.levaEnota >> r.desnaEnota))
        return Napaka("polni <left> <right> <unit> <unit>");
      // Checked here because an unknown symbol would otherwise just fail to match in Ustreza. Unit
      // names are not checked, since the available units are not known yet.
      for (const auto *s : {&r.levi, &r.desni})
        if (!JeRazred(*s) && Fonem(*s) == FONEM_NEZNAN) return Napaka("no such phoneme or class: " + *s);
      p.polnila.push_back(r);
    } else {
      return Napaka("unknown line: " + ukaz);
    }
  }
  // Nacrtuj calls `fonemi.at` for base phonemes, which would throw for one without a mapping.
  for (T_ORAFONEM k : OsnovniFonemi())
    if (!p.fonemi.count(k)) {
      napaka = std::string("a base phoneme is not mapped: ") + VrniImeFonema(k);
      return false;
    }
  if (p.premor.empty()) {
    napaka = "no pause phone";
    return false;
  }
  return true;
}

VrstaGlasu VrstaCeskegaGlasu(const T_PRESLIKAVA &p, const std::string &glas) {
  if (glas == p.premor) return VrstaGlasu::PREMOR;
  // A phone that is not listed as unvoiced counts as voiced, even if the mapping does not mention
  // it.
  return p.brezzvocni.count(glas) ? VrstaGlasu::NEZVENECI : VrstaGlasu::ZVENECI;
}

std::vector<T_NACRTZAPISA> Nacrtuj(const T_PRESLIKAVA &p, const std::set<std::string> &enote,
                                   std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> &manjkajo) {
  std::vector<T_NACRTZAPISA> zapisi;
  std::set<std::pair<T_ORAFONEM, T_ORAFONEM>> osnovni;
  for (const auto &[a, ca] : p.fonemi)
    for (const auto &[b, cb] : p.fonemi) {
      std::string enota = ca + "-" + cb;
      if (!enote.count(enota)) continue;
      // Both parts come from the same unit, so the join inside the record is the recorded one.
      zapisi.push_back({a, b, enota, enota});
      // The engine finds records by base phonemes: a variant's record
      // serves its base pair too.
      osnovni.insert({VrniOsnovniFonem(a), VrniOsnovniFonem(b)});
    }
  manjkajo.clear();
  for (T_ORAFONEM a : OsnovniFonemi())
    for (T_ORAFONEM b : OsnovniFonemi()) {
      if (osnovni.count({a, b})) continue;
      bool najdeno = false;
      // Rules are tried in file order and the first whose two units both exist wins. A matching
      // rule with a missing unit does not end the search, so specific rules belong before general
      // ones.
      for (const auto &r : p.polnila) {
        if (!Ustreza(r.levi, a) || !Ustreza(r.desni, b)) continue;
        std::string l = Vstavi(r.levaEnota, p.fonemi.at(a), p.fonemi.at(b));
        std::string d = Vstavi(r.desnaEnota, p.fonemi.at(a), p.fonemi.at(b));
        if (enote.count(l) && enote.count(d)) {
          zapisi.push_back({a, b, l, d});
          najdeno = true;
          break;
        }
      }
      if (!najdeno) manjkajo.push_back({a, b});
    }
  // Variants end up next to their base pair. A pair of codes occurs at most once in the list, so
  // the key leaves no ties and the order is fully determined.
  std::sort(zapisi.begin(), zapisi.end(), [](const T_NACRTZAPISA &x, const T_NACRTZAPISA &y) {
    auto kljuc = [](const T_NACRTZAPISA &z) {
      return std::make_tuple(VrniOsnovniFonem(z.levi), VrniOsnovniFonem(z.desni), z.levi, z.desni);
    };
    return kljuc(x) < kljuc(y);
  });
  return zapisi;
}
