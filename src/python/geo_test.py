"""Locators, paths, sun times and bands through the Python module."""

import datetime

import pytest

import quorvane

UTC = datetime.timezone.utc


@pytest.mark.parametrize("locator, latitude, longitude", [
    ("JO62", 52.5, 13.0),
    ("jo62qm", 52.5208333333, 13.375),
    ("FN31pr", 41.7291666667, -72.7083333333),
])
def test_locators_to_their_centres_and_back(locator, latitude, longitude):
    centre = quorvane.locator_to_position(locator)
    assert centre == pytest.approx((latitude, longitude), abs=1e-9)
    assert quorvane.position_to_locator(*centre, length=len(locator)) == locator.upper()


def test_bad_places_raise_value_error():
    for bad in ["", "JO6", "SN", "JO62qY"]:
        with pytest.raises(ValueError, match="locator"):
            quorvane.locator_to_position(bad)
    with pytest.raises(ValueError):
        quorvane.position_to_locator(52.5, 13.0, length=5)
    with pytest.raises(ValueError):
        quorvane.path("JO62", (91.0, 0.0))
    with pytest.raises(ValueError):
        quorvane.sun_times("JO6", datetime.date(2025, 6, 21))
    with pytest.raises(TypeError):
        quorvane.path(52.5, "JO62")


# GeographicLib's published solution for JFK to LHR, and the haversine figure on the 6371 km
# sphere that pyhamtools gives.
def test_a_path_gives_the_ellipsoids_and_the_spheres_figures():
    path = quorvane.path((40.6, -73.8), [51.6, -0.5])
    assert (path.distance_km, path.heading) == pytest.approx((5551.759400319, 51.198882845))
    assert path.wgs84.long_path_heading == path.long_path_heading
    assert path.sphere.distance_km == pytest.approx(5536.884339357)
    assert path.sphere.distance_km + path.sphere.long_path_distance_km == pytest.approx(40030.1736)
    # Locators and pairs mix; the centre of a locator is the place.
    mixed = quorvane.path("JO62qm", quorvane.locator_to_position("FN31pr"))
    assert mixed.heading == quorvane.path("JO62QM", "fn31pr").heading


def test_sun_times_say_the_polar_day_and_night_as_such():
    london = quorvane.sun_times((51.5, -0.125), datetime.date(2025, 6, 21))
    assert abs(london.sunrise - datetime.datetime(2025, 6, 21, 3, 42, 38, tzinfo=UTC)) < \
        datetime.timedelta(minutes=1)
    assert london.dawn < london.sunrise < london.noon < london.sunset < london.dusk
    assert not (london.polar_day or london.polar_night or london.twilight_all_night)

    summer = quorvane.sun_times((69.65, 18.96), datetime.datetime(2025, 6, 21, 23, 0))
    assert (summer.polar_day, summer.sunrise, summer.sunset, summer.twilight_all_night) == (
        True, None, None, True)
    winter = quorvane.sun_times((69.65, 18.96), datetime.date(2025, 12, 21))
    assert (winter.polar_night, winter.sunrise) == (True, None)
    assert winter.dawn < winter.noon < winter.dusk  # the sun still climbs to civil twilight
    with pytest.raises(TypeError):
        quorvane.sun_times("JO62", "2025-06-21")


@pytest.mark.parametrize("mhz, band", [
    (14.35, "20m"), (14.3501, None), (7.0, "40m"), (144.3, "2m"), (0.0, None), (float("nan"), None),
])
def test_band_of_frequency(mhz, band):
    assert quorvane.band_of_frequency(mhz) == band
