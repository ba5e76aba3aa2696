// The C++ API from the installed files: the data named first, then one line per call (the
// call, dxcc, name, continent, zones), and the data's version last.
#include <quorvane/data.h>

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
  return 0;
}
