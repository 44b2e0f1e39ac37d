/*
 * Supplies tests with tree text and with a collection to read it against. Leaves are put together
 * from numbers written in hexadecimal, and a fixed set of sample trees serves both as input and as
 * raw material for random ones. Random trees come from loose pieces, damaged samples or plain
 * bytes, with all choices drawn from the caller's generator, so the same generator state repeats
 * the same tree.
 */
#include "lang/tests/support/drevopomoc.h"

#include <cstdio>
#include <cstring>

#include "lang/tests/support/testnazbirka.h"

namespace pomoc {

namespace {

std::string Hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

// Pieces of tree text, well-formed and not.
const char *const kKosi[] = {
    "(",
    ")",
    ",",
    "(-SFR:",
    "(-DSF:",
    "(-JED:",
    "(-SAMe:",
    "(-SAMm!",
    "(-STSgbmt:{102}",
    "(-OSZnesp:",
    "(-NOZnmzt:",
    "(-SAZkez:",
    "(-PRZes:",
    "(-IGSea:",
    "(-PRK:",
    "(-VPRse:",
    "(-VPRpt:",
    "(-PFR:",
    "(-DPF:",
    "(-PRVo:",
    "(-ORI:",
    ",(-ORI:",
    "(-CLNi:",
    "(-CLE:",
    "(-RCL:",
    "(-VEZna:",
    "(-VEZn:",
    "(-LOC:",
    "(-PDOa:",
    "(-PDOp:(-PRF:(-PRSo:",
    "(-SIP:",
    "(-SVPo:",
    "(-IGP:",
    "(-PLO:",
    "(*VPRv:",
    "(-ODVp:",
    "(-IMPm:",
    "(-STA:",
    "(-#12",
    "(-#5#7#9)",
    "#",
    "(@3,4)",
    "(@",
    "{1;1,2}",
    "{14;3}",
    "{a;{x}}",
    "{",
    "}",
    ";",
    "[5,3,5]",
    "[/]",
    "[//]",
    "[]",
    "[",
    "]",
    "<14>",
    "<28>",
    "<3c>",
    "<50>",
    "<64>",
    "<78>",
    "<",
    ">",
    "99999999999999999999",
    "ffffffffffffffffffff",
    "2147483648",
    "0",
    "&#269;",
    "@ime",
    "-",
    ":",
    "a",
    "/",
};

std::string Kos(std::mt19937 &g) {
  return kKosi[std::uniform_int_distribution<size_t>(0, std::size(kKosi) - 1)(g)];
}

}  // namespace

// Lemma 0x1a with senses 1 and 2, position text "5" and tag 0x14 gives {1a;1,2}[5]<14>. Positions
// go in as they are, and tag 0 leaves the angle brackets out.
std::string List(uint32_t lema, const std::vector<uint32_t> &pomeni, const std::string &polozaji,
                 uint32_t oznaka) {
  std::string s = "{" + Hex(lema) + ";";
  for (size_t i = 0; i < pomeni.size(); ++i) s += (i ? "," : "") + Hex(pomeni[i]);
  s += "}[" + polozaji + "]";
  if (oznaka) s += Oznaka(oznaka);
  return s;
}

std::string Oznaka(uint32_t id) { return "<" + Hex(id) + ">"; }

RTocnoBesedilo::RTocnoBesedilo(const char *bajti, size_t n) : dolzina_(strnlen(bajti, n)) {
  // The block holds the text and its closing zero and nothing more, so a memory checker can notice
  // a read beyond the end.
  blok_.reset(new char[dolzina_ + 1]);
  std::memcpy(blok_.get(), bajti, dolzina_);
  blok_[dolzina_] = 0;
}

void NapolniZbirkoDrevesa(JzTestnaZbirka &zbirka) {
  // The returned ids are dropped; the calls are made for their effect on the collection, in the
  // order of kOznakeDrevesa.
  for (const char *msd : kOznakeDrevesa) zbirka.VrniIdOznake(msd);
  JzTestnaZbirka::T_PODATKIVZORCA zivo, nezivo, drugo;
  zivo.d = 0x10;
  zivo.oznaka = "osebno ime (m){1:Janez}";
  nezivo.d = 0x20;
  zbirka.DodajPodatkeVzorca(zivo);
  zbirka.DodajPodatkeVzorca(nezivo);
  zbirka.DodajPodatkeVzorca(drugo);
  zbirka.NastaviParameter(0, 1);
  zbirka.NastaviParameter(22, 2);
  zbirka.NastaviParameter(50, 3);
}

const std::vector<std::string> &VzorcnaDrevesa() {
  // The seventh sample is two adjacent literals joined into one string: the comma between them is
  // inside the quotes, and one outside would split the tree.
  static const std::vector<std::string> vzorci = {
      "(-SFR:(-DSF:(-JED:(-SAMe:{1a;1,2}[5]<14>))))",
      "(-SFR:(-DSF:(-JED:(-SAMe:{1a;2}[0]<28>))),(-LOC:[1]),(-DSF:(-JED:(-SAMe:{1b;1}[2]<14>))))",
      "(-SFR:(-DSF:(-JED:(-STSgbmt:{102}[3,4]))),(-VEZna:[5]),(-DSF:(-JED:(-OSZnesp:[]))))",
      "(-SFR:(-DSF:(-JED:(-OSZnezt:[0]),(-ORI:(-SFR:(-DSF:(-JED:(-SAMe:{1;1}[7]<14>))))))))",
      "(-SFR:(-DSF:(-SVPo:(-SAMe:{1;}[1]<28>)),(-JED:(-VPRse:{5;1}[2]<3c>))))",
      "(-PFR:(-DPF:(-PRVo:[4]<3c>)))",
      "(-STAg-n-zr-vt-------:(-OSB:(-SFR:(-DSF:(-JED:(-SAMe:{1;3}[0]<14>))))),(0PVD:(-GGL:{9;}[1]<50>)),"
      "(-PDOp:(-PRF:(-PRSo:{4;2}[2]<64>))),(-CLNi:[3]),(-ORI:{1;1}[4]))",
      "*(-POV:(-STC:(-#12#15),(@3,4),(-XLEa:{a;{&#269;@ime}}[/]),(-PLO:[//]),(-IMPm:(-SAMe:{5;}[9]))))",
  };
  return vzorci;
}

std::string NakljucnoDrevo(std::mt19937 &g) {
  // Both bounds are included, so an index needs size() - 1 and a container that is not empty.
  auto stevilo = [&g](size_t od, size_t do_) { return std::uniform_int_distribution<size_t>(od, do_)(g); };
  std::string s;
  switch (stevilo(0, 2)) {
    case 0: {
      const size_t n = stevilo(1, 40);
      for (size_t i = 0; i < n; ++i) s += Kos(g);
      break;
    }
    case 1: {
      const auto &vzorci = VzorcnaDrevesa();
      s = vzorci[stevilo(0, vzorci.size() - 1)];
      const size_t posegov = stevilo(1, 4);
      // A cut at 0 or an erased last character can empty the text, and size() - 1 would then wrap
      // around, so the loop ends early.
      for (size_t i = 0; i < posegov && !s.empty(); ++i) {
        const size_t k = stevilo(0, s.size() - 1);
        switch (stevilo(0, 4)) {
          case 0:
            s.resize(k);  // cut, often inside a group or a number
            break;
          case 1: s.erase(k, 1); break;
          case 2: s.insert(k, 1, "()[]{}<>,;#"[stevilo(0, 10)]); break;
          // Byte 0 is left out here and below, because it would end the text early for a reader of
          // C strings.
          case 3: s[k] = static_cast<char>(stevilo(1, 255)); break;
          default: s.insert(k, Kos(g));
        }
      }
      break;
    }
    default: {
      const size_t n = stevilo(0, 64);
      for (size_t i = 0; i < n; ++i) s += static_cast<char>(stevilo(1, 255));
    }
  }
  return s;
}

}  // namespace pomoc
