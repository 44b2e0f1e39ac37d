// Recognizers of e-mail addresses, URLs and URL paths in running text, built
// on the base library's address recognizers. Generic over the character
// type; the composites hold pointers to their parts and never destroy them
// in their destructors. After a try, the parts not taken are reset, so a
// caller can tell from the parts' ranges which alternative matched.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/vzorci/regelement.h"
#include "base/vzorci/regnaslovi.h"
#include "lang/tokenizer/regosnova.h"

// The host of an address in brackets or bare: "[" IPv4 "]", else "[" IPv6
// "]", else a host name. The alternatives not taken are reset.
template <class T>
bool RegGostitelj(const T *besedilo, size_t pos, size_t len, unsigned zastavice, size_t &konec,
                  RRegElementP<T> *ipv4, RRegElementP<T> *ipv6, RRegElementP<T> *dns,
                  RRegElementP<T> *oklepaj, RRegElementP<T> *zaklepaj) {
  if (RegZaporedje(besedilo, pos, len, zastavice, konec, oklepaj, ipv4, zaklepaj)) {
    RegPonastavi(ipv6, dns);
    return true;
  }
  RegPonastavi(ipv4);
  if (RegZaporedje(besedilo, pos, len, zastavice, konec, oklepaj, ipv6, zaklepaj)) {
    RegPonastavi(dns);
    return true;
  }
  RegPonastavi(ipv6);
  return RegUjema(dns, besedilo, pos, len, zastavice, konec);
}

// An e-mail address: user characters, "@" and a host.
template <class T>
class RRegElEPostaNaslovP : public RRegElementP<T> {
 public:
  RRegElementP<T> *uporabnik;
  RRegElementP<T> *ipv4;
  RRegElementP<T> *ipv6;
  RRegElementP<T> *dns;
  RRegElementP<T> *afna;
  RRegElementP<T> *oklepaj;
  RRegElementP<T> *zaklepaj;

  RRegElEPostaNaslovP(RRegElementP<T> *uporabnik_, RRegElementP<T> *ipv4_, RRegElementP<T> *ipv6_,
                      RRegElementP<T> *dns_, RRegElementP<T> *afna_, RRegElementP<T> *oklepaj_,
                      RRegElementP<T> *zaklepaj_)
      : uporabnik(uporabnik_),
        ipv4(ipv4_),
        ipv6(ipv6_),
        dns(dns_),
        afna(afna_),
        oklepaj(oklepaj_),
        zaklepaj(zaklepaj_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t d;
    if (RegZaporedje(besedilo, pos, len, zastavice, d, uporabnik, afna) && uporabnik->konec > pos &&
        RegGostitelj(besedilo, d, len, zastavice, d, ipv4, ipv6, dns, oklepaj, zaklepaj))
      return this->Uspeh(pos, d);
    Ponastavi();
    return this->Neuspeh(pos);
  }
  void Ponastavi() override {
    RegPonastavi(uporabnik, ipv4, ipv6, dns, afna, oklepaj, zaklepaj);
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(uporabnik, ipv4, ipv6, dns, afna, oklepaj, zaklepaj);
    delete this;
  }
};

// The path of a URL with its query after "?" and its fragment after "#".
// Each range leaves out its mark; a query or fragment whose mark was seen is
// recorded even when empty, an empty path is not.
template <class T>
class RRegElURLPotP : public RRegElementP<T> {
 public:
  T_REGOBSEG pot;
  T_REGOBSEG poizvedba;
  T_REGOBSEG fragment;
  RRegElementP<T> *znak;
  RRegElementP<T> *vprasaj;
  RRegElementP<T> *lojtra;

  RRegElURLPotP(RRegElementP<T> *znak_, RRegElementP<T> *vprasaj_, RRegElementP<T> *lojtra_)
      : znak(znak_), vprasaj(vprasaj_), lojtra(lojtra_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    Pocisti();
    T_REGOBSEG *del = &pot;
    size_t d = pos, k;
    del->zacetek = pos;
    while (this->ImaZnak(besedilo, d, len)) {
      if (del == &pot && RegUjema(vprasaj, besedilo, d, len, zastavice, k) && k > d) {
        Zakljuci(*del, d);
        del = &poizvedba;
      } else if (del != &fragment && RegUjema(lojtra, besedilo, d, len, zastavice, k) && k > d) {
        Zakljuci(*del, d);
        del = &fragment;
      } else if (RegUjema(znak, besedilo, d, len, zastavice, k) && k > d) {
        d = k;
        continue;
      } else {
        break;
      }
      d = k;
      del->zacetek = d;
    }
    Zakljuci(*del, d);
    if (d > pos) return this->Uspeh(pos, d);
    Ponastavi();
    return this->Neuspeh(pos);
  }
  void Ponastavi() override {
    Pocisti();
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(znak, vprasaj, lojtra);
    delete this;
  }

 private:
  void Pocisti() { pot = poizvedba = fragment = T_REGOBSEG(); }
  void Zakljuci(T_REGOBSEG &del, size_t d) {
    del.konec = d;
    if (&del == &pot && d == pot.zacetek) pot = T_REGOBSEG();
  }
};

// A URL: an optional scheme ("https" or "http", "ftp" and "file" with
// "://", "mailto" with ":"), then as the scheme asks user information, a
// host, a port and a path. Whether a URL without a scheme counts is the
// caller's to decide.
template <class T>
class RRegElURLNaslovP : public RRegElementP<T> {
 public:
  RRegElementP<T> *shemaHttp;
  RRegElementP<T> *shemaFtp;
  RRegElementP<T> *shemaMailto;
  RRegElementP<T> *shemaFile;
  RRegElementP<T> *uporabnik;
  RRegElementP<T> *geslo;
  RRegElementP<T> *ipv4;
  RRegElementP<T> *ipv6;
  RRegElementP<T> *dns;
  RRegElementP<T> *vrata;
  RRegElementP<T> *pot;
  RRegElementP<T> *dvopicje;
  RRegElementP<T> *posevnica;
  RRegElementP<T> *afna;
  RRegElementP<T> *oklepaj;
  RRegElementP<T> *zaklepaj;

  RRegElURLNaslovP(RRegElementP<T> *shemaHttp_, RRegElementP<T> *shemaFtp_, RRegElementP<T> *shemaMailto_,
                   RRegElementP<T> *shemaFile_, RRegElementP<T> *uporabnik_, RRegElementP<T> *geslo_,
                   RRegElementP<T> *ipv4_, RRegElementP<T> *ipv6_, RRegElementP<T> *dns_,
                   RRegElementP<T> *vrata_, RRegElementP<T> *pot_, RRegElementP<T> *dvopicje_,
                   RRegElementP<T> *posevnica_, RRegElementP<T> *afna_, RRegElementP<T> *oklepaj_,
                   RRegElementP<T> *zaklepaj_)
      : shemaHttp(shemaHttp_),
        shemaFtp(shemaFtp_),
        shemaMailto(shemaMailto_),
        shemaFile(shemaFile_),
        uporabnik(uporabnik_),
        geslo(geslo_),
        ipv4(ipv4_),
        ipv6(ipv6_),
        dns(dns_),
        vrata(vrata_),
        pot(pot_),
        dvopicje(dvopicje_),
        posevnica(posevnica_),
        afna(afna_),
        oklepaj(oklepaj_),
        zaklepaj(zaklepaj_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t d = pos, k;
    switch (PreberiShemo(besedilo, pos, len, zastavice, d)) {
      case MAILTO:
        RegPonastavi(geslo, vrata, pot);
        if (RegZaporedje(besedilo, d, len, zastavice, d, uporabnik, afna) &&
            RegGostitelj(besedilo, d, len, zastavice, d, ipv4, ipv6, dns, oklepaj, zaklepaj))
          return this->Uspeh(pos, d);
        return Neuspeh(pos);
      case FILE:
        RegPonastavi(uporabnik, geslo, ipv4, ipv6, dns, vrata);
        if (!RegUjema(pot, besedilo, d, len, zastavice, d)) RegPonastavi(pot);
        return this->Uspeh(pos, d);
      default: break;
    }
    // User information is taken only up to its "@".
    if (RegZaporedje(besedilo, d, len, zastavice, k, uporabnik, dvopicje, geslo, afna)) {
      d = k;
    } else {
      RegPonastavi(geslo);
      if (RegZaporedje(besedilo, d, len, zastavice, k, uporabnik, afna))
        d = k;
      else
        RegPonastavi(uporabnik);
    }
    if (RegUjema(ipv4, besedilo, d, len, zastavice, k)) {
      RegPonastavi(ipv6, dns);
    } else {
      RegPonastavi(ipv4);
      if (RegZaporedje(besedilo, d, len, zastavice, k, oklepaj, ipv6, zaklepaj)) {
        RegPonastavi(dns);
      } else {
        RegPonastavi(ipv6);
        if (!RegUjema(dns, besedilo, d, len, zastavice, k)) return Neuspeh(pos);
      }
    }
    d = k;
    if (RegZaporedje(besedilo, d, len, zastavice, k, dvopicje, vrata))
      d = k;
    else
      RegPonastavi(vrata);
    if (RegUjema(pot, besedilo, d, len, zastavice, k))
      d = k;
    else
      RegPonastavi(pot);
    return this->Uspeh(pos, d);
  }
  void Ponastavi() override {
    RegPonastavi(shemaHttp, shemaFtp, shemaMailto, shemaFile, uporabnik, geslo, ipv4, ipv6, dns, vrata, pot,
                 dvopicje, posevnica, afna, oklepaj, zaklepaj);
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(shemaHttp, shemaFtp, shemaMailto, shemaFile, uporabnik, geslo, ipv4, ipv6, dns, vrata, pot,
             dvopicje, posevnica, afna, oklepaj, zaklepaj);
    delete this;
  }

 private:
  enum Shema { BREZ, HTTP, FTP, MAILTO, FILE };

  // The first scheme that matches with its "://" (":" for mailto), its end
  // in `konec`; the other schemes are reset.
  Shema PreberiShemo(const T *besedilo, size_t pos, size_t len, unsigned zastavice, size_t &konec) {
    const struct {
      RRegElementP<T> *shema;
      Shema vrsta;
    } sheme[] = {{shemaHttp, HTTP}, {shemaFtp, FTP}, {shemaMailto, MAILTO}, {shemaFile, FILE}};
    Shema najdena = BREZ;
    for (const auto &s : sheme) {
      bool ujema = false;
      if (najdena == BREZ)
        ujema = s.vrsta == MAILTO ? RegZaporedje(besedilo, pos, len, zastavice, konec, s.shema, dvopicje)
                                  : RegZaporedje(besedilo, pos, len, zastavice, konec, s.shema, dvopicje,
                                                 posevnica, posevnica);
      if (ujema)
        najdena = s.vrsta;
      else
        RegPonastavi(s.shema);
    }
    return najdena;
  }
  bool Neuspeh(size_t pos) {
    Ponastavi();
    return RRegElementP<T>::Neuspeh(pos);
  }
};
