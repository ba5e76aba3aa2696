// The C++ API from the installed files: the data named first, then one line per call (the
// call, dxcc, name, continent, zones), the data's version, and last a locator's centre and the
// band of a frequency.
#include <quorvane/data.h>
#include <quorvane/geo.h>

#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string error;
  const std::unique_ptr<quorvane::Data> data = quorvane::Data::Open(argv[1], error);
  if (!data) {
    std::cerr << "answers: " << error << '\n';
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const quorvane::Entity entity = data->Resolve(argv[i]);
    std::cout << argv[i] << '\t' << entity.dxcc << '\t' << entity.name << '\t' << entity.continent
              << '\t' << entity.cqZone << '\t' << entity.ituZone << '\n';
  }
  std::cout << "version " << data->Version() << '\n';
  quorvane::geo::Position centre;
  if (!quorvane::geo::LocatorToCentre("JO62qm", centre, error)) {
    std::cerr << "answers: " << error << '\n';
    return 1;
  }
  std::cout << std::fixed << std::setprecision(4) << "JO62qm\t" << centre.latitude << '\t'
            << centre.longitude << '\t' << quorvane::geo::FrequencyBand(14.074)->name << '\n';
  return 0;
}
