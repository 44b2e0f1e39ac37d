// User dictionaries: the input is split at 0x1F into the files of the lists
// ST, BE, GE, ZV, SK, AN and DO. Both dictionaries load with status 0; the
// collection dictionary written as a section loads back and writes the
// same bytes again; the input read as a section loads or is refused, and
// what loads writes back to a section that loads; an addition to the shared
// dictionary rewrites its file so that a new load finds the entries it had
// and the new one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "base/tokovi/pomdatoteka.h"
#include "fuzz/property.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

std::string g_dir;
std::u16string g_dir16;

// A new file each time, so that no write waits for the old data.
void WriteFile(const std::string &name, const std::string &text) {
  std::string path = g_dir + "/" + name;
  unlink(path.c_str());
  if (text.empty()) return;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Check(fd >= 0, "a list file is written");
  Check(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()), "a list file is written");
  close(fd);
}

std::string Section(const JzUporabniskiSlovar &s) {
  RPomDatoteka out;
  Check(s.ZapisiVTok(out) == 0, "a loaded collection dictionary writes its section");
  return std::string(static_cast<const char *>(out.VrniPodatke()), static_cast<size_t>(out.VrniVelikost()));
}

struct Collection : JzTestnaZbirka {
  Collection() {
    parametri.potZbirke = g_dir16.c_str();
    parametri.potSkupnegaSlovarja = g_dir16.c_str();
    parametri.dodatniSlovar = 1;
    DodajBesedo("miza", "miza", "Sozei");
    DodajBesedo("bel", "bel", "Ppnmei");
  }
};

const char *const kFiles[] = {"JZSLSLST", "JZSLSLBE", "JZSLSLGE", "JZSLSLZV",
                              "JZSLXXSK", "JZSLXXAN", "JZSLXXDO"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char tmpl[] = "/dev/shm/oratel-fuzz-slovar-XXXXXX";
  Check(mkdtemp(tmpl) != nullptr, "a folder for the lists");
  g_dir = tmpl;
  g_dir16.assign(g_dir.begin(), g_dir.end());
  g_dir16 += u'/';
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string input(reinterpret_cast<const char *>(data), size);
  size_t at = 0;
  for (const char *name : kFiles) {
    size_t end = std::min(input.find('\x1f', at), input.size());
    std::string part = at < input.size() ? input.substr(at, end - at) : std::string();
    at = end + 1;
    bool shared = std::strcmp(name, "JZSLXXDO") == 0;
    WriteFile(std::string(name) + (shared ? ".DIC" : ".TXT"), part);
    if (!shared) WriteFile(std::string(name) + ".DIC", part);
  }

  Collection z;
  JzUporabniskiSlovar collection, shared;
  Check(collection.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 1) == 0,
        "the collection dictionary loads");
  Check(shared.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 2) == 0, "the shared dictionary loads");

  std::string section = Section(collection);
  {
    JzUporabniskiSlovar copy;
    RPomDatoteka in(section.data(), section.size(), false);
    Check(copy.NaloziIzToka(in, 1, section.size()) == 0, "a written section loads");
    Check(Section(copy) == section, "a loaded section writes the same bytes");
  }
  {
    JzUporabniskiSlovar raw;
    std::string bytes = input;
    RPomDatoteka in(bytes.data(), bytes.size(), false);
    int32_t s = raw.NaloziIzToka(in, 1, bytes.size());
    Check(s == 0 || s == -4, "any section loads or is refused");
    if (s == 0) {
      std::string again = Section(raw);
      JzUporabniskiSlovar copy;
      RPomDatoteka in2(again.data(), again.size(), false);
      Check(copy.NaloziIzToka(in2, 1, again.size()) == 0, "a section of a loaded one loads");
    }
  }

  int32_t before = shared.ST.stevilo;
  Check(shared.DodajST("fuzzkey", "fuzzvalue", &z) == 0, "an addition is written");
  JzUporabniskiSlovar reread;
  Check(reread.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 2) == 0, "the rewritten file loads");
  Check(reread.ST.stevilo == shared.ST.stevilo && shared.ST.stevilo >= before,
        "the rewritten file holds the list");
  for (int32_t i = 0; i < shared.ST.stevilo; ++i) {
    Check(std::strcmp(reread.Besedilo(reread.ST.kljuc[i]), shared.Besedilo(shared.ST.kljuc[i])) == 0,
          "every key comes back");
    const char *a = reread.ST.vrednost[i] < 0 ? "" : reread.Besedilo(reread.ST.vrednost[i]);
    const char *b = shared.ST.vrednost[i] < 0 ? "" : shared.Besedilo(shared.ST.vrednost[i]);
    Check(std::strcmp(a, b) == 0, "every value comes back");
  }
  const char *found = reread.PoisciST("fuzzkey");
  Check(found && std::strcmp(found, "fuzzvalue") == 0, "the new entry is found");
  return 0;
}
