// JzZbirka0, tag agreement of multi-word units (lang/dictionaries/zbirka0.h lists its files).
// Tag agreement of multi-word units: the pattern check with digit variables
// and the rewrite rules of component tags.
#include <algorithm>
#include <cstring>

#include "lang/dictionaries/zbirka0.h"

namespace {

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// The letter at position i, or NUL past the end of the text.
struct RCrke {
  const char *t;
  size_t n;
  explicit RCrke(const char *besedilo) : t(besedilo), n(strnlen(besedilo, DOLZINA_MSD)) {}
  char operator[](size_t i) const { return i < n ? t[i] : 0; }
};

}  // namespace

int32_t JzZbirka0::ZdruziMsdPoVzorcu(const char *oznaka, const char *vzorec, char *vezave) {
  RCrke m(oznaka), v(vzorec);
  for (size_t i = 0; i < DOLZINA_MSD; ++i) {
    char p = v[i], c = m[i];
    if (JeStevka(p)) {
      char &vezava = vezave[p - '0'];
      if (vezava == c || c == '-') continue;
      if (vezava != '-') return 0;
      vezava = c;
    } else if (p != '-' && p != c && c != '-') {
      return 0;
    }
  }
  char zadnja = m[TJT_DOLZINA_OZNAKE - 1];
  if (!zadnja || !std::strchr("AENQVYghlmnostuwy", zadnja)) return 1;
  if (zadnja == 'A') return 0;
  char &vezava = vezave[10];
  if (vezava != '-' && (vezava == 'Y' || vezava == 'y' || zadnja == 'Y' || zadnja == 'y')) return 0;
  vezava = zadnja;
  return 1;
}

namespace {

// A rule as text: conditions "position:letters" (the letter there is one
// of them; "position!letters": none of them), changes "position:letter".
struct T_PRAVILOZVEZE {
  const char *pogoji;
  const char *spremembe;
};

// Rules 1 to 21 in their numbers' order, which within each first letter is
// the order they are tried in.
constexpr T_PRAVILOZVEZE kPravila[] = {
    /* 1 */ {"0:P 3:ms 4:e 5:d", "5:m 18:h"},
    /* 2 */ {"0:Z 3:ms 4:e 5:d 10:p", "5:m 18:h"},
    /* 3 */ {"0:Z 1:v 3:ms 4:- 5:d 10:s", "5:m 18:h"},
    /* 4 */ {"0:Z 1:ck 3:ms 4:e 5:d 10:s", "5:m 18:h"},
    /* 5 */ {"0:Z 3:m 4:e 5:m 10:p", "5:d 18:w"},
    /* 6 */ {"0:Z 1:v 3:m 4:- 5:m 10:s", "5:d 18:w"},
    /* 7 */ {"0:Z 1:c 3:m 4:e 5:m 10:s", "5:d 18:w"},
    /* 8 */ {"0:Z 3:z 4:e 5:t 10:p", "3:s 18:l"},
    /* 9 */ {"0:P 3:ms 4:e 5:m", "5:d 18:w"},
    /* 10 */ {"0:P 3:zs 4:m 5:it 18!z", "4:d 18:g"},
    /* 11 */ {"0:P 3:z 4:e 5:t", "3:s 18:l"},
    /* 12 */ {"0:P 3:ms 4:e 5:o 18:-", "5:m 18:n"},
    /* 13 */ {"0:S 2:z 3:m 8:m 4:it 18!z", "3:d 8:d 18:g"},
    /* 14 */ {"0:S 2:s 3:m 8:m 4:iot 18!z", "3:d 8:d 18:g"},
    /* 15 */ {"0:K 1:g 2:m 3:d 4:it 5:b", "2:s 18:g"},
    /* 16 */ {"0:G 2:n", "2:m 18:j"},
    /* 17 */ {"0:G 2:m", "2:n 18:i"},
    /* 18 */ {"0:G 2:pd 4:t- 5:m", "5:d 18:g"},
    /* 19 */ {"0:V 1:dpv 2:e 5:d", "5:n 18:k"},
    /* 20 */ {"0:V 1:dp 2:e 5:o", "5:n 18:v"},
    /* 21 */ {"0:G 1:np 2:d 3:r 5:e 6:m 7:t 18:-", "5:m 18:O"},
};
constexpr size_t kPraviloNemscine = 18;  // rule 19

// One item of a rule's text: its position, whether it negates, and its
// letters [crke, konec); the text after it.
const char *Postavka(const char *p, size_t *mesto, bool *ne, const char **crke, const char **konec) {
  *mesto = 0;
  for (; *p >= '0' && *p <= '9'; ++p) *mesto = *mesto * 10 + static_cast<size_t>(*p - '0');
  *ne = *p++ == '!';
  *crke = p;
  while (*p && *p != ' ') ++p;
  *konec = p;
  return *p ? p + 1 : p;
}

bool Ustreza(const T_PRAVILOZVEZE &pravilo, const char *m) {
  for (const char *p = pravilo.pogoji; *p;) {
    size_t mesto;
    bool ne;
    const char *crke, *konec;
    p = Postavka(p, &mesto, &ne, &crke, &konec);
    bool med = std::find(crke, konec, m[mesto]) != konec;
    if (med == ne) return false;
  }
  return true;
}

void Spremeni(const T_PRAVILOZVEZE &pravilo, char *m) {
  for (const char *p = pravilo.spremembe; *p;) {
    size_t mesto;
    bool ne;
    const char *crke, *konec;
    p = Postavka(p, &mesto, &ne, &crke, &konec);
    m[mesto] = *crke;
  }
}

}  // namespace

int32_t PrilagodiMsdZveze(char *oznaka, int32_t izvorniJezik) {
  if (!oznaka || strnlen(oznaka, TJT_DOLZINA_OZNAKE) < TJT_DOLZINA_OZNAKE) return 0;
  switch (izvorniJezik) {
    case TJT_JEZIK_EN:
    case TJT_JEZIK_FR:
    case TJT_JEZIK_SQ:
    case TJT_JEZIK_HR: return 0;
    case TJT_JEZIK_DE:
      if (!Ustreza(kPravila[kPraviloNemscine], oznaka)) return 0;
      Spremeni(kPravila[kPraviloNemscine], oznaka);
      return 1;
    default: break;
  }
  for (const T_PRAVILOZVEZE &p : kPravila) {
    if (Ustreza(p, oznaka)) {
      Spremeni(p, oznaka);
      return 1;
    }
  }
  return 0;
}
