"""Which DXCC entity a call sign belongs to, from cty data or Club Log's dated data."""

import datetime
from typing import Iterable, List, Literal, Optional, Sequence, Tuple, Union

When = Union[None, datetime.datetime, datetime.date, str, int]

class DataError(OSError):
    """The data file cannot be read, or holds no data of the kind asked for."""

class Entity:
    kind: Literal["entity", "maritime_mobile", "aeronautical_mobile", "invalid_operation"]
    dxcc: int
    """ADIF's entity number; 0 for the mobile kinds and an invalid operation, -1 when the data
    gives no numbers (cty.dat)."""
    name: str
    """As the data spells it."""
    adif_name: str
    """As ADIF spells it; empty if none."""
    primary_prefix: str
    continent: str
    cq_zone: int
    """0: none given."""
    itu_zone: int
    """0: none given (Club Log's data gives none)."""
    latitude: Optional[float]
    """Degrees, North-positive; None when the data gives no position."""
    longitude: Optional[float]
    """Degrees, East-positive; None when the data gives no position."""
    utc_offset: Optional[float]
    """Local time minus UTC, in hours; None when the data gives none (Club Log's)."""
    exception: bool
    whitelist_blocked: bool
    outside_entity_dates: bool

class _Data:
    @property
    def version(self) -> str: ...
    def resolve(self, call: Union[str, bytes], when: When = None) -> Optional[Entity]:
        """The entity of the call at the time (None: now; a naive datetime is UTC); None when
        the call resolves to nothing."""
    def resolve_many(
        self, calls: Iterable[Union[str, bytes]], whens: Union[When, Sequence[When]] = None
    ) -> List[Optional[Entity]]:
        """resolve for each call, at one time for all or at each call's own."""

class CtyData(_Data):
    def __init__(self, path: Optional[str] = None) -> None:
        """cty.csv or cty.dat; None: the cty.csv the commands find."""

class ClublogData(_Data):
    def __init__(self, path: str) -> None:
        """Club Log's cty.xml or cty.xml.gz."""

# Locators, paths, sun times and bands. A place is a Maidenhead locator (2 to 10 characters,
# any case) or a (latitude, longitude) pair in degrees, North- and East-positive (WGS-84).
Place = Union[str, Tuple[float, float]]

def locator_to_position(locator: str) -> Tuple[float, float]:
    """The centre of the locator's cell as (latitude, longitude); ValueError for no locator."""

def position_to_locator(latitude: float, longitude: float, length: int = 6) -> str:
    """The upper-case locator of length 2, 4, 6, 8 or 10 of the cell holding the position."""

class PathFigures:
    distance_km: float
    """The short path."""
    heading: float
    """Its initial heading, degrees from true north, 0 <= heading < 360."""
    long_path_distance_km: float
    long_path_heading: float

class Path:
    """Both figures of a path; its own attributes are the ellipsoid's (wgs84)."""

    wgs84: PathFigures
    """On the WGS-84 ellipsoid, by GeographicLib: the truth, to nanometres."""
    sphere: PathFigures
    """On a sphere of radius 6371 km: the great circle pyhamtools and most loggers give."""
    distance_km: float
    heading: float
    long_path_distance_km: float
    long_path_heading: float

def path(from_: Place, to: Place) -> Path:
    """Distance and heading, short and long path, from one place to another."""

class SunTimes:
    """One solar day at a place; an event is an aware UTC datetime, or None on a day it does not
    happen. Far east or west the morning events can fall on the UTC day before."""

    dawn: Optional[datetime.datetime]
    """Morning civil twilight begins: the sun's centre 6 degrees below the horizon."""
    sunrise: Optional[datetime.datetime]
    noon: datetime.datetime
    sunset: Optional[datetime.datetime]
    dusk: Optional[datetime.datetime]
    """Evening civil twilight ends."""
    polar_day: bool
    """The sun neither rises nor sets: it stays up all day."""
    polar_night: bool
    """The sun neither rises nor sets: it stays down all day."""
    twilight_all_night: bool
    """The sun never sinks 6 degrees below the horizon: no dusk nor dawn."""

def sun_times(where: Place, day: datetime.date) -> SunTimes:
    """Dawn, sunrise, noon, sunset and dusk at a place on a day (a date, as in UTC)."""

def band_of_frequency(mhz: float) -> Optional[str]:
    """ADIF's band of a frequency in MHz ("20m", "70cm"); None outside every band."""
