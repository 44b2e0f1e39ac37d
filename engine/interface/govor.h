// The speaking driver: runs the sentences of one call from the analyser
// thread through the stages to the writer, either as a chain of stage
// threads (pipelined) or one sentence at a time on the caller's thread,
// answers the caller's aborts and skips, and says how the call ended. The
// front that owns the stages (the speech-API engine object, the
// command-line speaker) builds one over its pipeline.
#pragma once

#include "base/zbirke/tabela.h"
#include "engine/govor/niti.h"
#include "engine/interface/obvestilnikakcij.h"

// One stage as the driver runs it, with the capacity of the ring behind its
// thread.
struct T_STOPNJAGOVORA {
  ROraStopnja *stopnja;
  size_t kapaciteta;
};

// How a call ended.
enum T_VRSTAIZIDA : int32_t {
  IZID_KONCANO = 0,     // the whole text was written
  IZID_USTAVLJENO = 1,  // an abort (or a stopped part, with no failure) ended it early
  IZID_NAPAKA = 2,      // a part failed
};

// The part a failure came from.
enum T_DELGOVORA : int32_t {
  DEL_NOBEN = 0,
  DEL_KLIC = 1,  // the call itself: no stages, no writer, no notifier
  DEL_ANALIZATOR = 2,
  DEL_STOPNJA = 3,  // the stage at `stopnja` in pipeline order
  DEL_ZAPISOVALNIK = 4,
};

struct T_IZIDGOVORA {
  T_VRSTAIZIDA vrsta = IZID_KONCANO;
  T_DELGOVORA del = DEL_NOBEN;
  size_t stopnja = 0;
  int32_t status = 0;  // the failure's own status
};

class ROraGovor : public RElement {
 public:
  // How long the writer's loop waits for a sentence before it asks the
  // notifier for requests again, ms.
  static constexpr uint32_t CAS_POVPRASEVANJA = 100;

  // The stages in pipeline order and the writer, which runs on the caller's
  // thread; none of them is owned.
  ROraGovor(const T_STOPNJAGOVORA *stopnje, size_t n, ROraStopnja *zapisovalnik);
  ROraGovor(const ROraGovor &) = delete;
  ROraGovor &operator=(const ROraGovor &) = delete;

  // Speaks the text of the analyser thread's analyser: starts the thread with
  // the notifier, runs the stages, and returns once every thread it started
  // has ended. The analyser thread keeps its sentences until it is
  // destroyed. Stage failures are found by the status rule: the first
  // failure from the last stage back to the analyser wins over a writer
  // failure and over an abort.
  T_IZIDGOVORA Govori(ROraNitAnalizatorOsn &analizator, ROraObvestilnikAkcij *obvestilnik, bool cevovodno);

 private:
  T_IZIDGOVORA Cevovodno(ROraNitAnalizatorOsn &analizator, ROraObvestilnikAkcij *obvestilnik);
  T_IZIDGOVORA VNiti(ROraNitAnalizatorOsn &analizator, ROraObvestilnikAkcij *obvestilnik);
  // The writer on one sentence, which it then deletes: its status.
  int32_t Zapisi(ROraPoved *poved, ROraObvestilnik *obvestilnik);

  RDinTabela<T_STOPNJAGOVORA> stopnje_;
  ROraStopnja *zapisovalnik_;
};
