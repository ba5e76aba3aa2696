// The Python module `quorvane` over the public C++ API. Python's own manners at this edge: a
// file that cannot be opened raises quorvane.DataError (an OSError), a time that is none raises
// ValueError, and a call that resolves to nothing gives None.
#include <Python.h>
#include <datetime.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "python/geo_module.h"
#include "quorvane/data.h"

namespace py = pybind11;

namespace {

struct DataError {};

// quorvane.DataError, set when the module is made.
py::handle dataError;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// None: now; a datetime (naive: UTC) or a date; the commands' WHEN text; seconds since 1970.
std::int64_t TimeOf(const py::handle& when) {
  if (when.is_none()) return 0;
  if (py::isinstance<py::str>(when)) {
    const std::string text = when.cast<std::string>();
    std::int64_t time = 0;
    if (!quorvane::ParseTime(text, time)) throw py::value_error("not a time: " + text);
    return time;
  }
  if (py::isinstance<py::int_>(when) && !py::isinstance<py::bool_>(when)) {
    return when.cast<std::int64_t>();
  }
  // A naive datetime read field by field through the C API, since asking for each attribute by
  // name would cost more than the lookup.
  if (PyDateTime_Check(when.ptr()) && PyDateTime_DATE_GET_TZINFO(when.ptr()) == Py_None) {
    PyObject* at = when.ptr();
    return DaysFromCivil(PyDateTime_GET_YEAR(at), PyDateTime_GET_MONTH(at),
                         PyDateTime_GET_DAY(at)) *
               86400 +
           PyDateTime_DATE_GET_HOUR(at) * 3600 + PyDateTime_DATE_GET_MINUTE(at) * 60 +
           PyDateTime_DATE_GET_SECOND(at);
  }
  if (py::hasattr(when, "year") && py::hasattr(when, "month") && py::hasattr(when, "day")) {
    if (py::hasattr(when, "tzinfo") && !when.attr("tzinfo").is_none()) {
      const py::object utc = py::module_::import("datetime").attr("timezone").attr("utc");
      return TimeOf(when.attr("astimezone")(utc).attr("replace")(py::arg("tzinfo") = py::none()));
    }
    std::int64_t seconds = 0;
    if (py::hasattr(when, "hour")) {
      seconds = when.attr("hour").cast<std::int64_t>() * 3600 +
                when.attr("minute").cast<std::int64_t>() * 60 +
                when.attr("second").cast<std::int64_t>();
    }
    return DaysFromCivil(when.attr("year").cast<std::int64_t>(),
                         when.attr("month").cast<std::int64_t>(),
                         when.attr("day").cast<std::int64_t>()) *
               86400 +
           seconds;
  }
  throw py::type_error("when: a datetime, a date, a time text such as '2014-04-12 08:30' or None");
}

std::string_view CallOf(const py::handle& call) {
  Py_ssize_t size = 0;
  if (PyUnicode_Check(call.ptr())) {
    const char* bytes = PyUnicode_AsUTF8AndSize(call.ptr(), &size);
    if (bytes == nullptr) throw py::error_already_set();
    return {bytes, static_cast<std::size_t>(size)};
  }
  char* bytes = nullptr;
  if (PyBytes_Check(call.ptr()) && PyBytes_AsStringAndSize(call.ptr(), &bytes, &size) == 0) {
    return {bytes, static_cast<std::size_t>(size)};
  }
  throw py::type_error("a call sign is a str or bytes");
}

const char* KindName(quorvane::EntityKind kind) {
  switch (kind) {
    case quorvane::EntityKind::kEntity:
      return "entity";
    case quorvane::EntityKind::kMaritimeMobile:
      return "maritime_mobile";
    case quorvane::EntityKind::kAeronauticalMobile:
      return "aeronautical_mobile";
    case quorvane::EntityKind::kInvalidOperation:
      return "invalid_operation";
    case quorvane::EntityKind::kUnresolved:
      break;
  }
  return "unresolved";
}

// Answers compared and hashed by everything they hold, so that equal answers share one Python
// object.
auto Fields(const quorvane::Entity& e) {
  return std::tie(e.kind, e.dxcc, e.name, e.adifName, e.primaryPrefix, e.continent, e.cqZone,
                  e.ituZone, e.hasPosition, e.latitude, e.longitude, e.hasUtcOffset, e.utcOffset,
                  e.exception, e.whitelistBlocked, e.outsideEntityDates);
}

struct SameEntity {
  bool operator()(const quorvane::Entity& a, const quorvane::Entity& b) const {
    return Fields(a) == Fields(b);
  }
};

struct EntityHash {
  std::size_t operator()(const quorvane::Entity& e) const {
    std::size_t hash = std::hash<std::string>()(e.name);
    for (std::size_t part :
         {std::hash<std::string>()(e.primaryPrefix), std::hash<std::string>()(e.continent),
          static_cast<std::size_t>(e.dxcc), static_cast<std::size_t>(e.cqZone),
          static_cast<std::size_t>(e.ituZone), static_cast<std::size_t>(e.kind),
          static_cast<std::size_t>(e.exception) << 1 | e.whitelistBlocked << 2 |
              e.outsideEntityDates << 3}) {
      hash = hash * 31 + part;
    }
    return hash;
  }
};

class PyData {
 public:
  PyData(std::unique_ptr<quorvane::Data> data) : data_(std::move(data)) {}

  std::string Version() const { return data_->Version(); }

  // The Python object of an answer, None for none. Making a Python object (a C++ copy behind
  // it, registered with pybind11) costs more than the lookup itself, and the answers are few
  // (one per prefix or record that decides one): each is made once, and read-only, shared.
  // The interpreter's lock guards the cache.
  py::object Answer(quorvane::Entity& entity) const {
    if (entity.kind == quorvane::EntityKind::kUnresolved) return py::none();
    const auto found = answers_.find(entity);
    if (found != answers_.end()) return found->second;
    py::object answer = py::cast(entity);
    answers_.emplace(std::move(entity), answer);
    return answer;
  }

  py::object Resolve(const py::handle& call, const py::handle& when) const {
    quorvane::Entity entity;
    data_->Resolve(CallOf(call), TimeOf(when), entity);
    return Answer(entity);
  }

  py::list ResolveMany(const py::iterable& calls, const py::handle& whens) const {
    py::list answers;
    const bool oneTime = whens.is_none() || py::isinstance<py::str>(whens) ||
                         py::isinstance<py::int_>(whens) || py::hasattr(whens, "year");
    const std::int64_t time = oneTime ? TimeOf(whens) : 0;
    py::iterator nextWhen;
    if (!oneTime) nextWhen = py::iter(whens);
    quorvane::Entity entity;
    for (const py::handle call : calls) {
      std::int64_t at = time;
      if (!oneTime) {
        if (nextWhen == py::iterator::sentinel()) throw py::value_error("fewer whens than calls");
        at = TimeOf(*nextWhen);
        ++nextWhen;
      }
      data_->Resolve(CallOf(call), at, entity);
      answers.append(Answer(entity));
    }
    return answers;
  }

 protected:
  std::unique_ptr<quorvane::Data> data_;
  mutable std::unordered_map<quorvane::Entity, py::object, EntityHash, SameEntity> answers_;
};

std::unique_ptr<quorvane::Data> OpenOrRaise(const std::optional<std::string>& path, bool dated) {
  std::string error;
  std::unique_ptr<quorvane::Data> data =
      path ? quorvane::Data::Open(*path, error) : quorvane::Data::OpenFound(error);
  if (data && data->Dated() != dated) {
    error = *path + (dated ? ": cty data, not Club Log's cty.xml: open it with quorvane.CtyData"
                           : ": Club Log's data: open it with quorvane.ClublogData");
    data.reset();
  }
  if (!data) {
    PyErr_SetString(dataError.ptr(), error.c_str());
    throw py::error_already_set();
  }
  return data;
}

class CtyData : public PyData {
 public:
  explicit CtyData(const std::optional<std::string>& path) : PyData(OpenOrRaise(path, false)) {}
};

class ClublogData : public PyData {
 public:
  explicit ClublogData(const std::string& path) : PyData(OpenOrRaise(path, true)) {}
};

std::optional<double> IfGiven(bool given, double value) {
  return given ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

PYBIND11_MODULE(quorvane, m) {
  PyDateTime_IMPORT;
  m.doc() = "Which DXCC entity a call sign belongs to, from cty data or Club Log's dated data.";
  dataError = py::exception<DataError>(m, "DataError", PyExc_OSError).release();

  py::class_<quorvane::Entity>(m, "Entity")
      .def_property_readonly("kind", [](const quorvane::Entity& e) { return KindName(e.kind); })
      .def_readonly("dxcc", &quorvane::Entity::dxcc)
      .def_readonly("name", &quorvane::Entity::name)
      .def_readonly("adif_name", &quorvane::Entity::adifName)
      .def_readonly("primary_prefix", &quorvane::Entity::primaryPrefix)
      .def_readonly("continent", &quorvane::Entity::continent)
      .def_readonly("cq_zone", &quorvane::Entity::cqZone)
      .def_readonly("itu_zone", &quorvane::Entity::ituZone)
      .def_property_readonly(
          "latitude", [](const quorvane::Entity& e) { return IfGiven(e.hasPosition, e.latitude); })
      .def_property_readonly(
          "longitude",
          [](const quorvane::Entity& e) { return IfGiven(e.hasPosition, e.longitude); })
      .def_property_readonly(
          "utc_offset",
          [](const quorvane::Entity& e) { return IfGiven(e.hasUtcOffset, e.utcOffset); })
      .def_readonly("exception", &quorvane::Entity::exception)
      .def_readonly("whitelist_blocked", &quorvane::Entity::whitelistBlocked)
      .def_readonly("outside_entity_dates", &quorvane::Entity::outsideEntityDates)
      .def("__repr__", [](const quorvane::Entity& e) {
        return "<quorvane.Entity " + std::string(KindName(e.kind)) + " " + std::to_string(e.dxcc) +
               " " + e.name + ">";
      });

  py::class_<PyData>(m, "_Data")
      .def_property_readonly("version", &PyData::Version)
      .def("resolve", &PyData::Resolve, py::arg("call"), py::arg("when") = py::none())
      .def("resolve_many", &PyData::ResolveMany, py::arg("calls"), py::arg("whens") = py::none());
  py::class_<CtyData, PyData>(m, "CtyData")
      .def(py::init<const std::optional<std::string>&>(), py::arg("path") = py::none());
  py::class_<ClublogData, PyData>(m, "ClublogData")
      .def(py::init<const std::string&>(), py::arg("path"));

  AddGeo(m);
}
