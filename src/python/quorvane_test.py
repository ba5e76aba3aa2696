"""The Python module, imported from the build (PYTHONPATH names its folder)."""

import datetime
import os
import pathlib

import pytest

import quorvane

SOURCE = pathlib.Path(os.environ.get("QUORVANE_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
CTY = str(SOURCE / "data" / "cty.csv")

# A cut of Club Log's data of our own: Czechoslovakia until its end, then the Czech Republic.
CLUBLOG = """<clublog date='2014-04-12T08:30:04+00:00' xmlns='http://www.clublog.org/cty/v1.0'>
<entities>
 <entity><adif>218</adif><name>CZECHOSLOVAKIA</name><prefix>OK/D</prefix><deleted>TRUE</deleted>
  <cqz>15</cqz><cont>EU</cont><long>15.50</long><lat>50.10</lat>
  <end>1992-12-31T23:59:59+00:00</end></entity>
 <entity><adif>503</adif><name>CZECH REPUBLIC</name><prefix>OK</prefix><deleted>FALSE</deleted>
  <cqz>15</cqz><cont>EU</cont><long>14.40</long><lat>50.10</lat>
  <start>1993-01-01T00:00:00+00:00</start></entity>
</entities>
<exceptions/>
<prefixes>
 <prefix record='1'><call>OK</call><entity>CZECHOSLOVAKIA</entity><adif>218</adif><cqz>15</cqz>
  <cont>EU</cont><long>15.50</long><lat>50.10</lat><end>1992-12-31T23:59:59+00:00</end></prefix>
 <prefix record='2'><call>OK</call><entity>CZECH REPUBLIC</entity><adif>503</adif><cqz>15</cqz>
  <cont>EU</cont><long>14.40</long><lat>50.10</lat><start>1993-01-01T00:00:00+00:00</start></prefix>
</prefixes>
<invalid_operations>
 <invalid record='3'><call>OK9X</call><start>1990-01-01T00:00:00+00:00</start></invalid>
</invalid_operations>
<zone_exceptions/>
</clublog>
"""


@pytest.fixture(scope="module")
def cty():
    return quorvane.CtyData(CTY)


@pytest.fixture(scope="module")
def dated(tmp_path_factory):
    path = tmp_path_factory.mktemp("clublog") / "cty.xml"
    path.write_text(CLUBLOG)
    return quorvane.ClublogData(str(path))


def test_an_entity_has_every_attribute_with_its_type(cty):
    dl = cty.resolve(" dl1abc/p ")
    assert (dl.kind, dl.dxcc, dl.name, dl.adif_name, dl.primary_prefix, dl.continent) == (
        "entity", 230, "Fed. Rep. of Germany", "FEDERAL REPUBLIC OF GERMANY", "DL", "EU")
    assert (dl.cq_zone, dl.itu_zone, dl.latitude, dl.longitude, dl.utc_offset) == (
        14, 28, 51.0, 10.0, 1.0)
    assert (dl.exception, dl.whitelist_blocked, dl.outside_entity_dates) == (False, False, False)
    assert cty.version == "20260603"


def test_none_only_when_nothing_answers(cty):
    assert cty.resolve("QQ1ABC") is None
    for text in ["", "DL1ABC W1AW", "DL1\x00ABC", "DL1ABC<EOR>", "DL1ÄBC", b"\xff"]:
        assert cty.resolve(text) is None, text
    mobile = cty.resolve("W1AW/MM")
    assert (mobile.kind, mobile.dxcc, mobile.latitude, mobile.cq_zone) == (
        "maritime_mobile", 0, None, 0)
    assert cty.resolve(b"w1aw").dxcc == 291


def test_resolve_many_keeps_the_places_of_none(cty, dated):
    answers = cty.resolve_many(["DL1ABC", "QQ1ABC", "W1AW/AM", "JA1XYZ"])
    assert [a and a.dxcc for a in answers] == [230, None, 0, 339]
    assert [a and a.name for a in dated.resolve_many(["OK1A", "OK1A", "OK9X", "QQ"],
                                                   ["1992-12-31T23:59:59", "19930101",
                                                    "1995-01-01", None])] == [
        "CZECHOSLOVAKIA", "CZECH REPUBLIC", "", None]
    assert [a.name for a in dated.resolve_many(("OK1A" for _ in range(2)), "1990-06-01")] == [
        "CZECHOSLOVAKIA"] * 2
    with pytest.raises(ValueError):
        dated.resolve_many(["OK1A", "OK1B"], ["1990-06-01"])


@pytest.mark.parametrize("when, name", [
    (datetime.datetime(1992, 12, 31, 23, 59, 59), "CZECHOSLOVAKIA"),  # naive: UTC
    (datetime.datetime(1993, 1, 1), "CZECH REPUBLIC"),
    (datetime.datetime(1993, 1, 1, 0, 30, tzinfo=datetime.timezone(datetime.timedelta(hours=1))),
     "CZECHOSLOVAKIA"),  # 23:30 UTC the day before
    (datetime.date(1993, 1, 1), "CZECH REPUBLIC"),
    ("1992-12-31T23:59:59Z", "CZECHOSLOVAKIA"),
    ("19930101 0000", "CZECH REPUBLIC"),
    (None, "CZECH REPUBLIC"),  # now
])
def test_when_takes_datetimes_and_the_commands_texts(dated, when, name):
    assert dated.resolve("OK1ABC", when).name == name


def test_the_dated_answer_of_an_invalid_operation(dated):
    invalid = dated.resolve("OK9X", "1995-01-01")
    assert (invalid.kind, invalid.dxcc, invalid.itu_zone, invalid.utc_offset) == (
        "invalid_operation", 0, 0, None)
    assert dated.resolve("OK9X", "1989-01-01").dxcc == 218
    assert dated.version == "2014-04-12T08:30:04+00:00"


def test_errors_are_python_exceptions(cty, dated, tmp_path):
    with pytest.raises(quorvane.DataError, match="missing.csv: cannot read"):
        quorvane.CtyData(str(tmp_path / "missing.csv"))
    with pytest.raises(OSError):
        quorvane.ClublogData(CTY)  # cty data is not Club Log's
    with pytest.raises(ValueError, match="not a time"):
        dated.resolve("OK1ABC", "yesterday")
    with pytest.raises(TypeError):
        cty.resolve(230)
