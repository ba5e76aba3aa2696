#include "geo/adif_band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quorvane {
namespace {

std::string BandName(double mhz) {
  std::optional<AdifBand> band = BandOfFrequency(mhz);
  return band ? std::string(band->name) : "none";
}

TEST(BandOfFrequency, HoldsBothEdgesOfEachBand) {
  struct Case {
    double mhz;
    const char* band;
  };
  const Case cases[] = {
      {0.1357, "2190m"},  {0.1378, "2190m"},    {0.13569, "none"},  {0.13781, "none"},
      {0.472, "630m"},    {0.479, "630m"},      {0.5025, "560m"},   {1.8, "160m"},
      {2.0, "160m"},      {1.79999, "none"},    {2.00001, "none"},  {3.5, "80m"},
      {3.999, "80m"},     {5.3515, "60m"},      {7.074, "40m"},     {7.3, "40m"},
      {10.136, "30m"},    {14.074, "20m"},      {14.35, "20m"},     {14.351, "none"},
      {18.1, "17m"},      {21.45, "15m"},       {24.915, "12m"},    {28.0, "10m"},
      {29.7, "10m"},      {29.70001, "none"},   {40.68, "8m"},      {50.313, "6m"},
      {54, "6m"},         {54.0000005, "none"}, {54.000001, "5m"},  {69.9, "5m"},
      {70.1, "4m"},       {144.174, "2m"},      {148, "2m"},        {223.5, "1.25m"},
      {432.1, "70cm"},    {903, "33cm"},        {1296.1, "23cm"},   {2320, "13cm"},
      {3400, "9cm"},      {5760, "6cm"},        {10368, "3cm"},     {24048, "1.25cm"},
      {47088, "6mm"},     {76032, "4mm"},       {122250, "2.5mm"},  {134928, "2mm"},
      {241920, "1mm"},    {300000, "submm"},    {7500000, "submm"}, {7500001, "none"},
      {0, "none"},        {-14.074, "none"},    {100, "none"},      {NAN, "none"},
      {INFINITY, "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BandName(c.mhz), c.band) << c.mhz;
}

TEST(AdifBands, RunUpwardWithoutOverlap) {
  auto bands = AdifBands();
  ASSERT_EQ(bands.size(), 33u);
  EXPECT_EQ(bands.front().name, "2190m");
  EXPECT_EQ(bands.back().name, "submm");
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_LT(bands[i].lowerMhz, bands[i].upperMhz) << bands[i].name;
    if (i > 0) {
      EXPECT_LT(bands[i - 1].upperMhz, bands[i].lowerMhz) << bands[i].name;
    }
  }
}

}  // namespace
}  // namespace quorvane
