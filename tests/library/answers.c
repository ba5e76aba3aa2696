/* A logger's use of the C API, built against the installed files only: loads the data named by
   the first argument and prints, for each further argument (a call, or CALL@WHEN for dated
   data), a line of tab-separated columns: the call, dxcc, name, ADIF's name, continent, CQ and
   ITU zones, latitude and longitude; only the call when nothing answers. An argument FROM>TO of
   two locators gives instead the path between them: the WGS-84 distance and heading and the
   sphere's distance, or "no path" when either is no locator. */
#include <quorvane/quorvane.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: answers DATA [CALL[@WHEN] ...]\n");
    return 2;
  }
  char* err = NULL;
  quorvane_data_t* data = quorvane_data_open(argv[1], &err);
  if (data == NULL) {
    fprintf(stderr, "answers: %s\n", err);
    quorvane_free(err);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    char call[128];
    int64_t when = 0;
    snprintf(call, sizeof call, "%s", argv[i]);
    char* to = strchr(call, '>');
    if (to != NULL) {
      double from_lat, from_lon, to_lat, to_lon;
      quorvane_path_t wgs84, sphere;
      *to++ = '\0';
      if (quorvane_locator_to_position(call, &from_lat, &from_lon) &&
          quorvane_locator_to_position(to, &to_lat, &to_lon) &&
          quorvane_path_wgs84(from_lat, from_lon, to_lat, to_lon, &wgs84) &&
          quorvane_path_sphere(from_lat, from_lon, to_lat, to_lon, &sphere)) {
        printf("%s>%s\t%.2f\t%.2f\t%.2f\n", call, to, wgs84.distance_km, wgs84.heading,
               sphere.distance_km);
      } else {
        printf("%s>%s\tno path\n", call, to);
      }
      continue;
    }
    char* at = strchr(call, '@');
    if (at != NULL) {
      *at = '\0';
      if (!quorvane_parse_time(at + 1, &when)) {
        fprintf(stderr, "answers: no time: %s\n", at + 1);
        return 1;
      }
    }
    quorvane_entity_t entity;
    if (!quorvane_resolve(data, call, when, &entity)) {
      printf("%s\n", call);
      continue;
    }
    printf("%s\t%d\t%s\t%s\t%s\t%d\t%d\t%.2f\t%.2f\n", call, entity.dxcc, entity.name,
           entity.adif_name, entity.continent, entity.cq_zone, entity.itu_zone, entity.latitude,
           entity.longitude);
  }
  quorvane_data_close(data);
  return 0;
}
