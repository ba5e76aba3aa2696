// The cty data behind the annotation. cty.csv has no dates: every contact gets today's data.
#pragma once

#include "adif/qso_resolver.h"
#include "cty/cty_resolver.h"

namespace quorvane {

class CtyQsoResolver final : public QsoResolver {
 public:
  // The resolver must outlive this adapter.
  explicit CtyQsoResolver(const CtyResolver& resolver) : resolver_(resolver) {}
  QsoAnswer Resolve(std::string_view call, const QsoTime& time) override;

 private:
  const CtyResolver& resolver_;
};

}  // namespace quorvane
