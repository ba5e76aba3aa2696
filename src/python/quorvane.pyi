"""Which DXCC entity a call sign belongs to, from cty data or Club Log's dated data."""

import datetime
from typing import Iterable, List, Literal, Optional, Sequence, Union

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
