// The data behind the annotation, through the public API's Data: the cty data answers every
// contact alike (today's data); Club Log's dated data judges each contact at its own time, and
// a contact without a readable QSO_DATE, or with a TIME_ON that is no time of day, cannot be
// placed in time: it is unresolved. Club Log gives no ITU zone, so ITUZ is never filled from it.
#pragma once

#include "adif/qso_resolver.h"
#include "api/data_source.h"

namespace quorvane {

class DataQsoResolver final : public QsoResolver {
 public:
  // The data must outlive this adapter.
  explicit DataQsoResolver(const DataSource& data) : data_(data), dated_(data.Dated()) {}
  QsoAnswer Resolve(std::string_view call, const QsoTime& time) override;

 private:
  const DataSource& data_;
  bool dated_;
  // Room for an answer the data fills in; the views of a QsoAnswer point into the last answer.
  Entity entity_;
  EntityTexts texts_;
};

}  // namespace quorvane
