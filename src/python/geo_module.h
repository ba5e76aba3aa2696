// Locators, paths, sun times and bands in the Python module.
#pragma once

#include <pybind11/pybind11.h>

void AddGeo(pybind11::module_& m);
