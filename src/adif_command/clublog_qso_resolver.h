// Club Log's dated data behind the annotation: each contact judged at its own time. Club Log
// gives no ITU zone, so ITUZ is never filled from it.
#pragma once

#include "adif/qso_resolver.h"
#include "clublog/clublog_resolver.h"

namespace quorvane {

class ClublogQsoResolver final : public QsoResolver {
 public:
  // The resolver must outlive this adapter.
  explicit ClublogQsoResolver(const ClublogResolver& resolver) : resolver_(resolver) {}
  // A contact without a readable QSO_DATE, or with a TIME_ON that is no time of day, cannot be
  // placed in time: it is unresolved.
  QsoAnswer Resolve(std::string_view call, const QsoTime& time) override;

 private:
  const ClublogResolver& resolver_;
};

}  // namespace quorvane
