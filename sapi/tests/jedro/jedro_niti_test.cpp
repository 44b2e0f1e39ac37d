// The engine object from several threads: a second Speak and a new token
// wait for the Speak that runs, and puts that race a Speak never tear a
// slot.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "sapi/tests/jedro/pomoc.h"

using namespace jedro_test;
using oratel_test::RLaznaStran;

namespace {
// A class of its own gives these tests their own suite name, so they can be filtered apart from
// the others.
class JedroNiti : public Jedro {};
}  // namespace

TEST_F(JedroNiti, ASecondSpeakAndANewTokenWaitForTheFirstSpeak) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  RLaznaStran prva, druga;
  oratel_test::RLazniZeton novi(u"Software\\Test\\Novi");
  novi.ZapisiNiz(u"TNV", SinteticniGlas());
  // Atomic, because the two threads set them while the callback reads them.
  std::atomic<bool> drugaKoncana{false}, zetonKoncan{false}, prekrivanje{false};
  std::atomic<HRESULT> drugaIzid{E_FAIL}, zetonIzid{E_FAIL};
  std::thread drugaNit, zetonNit;
  prva.poPisanju = [&](RLaznaStran &) {
    // The callback runs inside the first Speak. Its first call starts both rivals, and later calls
    // only look for overlap.
    if (!drugaNit.joinable()) {
      drugaNit = std::thread([&] {
        drugaIzid = Govori(u"Dober dan.", druga);
        drugaKoncana = true;
      });
      zetonNit = std::thread([&] {
        zetonIzid = jedro_->SetObjectToken(&novi);
        zetonKoncan = true;
      });
      // Time for both to run into the lock.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (drugaKoncana || zetonKoncan || !druga.zapisi.empty()) prekrivanje = true;
  };
  ASSERT_EQ(Govori(STIRI_POVEDI, prva), S_OK);
  drugaNit.join();
  zetonNit.join();
  // A pause that is too short could hide an overlap but not report a false one.
  EXPECT_FALSE(prekrivanje);
  EXPECT_EQ(drugaIzid.load(), S_OK);
  EXPECT_FALSE(druga.zvok.empty());
  EXPECT_EQ(zetonIzid.load(), SPERR_ALREADY_INITIALIZED);
}

TEST_F(JedroNiti, PutsThatRaceASpeakNeverTearASlot) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  std::atomic<bool> konec{false};
  std::atomic<int> raztrganih{0};
  std::thread pisec([&] {
    for (int i = 0; !konec; ++i) {
      VARIANT v = Bool(i % 2);
      VARIANT prazen;
      VariantInit(&prazen);
      // Every third put hands over an empty variant, so the slot changes its type as well as its
      // value: i = 0 clears it, 1 puts true and 2 puts false.
      jedro_->put_bes_beri_datume(i % 3 ? &v : &prazen);
      jedro_->put_ana_enostavna_analiza(&v);
      VARIANT nazaj;
      VariantInit(&nazaj);
      jedro_->get_bes_beri_datume(&nazaj);
      // Any other mix of type and value would be two puts read as one.
      if (nazaj.vt != VT_EMPTY &&
          !(nazaj.vt == VT_BOOL && (nazaj.boolVal == VARIANT_TRUE || nazaj.boolVal == VARIANT_FALSE)))
        ++raztrganih;
    }
  });
  for (int i = 0; i < 5; ++i) {
    RLaznaStran stran;
    ASSERT_EQ(Govori(u"Dober dan. Mama je doma.", stran), S_OK);
  }
  // The writer loops until this is set, so it has to come before the join.
  konec = true;
  pisec.join();
  EXPECT_EQ(raztrganih.load(), 0);
}
