/*
 * Checks the MD5, SHA-1 and CRC-32 classes against known digests, and then the different ways of
 * feeding them. Data goes in through Posodobi in pieces of any size, Zakljuci finishes the value,
 * and only then is it read. The last test moves a digest through streams and hashes data on its
 * way through a converter, for reading and for writing.
 */
#include <gtest/gtest.h>

#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_tok.h"
#include "base/tokovi/odtis.h"

using testni::Tok;

namespace {
// Two digits per byte keep leading zeros, and the third place in b is for the terminator.
std::string Hex(const ROdtisnik &o) {
  std::string s;
  const auto *p = static_cast<const unsigned char *>(o.VrniOdtis());
  for (size_t i = 0; i < o.VrniVelikost(); ++i) {
    char b[3];
    snprintf(b, sizeof b, "%02x", p[i]);
    s += b;
  }
  return s;
}
// The reset at the start lets one object take several inputs in a row without the earlier ones
// counting.
std::string Odtis(ROdtisnik &o, const std::string &podatki) {
  o.Ponastavi();
  o.Posodobi(podatki.data(), podatki.size());
  o.Zakljuci();
  return Hex(o);
}
}  // namespace

TEST(Odtis, PublishedTestValues) {
  std::string milijon(1000000, 'a');
  // 80 characters are more than one 64-byte block, so this input needs a second one.
  std::string osemdeset = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
  RMD5 md5;
  EXPECT_EQ(Odtis(md5, ""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Odtis(md5, "abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Odtis(md5, "message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(Odtis(md5, osemdeset), "57edf4a22be3c955ac49da2e2107b67a");
  RSHA1 sha;
  EXPECT_EQ(Odtis(sha, ""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Odtis(sha, "abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Odtis(sha, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(Odtis(sha, milijon), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  RCRC32 crc;
  crc.Posodobi("123456789", 9);
  crc.Zakljuci();
  EXPECT_EQ(crc.VrniCRC(), 0xCBF43926u);
}

TEST(Odtis, PaddingAtTheBlockEdges) {
  // 55 bytes leave room for the length in the padded block; 56 do not.
  RMD5 md5;
  RSHA1 sha;
  // The padding takes one byte and the length eight: 55 + 1 + 8 is exactly 64, while 56 spills
  // into another block.
  EXPECT_EQ(Odtis(md5, std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
  EXPECT_EQ(Odtis(md5, std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
  EXPECT_EQ(Odtis(md5, std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
  EXPECT_EQ(Odtis(sha, std::string(55, 'a')), "c1c8bbdc22796e28c0e15163d20899b65621d65a");
  EXPECT_EQ(Odtis(sha, std::string(56, 'a')), "c2db330f6083854c99d4b5bfb6e8f29f201be699");
  // Pieces of any size give the same digest.
  RSHA1 kosi;
  std::string data(1000, 'z');
  // 1000 is 142 times 7 plus 6, so the last piece is shorter, and some pieces lie across a block
  // edge.
  for (size_t i = 0; i < data.size(); i += 7)
    kosi.Posodobi(data.data() + i, std::min<size_t>(7, data.size() - i));
  kosi.Zakljuci();
  EXPECT_EQ(Hex(kosi), Odtis(sha, data));
}

TEST(Odtis, CrcContinuesFromAFinishedValue) {
  // The CRC of no data is 0, so continuing from 0 must equal a fresh start.
  RCRC32 a(0);
  a.Posodobi("ab", 2);
  a.Posodobi("c", 1);
  a.Zakljuci();
  RCRC32 b;
  b.Posodobi("abc", 3);
  b.Zakljuci();
  EXPECT_EQ(a.VrniCRC(), b.VrniCRC());
  RCRC32 prvi;
  prvi.Posodobi("12345", 5);
  prvi.Zakljuci();
  RCRC32 naprej(prvi.VrniCRC());
  naprej.Posodobi("6789", 4);
  naprej.Zakljuci();
  EXPECT_EQ(naprej.VrniCRC(), 0xCBF43926u);
}

TEST(Odtis, StreamsAndTheHashingConverter) {
  RSHA1 sha;
  Odtis(sha, "abc");
  Tok t;
  EXPECT_EQ(sha.ZapisiV(t), 0);
  EXPECT_EQ(t.izhod.size(), 20u);
  // Once the stream is in a failed state, its error comes back and nothing more is written.
  t.Stanje(NAPAKA_PISANJE);
  EXPECT_STATUS(sha.ZapisiV(t), NAPAKA_PISANJE);
  EXPECT_EQ(t.izhod.size(), 20u);
  RSHA1 prebran;
  Tok vir(t.izhod);
  // Loads the finished digest as it is; the 20 bytes are not hashed again.
  EXPECT_EQ(prebran.PreberiIz(vir), 0);
  EXPECT_EQ(Hex(prebran), "a9993e364706816aba3e25717850c26c9cd0d89d");

  std::string data(1000, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i);
  RMD5 ref;
  std::string pricakovano = Odtis(ref, data);
  for (bool koncniPrazni : {true, false}) {
    Tok mem(data);
    mem.koncniPrazni = koncniPrazni;
    RMD5 md5;
    ROdtisnikToka h(&md5, &mem);
    // Smaller than the 1000 bytes of data, so the digest has to build up over several reads.
    char buf[300];
    while (h.Beri(buf, sizeof buf) > 0 && h.VrniStanje() >= 0) {
    }
    h.Odpni();
    EXPECT_EQ(Hex(md5), pricakovano);
  }
  RCRC32 crc;
  Tok cilj;
  {
    // Leaving the scope finishes the CRC, with no call to Zakljuci or Odpni by the user.
    ROdtisnikToka h(&crc, &cilj);
    h.Pisi("123456789", 9);
  }
  EXPECT_EQ(crc.VrniCRC(), 0xCBF43926u);
  EXPECT_EQ(cilj.izhod, "123456789");
}
