/* What an operator turns an antenna by, for C and any language that calls C: Maidenhead
   locators and positions, distance and beam heading (short and long path) between two places,
   sunrise and sunset with civil twilight, and ADIF's band of a frequency. quorvane.h includes
   this header.

     double lat, lon, dx_lat, dx_lon;
     quorvane_path_t path;
     if (quorvane_locator_to_position("JO62qm", &lat, &lon) &&
         quorvane_locator_to_position("FN31pr", &dx_lat, &dx_lon) &&
         quorvane_path_wgs84(lat, lon, dx_lat, dx_lon, &path))
       printf("%.0f km at %.1f degrees\n", path.distance_km, path.heading);

   Positions are degrees in the WGS-84 datum, North- and East-positive. Every path comes in two
   figures: quorvane_path_wgs84 solves the geodesic on the WGS-84 ellipsoid (the Earth's shape as
   GPS knows it, by GeographicLib), quorvane_path_sphere the great circle on a sphere of radius
   6371 km, which is what most logging programs and peers such as pyhamtools give. They differ
   by up to some 0.6 % in distance and by tenths of a degree in heading: take the sphere's to
   compare with such a program, the ellipsoid's for the truth.

   The functions return 1 on success and 0 for input they refuse, leaving their outputs alone;
   none allocates anything for the caller, and any number of threads may call them at once. */
#ifndef QUORVANE_QUORVANE_GEO_H_
#define QUORVANE_QUORVANE_GEO_H_

#include <stddef.h>
#include <stdint.h>

#include "quorvane/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The centre of the cell a locator of 2, 4, 6, 8 or 10 characters names ("JO62", "jo62qm"),
   letters in any case. 0 for anything else (an odd length, a character out of its range). */
QUORVANE_EXPORT int quorvane_locator_to_position(const char* locator, double* latitude,
                                                 double* longitude);

/* The locator of length 2, 4, 6, 8 or 10 of the cell holding a position, upper case and
   NUL-ended, into out (size bytes: length + 1 at least). A cell holds its southern and western
   edges; longitude 180 is 180 W. 0 for another length, a position off the Earth (latitude
   beyond 90, not a finite number) or an out too small. */
QUORVANE_EXPORT int quorvane_position_to_locator(double latitude, double longitude, int length,
                                                 char* out, size_t size);

typedef struct quorvane_path_t {
  double distance_km;           /* the short path */
  double heading;               /* its initial heading: degrees from true north, 0 <= h < 360 */
  double long_path_distance_km; /* the other way round */
  double long_path_heading;     /* heading + 180, within 0 <= h < 360 */
} quorvane_path_t;

/* From one position to another on the WGS-84 ellipsoid. The long path runs through the point
   opposite the short path's midpoint; between a place and itself the heading is 0 and the long
   path a meridian's length. 0 for a position off the Earth. */
QUORVANE_EXPORT int quorvane_path_wgs84(double from_latitude, double from_longitude,
                                        double to_latitude, double to_longitude,
                                        quorvane_path_t* out);

/* The same on a sphere of radius 6371 km: the great circle; the long path is the circumference
   (40030.17 km) less the short one. */
QUORVANE_EXPORT int quorvane_path_sphere(double from_latitude, double from_longitude,
                                         double to_latitude, double to_longitude,
                                         quorvane_path_t* out);

/* Whether a sun event happens that day. */
enum {
  QUORVANE_SUN_AT = 0,           /* it happens, at its time */
  QUORVANE_SUN_ALWAYS_ABOVE = 1, /* the sun stays above its altitude: polar day, or no dusk */
  QUORVANE_SUN_ALWAYS_BELOW = 2  /* the sun stays below it: polar night, or no dawn */
};

typedef struct quorvane_sun_event_t {
  int state;    /* QUORVANE_SUN_AT, ... */
  int64_t time; /* seconds since 1970-01-01 00:00 UTC when state is QUORVANE_SUN_AT, else 0 */
} quorvane_sun_event_t;

typedef struct quorvane_sun_times_t {
  quorvane_sun_event_t dawn;    /* morning civil twilight begins: the sun 6 degrees below */
  quorvane_sun_event_t sunrise; /* the sun's upper limb rises over a sea horizon */
  int64_t noon;
  quorvane_sun_event_t sunset;
  quorvane_sun_event_t dusk; /* evening civil twilight ends */
  int polar_day;             /* the sun neither rises nor sets: it stays up all day */
  int polar_night;           /* it neither rises nor sets: it stays down all day */
} quorvane_sun_times_t;

/* Dawn, sunrise, noon, sunset and dusk at a position on a day (the Gregorian date, as in UTC),
   in time order, within a minute of an almanac's times. Far east or west the morning events can
   fall on the UTC day before, the evening ones on the day after. On the day the midnight sun
   begins or ends, sunrise or sunset can happen without the other. 0 for a position off the
   Earth or a date that does not exist or lies outside the years 1583 ... 9999. */
QUORVANE_EXPORT int quorvane_sun_times(double latitude, double longitude, int year, int month,
                                       int day, quorvane_sun_times_t* out);

/* ADIF's band of a frequency in MHz ("20m", "70cm"), a string that lasts as long as the
   program; NULL when the frequency lies outside every band. */
QUORVANE_EXPORT const char* quorvane_band_of_frequency(double mhz);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QUORVANE_QUORVANE_GEO_H_ */
