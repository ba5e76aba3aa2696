// The module's geo functions over the public C++ API: places given as locators or (latitude,
// longitude) pairs, a bad one raising ValueError, and times as aware UTC datetimes.
#include "python/geo_module.h"

#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <tuple>

#include "quorvane/geo.h"

namespace py = pybind11;

namespace {

namespace geo = quorvane::geo;

// A locator (str) or a (latitude, longitude) pair.
geo::Position PlaceOf(const py::handle& where) {
  std::string error;
  if (py::isinstance<py::str>(where)) {
    geo::Position centre;
    if (!geo::LocatorToCentre(where.cast<std::string>(), centre, error)) {
      throw py::value_error(error);
    }
    return centre;
  }
  if (py::isinstance<py::sequence>(where) && py::len(where) == 2) {
    const py::sequence pair = where.cast<py::sequence>();
    return {pair[0].cast<double>(), pair[1].cast<double>()};
  }
  throw py::type_error("a place is a locator or a (latitude, longitude) pair");
}

// Both figures of a path; its own attributes are the ellipsoid's.
struct Paths {
  geo::Path wgs84;
  geo::Path sphere;
};

Paths PathBetween(const py::handle& from, const py::handle& to) {
  const geo::Position a = PlaceOf(from), b = PlaceOf(to);
  Paths paths;
  std::string error;
  if (!geo::PathOnWgs84(a, b, paths.wgs84, error) ||
      !geo::PathOnSphere(a, b, paths.sphere, error)) {
    throw py::value_error(error);
  }
  return paths;
}

struct SunTimes {
  geo::SolarDay day;
};

py::object Moment(const geo::SunMoment& moment) {
  if (moment.state != geo::SunState::kAt) return py::none();
  const py::module_ datetime = py::module_::import("datetime");
  return datetime.attr("datetime")
      .attr("fromtimestamp")(moment.time, datetime.attr("timezone").attr("utc"));
}

SunTimes SunTimesAt(const py::handle& where, const py::handle& day) {
  const geo::Position place = PlaceOf(where);
  if (!py::hasattr(day, "year") || !py::hasattr(day, "month") || !py::hasattr(day, "day")) {
    throw py::type_error("day: a datetime.date");
  }
  SunTimes times;
  std::string error;
  if (!geo::SunTimesOn(place, day.attr("year").cast<int>(), day.attr("month").cast<int>(),
                       day.attr("day").cast<int>(), times.day, error)) {
    throw py::value_error(error);
  }
  return times;
}

}  // namespace

void AddGeo(py::module_& m) {
  m.def(
      "locator_to_position",
      [](const std::string& locator) {
        geo::Position centre;
        std::string error;
        if (!geo::LocatorToCentre(locator, centre, error)) throw py::value_error(error);
        return std::make_tuple(centre.latitude, centre.longitude);
      },
      py::arg("locator"));
  m.def(
      "position_to_locator",
      [](double latitude, double longitude, int length) {
        std::string locator, error;
        if (!geo::LocatorOfPosition({latitude, longitude}, length, locator, error)) {
          throw py::value_error(error);
        }
        return locator;
      },
      py::arg("latitude"), py::arg("longitude"), py::arg("length") = 6);

  py::class_<geo::Path>(m, "PathFigures")
      .def_readonly("distance_km", &geo::Path::distanceKm)
      .def_readonly("heading", &geo::Path::heading)
      .def_readonly("long_path_distance_km", &geo::Path::longPathDistanceKm)
      .def_readonly("long_path_heading", &geo::Path::longPathHeading)
      .def("__repr__", [](const geo::Path& p) {
        return "<quorvane.PathFigures " + std::to_string(p.distanceKm) + " km at " +
               std::to_string(p.heading) + ">";
      });
  py::class_<Paths>(m, "Path")
      .def_readonly("wgs84", &Paths::wgs84)
      .def_readonly("sphere", &Paths::sphere)
      .def_property_readonly("distance_km", [](const Paths& p) { return p.wgs84.distanceKm; })
      .def_property_readonly("heading", [](const Paths& p) { return p.wgs84.heading; })
      .def_property_readonly("long_path_distance_km",
                             [](const Paths& p) { return p.wgs84.longPathDistanceKm; })
      .def_property_readonly("long_path_heading",
                             [](const Paths& p) { return p.wgs84.longPathHeading; });
  m.def("path", &PathBetween, py::arg("from_"), py::arg("to"));

  py::class_<SunTimes>(m, "SunTimes")
      .def_property_readonly("dawn", [](const SunTimes& s) { return Moment(s.day.dawn); })
      .def_property_readonly("sunrise", [](const SunTimes& s) { return Moment(s.day.sunrise); })
      .def_property_readonly("noon",
                             [](const SunTimes& s) {
                               return Moment({geo::SunState::kAt, s.day.noon});
                             })
      .def_property_readonly("sunset", [](const SunTimes& s) { return Moment(s.day.sunset); })
      .def_property_readonly("dusk", [](const SunTimes& s) { return Moment(s.day.dusk); })
      .def_property_readonly("polar_day", [](const SunTimes& s) { return s.day.PolarDay(); })
      .def_property_readonly("polar_night", [](const SunTimes& s) { return s.day.PolarNight(); })
      .def_property_readonly("twilight_all_night", [](const SunTimes& s) {
        return s.day.dusk.state == geo::SunState::kAlwaysAbove &&
               s.day.dawn.state == geo::SunState::kAlwaysAbove;
      });
  m.def("sun_times", &SunTimesAt, py::arg("where"), py::arg("day"));

  m.def(
      "band_of_frequency",
      [](double mhz) -> std::optional<std::string> {
        const std::optional<geo::Band> band = geo::FrequencyBand(mhz);
        if (!band) return std::nullopt;
        return std::string(band->name);
      },
      py::arg("mhz"));
}
